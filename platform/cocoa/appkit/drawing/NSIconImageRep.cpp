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

// The icon lays itself out in the surface's logical units, as on the screen: a theme bitmap smaller
// than the size asked for keeps its own size in those units at every ratio, drawn from the theme's
// larger files where the ratio asks for more pixels. Laid out in pixels, it would shrink with the
// ratio.
QImage renderIcon(id rep, QSize pixels, double devicePixelRatio) {
    const IconData& data = s_icon(rep);
    if (pixels.isEmpty() || !(devicePixelRatio > 0))
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(devicePixelRatio);
    const QRect area(QPoint(), image.deviceIndependentSize().toSize());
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
