// The EXIF block JPEG and HEIC files carry: the "{TIFF}" texts and the resolution in IFD 0, built
// with libexif.

#include "platform/cocoa/imageio/coders/Coders.h"

#include <libexif/exif-data.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace cocoa::imageio {

namespace {

// TIFF's HostComputer tag, which libexif has no name for but writes like any other.
constexpr ExifTag kHostComputerTag = ExifTag(0x013c);

struct ExifReleaser {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};

// A new entry of the first directory, with zeroed room for `components` values of `format`.
unsigned char* newEntry(ExifData* data, ExifTag tag, ExifFormat format, unsigned components) {
    ExifEntry* entry = exif_entry_new();
    entry->tag = tag;
    entry->format = format;
    entry->components = components;
    entry->size = exif_format_get_size(format) * components;
    entry->data = static_cast<unsigned char*>(std::calloc(entry->size, 1));
    exif_content_add_entry(data->ifd[EXIF_IFD_0], entry);
    exif_entry_unref(entry);
    return entry->data;
}

void addText(ExifData* data, ExifTag tag, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    unsigned char* bytes = newEntry(data, tag, EXIF_FORMAT_ASCII, unsigned(utf8.size() + 1));
    std::memcpy(bytes, utf8.constData(), std::size_t(utf8.size()));
}

void addRational(ExifData* data, ExifTag tag, double value) {
    exif_set_rational(newEntry(data, tag, EXIF_FORMAT_RATIONAL, 1), exif_data_get_byte_order(data),
                      ExifRational { ExifLong(std::lround(value * 100)), 100 });
}

void addShort(ExifData* data, ExifTag tag, ExifShort value) {
    exif_set_short(newEntry(data, tag, EXIF_FORMAT_SHORT, 1), exif_data_get_byte_order(data), value);
}

ExifTag exifTagOf(const QString& key) {
    if (key == "Software")
        return EXIF_TAG_SOFTWARE;
    if (key == "Artist")
        return EXIF_TAG_ARTIST;
    if (key == "Copyright")
        return EXIF_TAG_COPYRIGHT;
    if (key == "ImageDescription")
        return EXIF_TAG_IMAGE_DESCRIPTION;
    return kHostComputerTag;
}

} // namespace

QByteArray exifBlock(const ImageToWrite& image) {
    std::unique_ptr<ExifData, ExifReleaser> data(exif_data_new());
    if (!data)
        return {};
    exif_data_set_byte_order(data.get(), EXIF_BYTE_ORDER_MOTOROLA);
    for (const auto& [key, text] : image.texts)
        addText(data.get(), exifTagOf(key), text);
    addRational(data.get(), EXIF_TAG_X_RESOLUTION, image.dpiWidth);
    addRational(data.get(), EXIF_TAG_Y_RESOLUTION, image.dpiHeight);
    addShort(data.get(), EXIF_TAG_RESOLUTION_UNIT, 2); // inches
    unsigned char* bytes = nullptr;
    unsigned int size = 0;
    exif_data_save_data(data.get(), &bytes, &size);
    QByteArray block(reinterpret_cast<const char*>(bytes), qsizetype(size));
    std::free(bytes);
    return block;
}

} // namespace cocoa::imageio
