#pragma once

// The coder module (libkivo_cocoa_coders.so): the JPEG, TIFF, HEIC and OpenEXR writers, whose
// libraries (libjpeg, libexif, libtiff, libheif with its HEVC and AV1 coders, OpenEXR) would otherwise
// be mapped and relocated at every start. The platform loads it at the first image written in one of
// these formats (PlatformModule.h).

#include "platform/cocoa/imageio/writers/ImageToWrite.h"

namespace cocoa::imageio {

inline constexpr const char* kCoderModule = "kivo_cocoa_coders";

// Its entry points, ImageWriters by their unmangled names.
extern "C" {
bool kivoWriteJPEG(const ImageToWrite& image, QByteArray& bytes, QString& error);
bool kivoWriteTIFF(const ImageToWrite& image, QByteArray& bytes, QString& error);
bool kivoWriteHEIC(const ImageToWrite& image, QByteArray& bytes, QString& error);
bool kivoWriteOpenEXR(const ImageToWrite& image, QByteArray& bytes, QString& error);
}

// An EXIF block ("Exif\0\0" and a TIFF structure) holding the texts and the resolution.
QByteArray exifBlock(const ImageToWrite& image);

} // namespace cocoa::imageio
