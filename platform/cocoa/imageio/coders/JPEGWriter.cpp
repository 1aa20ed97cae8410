// JPEG through libjpeg-turbo: 8-bit grey or RGB, the resolution in the JFIF header, the texts and
// resolution again in an EXIF block, and the ICC profile.

#include "platform/cocoa/imageio/coders/Coders.h"
#include "platform/cocoa/imageio/writers/PixelSamples.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include <algorithm>
#include <cmath>

namespace cocoa::imageio {

namespace {

// libjpeg reports errors through a callback that must not return; it jumps back to the writer.
struct JPEGErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void failJPEG(j_common_ptr info) {
    auto* errors = reinterpret_cast<JPEGErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

UINT16 density(double dpi) {
    return UINT16(std::clamp(std::lround(dpi), 1L, 65535L));
}

void setUp(jpeg_compress_struct& info, const ImageToWrite& image, const Samples& samples) {
    info.image_width = JDIMENSION(samples.width);
    info.image_height = JDIMENSION(samples.height);
    info.input_components = samples.channels;
    info.in_color_space = samples.channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, image.quality.value_or(75), TRUE);
    if (image.progressive)
        jpeg_simple_progression(&info);
    info.write_JFIF_header = TRUE;
    info.density_unit = 1; // dots per inch
    info.X_density = density(image.dpiWidth);
    info.Y_density = density(image.dpiHeight);
}

void writeMarkers(jpeg_compress_struct& info, const ImageToWrite& image) {
    const QByteArray exif = exifBlock(image);
    if (!exif.isEmpty())
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.constData()),
                          unsigned(exif.size()));
    if (!image.iccProfile.isEmpty())
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET*>(image.iccProfile.constData()),
                               unsigned(image.iccProfile.size()));
}

} // namespace

bool kivoWriteJPEG(const ImageToWrite& image, QByteArray& bytes, QString& error) {
    Samples samples = samplesOf(image.image, { .type = SampleType::UInt8, .grey = image.grey });
    jpeg_compress_struct info {};
    JPEGErrors errors {};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = &failJPEG;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        error = QString::fromLatin1(errors.message);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    setUp(info, image, samples);
    jpeg_start_compress(&info, TRUE);
    writeMarkers(info, image);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = samples.row(int(info.next_scanline));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    bytes = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return true;
}

} // namespace cocoa::imageio
