#pragma once

// The open file behind the framework's streams. Internal to platform/rendo/files.
//
// A handle remembers the path it was opened for, so every failure raises IOException with the
// system's error number, the path and the system's text for the error. A handle made by `replacing`
// writes to a temporary file beside its destination and only takes the destination's place on
// `commit`; until then, and for good if the handle is dropped, the destination keeps its old
// contents.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace cocoa {
class AtomicFile;
}

namespace rendo {
class FolderItem;
}

namespace rendo::detail {

// Streams read ahead at least this much and hand writes over in pieces of about this size.
constexpr std::size_t kStreamChunk = 64 * 1024;

// The native path of the file a stream's method (`method`: "BinaryStream.Open") was given; a Nil file
// raises NilObjectException naming the method.
std::string streamPath(const std::shared_ptr<FolderItem>& file, const char* method);

// IOException with `error` as its ErrorNumber and the message `<action> "<path>": <system text>`.
[[noreturn]] void raiseFileError(int error, std::string_view action, const std::string& path);

class FileHandle {
public:
    // CreateNew makes a file that must not exist yet, never through a symbolic link.
    enum class Access { Read, ReadWrite, Append, CreateNew };

    // An existing file, or for Append one created when missing. A symbolic link is followed, as
    // opening an alias opens its original; a folder is refused with EISDIR.
    static FileHandle open(const std::string& path, Access access);
    // A new, empty file that will replace `path` on commit. `path` must not be a folder, and must not
    // exist unless `overwrite`. When `path` is a symbolic link, its original is replaced and the link
    // kept.
    static FileHandle replacing(const std::string& path, bool overwrite);

    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&&) = delete;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    // Closes; an uncommitted replacement is removed.
    ~FileHandle();

    // The file the caller asked for (the destination of a replacement).
    const std::string& path() const { return m_path; }
    bool isOpen() const { return m_fd >= 0; }
    bool isWritable() const { return m_access != Access::Read; }
    // IOException (EBADF) once the file is closed.
    void checkOpen() const;

    // Sequential access at the file offset, for the text streams.
    std::size_t read(char* buffer, std::size_t size);
    void write(std::string_view bytes);
    // Positioned access, for the binary stream. A short read means the end of the file.
    std::size_t readAt(std::int64_t offset, char* buffer, std::size_t size);
    void writeAt(std::int64_t offset, std::string_view bytes);

    std::int64_t length() const;
    void setLength(std::int64_t length);

    // Makes a replacement take the destination's place, flushed to disk first, and closes the file.
    // On failure the destination is left as it was and IOException is raised. For other handles it
    // just closes.
    void commit();

    // A write failed with `error`: the data is incomplete and must never replace the destination.
    void markFailed(int error) { m_failure = error; }
    // Whether a stream being destroyed should commit: nothing failed, and no exception thrown since
    // the file was opened is unwinding the stack (which would mean the writing was interrupted).
    bool commitsOnDestruction() const;

private:
    FileHandle(int fd, std::string path, Access access);
    void closeQuietly() noexcept;
    void commitReplacement();
    // Raises the write failure `failure` (an errno, 0 for none) and keeps the file from committing.
    void checkWritten(int failure);

    int m_fd { -1 };
    std::string m_path;
    // The temporary that takes the destination's place on commit; it owns the descriptor.
    std::unique_ptr<cocoa::AtomicFile> m_replacement;
    bool m_overwrite { true };
    Access m_access { Access::Read };
    // The errno of the first failed write; 0 while none failed.
    int m_failure { 0 };
    int m_exceptionsAtOpen { 0 };
};

void logCloseFailure(const std::string& path, const char* reason) noexcept;

// Runs a stream's Close from its destructor: failures cannot propagate there, so one line naming the
// file goes to the error output instead.
template <typename Close> void closeFromDestructor(Close&& close, const std::string& path) noexcept {
    try {
        close();
    } catch (const std::exception& error) {
        logCloseFailure(path, error.what());
    }
}

} // namespace rendo::detail
