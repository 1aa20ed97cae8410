// Canvases: what they paint, the drops they take, and control sets of them.

#include "tests/support/WindowDrag.h"
#include "tests/ui/FrameworkTest.h"
#include "tests/ui/WindowInput.h"

#include "platform/cocoa/appkit/events/DragSession.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/graphics/Cursors.h"
#include "platform/rendo/graphics/DragItem.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/graphics/RGBSurface.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/ControlSet.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWindow>

namespace kivo::test {

namespace {

using rendo::Canvas;
using rendo::New;
using rendo::Ref;

class CanvasTest : public FrameworkTest {
protected:
    CanvasTest() {
        window->setBounds(New<rendo::Rect>(100, 100, 200, 128));
        canvas->setLeft(10);
        canvas->setTop(10);
        canvas->setWidth(40);
        canvas->setHeight(30);
        window->AddControl(canvas);
    }

    QImage render() {
        window->Show();
        return widgetOf(window->controlsView())->window()->grab().toImage();
    }

    // A point of the window's content in the grabbed image, below the title bar.
    static QPoint contentPoint(int x, int y) { return QPoint(x, y + 28); }

    Ref<rendo::Window> window = makeFrameworkWindow();
    Ref<Canvas> canvas = New<Canvas>();
};

TEST_F(CanvasTest, PaintDrawsFromTheTopLeft) {
    std::vector<QRectF> areas;
    canvas->Paint = [&](Ref<rendo::Graphics> g, std::vector<Ref<rendo::Rect>> rects) {
        g->setDrawingColor(rendo::RGB(255, 0, 0));
        g->FillRectangle(0, 0, 20, 10);
        for (const auto& rect : rects)
            areas.push_back(QRectF(rect->Left(), rect->Top(), rect->Width(), rect->Height()));
    };
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(contentPoint(12, 12)), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(contentPoint(12, 22)), QColor(Qt::red));
    ASSERT_FALSE(areas.empty());
    EXPECT_EQ(areas.front(), QRectF(0, 0, 40, 30));
}

// DrawInto puts the canvas as it shows into another Graphics, at the place asked for.
TEST_F(CanvasTest, DrawIntoDrawsTheControlAtAPlace) {
    canvas->setTransparent(true);
    canvas->Paint = [](Ref<rendo::Graphics> g, std::vector<Ref<rendo::Rect>>) {
        g->setDrawingColor(rendo::RGB(255, 0, 0));
        g->FillRectangle(0, 0, 40, 30);
    };
    window->Show();
    processEvents();
    auto picture = New<rendo::Picture>(60, 50);
    canvas->DrawInto(*picture->Graphics(), 15, 10);
    auto pixels = picture->RGBSurface();
    EXPECT_EQ(pixels->Pixel(16, 11), rendo::RGB(255, 0, 0));
    EXPECT_EQ(pixels->Pixel(54, 39), rendo::RGB(255, 0, 0));
    EXPECT_NE(pixels->Pixel(14, 11), rendo::RGB(255, 0, 0));
    EXPECT_NE(pixels->Pixel(16, 41), rendo::RGB(255, 0, 0));
}

TEST_F(CanvasTest, CanvasesHearTheirWindowBecomeActiveAndInactive) {
    std::vector<bool> heard;
    canvas->Activate = [&] { heard.push_back(canvas->Active()); };
    canvas->Deactivate = [&] { heard.push_back(canvas->Active()); };
    EXPECT_FALSE(canvas->Active());
    activate(window);
    ASSERT_TRUE(runUntil([&] { return !heard.empty(); }));
    EXPECT_TRUE(heard.front());
    auto other = makeFrameworkWindow();
    activate(other);
    ASSERT_TRUE(runUntil([&] { return heard.size() == 2; }));
    EXPECT_FALSE(heard.back());
}

TEST_F(CanvasTest, AnOpaqueCanvasFillsWithTheWindowBackground) {
    window->Paint = [](Ref<rendo::Graphics> g, std::vector<Ref<rendo::Rect>>) {
        g->setDrawingColor(rendo::RGB(0, 0, 255));
        g->FillRectangle(0, 0, g->Width(), g->Height());
    };
    const QColor background = QApplication::palette().color(QPalette::Window);
    EXPECT_EQ(render().pixelColor(contentPoint(20, 20)), background);
    canvas->setTransparent(true);
    EXPECT_EQ(render().pixelColor(contentPoint(20, 20)), QColor(Qt::blue));
}

// A canvas that would draw nothing at all (transparent, without a backdrop, Paint unhandled) wants
// its layer updated rather than drawn; whatever gives it something to draw makes it draw again, and a
// subclass may draw in its own hook.
TEST_F(CanvasTest, OnlyACanvasWithNothingToDrawWantsItsLayerUpdated) {
    class OwnPainting final : public Canvas {
    protected:
        void onPaint(Ref<rendo::Graphics> g, std::vector<Ref<rendo::Rect>>) override {
            g->FillRectangle(0, 0, 4, 4);
        }
    };
    const auto wantsUpdate = [](const Ref<Canvas>& subject) {
        return bool(objc::send<BOOL>(subject->nativeView(), "wantsUpdateLayer"_sel));
    };
    EXPECT_FALSE(wantsUpdate(canvas)) << "an opaque canvas fills itself";
    canvas->setTransparent(true);
    EXPECT_TRUE(wantsUpdate(canvas));
    canvas->setBackdrop(New<rendo::Picture>(4, 4));
    EXPECT_FALSE(wantsUpdate(canvas));
    canvas->setBackdrop(nullptr);
    canvas->Paint = [](Ref<rendo::Graphics>, std::vector<Ref<rendo::Rect>>) {};
    EXPECT_FALSE(wantsUpdate(canvas));
    auto subclass = New<OwnPainting>();
    subclass->setTransparent(true);
    EXPECT_FALSE(wantsUpdate(subclass));
}

TEST_F(CanvasTest, DropsOfAcceptedKindsReachTheCanvas) {
    canvas->AcceptTextDrop();
    canvas->DropObject = [this](Ref<rendo::DragItem> item, int) {
        log.push_back("drop " + item->Text().str());
    };
    window->Show();
    QWidget* widget = widgetOf(canvas->nativeView());
    QMimeData text;
    text.setText("hello");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    EXPECT_EQ(log, (std::vector<std::string> { "drop hello" }));
    QMimeData image;
    image.setData("image/png", QByteArray("png"));
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &image, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

// "????" stands for every file type, as "special/any" does; a drag without a file stays refused.
TEST_F(CanvasTest, FileDropsOfEveryTypeAreTakenWithTheWildcardType) {
    canvas->AcceptFileDrop("????");
    window->Show();
    QWidget* widget = widgetOf(canvas->nativeView());
    QMimeData file;
    file.setUrls({ QUrl::fromLocalFile(QString::fromStdString(sandboxHome().string())) });
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QMimeData text;
    text.setText("hello");
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

// A drag shows its own cursor: a refusal is answered through the drag, and a cursor the owner asks for
// meanwhile waits for the drag's end instead of going under Qt's drag cursor. A refused drag still
// hovers (DragOver) and leaves (DragExit), so what the owner set on entering can be undone there.
TEST_F(CanvasTest, ARefusedDragAnswersThroughTheDragAndCursorsWaitForItsEnd) {
    canvas->AcceptTextDrop();
    std::string events;
    canvas->DragEnter = [&](Ref<rendo::DragItem>, int) {
        events += "enter ";
        app->setMouseCursor(rendo::System::Cursors::Wait());
        return true;
    };
    canvas->DragOver = [&](Ref<rendo::DragItem>, int, int, int) {
        events += "over ";
        return false;
    };
    canvas->DragExit = [&](Ref<rendo::DragItem>, int) {
        events += "exit ";
        app->setMouseCursor(nullptr);
    };
    window->Show();
    WindowDrag drag(window);
    drag.data().setText("hello");
    EXPECT_FALSE(drag.enter(contentPoint(15, 15)));
    EXPECT_FALSE(drag.moveTo(contentPoint(16, 16))) << "DragOver's False does not take a refused drag";
    EXPECT_TRUE(cocoa::isDragging());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    drag.leave();
    EXPECT_EQ(events, "enter over over exit ");
    EXPECT_FALSE(cocoa::isDragging());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the exit put the cursor back";
}

// A drag goes to the frontmost view under the pointer that takes drags: a canvas above that takes
// none lets it through to the one below, and moving between them is no leaving. Dropped where the
// drag was refused, nothing drops.
TEST_F(CanvasTest, ADragPassesThroughViewsThatTakeNoDrags) {
    canvas->AcceptTextDrop();
    auto cover = placeControl<Canvas>(window, 20, 10, 40, 30);
    std::string events;
    canvas->DragEnter = [&](Ref<rendo::DragItem> item, int) {
        events += "enter ";
        return item->Text() == "refuse";
    };
    canvas->DragExit = [&](Ref<rendo::DragItem>, int) { events += "exit "; };
    canvas->DropObject = [&](Ref<rendo::DragItem> item, int) {
        events += "drop " + item->Text().str() + " ";
    };
    window->Show();
    WindowDrag drag(window);
    drag.data().setText("hello");
    EXPECT_TRUE(drag.enter(contentPoint(15, 15)));
    EXPECT_TRUE(drag.moveTo(contentPoint(30, 20))) << "under the cover";
    EXPECT_FALSE(drag.moveTo(contentPoint(55, 20))) << "the cover alone";
    EXPECT_TRUE(drag.moveTo(contentPoint(45, 20)));
    EXPECT_TRUE(drag.drop(contentPoint(45, 20)));
    EXPECT_EQ(events, "enter exit enter drop hello ");

    events.clear();
    WindowDrag refused(window);
    refused.data().setText("refuse");
    EXPECT_FALSE(refused.enter(contentPoint(30, 20)));
    EXPECT_FALSE(refused.drop(contentPoint(30, 20)));
    EXPECT_EQ(events, "enter exit ");
}

// A canvas subclass that handles MouseDown itself and raises it again for its owner.
class Swatch : public Canvas {
public:
    explicit Swatch(std::vector<std::string>& log)
        : m_log(log) {}

protected:
    bool onMouseDown(int x, int y) override {
        m_log.push_back("pressed " + std::to_string(Index()));
        return Canvas::onMouseDown(x, y);
    }

private:
    std::vector<std::string>& m_log;
};

TEST_F(CanvasTest, OneHandlerServesAControlSetOfASubclassThatHandlesTheEventToo) {
    rendo::ControlSet<Swatch> swatches("swatch");
    swatches.handle(&Canvas::MouseDown, [this](std::int64_t index, int, int) {
        log.push_back("swatch " + std::to_string(index));
        return true;
    });
    for (int left : { 60, 110 }) {
        auto swatch = swatches.add(New<Swatch>(log));
        swatch->setLeft(left);
        swatch->setWidth(40);
        window->AddControl(swatch);
    }
    window->Show();
    for (std::int64_t index : { 1, 0 })
        clickAt(window, QPoint(swatches(index)->Left() + 2, 12));
    EXPECT_EQ(log, (std::vector<std::string> { "pressed 1", "swatch 1", "pressed 0", "swatch 0" }));
    EXPECT_EQ(window->controlsNamed("swatch").size(), 2u);
    EXPECT_THROW(swatches(2), rendo::OutOfBoundsException);
}

// Copies made at run time keep their templates' indexes, and the handler hears those.
TEST_F(CanvasTest, AControlSetMemberAddedKeepingItsIndexReportsThatIndex) {
    rendo::ControlSet<Swatch> swatches("swatch");
    swatches.handle(&Canvas::MouseDown, [this](std::int64_t index, int, int) {
        log.push_back("swatch " + std::to_string(index));
        return true;
    });
    for (std::int64_t index : { 4, 0 }) {
        auto swatch = New<Swatch>(log);
        swatch->setIndex(index);
        swatch->setLeft(60 + int(swatches.Count()) * 50);
        swatch->setWidth(40);
        window->AddControl(swatches.addKeepingIndex(swatch));
    }
    EXPECT_EQ(swatches(0)->Index(), 4);
    EXPECT_EQ(swatches(1)->Name(), "swatch");
    window->Show();
    clickAt(window, QPoint(swatches(0)->Left() + 2, 12));
    EXPECT_EQ(log, (std::vector<std::string> { "pressed 4", "swatch 4" }));
}

// A window that paints itself and offers Paint to its owner as well: both draw.
class BorderedWindow : public rendo::Window {
protected:
    void onPaint(Ref<rendo::Graphics> g, std::vector<Ref<rendo::Rect>> areas) override {
        g->setDrawingColor(rendo::RGB(0, 0, 255));
        g->FillRectangle(0, 60, 20, 10);
        rendo::Window::onPaint(std::move(g), std::move(areas));
    }
};

TEST_F(CanvasTest, AWindowSubclassThatPaintsAndOffersPaintDrawsBoth) {
    auto bordered = makeFrameworkWindow<BorderedWindow>();
    bordered->setBounds(New<rendo::Rect>(100, 100, 200, 128));
    bordered->Paint = [](Ref<rendo::Graphics> g, std::vector<Ref<rendo::Rect>>) {
        g->setDrawingColor(rendo::RGB(255, 0, 0));
        g->FillRectangle(40, 60, 20, 10);
    };
    bordered->Show();
    const QImage image = widgetOf(bordered->controlsView())->window()->grab().toImage();
    EXPECT_EQ(image.pixelColor(contentPoint(5, 65)), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(contentPoint(45, 65)), QColor(Qt::red));
}

} // namespace

} // namespace kivo::test
