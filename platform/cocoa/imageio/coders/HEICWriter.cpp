// HEIC through libheif and its HEVC encoder: 8-bit RGB with straight alpha (a grey image is written
// as RGB), the quality, an RGB space's ICC profile, and the texts and resolution as EXIF.

#include "platform/cocoa/imageio/coders/Coders.h"
#include "platform/cocoa/imageio/writers/PixelSamples.h"

#include <libheif/heif.h>

#include <cstring>
#include <memory>

namespace cocoa::imageio {

namespace {

struct HeifReleaser {
    void operator()(heif_context* context) const { heif_context_free(context); }
    void operator()(heif_encoder* encoder) const { heif_encoder_release(encoder); }
    void operator()(heif_image* image) const { heif_image_release(image); }
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};

template <class T> using HeifPointer = std::unique_ptr<T, HeifReleaser>;

heif_error appendBytes(heif_context*, const void* data, size_t size, void* userdata) {
    static_cast<QByteArray*>(userdata)->append(static_cast<const char*>(data), qsizetype(size));
    return heif_error { heif_error_Ok, heif_suberror_Unspecified, "" };
}

HeifPointer<heif_image> heifImageOf(const ImageToWrite& image) {
    Samples samples = samplesOf(image.image, { .type = SampleType::UInt8, .alpha = image.hasAlpha });
    heif_image* made = nullptr;
    heif_image_create(samples.width, samples.height, heif_colorspace_RGB,
                      image.hasAlpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &made);
    HeifPointer<heif_image> heif(made);
    if (!heif || heif_image_add_plane(made, heif_channel_interleaved, samples.width, samples.height, 8).code)
        return nullptr;
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(made, heif_channel_interleaved, &stride);
    for (int y = 0; y < samples.height; ++y)
        std::memcpy(plane + std::size_t(y) * std::size_t(stride), samples.row(y), samples.bytesPerRow());
    if (!image.grey && !image.iccProfile.isEmpty())
        heif_image_set_raw_color_profile(made, "prof", image.iccProfile.constData(),
                                         std::size_t(image.iccProfile.size()));
    return heif;
}

bool failed(const heif_error& result, QString& error) {
    if (result.code == heif_error_Ok)
        return false;
    error = QString::fromUtf8(result.message);
    return true;
}

} // namespace

bool kivoWriteHEIC(const ImageToWrite& image, QByteArray& bytes, QString& error) {
    HeifPointer<heif_context> context(heif_context_alloc());
    heif_encoder* encoder = nullptr;
    if (failed(heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &encoder), error))
        return false;
    HeifPointer<heif_encoder> ownedEncoder(encoder);
    heif_encoder_set_lossy_quality(encoder, image.quality.value_or(75));
    HeifPointer<heif_image> heif = heifImageOf(image);
    if (!heif) {
        error = "libheif cannot hold the image";
        return false;
    }
    heif_image_handle* handle = nullptr;
    if (failed(heif_context_encode_image(context.get(), heif.get(), encoder, nullptr, &handle), error))
        return false;
    HeifPointer<heif_image_handle> ownedHandle(handle);
    // libheif takes the TIFF structure that follows the block's "Exif\0\0".
    const QByteArray exif = exifBlock(image).mid(6);
    if (!exif.isEmpty() &&
        failed(heif_context_add_exif_metadata(context.get(), handle, exif.constData(), int(exif.size())),
               error))
        return false;
    heif_writer writer { 1, &appendBytes };
    bytes.clear();
    return !failed(heif_context_write(context.get(), &writer, &bytes), error);
}

} // namespace cocoa::imageio
