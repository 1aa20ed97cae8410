// TIFF through libtiff: grey or RGB at 8 or 16 bits or 32-bit float, alpha as associated
// (premultiplied) alpha, the "{TIFF}" texts as their own tags, the resolution in inches and the ICC
// profile; LZW compressed. libtiff writes into memory through client procedures.

#include "platform/cocoa/imageio/coders/Coders.h"
#include "platform/cocoa/imageio/writers/PixelSamples.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>

namespace cocoa::imageio {

namespace {

struct MemoryFile {
    QByteArray bytes;
    qsizetype position = 0;
};

tsize_t readMemory(thandle_t, tdata_t, tsize_t) {
    return 0;
}

tsize_t writeMemory(thandle_t handle, tdata_t data, tsize_t size) {
    auto* file = static_cast<MemoryFile*>(handle);
    if (file->bytes.size() < file->position + size)
        file->bytes.resize(file->position + size);
    std::memcpy(file->bytes.data() + file->position, data, std::size_t(size));
    file->position += size;
    return size;
}

toff_t seekMemory(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    const qsizetype base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->bytes.size() : 0;
    file->position = base + qsizetype(offset);
    return toff_t(file->position);
}

int closeMemory(thandle_t) {
    return 0;
}

toff_t sizeOfMemory(thandle_t handle) {
    return toff_t(static_cast<MemoryFile*>(handle)->bytes.size());
}

int mapNothing(thandle_t, tdata_t*, toff_t*) {
    return 0;
}

void unmapNothing(thandle_t, tdata_t, toff_t) {}

SampleType sampleTypeOf(const ImageToWrite& image) {
    if (image.floatComponents || image.bitsPerComponent > 16)
        return SampleType::Float32;
    return image.bitsPerComponent > 8 ? SampleType::UInt16 : SampleType::UInt8;
}

ttag_t tiffTagOf(const QString& key) {
    if (key == "Software")
        return TIFFTAG_SOFTWARE;
    if (key == "Artist")
        return TIFFTAG_ARTIST;
    if (key == "Copyright")
        return TIFFTAG_COPYRIGHT;
    if (key == "ImageDescription")
        return TIFFTAG_IMAGEDESCRIPTION;
    return TIFFTAG_HOSTCOMPUTER;
}

void setFields(TIFF* tiff, const ImageToWrite& image, const Samples& samples, SampleType type) {
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(samples.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(samples.height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(samples.channels));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(samples.bytesPerSample * 8));
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT,
                 type == SampleType::Float32 ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_UINT);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, image.grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    if (image.hasAlpha) {
        const uint16_t extra[] = { EXTRASAMPLE_ASSOCALPHA };
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, uint16_t(1), extra);
    }
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(image.dpiWidth));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(image.dpiHeight));
    for (const auto& [key, text] : image.texts)
        TIFFSetField(tiff, tiffTagOf(key), text.toUtf8().constData());
    if (!image.iccProfile.isEmpty())
        TIFFSetField(tiff, TIFFTAG_ICCPROFILE, uint32_t(image.iccProfile.size()),
                     image.iccProfile.constData());
}

} // namespace

bool kivoWriteTIFF(const ImageToWrite& image, QByteArray& bytes, QString& error) {
    const SampleType type = sampleTypeOf(image);
    Samples samples = samplesOf(
        image.image, { .type = type, .grey = image.grey, .alpha = image.hasAlpha, .premultiplied = true });
    MemoryFile file;
    TIFF* tiff = TIFFClientOpen("image", "w", &file, &readMemory, &writeMemory, &seekMemory, &closeMemory,
                                &sizeOfMemory, &mapNothing, &unmapNothing);
    if (!tiff) {
        error = "libtiff cannot start a file";
        return false;
    }
    setFields(tiff, image, samples, type);
    bool written = true;
    for (int y = 0; y < samples.height && written; ++y)
        written = TIFFWriteScanline(tiff, samples.row(y), uint32_t(y), 0) == 1;
    TIFFClose(tiff);
    if (!written) {
        error = "libtiff could not write the pixels";
        return false;
    }
    bytes = std::move(file.bytes);
    return true;
}

} // namespace cocoa::imageio
