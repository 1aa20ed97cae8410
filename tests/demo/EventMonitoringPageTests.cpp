// The event monitoring page: the eyes' layer tree, both monitors from creation to closing, pupils
// aimed from each eyeball's centre at the pointer (capped at 50), closing and opening on the left
// button, pause, and nothing left once the page has gone; on a real X display, the pointer moved
// through XTest outside the window and then once into it.

#include "demo/pages/services/NSEventMonitoringPage.h"
#include "platform/cocoa/appkit/detail/EventStorage.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/support/RenderWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

namespace kivo::test {

namespace {

class EventMonitoringPageTest : public DemoPageTest {
protected:
    EventMonitoringPageTest() {
        window->setWidth(626);
        window->setHeight(444);
        page->EmbedWithin(window, 0, 0, 626, 444);
        window->Show();
        processEvents();
    }
    ~EventMonitoringPageTest() override { VqEventMonitor::releaseAll(); }

    const rendo::Ref<eyesDemoClass>& eyes() const { return page->eyesDemoClass1(); }

    // An eyeball's centre in screen coordinates (y up), as the eyes find it.
    NSPoint centreOnScreen(std::int64_t eyeBall) const {
        NSPoint c = objc::send<NSPoint>(objc::toId(eyeBall), "position"_sel);
        c = objc::send<NSPoint>(eyes()->nativeView(), "convertPoint:toView:"_sel, c, id(nil));
        return objc::send<NSPoint>(objc::toId(window->Handle()), "convertPointToScreen:"_sel, c);
    }

    // Puts the pointer at a screen point and hands the eyes an event of that type.
    std::int64_t inject(NSUInteger type, std::optional<NSPoint> pointer = std::nullopt) const {
        if (pointer) {
            const double top = cocoa::toScreenPoint(QPointF(0, 0)).y;
            QCursor::setPos(QPoint(int(pointer->x), int(top - pointer->y)));
        }
        cocoa::appkit::EventData data;
        data.type = type;
        const std::int64_t event = objc::toInteger(cocoa::appkit::makeEvent(data));
        EXPECT_EQ(eyes()->VqEventMonitorAction(event), event) << "the event goes on unchanged";
        return event;
    }

    static NSPoint positionOf(std::int64_t layer) {
        return objc::send<NSPoint>(objc::toId(layer), "position"_sel);
    }
    static double heightScale(std::int64_t layer) {
        return objc::send<CGAffineTransform>(objc::toId(layer), "affineTransform"_sel).d;
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<NSEventMonitoringPage> page = rendo::New<NSEventMonitoringPage>();
};

} // namespace

TEST_F(EventMonitoringPageTest, OpeningBuildsTwoEyesCentredInTheCanvas) {
    ASSERT_NE(eyes()->leftEyeBallLayer, 0);
    id root = objc::send<id>(eyes()->nativeView(), "layer"_sel);
    EXPECT_EQ(objc::send<id>(objc::toId(eyes()->leftEyeBallLayer), "superlayer"_sel), root);
    EXPECT_EQ(objc::send<id>(objc::toId(eyes()->rightEyePupilLayer), "superlayer"_sel),
              objc::toId(eyes()->rightEyeBallLayer));
    EXPECT_TRUE(NSEqualRects(objc::send<NSRect>(objc::toId(eyes()->leftEyeBallLayer), "frame"_sel),
                             NSMakeRect(50, 67, 200, 200)));
    EXPECT_TRUE(NSEqualRects(objc::send<NSRect>(objc::toId(eyes()->rightEyeBallLayer), "frame"_sel),
                             NSMakeRect(250, 67, 200, 200)));
    EXPECT_TRUE(NSEqualRects(objc::send<NSRect>(objc::toId(eyes()->leftEyePupilLayer), "frame"_sel),
                             NSMakeRect(50, 50, 100, 100)));
    EXPECT_EQ(objc::send<double>(objc::toId(eyes()->leftEyeBallLayer), "borderWidth"_sel), 1.0);
    EXPECT_EQ(objc::send<double>(objc::toId(eyes()->leftEyeBallLayer), "cornerRadius"_sel), 100.0);
    EXPECT_EQ(objc::send<double>(objc::toId(eyes()->rightEyePupilLayer), "cornerRadius"_sel), 50.0);
    ASSERT_TRUE(eyes()->localMonitor());
    EXPECT_NE(eyes()->localMonitor()->nativeMonitor(), 0);
}

// Offsets of the pointer from the right eyeball's centre, in screen points (y up).
TEST_F(EventMonitoringPageTest, EachPupilLooksAtThePointerFromItsOwnEyeball) {
    struct Case {
        NSPoint offset;
        NSPoint rightPupil;
        double angle;
        double distance;
    };
    const Case cases[] = {
        { { 0, 0 }, { 100, 100 }, 0, 0 },         { { 30, 0 }, { 130, 100 }, 0, 30 },
        { { 80, 0 }, { 150, 100 }, 0, 80 },       { { 0, 80 }, { 100, 150 }, 90, 80 },
        { { -30, -40 }, { 70, 60 }, 233.13, 50 },
    };
    for (const Case& c : cases) {
        const NSPoint centre = centreOnScreen(eyes()->rightEyeBallLayer);
        inject(5, NSMakePoint(centre.x + c.offset.x, centre.y + c.offset.y));
        const NSPoint pupil = positionOf(eyes()->rightEyePupilLayer);
        EXPECT_NEAR(pupil.x, c.rightPupil.x, 1e-6) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(pupil.y, c.rightPupil.y, 1e-6) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(eyes()->angle, c.angle, 0.01);
        EXPECT_NEAR(eyes()->distance, c.distance, 1e-6);
    }
    // At the right eye's centre the left eye, 200 points to its left, looks straight right, capped.
    inject(5, centreOnScreen(eyes()->rightEyeBallLayer));
    const NSPoint left = positionOf(eyes()->leftEyePupilLayer);
    EXPECT_NEAR(left.x, 150, 1e-6);
    EXPECT_NEAR(left.y, 100, 1e-6);
}

TEST_F(EventMonitoringPageTest, TheLeftButtonClosesAndOpensBothEyesAndOtherEventsChangeNothing) {
    inject(1);
    EXPECT_EQ(heightScale(eyes()->leftEyeBallLayer), 0);
    EXPECT_EQ(heightScale(eyes()->rightEyeBallLayer), 0);
    inject(2);
    EXPECT_EQ(heightScale(eyes()->leftEyeBallLayer), 1);
    EXPECT_EQ(heightScale(eyes()->rightEyeBallLayer), 1);
    const NSPoint before = positionOf(eyes()->rightEyePupilLayer);
    for (NSUInteger type : { 3u, 4u, 6u }) {
        inject(type, NSMakePoint(5, 5));
        EXPECT_EQ(heightScale(eyes()->leftEyeBallLayer), 1) << type;
        EXPECT_TRUE(NSEqualPoints(positionOf(eyes()->rightEyePupilLayer), before)) << type;
    }
}

// The real path: a move over the window reaches the local monitor.
TEST_F(EventMonitoringPageTest, AMoveOverTheWindowTurnsThePupils) {
    QWidget* frame = widgetOf(eyes()->nativeView())->window();
    const NSPoint centre = centreOnScreen(eyes()->rightEyeBallLayer);
    const double top = cocoa::toScreenPoint(QPointF(0, 0)).y;
    const QPoint global(int(centre.x) + 40, int(top - centre.y));
    QCursor::setPos(global);
    QTest::mouseMove(frame->windowHandle(), frame->mapFromGlobal(global));
    processEvents();
    EXPECT_NEAR(positionOf(eyes()->rightEyePupilLayer).x, 140, 1e-6);
    const QImage image = renderWindow(window);
    image.save(QString::fromStdString((folder() / "event-monitoring.png").string()));
    // The canvas is unflipped, so the pupil's 40 points to the right show as such; window pixels.
    const QPoint rightCentre = widgetOf(eyes()->nativeView())->mapTo(frame, QPoint(350, 334 - 167));
    constexpr int title = 28;
    EXPECT_EQ(image.pixelColor(rightCentre + QPoint(40 + 20, title)), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(rightCentre + QPoint(-40, title)), QColor(255, 255, 255));
}

TEST_F(EventMonitoringPageTest, PauseRemovesTheMonitorsAndResumingInstallsOnePair) {
    eyes()->setPause(true);
    EXPECT_FALSE(eyes()->localMonitor());
    EXPECT_FALSE(eyes()->globalMonitor());
    eyes()->setPause(false);
    const auto local = eyes()->localMonitor();
    ASSERT_TRUE(local);
    eyes()->setPause(false);
    EXPECT_EQ(eyes()->localMonitor(), local) << "resuming while tracking installs nothing new";
}

TEST_F(EventMonitoringPageTest, NothingWatchesOnceThePageHasGone) {
    auto weakEyes = std::weak_ptr<eyesDemoClass>(eyes());
    page->close();
    EXPECT_EQ(weakEyes.lock()->leftEyeBallLayer, 0);
    EXPECT_FALSE(weakEyes.lock()->localMonitor());
    page.reset();
    processEvents();
    for (const auto& entry : VqEventMonitor::registry()) {
        if (auto monitor = std::dynamic_pointer_cast<VqEventMonitor>(entry->Value())) {
            EXPECT_EQ(monitor->nativeMonitor(), 0);
        }
    }
}

namespace {

// On an X display of its own (the demo.EventMonitoring.OnXDesktop entry): the pointer moves as a
// person's does, through XTest, and the global monitor hears it outside the window.
class EventMonitoringDesktopTest : public EventMonitoringPageTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X display: runs as demo.EventMonitoring.OnXDesktop";
        // Where a new display has the pointer, as in a process of its own: Qt drops a move to where
        // it last saw the pointer, so a run that began where the last move goes would not see it.
        movePointer(QGuiApplication::primaryScreen()->geometry().center());
    }

    static void movePointer(QPoint to) {
        QProcess::execute(QStringLiteral("xdotool"),
                          { QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y()) });
    }

    // The right eyeball's centre in Qt's screen coordinates (y down).
    QPoint rightCentre() const {
        const NSPoint centre = centreOnScreen(eyes()->rightEyeBallLayer);
        const double top = cocoa::toScreenPoint(QPointF(0, 0)).y;
        return QPoint(int(centre.x), int(top - centre.y));
    }
};

} // namespace

// Level with the right eye and far to the window's right, then once back over the left eye: the
// right pupil looks right as far as it reaches (150), then left (50) from that first move inside.
TEST_F(EventMonitoringDesktopTest, TheEyesFollowThePointerOutsideTheWindowAndFromItsFirstMoveInside) {
    window->setLeft(20);
    QWidget* frame = widgetOf(eyes()->nativeView())->window();
    ASSERT_TRUE(runUntil([&] { return frame->windowHandle()->isExposed() && frame->x() == 20; }));
    const QRect onScreen = frame->frameGeometry();
    const QPoint centre = rightCentre();
    ASSERT_LT(onScreen.right() + 100, frame->screen()->geometry().right()) << "room to the window's right";

    movePointer(QPoint(onScreen.right() + 100, centre.y()));
    EXPECT_TRUE(runUntil([&] { return positionOf(eyes()->rightEyePupilLayer).x > 149; }))
        << positionOf(eyes()->rightEyePupilLayer).x;
    movePointer(centre - QPoint(200, 0));
    EXPECT_TRUE(runUntil([&] { return positionOf(eyes()->rightEyePupilLayer).x < 51; }))
        << positionOf(eyes()->rightEyePupilLayer).x;
}

} // namespace kivo::test
