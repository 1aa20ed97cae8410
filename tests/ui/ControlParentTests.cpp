// Controls inside controls: a control whose Parent is a canvas or a group box lies in it, drawn
// and clipped there and moving with it, yet counts from and belongs to its window or container;
// containers embed in canvases; parents that cannot be raise InvalidParentException.

#include "tests/support/RenderWindow.h"
#include "tests/ui/FrameworkTest.h"
#include "tests/ui/WindowInput.h"

#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PushButton.h"

#include <functional>

namespace kivo::test {

namespace {

using rendo::Canvas;
using rendo::ContainerControl;
using rendo::ControlParent;
using rendo::New;
using rendo::RectControl;
using rendo::Ref;

class ControlParentTest : public FrameworkTest {
protected:
    ControlParentTest() { window->setBounds(New<rendo::Rect>(100, 50, 400, 328)); }

    static Ref<Canvas> filled(int left, int top, int width, int height, rendo::Color color) {
        auto canvas = placed<Canvas>(left, top, width, height);
        canvas->Paint = [color](Ref<rendo::Graphics> g, std::vector<Ref<rendo::Rect>>) {
            g->setDrawingColor(color);
            g->FillRectangle(0, 0, g->Width(), g->Height());
        };
        return canvas;
    }

    // A point of the window's content in the rendered window, below the title bar.
    static QColor pixelAt(const QImage& image, int x, int y) { return image.pixelColor(x, y + 28); }

    Ref<rendo::Window> window = makeFrameworkWindow();
};

struct ParentCase {
    const char* name;
    std::function<Ref<RectControl>()> make;
    bool inContainer;
};

const ParentCase kParentCases[] = {
    { "canvas_in_window", [] { return New<Canvas>(); }, false },
    { "group_box_in_window", [] { return New<rendo::GroupBox>(); }, false },
    { "canvas_in_container", [] { return New<Canvas>(); }, true },
    { "group_box_in_container", [] { return New<rendo::GroupBox>(); }, true },
};

class ParentKindTest : public ControlParentTest, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(ParentKindTest, AControlInsideCountsFromItsOwner) {
    const ParentCase& c = GetParam();
    Ref<ControlParent> owner = window;
    if (c.inContainer) {
        auto container = placed<ContainerControl>(0, 0, 300, 250);
        container->EmbedWithin(window, 20, 10);
        owner = container;
    }
    Ref<RectControl> parent = c.make();
    parent->setLeft(30);
    parent->setTop(40);
    parent->setWidth(200);
    parent->setHeight(100);
    owner->AddControl(parent);
    auto control = placed<Canvas>(50, 60, 40, 20);
    owner->AddControl(control);
    control->setParent(parent);
    EXPECT_EQ(objc::send<id>(control->nativeView(), "superview"_sel), parent->nativeView());
    EXPECT_EQ(control->Parent(), parent);
    EXPECT_EQ(control->Window(), owner);
    // It kept its Left and Top, now inside the parent: 20 from its left, 20 from its top.
    EXPECT_EQ(control->Left(), 50);
    EXPECT_EQ(control->Top(), 60);
    EXPECT_EQ(objc::send<NSRect>(control->nativeView(), "frame"_sel), NSMakeRect(20, 60, 40, 20));
    control->setTop(45);
    EXPECT_EQ(objc::send<NSRect>(control->nativeView(), "frame"_sel), NSMakeRect(20, 75, 40, 20));
    // Moving the parent moves what lies in it.
    parent->setLeft(70);
    EXPECT_EQ(control->Left(), 90);
    EXPECT_EQ(control->Top(), 45);
}

INSTANTIATE_TEST_SUITE_P(Parents, ParentKindTest, ::testing::ValuesIn(kParentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlParentTest, AControlInACanvasIsClippedToItAndMovesWithIt) {
    const QColor red(Qt::red), blue(Qt::blue);
    auto canvas = filled(20, 20, 100, 60, rendo::RGB(255, 0, 0));
    auto child = filled(90, 30, 40, 20, rendo::RGB(0, 0, 255));
    window->AddControl(canvas);
    child->setParent(canvas);
    window->Show();
    QImage image = renderWindow(window);
    EXPECT_EQ(pixelAt(image, 100, 40), blue);
    EXPECT_EQ(pixelAt(image, 60, 40), red);
    // The part beyond the canvas's right edge (120) is not drawn.
    EXPECT_NE(pixelAt(image, 125, 40), blue);
    canvas->setLeft(120);
    EXPECT_EQ(child->Left(), 190);
    image = renderWindow(window);
    EXPECT_EQ(pixelAt(image, 200, 40), blue);
    EXPECT_NE(pixelAt(image, 100, 40), blue);
    EXPECT_NE(pixelAt(image, 225, 40), blue);
}

// A container embedded in a canvas lies in it at the given offset and belongs to the canvas's owner;
// its own controls count from the container.
TEST_F(ControlParentTest, ContainersEmbedWithinACanvas) {
    auto owner = placed<ContainerControl>(0, 0, 300, 250);
    owner->EmbedWithin(window, 20, 10);
    auto canvas = placed<Canvas>(30, 40, 200, 150);
    owner->AddControl(canvas);
    auto item = placed<ContainerControl>(0, 0, 80, 50);
    auto label = placed<rendo::Label>(4, 6, 60, 20);
    item->AddControl(label);
    item->EmbedWithin(canvas, 10, 5);
    EXPECT_EQ(item->Window(), std::static_pointer_cast<ControlParent>(owner));
    EXPECT_EQ(item->Parent(), canvas);
    EXPECT_EQ(item->Left(), 40);
    EXPECT_EQ(item->Top(), 45);
    EXPECT_EQ(label->Left(), 4);
    EXPECT_EQ(label->Top(), 6);
    EXPECT_EQ(objc::send<id>(item->nativeView(), "superview"_sel), canvas->nativeView());
    EXPECT_EQ(item->TrueWindow(), window);
    // Moving the canvas (a document being scrolled) carries the item.
    canvas->setTop(0);
    EXPECT_EQ(item->Top(), 5);
}

// A window whose constructor adds controls and asks them for their window.
class WindowAskingItsControls : public rendo::Window {
public:
    WindowAskingItsControls() {
        control->setWidth(10);
        control->setHeight(10);
        AddControl(control);
        windowDuringConstruction = control->TrueWindow();
    }
    Ref<Canvas> control = New<Canvas>();
    Ref<rendo::Window> windowDuringConstruction;
};

// A control asked for its window while the window was still being constructed used to raise.
TEST_F(ControlParentTest, AControlOfAWindowUnderConstructionHasNoWindowYet) {
    auto built = makeFrameworkWindow<WindowAskingItsControls>();
    EXPECT_EQ(built->windowDuringConstruction, nullptr);
    EXPECT_EQ(built->control->TrueWindow(), built);
}

// A control in no window takes its new parent's owner.
TEST_F(ControlParentTest, AnUnplacedControlJoinsItsParentsOwner) {
    auto canvas = placed<Canvas>(10, 10, 100, 100);
    window->AddControl(canvas);
    auto control = placed<Canvas>(20, 30, 10, 10);
    control->setParent(canvas);
    EXPECT_EQ(control->Window(), std::static_pointer_cast<ControlParent>(window));
    EXPECT_EQ(control->Left(), 20);
    EXPECT_EQ(control->Top(), 30);
}

// Out of any window a control keeps where it stood, moves there by code, and stands there again
// once added; one at the owner's origin the same.
TEST_F(ControlParentTest, AControlTakenOutKeepsItsPlaceUntilAddedAgain) {
    for (const NSPoint at : { NSMakePoint(50, 60), NSMakePoint(0, 0) }) {
        auto control = placed<Canvas>(int(at.x), int(at.y), 40, 20);
        window->AddControl(control);
        window->RemoveControl(control);
        EXPECT_EQ(control->Left(), int(at.x));
        EXPECT_EQ(control->Top(), int(at.y));
        control->setLeft(0);
        control->setTop(70);
        window->AddControl(control);
        EXPECT_EQ(control->Left(), 0);
        EXPECT_EQ(control->Top(), 70);
        const NSRect content = objc::send<NSRect>(window->controlsView(), "bounds"_sel);
        EXPECT_EQ(objc::send<NSRect>(control->nativeView(), "frame"_sel),
                  NSMakeRect(0, NSMaxY(content) - 90, 40, 20));
    }
}

TEST_F(ControlParentTest, ParentsThatCannotHoldTheControlRaise) {
    auto other = makeFrameworkWindow();
    auto canvas = placed<Canvas>(10, 10, 100, 100);
    auto inner = placed<Canvas>(20, 20, 10, 10);
    auto button = placed<rendo::PushButton>(0, 0, 50, 20);
    auto elsewhere = placed<Canvas>(0, 0, 50, 50);
    auto loose = placed<Canvas>(0, 0, 50, 50);
    for (const auto& control : { canvas, inner, elsewhere })
        (control == elsewhere ? other : window)->AddControl(control);
    window->AddControl(button);
    inner->setParent(canvas);
    struct Case {
        const char* what;
        std::function<void()> attempt;
    };
    const Case cases[] = {
        { "a button holds no controls", [&] { inner->setParent(button); } },
        { "itself", [&] { canvas->setParent(canvas); } },
        { "a control inside it", [&] { canvas->setParent(inner); } },
        { "a control of another window", [&] { inner->setParent(elsewhere); } },
        { "a control in no window", [&] { inner->setParent(loose); } },
        { "embedding in a button", [&] { placed<ContainerControl>(0, 0, 5, 5)->EmbedWithin(button); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.attempt(), rendo::InvalidParentException);
    }
    EXPECT_EQ(inner->Parent(), canvas);
    EXPECT_EQ(canvas->Parent(), nullptr);
}

// A heading label carries a button beside its text, which moves with it.
TEST_F(ControlParentTest, ALabelCarriesAControl) {
    auto label = placed<rendo::Label>(10, 10, 200, 20);
    auto button = placed<rendo::PushButton>(120, 10, 50, 20);
    window->AddControl(label);
    window->AddControl(button);
    button->setParent(label);
    EXPECT_EQ(button->Parent(), label);
    label->setTop(40);
    EXPECT_EQ(button->Top(), 40);
}

// A control leaving a window waits inside it rather than leaving at once, which would make Qt walk
// every widget of that window; it must outlive the window and work in the next one. The key view
// loop it joins there is rebuilt once the event loop turns, with no event needed.
TEST_F(ControlParentTest, AControlMovedToAnotherWindowOutlivesTheFirstAndJoinsItsLoop) {
    auto first = New<rendo::Window>();
    auto moved = placeControl<rendo::PushButton>(first, 20, 20, 100, 24);
    first->Show();
    processEvents();
    auto before = placeControl<rendo::PushButton>(window, 20, 60, 100, 24);
    window->AddControl(moved);
    first->close();
    first.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int actions = 0;
    moved->Action = [&] { ++actions; };
    activate(window);
    ASSERT_TRUE(runUntil(
        [&] { return objc::send<id>(before->nativeView(), "nextKeyView"_sel) == moved->nativeView(); }));
    clickOn(moved);
    EXPECT_EQ(actions, 1);
}

} // namespace

} // namespace kivo::test
