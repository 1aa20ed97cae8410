#include "platform/rendo/graphics/Picture.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/MemoryBlock.h"
#include "platform/rendo/files/BinaryStream.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/RGBSurface.h"
#include "platform/rendo/graphics/detail/GraphicsQt.h"
#include "platform/rendo/graphics/detail/PictureCodec.h"
#include "platform/rendo/graphics/detail/PictureQt.h"

#include <algorithm>
#include <cmath>

namespace rendo {

namespace {

constexpr double kInchesPerMeter = 1 / 0.0254;

std::string sizeText(int width, int height) {
    return std::to_string(width) + " × " + std::to_string(height);
}

QImage blankImage(int width, int height, QImage::Format format, Qt::GlobalColor color) {
    if (width < 1 || height < 1)
        throw InvalidArgumentException("A picture must be at least 1 × 1 pixels, not " +
                                       sizeText(width, height) + ".");
    QImage image(width, height, format);
    if (image.isNull())
        throw InvalidArgumentException("A picture of " + sizeText(width, height) +
                                       " pixels is too large to hold.");
    image.fill(color);
    return image;
}

int checkedDepth(int depth) {
    static constexpr int kDepths[] = { 1, 8, 16, 24, 32 };
    if (std::find(std::begin(kDepths), std::end(kDepths), depth) == std::end(kDepths))
        throw InvalidArgumentException("A picture's depth is 1, 8, 16, 24 or 32, not " +
                                       std::to_string(depth) + ".");
    return depth;
}

double checkedResolution(double dotsPerInch) {
    if (!(dotsPerInch > 0))
        throw InvalidArgumentException("A picture's resolution must be above 0 dots per inch.");
    return dotsPerInch;
}

// Transparency 0 (opaque) .. 255 as the grey of a mask pixel.
QRgb maskGrey(int transparency) {
    return qRgb(transparency, transparency, transparency);
}

QImage readImage(const Ref<FolderItem>& file) {
    if (!file)
        throw NilObjectException("Picture.Open was given a Nil file.");
    const Ref<BinaryStream> stream = BinaryStream::Open(file);
    const String bytes = stream->Read(stream->Length());
    stream->Close();
    return detail::decodeImage(QByteArray::fromStdString(bytes.bytes()),
                               "The file \"" + file->NativePath().str() + "\"");
}

QImage imageFromData(const std::string& bytes) {
    return detail::decodeImage(QByteArray::fromStdString(bytes), "The data");
}

} // namespace

Picture::Picture(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_image(std::make_unique<QImage>(
          blankImage(width, height, QImage::Format_ARGB32_Premultiplied, Qt::transparent))) {}

Picture::Picture(int width, int height, int depth)
    : m_width(width)
    , m_height(height)
    , m_depth(checkedDepth(depth))
    , m_image(std::make_unique<QImage>(blankImage(width, height, QImage::Format_RGB32, Qt::white))) {}

Picture::Picture(int width, int height, const std::vector<Ref<Picture>>& bitmaps)
    : m_width(width)
    , m_height(height)
    , m_bitmaps(bitmaps) {
    if (width < 1 || height < 1)
        throw InvalidArgumentException("A picture must be at least 1 × 1 points, not " +
                                       sizeText(width, height) + ".");
    if (bitmaps.empty())
        throw InvalidArgumentException("A picture of several bitmaps needs at least one.");
    for (const Ref<Picture>& bitmap : bitmaps) {
        if (!bitmap)
            throw NilObjectException("A picture of several bitmaps was given a Nil bitmap.");
        if (!bitmap->m_image)
            throw InvalidArgumentException(
                "A picture of several bitmaps takes bitmaps, not pictures of several.");
    }
}

Picture::Picture(int width, int height, const std::vector<Ref<Picture>>& bitmaps,
                 std::vector<DeferredBitmap> deferred)
    : Picture(width, height, bitmaps) {
    for (const DeferredBitmap& later : deferred) {
        if (later.width < 1 || later.height < 1)
            throw InvalidArgumentException("A deferred bitmap must be at least 1 × 1 pixels, not " +
                                           sizeText(later.width, later.height) + ".");
        if (!later.make)
            throw NilObjectException("A deferred bitmap was given nothing to make it.");
    }
    m_bitmaps.resize(m_bitmaps.size() + deferred.size());
    m_deferred = std::move(deferred);
}

Picture::Picture(const QImage& image)
    : m_width(image.width())
    , m_height(image.height())
    , m_depth(image.hasAlphaChannel() ? 32 : 24) {
    if (image.isNull())
        throw InvalidArgumentException("A picture cannot be made of an empty image.");
    QImage pixels = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                  : QImage::Format_RGB32);
    // Never share pixels with the caller's image: the picture's painter writes into them in place.
    if (pixels.constBits() == image.constBits())
        pixels = pixels.copy();
    m_image = std::make_unique<QImage>(std::move(pixels));
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        m_horizontalResolution = image.dotsPerMeterX() / kInchesPerMeter;
        m_verticalResolution = image.dotsPerMeterY() / kInchesPerMeter;
    }
}

Picture::~Picture() {
    if (m_graphics)
        detail::endGraphics(*m_graphics);
}

Ref<Picture> Picture::Open(const Ref<FolderItem>& file) {
    return detail::pictureFromQImage(readImage(file));
}

Ref<Picture> Picture::FromData(const Ref<MemoryBlock>& data) {
    if (!data)
        throw NilObjectException("Picture.FromData was given a Nil MemoryBlock.");
    return detail::pictureFromQImage(
        imageFromData(std::string(reinterpret_cast<const char*>(data->Data()), data->Size())));
}

Ref<Picture> Picture::FromData(const String& data) {
    return detail::pictureFromQImage(imageFromData(data.bytes()));
}

void Picture::Save(const Ref<FolderItem>& file, Formats format, int quality) const {
    if (!file)
        throw NilObjectException("Picture.Save was given a Nil file.");
    const Ref<MemoryBlock> data = GetData(format, quality);
    const Ref<BinaryStream> stream = BinaryStream::Create(file, true);
    stream->Write(data->StringValue(0, data->Size()));
    stream->Close();
}

Ref<MemoryBlock> Picture::GetData(Formats format, int quality) const {
    QImage image = detail::toQImage(*this);
    image.setDotsPerMeterX(std::lround(m_horizontalResolution * kInchesPerMeter));
    image.setDotsPerMeterY(std::lround(m_verticalResolution * kInchesPerMeter));
    const QByteArray bytes =
        detail::encodeImage(image, format, std::clamp(quality, QualityDefault, QualityMaximum));
    return New<MemoryBlock>(String(bytes.toStdString(), TextEncoding::None));
}

void Picture::setHorizontalResolution(double dotsPerInch) {
    m_horizontalResolution = checkedResolution(dotsPerInch);
}

void Picture::setVerticalResolution(double dotsPerInch) {
    m_verticalResolution = checkedResolution(dotsPerInch);
}

bool Picture::HasAlphaChannel() const {
    return m_image ? m_image->hasAlphaChannel() : m_bitmaps.front()->HasAlphaChannel();
}

Ref<Picture> Picture::IndexedImage(int index) const {
    if (index < 0 || index >= ImageCount())
        throw OutOfBoundsException("IndexedImage(" + std::to_string(index) + ") is outside the picture's " +
                                   std::to_string(ImageCount()) + " bitmaps.");
    return bitmapAt(static_cast<std::size_t>(index));
}

const Ref<Picture>& Picture::bitmapAt(std::size_t index) const {
    Ref<Picture>& bitmap = m_bitmaps[index];
    if (bitmap)
        return bitmap;
    const DeferredBitmap& later = deferredAt(index);
    Ref<Picture> made = later.make();
    if (!made)
        throw NilObjectException("A deferred bitmap was made Nil.");
    if (!made->m_image || made->m_width != later.width || made->m_height != later.height)
        throw InvalidArgumentException("A deferred bitmap of " + sizeText(later.width, later.height) +
                                       " pixels was made as another picture.");
    bitmap = std::move(made);
    return bitmap;
}

std::pair<int, int> Picture::bitmapPixels(std::size_t index) const {
    if (const Ref<Picture>& bitmap = m_bitmaps[index])
        return { bitmap->m_width, bitmap->m_height };
    const DeferredBitmap& later = deferredAt(index);
    return { later.width, later.height };
}

const Picture::DeferredBitmap& Picture::deferredAt(std::size_t index) const {
    return m_deferred[index - (m_bitmaps.size() - m_deferred.size())];
}

std::size_t Picture::bestIndex(double width, double height, double scale) const {
    const auto area = [this](std::size_t i) {
        const auto [pixelsWide, pixelsHigh] = bitmapPixels(i);
        return double(pixelsWide) * pixelsHigh;
    };
    // A hair of tolerance, so 28 pixels count as enough for 13.9999 points at scale 2.
    const double neededWidth = width * scale - 1e-6;
    const double neededHeight = height * scale - 1e-6;
    std::size_t smallestEnough = m_bitmaps.size();
    std::size_t largest = 0;
    for (std::size_t i = 0; i < m_bitmaps.size(); ++i) {
        const auto [pixelsWide, pixelsHigh] = bitmapPixels(i);
        const bool enough = pixelsWide >= neededWidth && pixelsHigh >= neededHeight;
        if (enough && (smallestEnough == m_bitmaps.size() || area(i) < area(smallestEnough)))
            smallestEnough = i;
        if (area(i) > area(largest))
            largest = i;
    }
    return smallestEnough < m_bitmaps.size() ? smallestEnough : largest;
}

Ref<Picture> Picture::BestRepresentation(double width, double height, double scale) {
    if (m_image)
        return std::static_pointer_cast<Picture>(shared_from_this());
    return bitmapAt(bestIndex(width, height, scale));
}

const Picture& Picture::bestBitmap(double scale) const {
    return m_image ? *this : *bitmapAt(bestIndex(m_width, m_height, scale));
}

Ref<rendo::Graphics> Picture::Graphics() {
    if (!m_image)
        return nullptr;
    if (!m_graphics) {
        detail::GraphicsSurface surface;
        surface.ownedPainter = std::make_unique<QPainter>(m_image.get());
        surface.painter = surface.ownedPainter.get();
        surface.width = m_width;
        surface.height = m_height;
        m_graphics = New<rendo::Graphics>(std::move(surface));
    }
    return m_graphics;
}

Ref<rendo::RGBSurface> Picture::RGBSurface() {
    if (!m_image)
        return nullptr;
    return New<rendo::RGBSurface>(std::static_pointer_cast<Picture>(shared_from_this()));
}

void Picture::requireBitmap(const char* operation) const {
    if (!m_image)
        throw UnsupportedOperationException(
            std::string(operation) +
            " needs a bitmap; a picture of several bitmaps has no pixels of its own.");
}

Ref<Picture> Picture::Mask() {
    requireBitmap("Mask");
    if (HasAlphaChannel())
        return nullptr;
    if (!m_mask) {
        m_mask = New<Picture>(m_width, m_height, 32);
        m_mask->m_image->fill(Qt::black);
    }
    return m_mask;
}

void Picture::ApplyMask(const Ref<Picture>& mask) {
    requireBitmap("ApplyMask");
    if (!mask)
        throw NilObjectException("ApplyMask was given a Nil mask.");
    const QImage grey = detail::toQImage(*mask)
                            .scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    const bool alpha = HasAlphaChannel();
    QImage& target = alpha ? *m_image : *Mask()->m_image;
    for (int y = 0; y < m_height; ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(grey.constScanLine(y));
        auto* pixels = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < m_width; ++x) {
            const int transparency = qGray(source[x]);
            const QRgb colour = qUnpremultiply(pixels[x]);
            pixels[x] =
                alpha ? qPremultiply(qRgba(qRed(colour), qGreen(colour), qBlue(colour), 255 - transparency))
                      : maskGrey(transparency);
        }
    }
}

Ref<Picture> Picture::CopyMask() const {
    requireBitmap("CopyMask");
    return detail::pictureFromQImage(maskImage());
}

QImage Picture::maskImage() const {
    if (!HasAlphaChannel())
        return m_mask ? m_mask->m_image->copy()
                      : blankImage(m_width, m_height, QImage::Format_RGB32, Qt::black);
    QImage mask(m_width, m_height, QImage::Format_RGB32);
    for (int y = 0; y < m_height; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(m_image->constScanLine(y));
        auto* grey = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < m_width; ++x)
            grey[x] = maskGrey(255 - qAlpha(pixels[x]));
    }
    return mask;
}

namespace detail {

QImage toQImage(const Picture& picture, double scale) {
    return drawableImage(picture.bestBitmap(scale)).copy();
}

Ref<Picture> pictureFromQImage(const QImage& image) {
    return Ref<Picture>(new Picture(image));
}

QImage& bitmapOf(Picture& picture) {
    picture.requireBitmap("Pixel access");
    return *picture.m_image;
}

QImage drawableImage(const Picture& bitmap) {
    bitmap.requireBitmap("Drawing");
    if (!bitmap.m_mask)
        return *bitmap.m_image;
    QImage masked = bitmap.m_image->convertToFormat(QImage::Format_ARGB32);
    const QImage& mask = *bitmap.m_mask->m_image;
    for (int y = 0; y < masked.height(); ++y) {
        const auto* grey = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* pixels = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x)
            pixels[x] = qRgba(qRed(pixels[x]), qGreen(pixels[x]), qBlue(pixels[x]), 255 - qGray(grey[x]));
    }
    return masked;
}

} // namespace detail

} // namespace rendo
