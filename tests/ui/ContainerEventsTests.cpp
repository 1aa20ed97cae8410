// A container's own events: Paint with AppKit drawing on the same surface, Transparent, focus and
// keys when it allows the focus, Resized and Resizing, the Close method, and controls a Paint moves.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "tests/support/RenderWindow.h"

#include <QCursor>
#include <QDir>
#include <QTemporaryDir>

namespace kivo::test {

namespace {

using rendo::Canvas;
using rendo::ContainerControl;
using rendo::New;
using rendo::Ref;

// A point of the window's content in the rendered window, below the title bar.
QPoint inContent(int x, int y) {
    return QPoint(x, y + 28);
}

void setAppKitColor(const char* colorName) {
    objc::send<void>(objc::send<id>(classNamed("NSColor"), sel_registerName(colorName)), "set"_sel);
}

class ContainerEventsTest : public ControlsTest {
protected:
    ContainerEventsTest() {
        window->Paint = [](Ref<rendo::Graphics> g, std::vector<Ref<rendo::Rect>>) {
            g->setDrawingColor(rendo::RGB(0, 0, 255));
            g->FillRectangle(0, 0, g->Width(), g->Height());
        };
    }

    Ref<ContainerControl> container = add<ContainerControl>(20, 20, 100, 60);
};

// The Graphics counts from the top left; AppKit counts upward from the bottom left, as the
// container's view does.
TEST_F(ContainerEventsTest, PaintDrawsWithTheGraphicsAndAppKitOnOneSurface) {
    bool contextCurrent = false;
    container->Paint = [&](Ref<rendo::Graphics> g, std::vector<Ref<rendo::Rect>>) {
        g->setDrawingColor(rendo::RGB(255, 0, 0));
        g->FillRectangle(0, 0, 20, 10);
        contextCurrent = objc::send<id>(classNamed("NSGraphicsContext"), "currentContext"_sel) != nil;
        setAppKitColor("greenColor");
        NSRectFill(NSMakeRect(0, 0, 10, 10));
        setAppKitColor("yellowColor");
        objc::send<void>(
            objc::send<id>(classNamed("NSBezierPath"), "bezierPathWithRect:"_sel, NSMakeRect(90, 50, 10, 10)),
            "fill"_sel);
    };
    window->Show();
    const QImage image = renderWindow(window);
    EXPECT_TRUE(contextCurrent);
    EXPECT_EQ(image.pixelColor(inContent(35, 25)), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(inContent(25, 75)), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(inContent(115, 25)), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(inContent(60, 50)), QApplication::palette().color(QPalette::Window));
}

TEST_F(ContainerEventsTest, ATransparentContainerShowsTheWindowBehindIt) {
    window->Show();
    id view = objc::toId(container->Handle());
    EXPECT_TRUE(objc::send<BOOL>(view, "isOpaque"_sel));
    container->setTransparent(true);
    EXPECT_FALSE(objc::send<BOOL>(view, "isOpaque"_sel));
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("window.png");
    ASSERT_TRUE(renderWindow(window).save(file, "PNG"));
    const QImage rendered(file);
    EXPECT_EQ(rendered.pixelColor(inContent(60, 50)), QColor(Qt::blue));
}

TEST_F(ContainerEventsTest, AContainerThatAllowsTheFocusTakesTabAndTypedKeys) {
    auto other = add<Canvas>(200, 20, 40, 40);
    other->setAllowFocus(true);
    other->setTabIndex(1);
    container->setAllowFocus(true);
    container->GotFocus = [this] { log.push_back("got focus"); };
    container->LostFocus = [this] { log.push_back("lost focus"); };
    container->KeyDown = [this](rendo::String key) {
        if (key == "\t")
            return false;
        log.push_back("key " + key.str());
        return true;
    };
    activate(window);
    press(window, Qt::Key_Tab);
    EXPECT_EQ(window->Focus(), container);
    type(window, "ab");
    press(window, Qt::Key_Tab);
    EXPECT_EQ(window->Focus(), other);
    EXPECT_EQ(log, (std::vector<std::string> { "got focus", "key a", "key b", "lost focus" }));
}

TEST_F(ContainerEventsTest, SizeChangesByCodeAreResizedAndLiveStepsResizing) {
    container->Resized = [this] { log.push_back("Resized " + std::to_string(container->Width())); };
    container->Resizing = [this] { log.push_back("Resizing " + std::to_string(container->Width())); };
    container->setLockRight(true);
    container->setWidth(110);
    EXPECT_TRUE(log.empty());
    window->Show();
    container->setWidth(100);
    EXPECT_EQ(log, std::vector<std::string> { "Resized 100" });
    log.clear();
    dragLowerRightCornerBy(window, QPoint(-20, 0));
    EXPECT_EQ(log, (std::vector<std::string> { "Resizing 90", "Resizing 80", "Resized 80" }));
}

TEST_F(ContainerEventsTest, CloseRaisesCloseAndTheContainerLeavesItsWindow) {
    auto inside = New<Canvas>();
    container->AddControl(inside);
    container->Close = [this] { log.push_back("container"); };
    inside->Close = [this] { log.push_back("inside"); };
    auto staying = add<ContainerControl>(200, 20, 50, 50);
    staying->Close = [this] { log.push_back("staying"); };
    window->Show();
    const std::int64_t count = window->ControlCount();
    container->close();
    EXPECT_EQ(log, (std::vector<std::string> { "container", "inside" }));
    EXPECT_EQ(container->Window(), nullptr);
    EXPECT_EQ(window->ControlCount(), count - 1);
    EXPECT_EQ(objc::send<id>(objc::toId(container->Handle()), "superview"_sel), nil);
    // A closing window closes its containers once and keeps them.
    window->close();
    EXPECT_TRUE(window->isClosed());
    EXPECT_EQ(log, (std::vector<std::string> { "container", "inside", "staying" }));
    EXPECT_EQ(staying->TrueWindow(), window);
}

// A layout pass in Paint moves a control; it shows at its new place, and Paint is never re-entered.
TEST_F(ContainerEventsTest, AControlMovedInPaintShowsAtItsNewPlace) {
    // At the content's top left, the container's coordinates are the window's.
    container->setLeft(0);
    container->setTop(0);
    auto child = New<Canvas>();
    child->setWidth(20);
    child->setHeight(20);
    child->Paint = [](Ref<rendo::Graphics> g, std::vector<Ref<rendo::Rect>>) {
        g->setDrawingColor(rendo::RGB(255, 0, 0));
        g->FillRectangle(0, 0, g->Width(), g->Height());
    };
    container->AddControl(child);
    child->setLeft(20);
    child->setTop(20);
    int depth = 0;
    int paints = 0;
    container->Paint = [&](Ref<rendo::Graphics>, std::vector<Ref<rendo::Rect>>) {
        EXPECT_EQ(depth++, 0);
        ++paints;
        child->setLeft(80);
        --depth;
    };
    window->Show();
    const QImage image = renderWindow(window);
    EXPECT_EQ(image.pixelColor(inContent(90, 30)), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(inContent(30, 30)), QColor(Qt::red));
    EXPECT_LE(paints, 3);
}

} // namespace

} // namespace kivo::test
