#pragma once

// The limits every read of an image source honours, and the index of a source's images.
//
// Readers allocate and work in proportion to the size an image declares, not to the size of its
// file: a progressive JPEG of 126 bytes declaring 65500 x 32732 makes libjpeg hold 4 GB of
// coefficients even for a thumbnail read at an eighth of the size. So no image whose declared size is
// beyond the limit is decoded in any way (whole, scaled, or to skip past it), and the source treats it
// as unreadable: no image, no thumbnail, no properties.

#include <QBuffer>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace cocoa::imageio {

// Where a reader cannot scale while decoding, a picture for the screen (a thumbnail, a preview) needs
// the whole image first. Past this many pixels that costs seconds and hundreds of megabytes (a BMP of
// 55 bytes declaring 16777216 x 2) only to show a few hundred, so such an image is not read for the
// screen: it shows as its file's icon or facts.
inline constexpr qint64 kMostPixelsDecodedForScreen = 16 * 1024 * 1024;

// True when an image declaring `size` fits Qt's allocation limit at four bytes a pixel (32 Mpixel
// under Qt 6.4's 128 MB; Qt's whole-image read refuses larger ones the same way), or when the size is
// not known before decoding, where that limit guards the decode.
bool isWithinLimits(QSize declared);

// The reader's next image; null when its declared size is beyond the limits or it cannot be read.
// Every decode of an image source goes through here.
QImage readWithinLimits(QImageReader& reader);

// The pixels every image source of the process has decoded so far, for tests that bound the work a
// request does.
std::uint64_t decodedPixels();
// The pixels of the largest image within the limits (32 Mpixel under Qt 6.4's 128 MB); the largest
// qint64 when Qt sets no allocation limit. Readers that decode many images for one document hold
// them all to this sum.
qint64 pixelLimit();

// What the reader says of an image before decoding it.
struct ImageInfo {
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
    QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone;
};

// Each image's info, found once per source by one reader walking the images in order, and only as
// far as asked: asking for every image in turn costs one pass through the file. (A fresh reader
// per image skipped from the start each time, which made a scan of 2,000 GIF frames quadratic.)
// A reader that jumps (TIFF pages, icon entries) is moved to each image without decoding; the frames
// of an animation are reached by decoding the ones before, within the limits. Not thread-safe: the
// source guards its index with a lock.
class ImageIndex {
public:
    // `count` is the number of images the format's reader reported.
    ImageIndex(const QByteArray& bytes, const QByteArray& format, int count);

    // Empty past the last image, for an image beyond the limits (those at the time of the call) and
    // for one the walk cannot reach.
    std::optional<ImageInfo> infoAt(int index);
    // The image `index` when the walk had to decode it to learn its info, handed over once; null
    // otherwise. Only the last image decoded is kept, so a long animation holds one frame.
    QImage takeDecoded(int index);

private:
    void indexNext();
    bool advancePast(int index, std::optional<bool> read);

    QBuffer m_buffer; // read by m_reader, so declared before it
    std::unique_ptr<QImageReader> m_reader;
    int m_count;
    bool m_jumps = false; // whether the reader moves between images without decoding them
    bool m_ended = false;
    std::vector<std::optional<ImageInfo>> m_images; // the images walked so far, in order
    int m_decodedIndex = -1;
    QImage m_decoded; // image m_decodedIndex, decoded by the walk and not yet taken
};

} // namespace cocoa::imageio
