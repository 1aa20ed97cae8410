// What happens to windows and views reaches the framework's classes as AppKit's selectors, sent
// through the runtime, so methods replaced at run time receive them.

#include "tests/ui/FrameworkTest.h"

#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/rendo/dialogs/MessageDialog.h"
#include "platform/rendo/ui/Canvas.h"
#include "tests/support/Gestures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <QTimer>

namespace kivo::test {

namespace {

using rendo::Canvas;
using rendo::New;
using rendo::Ref;

// What the replaced methods saw; reset by each test.
struct Seen {
    std::vector<std::string> names;
    std::vector<id> objects;
    double magnification { 0 };
};

Seen s_seen;

void recordNotification(id, SEL, id notification) {
    s_seen.names.push_back(text(objc::send<id>(notification, "name"_sel)));
    s_seen.objects.push_back(objc::send<id>(notification, "object"_sel));
}

class DeliveryTest : public FrameworkTest {
protected:
    DeliveryTest() { s_seen = {}; }

    Ref<Canvas> addCanvas(const Ref<rendo::Window>& window) {
        auto canvas = New<Canvas>();
        canvas->setLeft(20);
        canvas->setTop(20);
        window->AddControl(canvas);
        return canvas;
    }
};

TEST_F(DeliveryTest, ActivationReachesAReplacedDidBecomeMain) {
    ReplacedMethod replaced("RDOWindowController", "windowDidBecomeMain:", &recordNotification, "v@:@");
    auto window = makeFrameworkWindow();
    activate(window);
    ASSERT_FALSE(s_seen.names.empty());
    EXPECT_EQ(s_seen.names.front(), "NSWindowDidBecomeMainNotification");
    EXPECT_EQ(s_seen.objects.front(), objc::toId(window->Handle()));
}

TEST_F(DeliveryTest, DraggingTheTitlebarAnnouncesAMove) {
    ReplacedMethod replaced("RDOWindowController", "windowWillMove:", &recordNotification, "v@:@");
    auto window = makeFrameworkWindow();
    window->Show();
    id titlebar = objc::send<id>(
        objc::send<id>(objc::toId(window->Handle()), "standardWindowButton:"_sel, NSInteger(0)),
        "superview"_sel);
    QWidget* widget = widgetOf(titlebar);
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(200, 10));
    QTest::mouseMove(widget, QPoint(220, 12));
    QMouseEvent drag(QEvent::MouseMove, QPointF(220, 12), widget->mapToGlobal(QPointF(220, 12)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drag);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(220, 12));
    EXPECT_EQ(s_seen.names, (std::vector<std::string> { "NSWindowWillMoveNotification" }));
}

TEST_F(DeliveryTest, AMagnifyGestureReachesAReplacedCanvasMethod) {
    ReplacedMethod replaced(
        "RDOCanvasView", "magnifyWithEvent:",
        +[](id, SEL, id event) { s_seen.magnification += objc::send<double>(event, "magnification"_sel); },
        "v@:@");
    auto window = makeFrameworkWindow();
    auto canvas = addCanvas(window);
    window->Show();
    pinch(widgetOf(canvas->nativeView()));
    EXPECT_DOUBLE_EQ(s_seen.magnification, 0.75);
}

TEST_F(DeliveryTest, AReplacedToolbarItemMethodCanBeCalled) {
    const char* selector = "toolbar:itemForItemIdentifier:willBeInsertedIntoToolbar:";
    id delegate = objc::send<id>(classNamed("RDOToolbarDelegate"), "new"_sel);
    EXPECT_EQ(objc::send<id>(delegate, selector, nil, ns("search"), BOOL(YES)), nil);
    ReplacedMethod replaced(
        "RDOToolbarDelegate", selector, +[](id self, SEL, id, id identifier, BOOL) { return identifier; },
        "@@:@@c");
    EXPECT_EQ(text(objc::send<id>(delegate, selector, nil, ns("search"), BOOL(YES))), "search");
    objc_release(delegate);
}

TEST_F(DeliveryTest, TheParentsDelegatePlacesASheet) {
    ReplacedMethod replaced(
        "RDOWindowController", "window:willPositionSheet:usingRect:",
        +[](id, SEL, id, id, NSRect rect) { return NSOffsetRect(rect, 0, -50); }, "{CGRect}@:@@{CGRect}");
    auto parent = makeFrameworkWindow();
    parent->setBounds(New<rendo::Rect>(100, 100, 400, 328));
    auto sheet = makeFrameworkWindow(rendo::FrameTypes::Sheet);
    sheet->setWidth(200);
    sheet->setHeight(100);
    parent->Show();
    id parentWindow = objc::toId(parent->Handle());
    objc::send<void>(parentWindow, "beginSheet:completionHandler:"_sel, objc::toId(sheet->Handle()), nil);
    // Proposed at the title bar's lower edge (300 above the parent's bottom), moved 50 lower.
    const NSRect parentFrame = objc::send<NSRect>(parentWindow, "frame"_sel);
    EXPECT_EQ(objc::send<NSRect>(objc::toId(sheet->Handle()), "frame"_sel),
              NSMakeRect(parentFrame.origin.x + 100, parentFrame.origin.y + 250 - 100, 200, 100));
    EXPECT_EQ(objc::send<id>(parentWindow, "attachedSheet"_sel), objc::toId(sheet->Handle()));
    objc::send<void>(parentWindow, "endSheet:"_sel, objc::toId(sheet->Handle()));
    EXPECT_EQ(objc::send<id>(parentWindow, "attachedSheet"_sel), nil);
}

// The framework's dialogs shown within a window are Qt dialogs; they hang where its sheets would.
TEST_F(DeliveryTest, TheParentsDelegatePlacesAMessageDialog) {
    ReplacedMethod replaced(
        "RDOWindowController", "window:willPositionSheet:usingRect:",
        +[](id, SEL, id, id, NSRect) { return NSMakeRect(120, 200, 0, 0); }, "{CGRect}@:@@{CGRect}");
    auto parent = makeFrameworkWindow();
    parent->setBounds(New<rendo::Rect>(100, 100, 400, 328));
    parent->Show();
    const QRectF frame = cocoa::fromScreenRect(objc::send<NSRect>(objc::toId(parent->Handle()), "frame"_sel));
    auto dialog = New<rendo::MessageDialog>();
    dialog->setMessage("Placed?");
    QRect placed;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(runUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        placed = box->frameGeometry();
        box->buttons().front()->click();
    });
    dialog->ShowModalWithin(parent);
    EXPECT_NEAR(placed.left() + placed.width() / 2.0, frame.left() + 120, 1.0);
    EXPECT_NEAR(placed.top(), frame.top() + frame.height() - 200, 1.5);
}

TEST_F(DeliveryTest, DrawingAsksForClippingAndTheFocusRingMask) {
    ReplacedMethod clipping(
        "RDOCanvasView", "wantsDefaultClipping",
        +[](id, SEL) -> BOOL {
            s_seen.names.push_back("wantsDefaultClipping");
            return NO;
        },
        "B@:");
    ReplacedMethod mask(
        "RDOCanvasView", "drawFocusRingMask",
        +[](id self, SEL) {
            s_seen.names.push_back("drawFocusRingMask");
            const NSRect bounds = objc::send<NSRect>(self, "bounds"_sel);
            cocoa::currentPainter()->fillRect(QRectF(0, 0, bounds.size.width, bounds.size.height), Qt::black);
        },
        "v@:");
    auto window = makeFrameworkWindow();
    auto canvas = addCanvas(window);
    canvas->setAllowFocus(true);
    activate(window);
    canvas->SetFocus();
    EXPECT_EQ(window->Focus(), canvas);
    ASSERT_TRUE(runUntil([&] { return std::ranges::count(s_seen.names, "drawFocusRingMask") > 0; }));
    EXPECT_GT(std::ranges::count(s_seen.names, "wantsDefaultClipping"), 0);
}

TEST_F(DeliveryTest, ScreenChangesReachTheControllerAndTheViews) {
    ReplacedMethod screen("RDOWindowController", "windowDidChangeScreen:", &recordNotification, "v@:@");
    ReplacedMethod backing(
        "RDOCanvasView", "viewDidChangeBackingProperties",
        +[](id, SEL) { s_seen.names.push_back("viewDidChangeBackingProperties"); }, "v@:");
    cocoa::setScreensForTesting(std::vector<cocoa::ScreenInfo> {
        { QRect(0, 0, 1440, 900), QRect(0, 0, 1440, 900), 1, "Main", 1 },
        { QRect(1440, 0, 1440, 900), QRect(1440, 0, 1440, 900), 2, "Retina", 2 } });
    auto window = makeFrameworkWindow();
    addCanvas(window);
    window->setBounds(New<rendo::Rect>(100, 100, 400, 300));
    window->setLeft(1600);
    EXPECT_EQ(s_seen.names, (std::vector<std::string> { "NSWindowDidChangeScreenNotification",
                                                        "viewDidChangeBackingProperties" }));
    EXPECT_EQ(objc::send<double>(objc::toId(window->Handle()), "backingScaleFactor"_sel), 2);
}

TEST_F(DeliveryTest, ShowingAWindowChangesItsOcclusionState) {
    ReplacedMethod occlusion("RDOWindowController", "windowDidChangeOcclusionState:", &recordNotification,
                             "v@:@");
    auto window = makeFrameworkWindow();
    id native = objc::toId(window->Handle());
    EXPECT_EQ(objc::send<NSUInteger>(native, "occlusionState"_sel), 0u);
    window->Show();
    ASSERT_TRUE(runUntil([&] {
        return objc::send<NSUInteger>(native, "occlusionState"_sel) == NSWindowOcclusionStateVisible;
    }));
    EXPECT_EQ(s_seen.names.front(), "NSWindowDidChangeOcclusionStateNotification");
}

TEST_F(DeliveryTest, APaletteChangeReachesTheViews) {
    ReplacedMethod appearance(
        "RDOCanvasView", "viewDidChangeEffectiveAppearance",
        +[](id, SEL) { s_seen.names.push_back("viewDidChangeEffectiveAppearance"); }, "v@:");
    auto window = makeFrameworkWindow();
    addCanvas(window);
    window->Show();
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    const bool heard = runUntil([] { return !s_seen.names.empty(); });
    const std::string name = text(
        objc::send<id>(objc::send<id>(objc::toId(window->Handle()), "effectiveAppearance"_sel), "name"_sel));
    QApplication::setPalette(original);
    EXPECT_TRUE(heard);
    EXPECT_EQ(name, "NSAppearanceNameDarkAqua");
}

} // namespace

} // namespace kivo::test
