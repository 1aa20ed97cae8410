// Canvases drawn by the widget of the view they lie in: what shows, where a move repaints, and
// input reaching them through the window, until one of them needs a widget of its own.

#include "tests/support/QuietPass.h"
#include "tests/ui/FrameworkTest.h"
#include "tests/ui/WindowInput.h"

#include "platform/cocoa/appkit/views/DrawnViews.h"

#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/ContainerControl.h"

#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kivo::test {

namespace {

using rendo::Canvas;
using rendo::New;
using rendo::Ref;

// How often each view was drawn, and in which window, while it lives.
class DrawnViews {
public:
    DrawnViews() {
        cocoa::setViewDrawnObserver([this](id view, QWidget* window) {
            ++times[view];
            windows.insert(window);
        });
    }
    ~DrawnViews() { cocoa::setViewDrawnObserver({}); }
    DrawnViews(const DrawnViews&) = delete;
    DrawnViews& operator=(const DrawnViews&) = delete;

    std::map<id, int> times;
    std::set<QWidget*> windows;
};

// Collects what Qt repaints of a widget.
class PaintedRegion final : public QObject {
public:
    explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// Posts an event of its own as the first update request of `window` arrives, and notes whether the
// window had painted when that event came back: posted, it comes after the paint the request makes,
// unless someone delivered Qt's posted events from within the request.
class PostedDuringUpdate final : public QObject {
public:
    explicit PostedDuringUpdate(QWidget* window)
        : m_window(window) {
        qApp->installEventFilter(this);
    }
    ~PostedDuringUpdate() override { qApp->removeEventFilter(this); }

    bool hasArrived() const { return m_arrived; }
    bool arrivedAfterPaint() const { return m_arrivedAfterPaint; }

    bool event(QEvent* event) override {
        if (event->type() != QEvent::UpdateLater)
            return QObject::event(event);
        m_arrived = true;
        m_arrivedAfterPaint = m_painted;
        return true;
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest && !m_posted &&
            (receiver == m_window || receiver == m_window->windowHandle())) {
            m_posted = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateLater));
        } else if (event->type() == QEvent::Paint && m_posted && receiver->isWidgetType() &&
                   static_cast<QWidget*>(receiver)->window() == m_window)
            m_painted = true;
        return false;
    }

private:
    QWidget* m_window;
    bool m_posted { false };
    bool m_painted { false };
    bool m_arrived { false };
    bool m_arrivedAfterPaint { false };
};

// A container that moves its canvases in its layout, as a layout pass does, and counts its layouts.
class LayingOutContainer final : public rendo::ContainerControl {
public:
    std::function<void()> layout;
    int layouts { 0 };

protected:
    void layoutControls() override {
        ++layouts;
        if (layout)
            layout();
    }
};

class AncestorDrawingTest : public FrameworkTest {
protected:
    AncestorDrawingTest() {
        window->setBounds(New<rendo::Rect>(100, 100, 300, 228));
        container->EmbedWithin(window, 20, 20, 240, 160);
        red = cell(10, 10, QColor(Qt::red));
        blue = cell(60, 10, QColor(Qt::blue));
        window->Show();
        processEvents();
    }

    Ref<Canvas> cell(int left, int top, QColor colour) {
        auto canvas = placed<Canvas>(left, top, 40, 30);
        canvas->Paint = [colour](Ref<rendo::Graphics> g, std::vector<Ref<rendo::Rect>>) {
            g->setDrawingColor(rendo::RGB(colour.red(), colour.green(), colour.blue()));
            g->FillRectangle(0, 0, g->Width(), g->Height());
        };
        container->AddControl(canvas);
        return canvas;
    }

    QWidget* containerWidget() { return widgetOf(container->nativeView()); }
    // The colour at a point of the container, as the window shows it.
    QColor colourAt(int x, int y) {
        QWidget* widget = containerWidget();
        return widget->window()->grab().toImage().pixelColor(widget->mapTo(widget->window(), QPoint(x, y)));
    }
    QPoint inWindow(int x, int y) {
        QWidget* widget = containerWidget();
        return widget->mapTo(widget->window(), QPoint(x, y));
    }

    Ref<rendo::Window> window = makeFrameworkWindow();
    Ref<rendo::ContainerControl> container = New<rendo::ContainerControl>();
    Ref<Canvas> red;
    Ref<Canvas> blue;
    std::vector<std::string> log;
};

TEST_F(AncestorDrawingTest, CanvasesAreDrawnByTheirContainersWidgetInOrder) {
    // The later canvas lies over the earlier one where they overlap.
    blue->setLeft(30);
    processEvents();
    EXPECT_TRUE(containerWidget()->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(colourAt(15, 15), QColor(Qt::red));
    EXPECT_EQ(colourAt(45, 15), QColor(Qt::blue));
    EXPECT_EQ(colourAt(65, 15), QColor(Qt::blue));
    EXPECT_NE(colourAt(75, 15), QColor(Qt::blue));
    red->setVisible(false);
    EXPECT_NE(colourAt(15, 15), QColor(Qt::red));
}

TEST_F(AncestorDrawingTest, AMoveRepaintsWhereTheCanvasStoodAndWhereItStands) {
    QWidget* widget = containerWidget();
    processEvents();
    PaintedRegion painted(widget);
    red->setLeft(120);
    red->setTop(100);
    // Placed and painted as the window's next update does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted.region.contains(QRect(120, 100, 40, 30)); }, 2000));
    EXPECT_TRUE(painted.region.contains(QRect(10, 10, 40, 30)));
    EXPECT_TRUE(painted.region.contains(QRect(120, 100, 40, 30)));
    EXPECT_EQ(colourAt(130, 110), QColor(Qt::red));
    EXPECT_NE(colourAt(15, 15), QColor(Qt::red));
}

TEST_F(AncestorDrawingTest, PressesAndCrossingsReachTheCanvasUnderThePointer) {
    for (const auto& [canvas, name] :
         { std::pair { red, std::string("red") }, { blue, std::string("blue") } }) {
        canvas->MouseDown = [this, name](int x, int y) {
            log.push_back(name + " down " + std::to_string(x) + "," + std::to_string(y));
            return true;
        };
        canvas->MouseEnter = [this, name] { log.push_back(name + " enter"); };
        canvas->MouseExit = [this, name] { log.push_back(name + " exit"); };
    }
    QWindow* native = qtWindow(window);
    QTest::mouseMove(native, inWindow(5, 5));
    QTest::mouseMove(native, inWindow(15, 15));
    QTest::mouseMove(native, inWindow(20, 20));
    QTest::mouseMove(native, inWindow(65, 15));
    QTest::mouseClick(native, Qt::LeftButton, {}, inWindow(70, 17));
    QTest::mouseMove(native, inWindow(150, 100));
    EXPECT_EQ(log, (std::vector<std::string> { "red enter", "red exit", "blue enter", "blue down 10,7",
                                               "blue exit" }));
}

TEST_F(AncestorDrawingTest, ACanvasGivenAToolTipGetsAWidgetAndSoDoItsSiblings) {
    red->setTooltip("Red");
    processEvents();
    EXPECT_EQ(widgetOf(red->nativeView())->toolTip(), "Red");
    EXPECT_EQ(containerWidget()->findChildren<QWidget*>().size(), 2);
    EXPECT_EQ(colourAt(15, 15), QColor(Qt::red));
    EXPECT_EQ(colourAt(65, 15), QColor(Qt::blue));
}

TEST_F(AncestorDrawingTest, EachViewDrawnIsToldOnceWithItsWindow) {
    red->setVisible(false);
    processEvents();
    DrawnViews drawn;
    containerWidget()->window()->repaint();
    EXPECT_EQ(drawn.times[container->nativeView()], 1);
    EXPECT_EQ(drawn.times[blue->nativeView()], 1);
    EXPECT_FALSE(drawn.times.contains(red->nativeView()));
    EXPECT_EQ(drawn.windows, std::set<QWidget*> { containerWidget()->window() });
}

// Layout, then display: requests made in a turn cost one layout, run before the window draws, so a
// canvas it moves is drawn once, where it goes; a window not shown lays out once it shows.
TEST_F(AncestorDrawingTest, ALayoutAskedForRunsOnceBeforeTheWindowDrawsWhatItMoved) {
    auto laying = New<LayingOutContainer>();
    laying->EmbedWithin(window, 20, 182, 240, 16);
    auto green = placed<Canvas>(10, 2, 30, 12);
    green->Paint = [](Ref<rendo::Graphics> g, std::vector<Ref<rendo::Rect>>) {
        g->setDrawingColor(rendo::RGB(0, 255, 0));
        g->FillRectangle(0, 0, g->Width(), g->Height());
    };
    laying->AddControl(green);
    laying->layout = [&] { green->setLeft(green->Left() + 100); };
    processEvents();
    DrawnViews drawn;
    laying->setNeedsLayout();
    laying->setNeedsLayout();
    processEvents();
    processEvents();
    EXPECT_EQ(laying->layouts, 1);
    EXPECT_EQ(green->Left(), 110);
    EXPECT_EQ(drawn.times[green->nativeView()], 1);
    QWidget* widget = widgetOf(laying->nativeView());
    const QImage shown = widget->window()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(widget->mapTo(widget->window(), QPoint(125, 8))), QColor(0, 255, 0));
    EXPECT_NE(shown.pixelColor(widget->mapTo(widget->window(), QPoint(25, 8))), QColor(0, 255, 0));

    Ref<rendo::Window> hidden = makeFrameworkWindow();
    auto waiting = New<LayingOutContainer>();
    waiting->EmbedWithin(hidden, 0, 0, 50, 50);
    waiting->setNeedsLayout();
    processEvents();
    EXPECT_EQ(waiting->layouts, 0);
    hidden->Show();
    ASSERT_TRUE(runUntil([&] { return waiting->layouts == 1; }));
}

// A view waiting for its window to show keeps the placement due at every update of any window. An
// update that lays out and places nothing leaves Qt's posted events queued: delivering them from
// within it sweeps Qt's whole queue at each update, and thousands of exposes queued by resizes that
// never let the loop turn took tens of seconds.
TEST_F(AncestorDrawingTest, AnUpdatePlacingNothingLeavesPostedEventsQueued) {
    Ref<rendo::Window> hidden = makeFrameworkWindow();
    auto waiting = New<LayingOutContainer>();
    waiting->EmbedWithin(hidden, 0, 0, 50, 50);
    waiting->setNeedsLayout();
    processEvents();
    PostedDuringUpdate posted(containerWidget()->window());
    red->Invalidate();
    ASSERT_TRUE(runUntil([&] { return posted.hasArrived(); }));
    EXPECT_TRUE(posted.arrivedAfterPaint());
    EXPECT_EQ(waiting->layouts, 0);
}

// A widget the placement shows as the window repaints (made as its view comes into sight) is drawn
// in that paint, and not again after it: the paint Qt asks for it a turn later joins that one.
TEST_F(AncestorDrawingTest, AWidgetShownAsTheWindowRepaintsIsDrawnInThatPaint) {
    auto green = cell(10, 300, QColor(Qt::green));
    green->setTooltip("Green");
    QWidget* top = containerWidget()->window();
    top->repaint();
    ASSERT_TRUE(runUntil(passDeliversNothing));
    DrawnViews drawn;
    green->setTop(100);
    top->repaint();
    EXPECT_EQ(drawn.times[green->nativeView()], 1);
    ASSERT_TRUE(runUntil(passDeliversNothing));
    EXPECT_EQ(drawn.times[green->nativeView()], 1);
}

TEST_F(AncestorDrawingTest, CanvasesResizedByTheScoreEachShowTheirNewSize) {
    // Past sixteen changes in a round the container is marked whole rather than each canvas.
    std::vector<Ref<Canvas>> row;
    for (int index = 0; index < 20; ++index)
        row.push_back(cell(10 + 11 * index, 100, QColor(Qt::green)));
    processEvents();
    for (const auto& canvas : row) {
        canvas->setWidth(10);
        canvas->setHeight(50);
    }
    processEvents();
    for (int index = 0; index < 20; ++index) {
        EXPECT_EQ(colourAt(15 + 11 * index, 140), QColor(Qt::green)) << "canvas " << index;
        EXPECT_NE(colourAt(20 + 11 * index, 110), QColor(Qt::green)) << "beside canvas " << index;
    }
}

// A window repainted right after moves, with no placement asked for, places the moved canvases
// before it paints: each is drawn once, where it went, for a few moves as for more than sixteen
// (their container marked whole) and for hundreds in sight, and nothing is left to paint them again.
// The container fills its window's width, with as many canvases again out of sight below.
TEST_F(AncestorDrawingTest, AWindowRepaintedRightAfterMovesDrawsEachMovedCanvasOnce) {
    auto shown = makeFrameworkWindow();
    shown->setBounds(New<rendo::Rect>(60, 60, 400, 228));
    auto box = New<rendo::ContainerControl>();
    box->EmbedWithin(shown, 0, 0, 400, 200);
    std::vector<Ref<Canvas>> grid;
    for (int row = 0; row < 40; ++row)
        for (int column = 0; column < 25; ++column) {
            auto canvas = placed<Canvas>(16 * column, 10 * row, 14, 8);
            canvas->Paint = [](Ref<rendo::Graphics> g, std::vector<Ref<rendo::Rect>>) {
                g->setDrawingColor(rendo::RGB(0, 255, 0));
                g->FillRectangle(0, 0, g->Width(), g->Height());
            };
            box->AddControl(canvas);
            grid.push_back(canvas);
        }
    shown->Show();
    processEvents();
    // The window's updates come on a timer of a few milliseconds: the new canvases' are over first.
    QWidget* top = cocoa::widgetOfWindow(objc::toId(shown->Handle()));
    // At rest: nothing left due in the event loop, and no canvas waiting to be drawn.
    const auto atRest = [&grid] {
        return passDeliversNothing() && std::ranges::none_of(grid, [](const Ref<Canvas>& canvas) {
                   return objc::send<BOOL>(canvas->nativeView(), "needsDisplay"_sel);
               });
    };
    top->repaint();
    ASSERT_TRUE(runUntil(atRest));
    for (const int moved : { 2, 20, 500 }) {
        DrawnViews drawn;
        for (int index = 0; index < moved; ++index) {
            grid[index]->setTop(grid[index]->Top() + 1);
            grid[index]->setWidth(grid[index]->Width() - 1);
        }
        top->repaint();
        ASSERT_TRUE(runUntil(atRest)) << "whatever is left to paint gets painted";
        for (int index = 0; index < moved; ++index)
            EXPECT_EQ(drawn.times[grid[index]->nativeView()], 1) << moved << " moved, canvas " << index;
    }
    const QPoint firstCell = widgetOf(box->nativeView())->mapTo(top, QPoint(1, 4));
    EXPECT_EQ(top->grab().toImage().pixelColor(firstCell), QColor(0, 255, 0));
}

TEST_F(AncestorDrawingTest, ACanvasInACanvasIsDrawnClippedToIt) {
    auto inner = placed<Canvas>(30, 20, 40, 40);
    inner->Paint = [](Ref<rendo::Graphics> g, std::vector<Ref<rendo::Rect>>) {
        g->setDrawingColor(rendo::RGB(0, 255, 0));
        g->FillRectangle(0, 0, g->Width(), g->Height());
    };
    inner->setParent(red);
    processEvents();
    // Red lies at (10, 10, 40, 30): of the inner canvas, (30, 20) to red's far corner shows.
    EXPECT_EQ(colourAt(15, 15), QColor(Qt::red));
    EXPECT_EQ(colourAt(45, 35), QColor(0, 255, 0));
    EXPECT_NE(colourAt(45, 45), QColor(0, 255, 0));
    EXPECT_EQ(colourAt(65, 35), QColor(Qt::blue));
    EXPECT_TRUE(containerWidget()->findChildren<QWidget*>().isEmpty());
}

} // namespace

} // namespace kivo::test
