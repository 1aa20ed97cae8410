// JPEG, TIFF, HEIC and OpenEXR go through the coder module (coders/Coders.h), loaded at the first
// image written in one of them; a missing module or library is the writer's error.

#include "platform/cocoa/foundation/system/PlatformModule.h"
#include "platform/cocoa/imageio/coders/Coders.h"

namespace cocoa::imageio {

namespace {

bool writeThroughCoders(const char* entry, const ImageToWrite& image, QByteArray& bytes, QString& error) {
    using Writer = bool(const ImageToWrite&, QByteArray&, QString&);
    Writer* write = platformModuleFunction<Writer>(kCoderModule, entry, error);
    return write && write(image, bytes, error);
}

} // namespace

bool writeJPEG(const ImageToWrite& image, QByteArray& bytes, QString& error) {
    return writeThroughCoders("kivoWriteJPEG", image, bytes, error);
}

bool writeTIFF(const ImageToWrite& image, QByteArray& bytes, QString& error) {
    return writeThroughCoders("kivoWriteTIFF", image, bytes, error);
}

bool writeHEIC(const ImageToWrite& image, QByteArray& bytes, QString& error) {
    return writeThroughCoders("kivoWriteHEIC", image, bytes, error);
}

bool writeOpenEXR(const ImageToWrite& image, QByteArray& bytes, QString& error) {
    return writeThroughCoders("kivoWriteOpenEXR", image, bytes, error);
}

// Asked of libheif when the build was configured: asking it at run time would load it and its
// coders with the first list of writable formats, which a window may fill as it opens.
bool canWriteHEIC() {
    return KIVO_LIBHEIF_ENCODES_HEVC;
}

} // namespace cocoa::imageio
