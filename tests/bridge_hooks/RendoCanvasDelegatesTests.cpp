// The canvas hooks receive what AppKit sends the framework's canvas views and forward it to the
// delegate registered for the view; views without a live delegate keep the defaults.

#include "bridge/hooks/RendoCanvasDelegates.h"
#include "bridge/hooks/RendoListBoxHacker.h"
#include "tests/support/Gestures.h"
#include "tests/ui/FrameworkTest.h"

#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/System.h"

#include <QApplication>
#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace kivo::test {

namespace {

using rendo::New;
using rendo::Ref;

// Records each call by name and sums the magnification of magnify events.
class RecordingCanvasDelegate : public bridge::RendoCanvasDelegate {
public:
    void gesture_rotate(std::int64_t, std::int64_t) override { calls.push_back("gesture_rotate"); }
    void gesture_magnify(std::int64_t, std::int64_t event) override {
        calls.push_back("gesture_magnify");
        magnification += objc::send<double>(objc::toId(event), "magnification"_sel);
    }
    void gesture_smartMagnify(std::int64_t, std::int64_t) override {
        calls.push_back("gesture_smartMagnify");
    }
    bool drawFocusRingMask(std::int64_t) override {
        calls.push_back("drawFocusRingMask");
        return true;
    }
    bool disableBoundsClipping(std::int64_t) override {
        calls.push_back("disableBoundsClipping");
        return disablesClipping;
    }
    void viewDidChangeEffectiveAppearance(std::int64_t) override {
        calls.push_back("viewDidChangeEffectiveAppearance");
    }
    void viewDidChangeBackingProperties(std::int64_t) override {
        calls.push_back("viewDidChangeBackingProperties");
    }

    bool heard(const std::string& method) const { return std::ranges::count(calls, method) > 0; }

    std::vector<std::string> calls;
    double magnification { 0 };
    bool disablesClipping { false };
};

// Canvases and containers are their own delegates, as the kit's are.
class DelegateCanvas : public rendo::Canvas, public RecordingCanvasDelegate {};
class CanvasDelegateContainer : public rendo::ContainerControl, public RecordingCanvasDelegate {};
class SeparateCanvasDelegate : public rendo::Object, public RecordingCanvasDelegate {};

class CanvasDelegatesTest : public FrameworkTest {
protected:
    CanvasDelegatesTest() {
        RendoCanvasDelegates::init();
        rendo::System::clearDebugLog();
    }

    template <class C = DelegateCanvas> Ref<C> addCanvas(const Ref<rendo::Window>& window) {
        auto canvas = New<C>();
        canvas->setLeft(20);
        canvas->setTop(20);
        window->AddControl(canvas);
        return canvas;
    }

    Ref<DelegateCanvas> registeredCanvas(const Ref<rendo::Window>& window) {
        auto canvas = addCanvas(window);
        RendoCanvasDelegates::registerDelegateForCanvas(canvas, canvas);
        return canvas;
    }

    // A trackpad pinch over the control, its zoom steps adding up to 0.75.
    static void pinch(const Ref<rendo::RectControl>& control) {
        test::pinch(widgetOf(control->nativeView()));
    }

    static bool wantsDefaultClipping(const Ref<rendo::RectControl>& control) {
        return objc::send<BOOL>(control->nativeView(), "wantsDefaultClipping"_sel);
    }
};

TEST_F(CanvasDelegatesTest, AMagnifyGestureReachesTheRegisteredCanvasOnly) {
    auto window = makeFrameworkWindow();
    auto registered = registeredCanvas(window);
    auto plain = addCanvas(window);
    plain->setLeft(200);
    window->Show();
    pinch(registered);
    pinch(plain);
    EXPECT_DOUBLE_EQ(registered->magnification, 0.75);
    EXPECT_TRUE(plain->calls.empty());
    RendoCanvasDelegates::unregisterCanvas(registered);
}

TEST_F(CanvasDelegatesTest, TheDelegateDecidesClippingWhenTheViewIsDrawn) {
    auto window = makeFrameworkWindow();
    auto disabling = registeredCanvas(window);
    disabling->disablesClipping = true;
    auto keeping = registeredCanvas(window);
    auto plain = addCanvas(window);
    window->Show();
    ASSERT_TRUE(runUntil([&] { return disabling->heard("disableBoundsClipping"); }));
    EXPECT_FALSE(wantsDefaultClipping(disabling));
    EXPECT_TRUE(wantsDefaultClipping(keeping));
    EXPECT_TRUE(wantsDefaultClipping(plain));
    EXPECT_TRUE(plain->calls.empty());
    RendoCanvasDelegates::unregisterCanvas(disabling);
    RendoCanvasDelegates::unregisterCanvas(keeping);
}

TEST_F(CanvasDelegatesTest, AFocusedCanvasDrawsItsOwnFocusRingMask) {
    auto window = makeFrameworkWindow();
    auto canvas = registeredCanvas(window);
    canvas->setAllowFocus(true);
    activate(window);
    canvas->SetFocus();
    EXPECT_TRUE(runUntil([&] { return canvas->heard("drawFocusRingMask"); }));
    RendoCanvasDelegates::unregisterCanvas(canvas);
}

TEST_F(CanvasDelegatesTest, AnUnregisteredCanvasMasksExactlyItsBounds) {
    auto window = makeFrameworkWindow();
    auto canvas = addCanvas<rendo::Canvas>(window);
    canvas->setWidth(60);
    canvas->setHeight(30);
    id view = canvas->nativeView();
    QImage image(100, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        cocoa::DrawingScope scope(painter, view, objc::send<BOOL>(view, "isFlipped"_sel));
        objc::send<void>(view, "drawFocusRingMask"_sel);
    }
    const QRegion filled(QBitmap::fromImage(image.createAlphaMask()));
    EXPECT_EQ(filled.boundingRect().size(), QSize(60, 30));
    EXPECT_EQ(filled, QRegion(filled.boundingRect()));
}

// Moving to a screen of another scale changes the backing of every view in the window.
TEST_F(CanvasDelegatesTest, ContainersAndCanvasesHearBackingChanges) {
    cocoa::setScreensForTesting(std::vector<cocoa::ScreenInfo> {
        { QRect(0, 0, 1440, 900), QRect(0, 0, 1440, 900), 1, "Main", 1 },
        { QRect(1440, 0, 1440, 900), QRect(1440, 0, 1440, 900), 2, "Retina", 2 } });
    auto window = makeFrameworkWindow();
    auto canvas = registeredCanvas(window);
    auto container = addCanvas<CanvasDelegateContainer>(window);
    RendoCanvasDelegates::registerDelegateForContainerControl(container, container);
    window->setBounds(New<rendo::Rect>(100, 100, 400, 300));
    window->setLeft(1600);
    EXPECT_TRUE(canvas->heard("viewDidChangeBackingProperties"));
    EXPECT_TRUE(container->heard("viewDidChangeBackingProperties"));
    RendoCanvasDelegates::unregisterCanvas(canvas);
    RendoCanvasDelegates::unregisterContainerControl(container);
}

TEST_F(CanvasDelegatesTest, ASecondRegistrationReplacesTheFirstAndAGoneDelegateIsSkipped) {
    auto window = makeFrameworkWindow();
    auto canvas = addCanvas<rendo::Canvas>(window);
    auto first = New<SeparateCanvasDelegate>();
    auto second = New<SeparateCanvasDelegate>();
    second->disablesClipping = true;
    RendoCanvasDelegates::registerDelegateForCanvas(first, canvas);
    RendoCanvasDelegates::registerDelegateForCanvas(second, canvas);
    window->Show();
    pinch(canvas);
    EXPECT_TRUE(first->calls.empty());
    EXPECT_DOUBLE_EQ(second->magnification, 0.75);
    EXPECT_FALSE(wantsDefaultClipping(canvas));

    second.reset();
    EXPECT_TRUE(wantsDefaultClipping(canvas));
    pinch(canvas);
    EXPECT_TRUE(first->calls.empty());
    EXPECT_TRUE(rendo::System::debugLogLines().empty());
    RendoCanvasDelegates::unregisterCanvas(canvas);
}

TEST_F(CanvasDelegatesTest, UnregisteringANilControlIsLogged) {
    RendoCanvasDelegates::unregisterCanvas(nullptr);
    RendoCanvasDelegates::unregisterContainerControl(nullptr);
    EXPECT_EQ(
        rendo::System::debugLogLines(),
        (std::vector<rendo::String> {
            "RendoCanvasDelegates.unregisterCanvas trying to unregister a canvas that's already been closed",
            "RendoCanvasDelegates.unregisterContainerControl trying to unregister a canvas that's already "
            "been closed" }));
}

TEST_F(CanvasDelegatesTest, MisuseRaisesTheFrameworksExceptions) {
    auto canvas = New<rendo::Canvas>();
    auto delegate = New<SeparateCanvasDelegate>();
    EXPECT_THROW(RendoCanvasDelegates::registerDelegateForCanvas(delegate, nullptr),
                 rendo::NilObjectException);
    EXPECT_THROW(RendoCanvasDelegates::registerDelegateForContainerControl(delegate, nullptr),
                 rendo::NilObjectException);
    EXPECT_THROW(RendoCanvasDelegates::unregisterCanvas(canvas), rendo::KeyNotFoundException);

    const auto dictionary = std::exchange(RendoCanvasDelegates::forwardingDictionary, nullptr);
    EXPECT_THROW(RendoCanvasDelegates::registerDelegateForCanvas(delegate, canvas),
                 rendo::NilObjectException);
    EXPECT_THROW(RendoCanvasDelegates::unregisterCanvas(canvas), rendo::NilObjectException);
    RendoCanvasDelegates::forwardingDictionary = dictionary;
}

TEST_F(CanvasDelegatesTest, ASecondInitChangesNothing) {
    const auto dictionary = RendoCanvasDelegates::forwardingDictionary;
    RendoCanvasDelegates::init();
    EXPECT_EQ(RendoCanvasDelegates::forwardingDictionary, dictionary);
    EXPECT_EQ(RendoCanvasDelegates::RdoCanvasClass, objc_getClass("RDOCanvasView"));
    EXPECT_TRUE(rendo::System::debugLogLines().empty());
}

// The hack replaces whatever the class answered, and may run again.
TEST_F(CanvasDelegatesTest, AfterTheListBoxHackListBoxViewsAreNotOpaque) {
    class_replaceMethod(
        objc_getClass("RDOListboxView"), "isOpaque"_sel, +[](id, SEL) -> BOOL { return YES; }, "b@:");
    id view = makeView(NSMakeRect(0, 0, 50, 50), "RDOListboxView");
    ASSERT_TRUE(objc::send<BOOL>(view, "isOpaque"_sel));
    for (int run = 0; run < 2; ++run) {
        RendoListBoxHacker::hack();
        EXPECT_FALSE(objc::send<BOOL>(view, "isOpaque"_sel));
    }
    objc_release(view);
}

} // namespace

} // namespace kivo::test
