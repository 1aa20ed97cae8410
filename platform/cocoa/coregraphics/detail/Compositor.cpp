#include "platform/cocoa/coregraphics/detail/Compositor.h"

#include "platform/cocoa/coregraphics/CGContextQt.h"
#include "platform/cocoa/coregraphics/detail/Blend.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace cocoa::cg {

namespace {

// Three box blurs approximate a Gaussian whose standard deviation is half the blur; each has this
// radius in pixels.
int blurRadius(qreal blur) {
    const qreal sigma = blur / 2;
    return static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
}

// Running-sum box blurs of `radius`, along the rows, then the columns. Past the image's edges they
// read zeros from padding instead of testing each end, and the columns run side by side a row at a
// time: the same float additions and divisions, in the same order, as a line at a time.
void blurRows(std::vector<float>& values, int width, int height, int radius) {
    const float window = static_cast<float>(2 * radius + 1);
    // `radius` zeros before the row, and `radius` + 1 after it for the last step's look-ahead.
    std::vector<float> padded(static_cast<std::size_t>(width + 2 * radius + 1), 0.0f);
    const float* at = padded.data() + radius;
    for (int y = 0; y < height; ++y) {
        float* row = values.data() + static_cast<std::ptrdiff_t>(y) * width;
        std::copy(row, row + width, padded.begin() + radius);
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += at[i];
        for (int i = 0; i < width; ++i) {
            row[i] = sum / window;
            sum += at[i + radius + 1] - at[i - radius];
        }
    }
}

// Into `out`; the two then swap, so `values` holds the blur and `out` is scratch again.
void blurColumns(std::vector<float>& values, std::vector<float>& out, int width, int height, int radius) {
    const float window = static_cast<float>(2 * radius + 1);
    const std::vector<float> zeros(static_cast<std::size_t>(width), 0.0f);
    const auto row = [&](int y) {
        return y < 0 || y >= height ? zeros.data() : values.data() + static_cast<std::ptrdiff_t>(y) * width;
    };
    std::vector<float> sums(static_cast<std::size_t>(width), 0.0f);
    for (int i = -radius; i <= radius; ++i) {
        const float* in = row(i);
        for (int x = 0; x < width; ++x)
            sums[static_cast<std::size_t>(x)] += in[x];
    }
    for (int y = 0; y < height; ++y) {
        float* blurred = out.data() + static_cast<std::ptrdiff_t>(y) * width;
        const float* entering = row(y + radius + 1);
        const float* leaving = row(y - radius);
        for (int x = 0; x < width; ++x) {
            blurred[x] = sums[static_cast<std::size_t>(x)] / window;
            sums[static_cast<std::size_t>(x)] += entering[x] - leaving[x];
        }
    }
    values.swap(out);
}

void gaussianBlur(std::vector<float>& alpha, int width, int height, int radius) {
    std::vector<float> scratch(alpha.size());
    for (int pass = 0; pass < 3; ++pass) {
        blurRows(alpha, width, height, radius);
        blurColumns(alpha, scratch, width, height, radius);
    }
}

bool covers(QRgb pixel) {
    return qAlpha(pixel) != 0;
}

// The smallest rectangle holding every covered pixel of an image with alpha; empty when none is.
QRect coveredRect(const QImage& layer) {
    int left = layer.width();
    int right = -1;
    int top = layer.height();
    int bottom = -1;
    for (int y = 0; y < layer.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        const QRgb* end = line + layer.width();
        const QRgb* first = std::find_if(line, end, covers);
        if (first == end)
            continue;
        const auto last =
            std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first), covers);
        left = std::min(left, int(first - line));
        right = std::max(right, int(last.base() - line) - 1);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

std::atomic<std::uint64_t> s_blurs { 0 };

// A shadow blurred before, with what cast it: the pixels around what is covered, as far as the blur
// reaches. The same pixels under the same shadow give the same image wherever they lie in the layer.
struct KeptShadow {
    QImage cast;
    int radius { 0 };
    QRgb colour { 0 };
    qreal pixelRatio { 1 };
    QImage shadow;
};

// A view that repaints casts the same shadows again (the graphics page's ring at every turn of its
// card): the last few are kept per thread, those of small areas only, each about 2 MB at most.
constexpr std::size_t kKeptShadows = 4;
constexpr qint64 kMostKeptPixels = 512 * 512;

bool samePixels(const QImage& kept, const QImage& layer, const QRect& area) {
    if (kept.size() != area.size())
        return false;
    const std::size_t bytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
    for (int y = 0; y < area.height(); ++y)
        if (std::memcmp(kept.constScanLine(y),
                        layer.constScanLine(area.top() + y) + area.left() * sizeof(QRgb), bytes) != 0)
            return false;
    return true;
}

std::vector<KeptShadow>& keptShadows() {
    thread_local std::vector<KeptShadow> kept;
    return kept;
}

// The kept shadow cast by the area's pixels, newest first; null when there is none.
const QImage* keptShadow(const QImage& layer, const QRect& area, int radius, QRgb colour) {
    std::vector<KeptShadow>& kept = keptShadows();
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const KeptShadow& entry) {
        return entry.radius == radius && entry.colour == colour &&
               entry.pixelRatio == layer.devicePixelRatio() && samePixels(entry.cast, layer, area);
    });
    if (found == kept.end())
        return nullptr;
    std::rotate(kept.begin(), found, found + 1);
    return &kept.front().shadow;
}

void keepShadow(const QImage& layer, const QRect& area, int radius, QRgb colour, const QImage& shadow) {
    if (qint64(area.width()) * area.height() > kMostKeptPixels)
        return;
    std::vector<KeptShadow>& kept = keptShadows();
    if (kept.size() == kKeptShadows)
        kept.pop_back();
    kept.insert(kept.begin(),
                KeptShadow { layer.copy(area), radius, colour, layer.devicePixelRatio(), shadow });
}

// A rectangle clip on whole device pixels is given as a rectangle: Qt intersects it with a rectangle
// clip instead of rasterizing a mask of the path.
void applyClip(QPainter& painter, const QPainterPath& clip) {
    if (const std::optional<QRectF> rectangle = wholePixelRectangle(painter, clip))
        painter.setClipRect(*rectangle, Qt::IntersectClip);
    else
        painter.setClipPath(clip, Qt::IntersectClip);
}

} // namespace

// The hints come before the clips: Qt builds a clip path's mask with the antialiasing hint of the
// moment, and a later change of that hint builds every clip of the painter again.
void applyState(QPainter& painter, const GState& state) {
    painter.setRenderHint(QPainter::Antialiasing, state.antialias);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, state.interpolation != kCGInterpolationNone);
    painter.setWorldTransform(QTransform());
    for (const QPainterPath& clip : state.clips)
        applyClip(painter, clip);
    painter.setOpacity(painter.opacity() * state.alpha);
    painter.setCompositionMode(
        compositionMode(state.blendMode).value_or(QPainter::CompositionMode_SourceOver));
}

// The blur reaches three radii from the covered pixels, so only that area is blurred and kept; the
// image's edges bound it as they bound a blur of the whole layer, which gives the same pixels. The
// alpha is read where it lies in the layer's own pixels: a conversion of the whole layer cost more
// than the blur.
ShadowImage shadowOf(const QImage& layer, const Shadow& shadow) {
    const bool readable =
        layer.format() == QImage::Format_ARGB32_Premultiplied || layer.format() == QImage::Format_ARGB32;
    const QImage pixels = readable ? layer : layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int radius = std::max(0, blurRadius(shadow.blur * layer.devicePixelRatio()));
    const QRect area =
        coveredRect(pixels).adjusted(-3 * radius, -3 * radius, 3 * radius, 3 * radius) & pixels.rect();
    if (area.isEmpty())
        return {};
    const QRgb colour = shadow.color.rgba();
    if (const QImage* kept = keptShadow(pixels, area, radius, colour))
        return { *kept, area.topLeft() };
    ++s_blurs;
    const int width = area.width();
    const int height = area.height();
    std::vector<float> alpha(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(area.top() + y)) + area.left();
        std::transform(line, line + width, alpha.begin() + static_cast<std::ptrdiff_t>(y) * width,
                       [](QRgb pixel) { return qAlpha(pixel) / 255.0f; });
    }
    if (radius > 0)
        gaussianBlur(alpha, width, height, radius);
    QImage result(area.size(), QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(layer.devicePixelRatio());
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            float a = alpha[static_cast<std::size_t>(y) * width + x] * qAlpha(colour) / 255.0f;
            auto scale = [a](int c) { return static_cast<int>(c * a + 0.5f); };
            out[x] = qRgba(scale(qRed(colour)), scale(qGreen(colour)), scale(qBlue(colour)),
                           static_cast<int>(a * 255 + 0.5f));
        }
    }
    keepShadow(pixels, area, radius, colour, result);
    return { result, area.topLeft() };
}

std::uint64_t shadowBlurCount() {
    return s_blurs.load();
}

// The three box passes reach three radii of at most half the blur and half a pixel each.
qreal shadowReach(const Shadow& shadow) {
    return std::abs(shadow.offset.x()) + std::abs(shadow.offset.y()) + 1.5 * std::max<qreal>(shadow.blur, 0) +
           1.5;
}

// The window's offset is applied before the painter's scale to device pixels, so it counts in
// logical units, as the world transforms set on the painter do.
void paintFrom(QPainter& painter, QPoint origin) {
    if (origin.isNull())
        return;
    painter.setWindow(QRect(origin, QSize(1, 1)));
    painter.setViewport(QRect(0, 0, 1, 1));
}

void composite(Surface& surface, const QImage& layer, QPoint origin, const GState& state) {
    QPainter* painter = surface.beginPainting();
    if (!painter)
        return;
    applyState(*painter, state);
    if (state.shadow) {
        const QPointF& offset = state.shadow->offset;
        const ShadowImage shadow = shadowOf(layer, *state.shadow);
        if (!shadow.image.isNull())
            painter->drawImage(QPointF(origin) + QPointF(shadow.at) / layer.devicePixelRatio() +
                                   QPointF(offset.x(), -offset.y()),
                               shadow.image);
    }
    QImage* pixels = surface.pixels();
    if (!compositionMode(state.blendMode) && pixels && pixels->size() == layer.size()) {
        QImage blended = blendImages(*pixels, layer, state.blendMode);
        blended.setDevicePixelRatio(layer.devicePixelRatio());
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->drawImage(origin, blended);
    } else {
        painter->drawImage(origin, layer);
    }
    surface.endPainting();
}

} // namespace cocoa::cg
