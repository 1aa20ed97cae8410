#pragma once

// The coder module (libkivo_cocoa_coders.so): the HEIC and OpenEXR writers, whose libraries (libheif
// with its HEVC and AV1 coders, OpenEXR) would otherwise be mapped and relocated at every start. The
// platform loads it at the first image written in either format (PlatformModule.h).

#include "platform/cocoa/imageio/writers/ImageToWrite.h"

namespace cocoa::imageio {

inline constexpr const char* kCoderModule = "kivo_cocoa_coders";

// Its entry points, ImageWriters by their unmangled names.
extern "C" {
bool kivoWriteHEIC(const ImageToWrite& image, QByteArray& bytes, QString& error);
bool kivoWriteOpenEXR(const ImageToWrite& image, QByteArray& bytes, QString& error);
}

} // namespace cocoa::imageio
