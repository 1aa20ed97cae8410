#include "platform/cocoa/appkit/views/NativeWidgets.h"

#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/views/AncestorDrawing.h"
#include "platform/cocoa/appkit/views/HostedWidget.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/appkit/views/ViewWidget.h"
#include "platform/cocoa/appkit/views/WidgetPlacement.h"
#include "platform/objc/Exception.h"

#include <string>
#include <utility>

namespace cocoa {

namespace {

[[noreturn]] void raiseNotA(const char* kind, id object) {
    objc::raise(objc::kInvalidArgumentException, std::string("the object is not ") + kind + " (" +
                                                     (object ? object_getClassName(object) : "nil") + ")");
}

} // namespace

QWidget* widgetOfView(id view) {
    if (!appkit::isView(view))
        raiseNotA("a view", view);
    // Whoever asks for the widget may read its geometry.
    appkit::placeWidgetExactly(view);
    return appkit::ensureWidget(view);
}

void hostWidgetWhenMade(id view, std::function<QWidget*()> make) {
    if (!appkit::isView(view))
        raiseNotA("a view", view);
    if (make) {
        // Views under it would be drawn beneath the hosted widget.
        appkit::giveSubviewsOwnWidgets(view);
        appkit::ensureViewExtras(view).hostedWidgetMaker = std::move(make);
    } else if (appkit::viewData(view).extras) {
        appkit::ensureViewExtras(view).hostedWidgetMaker = {};
    }
    if (appkit::viewData(view).widget)
        appkit::makeHostedWidget(view);
}

void setDrawsInOwnImage(id view, bool ownImage) {
    appkit::viewData(view).drawsInOwnImage = ownImage;
}

void drawWithoutOwnWidget(id view) {
    if (!appkit::isView(view))
        raiseNotA("a view", view);
    appkit::allowDrawingByAncestor(view);
}

QWidget* drawingWidgetOfView(id view) {
    if (!appkit::isView(view))
        raiseNotA("a view", view);
    return widgetOfView(appkit::drawingViewOf(view));
}

QWidget* hostedWidgetOfView(id view) {
    if (!appkit::isView(view))
        raiseNotA("a view", view);
    return appkit::viewExtras(view).hostedWidget;
}

void setSubviewsAwaitLayout(id view, bool awaiting) {
    if (!appkit::isView(view))
        raiseNotA("a view", view);
    const bool awaited = appkit::viewData(view).subviewsAwaitLayout;
    appkit::viewData(view).subviewsAwaitLayout = awaiting;
    if (awaited && !awaiting)
        appkit::noteUnplaced(view, false, true);
}

QWidget* widgetOfWindow(id window) {
    if (!appkit::isWindow(window))
        raiseNotA("a window", window);
    return appkit::windowWidget(window);
}

} // namespace cocoa
