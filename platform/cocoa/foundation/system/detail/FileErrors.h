#pragma once

// Foundation's file errors: NSCocoaErrorDomain codes and texts for what the C library answered
// with errno, carrying the path (NSFilePath) and the POSIX error (NSUnderlyingError).

#include "platform/objc/Types.h"

#include <QString>

namespace cocoa::detail {

enum class FileAccess { Read, Write, Remove };

// NSCocoaErrorDomain codes used by the file classes.
inline constexpr NSInteger NSFileNoSuchFileError = 4;
inline constexpr NSInteger NSFileReadUnknownError = 256;
inline constexpr NSInteger NSFileReadNoPermissionError = 257;
inline constexpr NSInteger NSFileReadCorruptFileError = 259;
inline constexpr NSInteger NSFileReadNoSuchFileError = 260;
inline constexpr NSInteger NSFileReadUnsupportedSchemeError = 262;
inline constexpr NSInteger NSFileWriteUnknownError = 512;
inline constexpr NSInteger NSFileWriteNoPermissionError = 513;
inline constexpr NSInteger NSFileWriteFileExistsError = 516;
inline constexpr NSInteger NSFileWriteOutOfSpaceError = 640;
inline constexpr NSInteger NSFileWriteVolumeReadOnlyError = 642;
inline constexpr NSInteger NSFeatureUnsupportedError = 3328;

// An autoreleased NSError for `posixError` met while reading, writing or removing `path`.
id fileError(FileAccess access, int posixError, const QString& path);

// An autoreleased NSError of `code` with Foundation's text for it about `path`.
id cocoaFileError(NSInteger code, const QString& path);

// Stores `error` through an NSError** argument that may be null.
inline void report(id* out, id error) {
    if (out)
        *out = error;
}

// report(), answering `result`, so callers can `return fail(error, ..., NO);`.
template <class R> R fail(id* out, id error, R result) {
    report(out, error);
    return result;
}

} // namespace cocoa::detail
