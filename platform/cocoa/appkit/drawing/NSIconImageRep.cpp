// NSIconImageRep: a representation drawn by a QIcon (the desktop's icon theme, or an icon drawn in
// code, or an SVG document), rendered at whatever size it is drawn, so it stays sharp at every scale
// and costs what the drawn size costs. Template images render as a black silhouette with the icon's
// alpha.

#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/cocoa/appkit/drawing/ImageObjects.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/objc/ObjC.h"

#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>
#include <mutex>

namespace cocoa::drawing {

namespace {

struct IconData {
    QIcon icon;
    bool silhouette = false;
};

objc::Ivars<IconData> s_icon;

Class iconRepClass() {
    static Class cls = cocoa::requireClass("NSIconImageRep");
    return cls;
}

// An icon with pixmaps of its own (a theme's, or Qt's pixmap icons) that has one of exactly these
// pixels with transparency gives it as it stands: painted on a cleared bitmap it gives the same pixels
// in a second one. An icon that only paints is never asked: Qt makes its pixmap by painting it onto
// an uncleared one.
QImage ownPixmap(const QIcon& icon, QSize pixels, double devicePixelRatio, const QRect& area) {
    if (QSizeF(area.size()) * devicePixelRatio != QSizeF(pixels) || icon.availableSizes().isEmpty())
        return {};
    QImage own = icon.pixmap(area.size(), devicePixelRatio).toImage();
    if (own.size() != pixels || own.format() != QImage::Format_ARGB32_Premultiplied)
        return {};
    return own;
}

// What a fill of opaque black in source-in leaves of premultiplied pixels: their coverage, black.
// The image is 32-bit, so its lines follow each other without padding.
void keepCoverageOnly(QImage& image) {
    auto* pixel = reinterpret_cast<QRgb*>(image.bits());
    for (auto* end = pixel + qsizetype(image.width()) * image.height(); pixel != end; ++pixel)
        *pixel &= 0xff000000;
}

// The icon lays itself out in the surface's logical units, as on the screen: a theme bitmap smaller
// than the size asked for keeps its own size in those units at every ratio, drawn from the theme's
// larger files where the ratio asks for more pixels. Laid out in pixels, it would shrink with the
// ratio.
QImage renderIcon(id rep, QSize pixels, double devicePixelRatio) {
    const IconData& data = s_icon(rep);
    if (pixels.isEmpty() || !(devicePixelRatio > 0))
        return {};
    const QRect area(QPoint(), (QSizeF(pixels) / devicePixelRatio).toSize());
    if (QImage own = ownPixmap(data.icon, pixels, devicePixelRatio, area); !own.isNull()) {
        // The pixmap's pixels are copied before they change: the icon keeps its own.
        if (data.silhouette)
            keepCoverageOnly(own);
        own.setDevicePixelRatio(1);
        return own;
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    data.icon.paint(&painter, area);
    if (data.silhouette) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(area, Qt::black);
    }
    painter.end();
    // Callers take the pixels as they stand.
    image.setDevicePixelRatio(1);
    return image;
}

// A parsed SVG document, shared by the copies of its icon; drawing may happen on any thread.
struct SvgDocument {
    std::mutex lock;
    QSvgRenderer renderer;
};

class SvgIconEngine final : public QIconEngine {
public:
    explicit SvgIconEngine(std::shared_ptr<SvgDocument> document)
        : m_document(std::move(document)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        std::lock_guard guard(m_document->lock);
        m_document->renderer.render(painter, rect);
    }

    QIconEngine* clone() const override { return new SvgIconEngine(m_document); }

private:
    std::shared_ptr<SvgDocument> m_document;
};

// An XML start with an <svg> element near it; the parse decides the rest.
bool looksLikeSvg(const QByteArray& bytes) {
    const QByteArray head = bytes.left(4096);
    return head.trimmed().startsWith('<') && head.contains("<svg");
}

} // namespace

id newSvgImageRep(const QByteArray& bytes) {
    if (!looksLikeSvg(bytes))
        return nil;
    auto document = std::make_shared<SvgDocument>();
    // An image stands still: no timer for a document's animations.
    document->renderer.setFramesPerSecond(0);
    if (!document->renderer.load(bytes))
        return nil;
    const QSize size = document->renderer.defaultSize();
    if (size.isEmpty())
        return nil;
    return newIconImageRep(QIcon(new SvgIconEngine(std::move(document))),
                           NSMakeSize(size.width(), size.height()), false);
}

id newIconImageRep(const QIcon& icon, NSSize points, bool silhouette) {
    id rep = objc::send<id>(objc::send<id>(reinterpret_cast<id>(iconRepClass()), "alloc"_sel), "init"_sel);
    s_icon(rep) = IconData { icon, silhouette };
    RepData& data = repDataOf(rep);
    data.size = points;
    data.render = &renderIcon;
    return objc_autorelease(rep);
}

void registerIconImageRepClass() {
    objc::ClassBuilder("NSIconImageRep", "NSImageRep")
        .storage(s_icon)
        .method("copyWithZone:",
                [](id self, SEL, void*) {
                    return objc_retain(
                        newIconImageRep(s_icon(self).icon, repDataOf(self).size, s_icon(self).silhouette));
                })
        .registerClass();
}

} // namespace cocoa::drawing
