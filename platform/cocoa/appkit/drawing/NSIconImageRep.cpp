// NSIconImageRep: a representation drawn by a QIcon (the desktop's icon theme, or an icon drawn in
// code), rendered at whatever size it is drawn, so it stays sharp at every scale. Template images
// render as a black silhouette with the icon's alpha.

#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/cocoa/appkit/drawing/ImageObjects.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/objc/ObjC.h"

#include <QPainter>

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

QImage renderIcon(id rep, QSize pixels) {
    const IconData& data = s_icon(rep);
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    data.icon.paint(&painter, image.rect());
    if (data.silhouette) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), Qt::black);
    }
    return image;
}

} // namespace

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
