#pragma once

// The framework's picture: a bitmap, or several bitmaps of one image at increasing resolutions.
//
// A bitmap made with a width and a height has an alpha channel and starts fully transparent; one made
// with a depth has none and starts white, and keeps its transparency in a separate Mask picture
// (black opaque, white transparent). Width and Height of a bitmap are its pixels; those of a picture
// of several bitmaps are its size in points, and drawing it picks the bitmap that suits the
// destination.
//
// Pictures read and write PNG, JPEG and BMP, and whatever else the installed image plugins handle.
// Data that is no image raises UnsupportedFormatException; a file that cannot be read or written
// raises IOException.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QImage;

namespace rendo {

class FolderItem;
class Graphics;
class MemoryBlock;
class Picture;
class RGBSurface;

namespace detail {
QImage toQImage(const Picture& picture, double scale);
Ref<Picture> pictureFromQImage(const QImage& image);
QImage& bitmapOf(Picture& picture);
QImage drawableImage(const Picture& bitmap);
} // namespace detail

class Picture : public Object {
public:
    enum class Formats { PNG, JPEG, BMP, TIFF, GIF };
    // Quality of lossy formats, 0 to 100.
    static constexpr int QualityDefault = -1;
    static constexpr int QualityMinimum = 0;
    static constexpr int QualityLow = 25;
    static constexpr int QualityMedium = 50;
    static constexpr int QualityHigh = 80;
    static constexpr int QualityMaximum = 100;

    // InvalidArgumentException for a size below 1 × 1 or one too large to hold.
    Picture(int width, int height);
    // Depth 1, 8, 16, 24 or 32; the pixels are 32-bit either way.
    Picture(int width, int height, int depth);
    // Bitmaps of the same image, the lowest resolution first. InvalidArgumentException when there is
    // none or one holds several bitmaps itself; NilObjectException for a Nil one.
    Picture(int width, int height, const std::vector<Ref<Picture>>& bitmaps);
    // A bitmap of `width` × `height` pixels that `make` answers the first time the picture needs it
    // (drawn at its resolution, read through IndexedImage, handed out), so a resolution no screen
    // asks for costs nothing. A Nil bitmap, one of another size or several bitmaps raise then.
    struct DeferredBitmap {
        int width;
        int height;
        std::function<Ref<Picture>()> make;
    };
    // `bitmaps` (at least one) followed by `deferred` ones, each list lowest resolution first.
    Picture(int width, int height, const std::vector<Ref<Picture>>& bitmaps,
            std::vector<DeferredBitmap> deferred);
    ~Picture() override;

    static Ref<Picture> Open(const Ref<FolderItem>& file);
    static Ref<Picture> FromData(const Ref<MemoryBlock>& data);
    static Ref<Picture> FromData(const String& data);
    // A picture of several bitmaps saves the one for 1 pixel per point. An existing file is replaced
    // only once the new one is completely written. UnsupportedFormatException when no writer exists.
    void Save(const Ref<FolderItem>& file, Formats format, int quality = QualityDefault) const;
    Ref<MemoryBlock> GetData(Formats format, int quality = QualityDefault) const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Depth() const { return m_depth; }
    // Dots per inch written into saved files; 72 unless read from one.
    double HorizontalResolution() const { return m_horizontalResolution; }
    void setHorizontalResolution(double dotsPerInch);
    double VerticalResolution() const { return m_verticalResolution; }
    void setVerticalResolution(double dotsPerInch);
    bool HasAlphaChannel() const;

    // The bitmaps of a picture made from several; 0 for a bitmap. IndexedImage raises
    // OutOfBoundsException outside 0 ..< ImageCount.
    int ImageCount() const { return static_cast<int>(m_bitmaps.size()); }
    Ref<Picture> IndexedImage(int index) const;
    // The bitmap to draw the picture at `width` × `height` points on a surface of `scale` pixels per
    // point: the smallest that has enough pixels, else the largest. A bitmap answers itself.
    Ref<Picture> BestRepresentation(double width, double height, double scale);

    // Nil for a picture of several bitmaps, which has no pixels of its own; the same object each time.
    Ref<rendo::Graphics> Graphics();
    // Nil for a picture of several bitmaps.
    Ref<rendo::RGBSurface> RGBSurface();

    // The handle type of an NSImage: one bitmap representation per bitmap, sized in points.
    static constexpr int HandleTypeNSImage = 5;
    // The picture as a new native object the caller owns (and releases). UnsupportedOperationException
    // for a type other than HandleTypeNSImage.
    std::int64_t CopyOSHandle(int type) const;

    // The kept mask of a bitmap without alpha channel, made all black (opaque) on first use; drawing
    // into it changes the picture's transparency. Nil for a bitmap with alpha channel.
    Ref<Picture> Mask();
    // Sets the transparency from `mask`'s grey levels (black opaque, white transparent), scaling the
    // mask to the picture's size.
    void ApplyMask(const Ref<Picture>& mask);
    // The transparency as a new mask picture.
    Ref<Picture> CopyMask() const;

private:
    friend QImage detail::toQImage(const Picture& picture, double scale);
    friend Ref<Picture> detail::pictureFromQImage(const QImage& image);
    friend QImage& detail::bitmapOf(Picture& picture);
    friend QImage detail::drawableImage(const Picture& bitmap);

    explicit Picture(const QImage& image);
    void requireBitmap(const char* operation) const;
    // The index of the bitmap BestRepresentation answers.
    std::size_t bestIndex(double width, double height, double scale) const;
    // The bitmap for drawing the whole picture at `scale` pixels per point.
    const Picture& bestBitmap(double scale) const;
    // The bitmap at `index`, made first when deferred; its size in pixels without making it.
    const Ref<Picture>& bitmapAt(std::size_t index) const;
    std::pair<int, int> bitmapPixels(std::size_t index) const;
    const DeferredBitmap& deferredAt(std::size_t index) const;
    // The alpha channel as grey levels, or the kept mask.
    QImage maskImage() const;

    int m_width { 0 };
    int m_height { 0 };
    int m_depth { 32 };
    double m_horizontalResolution { 72 };
    double m_verticalResolution { 72 };
    // A bitmap's pixels; null for a picture of several bitmaps.
    std::unique_ptr<QImage> m_image;
    // Nil where a deferred bitmap is not made yet; m_deferred holds the last ones' makers.
    mutable std::vector<Ref<Picture>> m_bitmaps;
    std::vector<DeferredBitmap> m_deferred;
    Ref<rendo::Graphics> m_graphics;
    Ref<Picture> m_mask;
};

} // namespace rendo
