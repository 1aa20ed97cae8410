// The framework window's life: opening its controls before itself, closing and refusing to close,
// and the application's window list.

#include "tests/ui/FrameworkTest.h"

#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/ContainerControl.h"

#include <QGuiApplication>
#include <QTest>

namespace kivo::test {

namespace {

using rendo::Canvas;
using rendo::ContainerControl;
using rendo::New;
using rendo::Ref;
using rendo::Window;

class WindowLifecycleTest : public FrameworkTest {
protected:
    // A window with two canvases and a container holding one canvas, each logging its events.
    Ref<Window> loggedWindow() {
        auto window = makeFrameworkWindow();
        window->Open = [this] { log.push_back("window.Open"); };
        window->Close = [this] { log.push_back("window.Close"); };
        auto container = New<ContainerControl>();
        container->AddControl(logged("inner"));
        window->AddControl(logged("first"));
        window->AddControl(watched(container, "container"));
        window->AddControl(logged("last"));
        return window;
    }

    template <class C> Ref<C> watched(const Ref<C>& control, const std::string& name) {
        control->Open = [this, name] { log.push_back(name + ".Open"); };
        control->Close = [this, name] { log.push_back(name + ".Close"); };
        return control;
    }

    Ref<Canvas> logged(const std::string& name) { return watched(New<Canvas>(), name); }
};

TEST_F(WindowLifecycleTest, ControlsOpenInOrderBeforeTheWindow) {
    auto window = loggedWindow();
    EXPECT_TRUE(log.empty());
    window->Show();
    EXPECT_EQ(log, (std::vector<std::string> { "first.Open", "inner.Open", "container.Open", "last.Open",
                                               "window.Open" }));
    window->Show();
    EXPECT_EQ(log.size(), 5u);
}

// A window that builds its controls in its constructor, as windows made from a layout do.
class WindowBuildingItsControls : public Window {
public:
    WindowBuildingItsControls() {
        AddControl(canvas);
        windowWhileBuilt = canvas->TrueWindow();
    }
    Ref<Canvas> canvas = New<Canvas>();
    Ref<Window> windowWhileBuilt;
};

TEST_F(WindowLifecycleTest, ControlsFindNoWindowWhileItIsConstructed) {
    auto window = makeFrameworkWindow<WindowBuildingItsControls>();
    EXPECT_EQ(window->windowWhileBuilt, nullptr);
    EXPECT_EQ(window->canvas->TrueWindow(), window);
}

TEST_F(WindowLifecycleTest, CloseRaisesTheWindowsCloseThenTheControls) {
    auto window = loggedWindow();
    window->Show();
    log.clear();
    window->close();
    EXPECT_EQ(log, (std::vector<std::string> { "window.Close", "first.Close", "container.Close",
                                               "inner.Close", "last.Close" }));
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(app->WindowCount(), 0);
    EXPECT_THROW(window->Show(), rendo::UnsupportedOperationException);
}

TEST_F(WindowLifecycleTest, CancelCloseKeepsTheWindowOpen) {
    auto window = loggedWindow();
    window->CancelClose = [this](bool quitting) {
        log.push_back(quitting ? "CancelClose(quitting)" : "CancelClose");
        return refuseClose;
    };
    refuseClose = true;
    window->Show();
    log.clear();
    window->close();
    EXPECT_FALSE(window->closeForQuit());
    // The close button asks too.
    objc::send<void>(objc::toId(window->Handle()), "performClose:"_sel, nil);
    EXPECT_EQ(log, (std::vector<std::string> { "CancelClose", "CancelClose(quitting)", "CancelClose" }));
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(app->WindowCount(), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "window.Close"), 0);
}

TEST_F(WindowLifecycleTest, TheCloseButtonClosesTheWindow) {
    auto window = loggedWindow();
    window->Show();
    id closeButton =
        objc::send<id>(objc::toId(window->Handle()), "standardWindowButton:"_sel, NSWindowCloseButton);
    QTest::mouseClick(widgetOf(closeButton), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(log.back(), "last.Close");
    EXPECT_EQ(app->WindowCount(), 0);
}

// A program with a desktop entry names it on each window it shows; without an X server (the offscreen
// platform) there is nothing to name it to, and the window shows all the same.
TEST_F(WindowLifecycleTest, AWindowOfANamedProgramShowsWithoutAnXServer) {
    const QString named = QGuiApplication::desktopFileName();
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.lifecycle"));
    auto window = loggedWindow();
    window->Show();
    QGuiApplication::setDesktopFileName(named);
    EXPECT_EQ(log.back(), "window.Open");
}

TEST_F(WindowLifecycleTest, TheWindowListFollowsActivation) {
    auto first = makeFrameworkWindow();
    auto second = makeFrameworkWindow();
    activate(first);
    activate(second);
    ASSERT_EQ(app->WindowCount(), 2);
    EXPECT_EQ(app->Window(0), second);
    activate(first);
    EXPECT_EQ(app->Window(0), first);
    EXPECT_TRUE(objc::send<BOOL>(objc::toId(first->Handle()), "isMainWindow"_sel));
    EXPECT_FALSE(objc::send<BOOL>(objc::toId(second->Handle()), "isMainWindow"_sel));
}

TEST_F(WindowLifecycleTest, AControlAddedToAnOpenWindowOpensAtOnce) {
    auto window = makeFrameworkWindow();
    window->Show();
    auto late = logged("late");
    window->AddControl(late);
    EXPECT_EQ(log, (std::vector<std::string> { "late.Open" }));
    EXPECT_THROW(window->AddControl(nullptr), rendo::NilObjectException);
    auto container = New<ContainerControl>();
    window->AddControl(container);
    EXPECT_THROW(container->AddControl(container), rendo::InvalidArgumentException);
}

// Its Open puts the content under the title bar, as a unified toolbar does, growing the content upward.
class WindowUnderItsTitleBar : public Window {
protected:
    void onOpen() override {
        id native = objc::toId(Handle());
        objc::send<void>(native, "setStyleMask:"_sel,
                         objc::send<NSUInteger>(native, "styleMask"_sel) |
                             NSWindowStyleMaskFullSizeContentView);
        Window::onOpen();
    }
};

// A creator's placement used to count in the chrome the window had before its Open: a duplicate
// offset below its original opened above it.
TEST_F(WindowLifecycleTest, OpenChangingTheChromeKeepsTheCreatorsPlacement) {
    auto placed = makeFrameworkWindow<WindowUnderItsTitleBar>();
    placed->setLeft(120);
    placed->setTop(150);
    placed->Show();
    EXPECT_EQ(placed->Left(), 120);
    EXPECT_EQ(placed->Top(), 150);

    // A window its Open moves stays there.
    auto moving = makeFrameworkWindow<WindowUnderItsTitleBar>();
    moving->setTop(150);
    moving->Open = [&] { moving->setTop(300); };
    moving->Show();
    EXPECT_EQ(moving->Top(), 300);

    // A window nobody placed is centred as Open left it.
    auto centred = makeFrameworkWindow<WindowUnderItsTitleBar>();
    const NSRect before = objc::send<NSRect>(objc::toId(centred->Handle()), "frame"_sel);
    centred->Show();
    const NSRect after = objc::send<NSRect>(objc::toId(centred->Handle()), "frame"_sel);
    EXPECT_EQ(after.size.height, before.size.height);
    id screen = objc::send<id>(objc::toId(centred->Handle()), "screen"_sel);
    const NSRect visible = objc::send<NSRect>(screen, "visibleFrame"_sel);
    EXPECT_NEAR(NSMidX(after), NSMidX(visible), 1);
}

} // namespace

} // namespace kivo::test
