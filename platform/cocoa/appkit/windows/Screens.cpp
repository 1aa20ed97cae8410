#include "platform/cocoa/appkit/windows/Screens.h"

#include "platform/cocoa/appkit/detail/ApplicationState.h"

#include <QGuiApplication>
#include <QScreen>

namespace cocoa {

namespace {

std::optional<std::vector<ScreenInfo>> s_fakeScreens;

ScreenInfo screenInfo(const QScreen& screen, std::size_t index) {
    return ScreenInfo { screen.geometry(), screen.availableGeometry(), screen.devicePixelRatio(),
                        screen.name().toStdString(), NSUInteger(index + 1) };
}

std::vector<ScreenInfo> desktopScreens() {
    std::vector<ScreenInfo> result;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        result.push_back(screenInfo(*primary, 0));
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            result.push_back(screenInfo(*screen, result.size()));
    if (result.empty())
        result.push_back(ScreenInfo { QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768), 1, "Screen", 1 });
    return result;
}

QRect mainGeometry() {
    return screens().front().geometry;
}

} // namespace

std::vector<ScreenInfo> screens() {
    return s_fakeScreens ? *s_fakeScreens : desktopScreens();
}

void setScreensForTesting(std::optional<std::vector<ScreenInfo>> fakeScreens) {
    if (fakeScreens && fakeScreens->empty())
        fakeScreens.reset();
    s_fakeScreens = std::move(fakeScreens);
    appkit::noteScreensChanged();
}

NSRect toScreenRect(const QRectF& rect) {
    const QRect main = mainGeometry();
    return NSMakeRect(rect.x() - main.x(), main.y() + main.height() - (rect.y() + rect.height()),
                      rect.width(), rect.height());
}

QRectF fromScreenRect(NSRect rect) {
    const QRect main = mainGeometry();
    return QRectF(rect.origin.x + main.x(), main.y() + main.height() - NSMaxY(rect), rect.size.width,
                  rect.size.height);
}

NSPoint toScreenPoint(const QPointF& point) {
    return toScreenRect(QRectF(point, QSizeF(0, 0))).origin;
}

std::size_t screenIndexFor(const QRect& rect) {
    const std::vector<ScreenInfo> all = screens();
    std::size_t best = 0;
    long long bestArea = 0;
    for (std::size_t index = 0; index < all.size(); ++index) {
        const QRect overlap = all[index].geometry.intersected(rect);
        const long long area = overlap.isEmpty() ? 0 : (long long)overlap.width() * overlap.height();
        if (area > bestArea) {
            best = index;
            bestArea = area;
        }
    }
    return best;
}

} // namespace cocoa
