// NSWindow's sheets and child windows. A sheet is window-modal: it hangs from its parent where the
// parent's delegate places it (window:willPositionSheet:usingRect:) and blocks input to the parent
// until it ends, and shows the parent's appearance while it hangs there, as AppKit's sheets do. Child
// windows move with their parent.

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/cocoa/appkit/windows/WindowChrome.h"
#include "platform/cocoa/appkit/windows/WindowNotify.h"
#include "platform/cocoa/appkit/windows/WindowWidget.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/objc/ObjC.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace cocoa::appkit {

namespace {

// The proposal: the full width of the window, at the lower edge of its title bar, toolbar and menu
// bar, in window coordinates.
NSRect proposedSheetRect(id parent) {
    const WindowIvars& data = windowData(parent);
    const double top = data.frame.size.height - chromeHeight(parent);
    return NSMakeRect(0, top, data.frame.size.width, 0);
}

NSRect sheetPosition(id parent, id sheet) {
    const char* selector = "window:willPositionSheet:usingRect:";
    NSRect rect = proposedSheetRect(parent);
    if (id delegate = delegateAnswering(parent, selector))
        rect = objc::send<NSRect>(delegate, selector, parent, sheet, rect);
    return rect;
}

// Centred under the rectangle, its top edge on the rectangle's y.
NSRect sheetFrameOfSize(id parent, id sheet, NSSize size) {
    const NSRect rect = sheetPosition(parent, sheet);
    const NSRect parentFrame = windowData(parent).frame;
    return NSMakeRect(parentFrame.origin.x + NSMidX(rect) - size.width / 2,
                      parentFrame.origin.y + rect.origin.y - size.height, size.width, size.height);
}

NSRect sheetFrame(id parent, id sheet) {
    return sheetFrameOfSize(parent, sheet, windowData(sheet).frame.size);
}

void attachSheetWidget(id parent, id sheet) {
    QWidget* widget = windowData(sheet).widget;
    widget->setParent(windowData(parent).widget, Qt::Dialog | Qt::FramelessWindowHint);
    widget->setWindowModality(Qt::WindowModal);
}

void detachSheetWidget(id sheet) {
    QWidget* widget = windowData(sheet).widget;
    widget->setWindowModality(Qt::NonModal);
    widget->setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
}

void beginSheet(id self, SEL cmd, id sheet, id handler) {
    if (!isWindow(sheet))
        cocoa::raiseInMethod(objc::kInvalidArgumentException, self, cmd, "the sheet is not a window");
    if (windowData(self).attachedSheet || windowData(sheet).sheetParent)
        cocoa::raiseInMethod(objc::kInternalInconsistencyException, self, cmd,
                             "the window already shows a sheet, or the sheet is shown already");
    windowData(self).attachedSheet = cocoa::Retained(sheet);
    windowData(sheet).sheetParent = self;
    windowData(sheet).sheetHandler = cocoa::Retained::copyOf(handler);
    attachSheetWidget(self, sheet);
    setWindowAppearanceSource(sheet, self);
    objc::send<void>(sheet, "setFrame:display:"_sel, sheetFrame(self, sheet), YES);
    objc::send<void>(sheet, "makeKeyAndOrderFront:"_sel, nil);
}

void endSheet(id self, SEL cmd, id sheet, NSInteger response) {
    if (!sheet || windowData(self).attachedSheet.get() != sheet)
        cocoa::raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                             "the window is not the parent of that sheet");
    cocoa::Retained kept(sheet);
    cocoa::Retained handler = std::move(windowData(sheet).sheetHandler);
    objc::send<void>(sheet, "orderOut:"_sel, nil);
    detachSheetWidget(sheet);
    setWindowAppearanceSource(sheet, nil);
    windowData(sheet).sheetParent = nil;
    windowData(self).attachedSheet = {};
    objc::invokeBlock<void>(handler.get(), response);
}

void addChildWindow(id self, SEL cmd, id child, NSInteger) {
    if (!isWindow(child) || child == self)
        cocoa::raiseInMethod(objc::kInvalidArgumentException, self, cmd, "the child is not another window");
    objc::send<void>(windowData(child).parentWindow, "removeChildWindow:"_sel, child);
    windowData(self).childWindows.push_back(cocoa::Retained(child));
    windowData(child).parentWindow = self;
    if (QWidget* widget = windowData(child).widget; widget && widget->windowHandle())
        widget->windowHandle()->setTransientParent(windowData(self).widget->windowHandle());
}

void removeChildWindow(id self, SEL, id child) {
    if (!child || windowData(child).parentWindow != self)
        return;
    windowData(child).parentWindow = nil;
    std::erase_if(windowData(self).childWindows, [&](const auto& entry) { return entry.get() == child; });
}

id childWindows(id self, SEL) {
    std::vector<id> children;
    for (const auto& child : windowData(self).childWindows)
        children.push_back(child.get());
    return cocoa::makeNSArray(children);
}

} // namespace

void addWindowSheetMethods(objc::ClassBuilder& builder) {
    builder.method("beginSheet:completionHandler:", &beginSheet)
        .method("endSheet:",
                [](id self, SEL cmd, id sheet) { endSheet(self, cmd, sheet, NSModalResponseStop); })
        .method("endSheet:returnCode:", &endSheet)
        .method("attachedSheet", [](id self, SEL) { return windowData(self).attachedSheet.get(); })
        .method("sheetParent", [](id self, SEL) { return windowData(self).sheetParent; })
        .method("isSheet", [](id self, SEL) -> BOOL { return windowData(self).sheetParent != nil; })
        .method("addChildWindow:ordered:", &addChildWindow)
        .method("removeChildWindow:", &removeChildWindow)
        .method("childWindows", &childWindows)
        .method("parentWindow", [](id self, SEL) { return windowData(self).parentWindow; });
}

} // namespace cocoa::appkit

namespace cocoa {

id windowOfWidget(const QWidget* widget) {
    const auto* windowWidget = dynamic_cast<const appkit::WindowWidget*>(widget);
    return windowWidget ? windowWidget->window() : nil;
}

namespace {

// Keeps a dialog's top edge at a point with its middle above it: Qt sizes some dialogs (message
// boxes) once more as they show, and a dialog can be resized later.
class SheetAnchor final : public QObject {
public:
    SheetAnchor(QWidget& dialog, QPointF topMiddle)
        : QObject(&dialog)
        , m_topMiddle(topMiddle) {
        dialog.installEventFilter(this);
        place(dialog);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            place(*static_cast<QWidget*>(watched));
        return false;
    }

private:
    void place(QWidget& dialog) const {
        const QPointF topLeft(m_topMiddle.x() - dialog.frameGeometry().width() / 2.0, m_topMiddle.y());
        dialog.move(topLeft.toPoint());
    }

    QPointF m_topMiddle;
};

} // namespace

void placeAsSheet(QWidget& dialog, id parent, id sheet) {
    if (!appkit::isWindow(parent) || QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    const QRectF frame = fromScreenRect(appkit::sheetFrameOfSize(parent, sheet, NSMakeSize(0, 0)));
    new SheetAnchor(dialog, frame.topLeft());
}

} // namespace cocoa
