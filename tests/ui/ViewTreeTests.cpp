// The view tree and its widgets: order, parenting, placement from flipped and unflipped
// superviews, autoresizing, hiding, conversion and ownership.

#include "tests/ui/AppKitTest.h"
#include "tests/ui/FirstPaint.h"

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/views/WidgetPlacement.h"

#include <QEvent>
#include <QExposeEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace kivo::test {

namespace {

// Counts the restackings and reparentings of the widgets it watches.
struct StackCounter : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        changes += event->type() == QEvent::ZOrderChange;
        reparentings += event->type() == QEvent::ParentChange;
        return false;
    }
    int changes { 0 };
    int reparentings { 0 };
};

class ViewTreeTest : public AppKitTest {
protected:
    static const char* flippedClass() {
        const char* name = "FlippedTestView";
        if (!objc_lookUpClass(name)) {
            Class cls = objc_allocateClassPair(objc_getClass("NSView"), name, 0);
            class_addMethod(
                cls, "isFlipped"_sel, +[](id, SEL) -> BOOL { return YES; }, "c@:");
            objc_registerClassPair(cls);
        }
        return name;
    }

    ~ViewTreeTest() override { objc_release(root); }

    id add(id superview, NSRect frame, const char* className = "NSView") {
        id view = makeView(frame, className);
        objc::send<void>(superview, "addSubview:"_sel, view);
        objc_release(view);
        return view;
    }

    std::vector<id> subviews(id view) {
        id array = objc::send<id>(view, "subviews"_sel);
        std::vector<id> result;
        for (NSUInteger i = 0; i < objc::send<NSUInteger>(array, "count"_sel); ++i)
            result.push_back(objc::send<id>(array, "objectAtIndex:"_sel, i));
        return result;
    }

    id root = makeView(NSMakeRect(0, 0, 300, 200));
};

TEST_F(ViewTreeTest, PositionedAddsOrderSubviewsAndWidgets) {
    id a = add(root, NSMakeRect(0, 0, 10, 10));
    id b = add(root, NSMakeRect(0, 0, 10, 10));
    id c = makeView(NSMakeRect(0, 0, 10, 10));
    objc::send<void>(root, "addSubview:positioned:relativeTo:"_sel, c, NSWindowBelow, b);
    EXPECT_EQ(subviews(root), (std::vector<id> { a, c, b }));
    objc::send<void>(root, "addSubview:positioned:relativeTo:"_sel, a, NSWindowAbove, nil);
    EXPECT_EQ(subviews(root), (std::vector<id> { c, b, a }));
    objc::send<void>(root, "addSubview:positioned:relativeTo:"_sel, a, NSWindowBelow, nil);
    EXPECT_EQ(subviews(root), (std::vector<id> { a, c, b }));
    // Qt's children are ordered back to front as well.
    QList<QWidget*> widgets = widgetOf(root)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(widgets, (QList<QWidget*> { widgetOf(a), widgetOf(c), widgetOf(b) }));
    objc_release(c);
}

// A view taken out and put back moves its own widget into place: no sibling is restacked, and the
// widget never leaves its host.
TEST_F(ViewTreeTest, AViewPutBackStacksOnlyItself) {
    StackCounter counter;
    std::vector<id> views;
    for (int index = 0; index < 4; ++index)
        views.push_back(add(root, NSMakeRect(index * 10, 0, 10, 10)));
    for (id view : views)
        widgetOf(view)->installEventFilter(&counter);
    id moved = views.front();
    for (id view : { moved, views[2] })
        objc_retain(view);
    objc::send<void>(moved, "removeFromSuperview"_sel);
    objc::send<void>(root, "addSubview:"_sel, moved);
    objc::send<void>(views[2], "removeFromSuperview"_sel);
    objc::send<void>(root, "addSubview:positioned:relativeTo:"_sel, views[2], NSWindowBelow, views[1]);
    for (id view : { moved, views[2] })
        objc_release(view);
    EXPECT_LE(counter.changes, 2);
    EXPECT_EQ(counter.reparentings, 0);
    QList<QWidget*> widgets = widgetOf(root)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(widgets, (QList<QWidget*> { widgetOf(views[2]), widgetOf(views[1]), widgetOf(views[3]),
                                          widgetOf(moved) }));
}

// Views brought to the front again in the order they stand in (a flex view's headers, at each
// pass) leave every widget where it was; one brought forward out of that order takes its place
// when the widgets are next placed.
TEST_F(ViewTreeTest, ViewsBroughtForwardInTheirOwnOrderRestackNothing) {
    std::vector<id> views;
    for (int index = 0; index < 4; ++index)
        views.push_back(add(root, NSMakeRect(index * 10, 0, 10, 10)));
    StackCounter counter;
    for (id view : views)
        widgetOf(view)->installEventFilter(&counter);
    auto bringForward = [&](id view) {
        objc_retain(view);
        objc::send<void>(view, "removeFromSuperview"_sel);
        objc::send<void>(root, "addSubview:"_sel, view);
        objc_release(view);
    };
    bringForward(views[2]);
    bringForward(views[3]);
    cocoa::appkit::placeWidgetsNow();
    EXPECT_EQ(counter.changes, 0);
    bringForward(views[1]);
    QList<QWidget*> widgets = widgetOf(root)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(widgets, (QList<QWidget*> { widgetOf(views[0]), widgetOf(views[2]), widgetOf(views[3]),
                                          widgetOf(views[1]) }));
    EXPECT_EQ(counter.reparentings, 0);
}

// A view taken out and not put back leaves its host's widget when the widgets are next placed.
TEST_F(ViewTreeTest, AViewTakenOutLeavesItsHostBeforeThePaint) {
    id view = add(root, NSMakeRect(0, 0, 10, 10));
    QWidget* widget = widgetOf(view);
    objc_retain(view);
    objc::send<void>(view, "removeFromSuperview"_sel);
    EXPECT_EQ(objc::send<id>(view, "superview"_sel), nil);
    cocoa::appkit::placeWidgetsNow();
    EXPECT_EQ(widget->parentWidget(), nullptr);
    objc::send<void>(root, "addSubview:"_sel, view);
    EXPECT_EQ(widget->parentWidget(), widgetOf(root));
    objc_release(view);
}

// A superview taken out places its subviews' widgets at once, ahead of the list of views waiting to
// be placed; a subview of that list freed with it must leave the list all the same.
TEST_F(ViewTreeTest, AViewFreedWhileWaitingToBePlacedIsNotPlaced) {
    id parent = add(root, NSMakeRect(0, 0, 100, 100));
    id child = add(parent, NSMakeRect(0, 0, 10, 10));
    objc_retain(parent);
    cocoa::appkit::placeWidgetsNow();
    objc::send<void>(child, "setFrameOrigin:"_sel, NSMakePoint(5, 5));
    objc::send<void>(parent, "removeFromSuperview"_sel);
    objc_release(parent);
    // Enough objects freed after them that their memory leaves the zombie quarantine.
    for (int count = 0; count < (1 << 14) + 2; ++count)
        objc_release(objc::send<id>(objc::send<id>(objc_getClass("NSObject"), "alloc"_sel), "init"_sel));
    cocoa::appkit::placeWidgetsNow();
    EXPECT_EQ(subviews(root), std::vector<id> {});
}

// Frames are stored at once; widgets follow them when Qt's geometry is next needed.
TEST_F(ViewTreeTest, FramesReadBackBeforeTheirWidgetsFollow) {
    id view = add(root, NSMakeRect(10, 20, 100, 50));
    for (int step = 1; step <= 3; ++step) {
        objc::send<void>(view, "setFrameOrigin:"_sel, NSMakePoint(10 + step, 20));
        objc::send<void>(view, "setFrameSize:"_sel, NSMakeSize(100, 50 + step));
        EXPECT_EQ(objc::send<NSRect>(view, "frame"_sel), NSMakeRect(10 + step, 20, 100, 50 + step));
    }
    EXPECT_EQ(widgetOf(view)->geometry(), QRect(13, 127, 100, 53));
}

// A host of many views keeps in its widget only the widgets of those in sight, in their order; the
// others wait outside it until their frames bring them into sight or code asks for their widgets.
TEST_F(ViewTreeTest, WidgetsOutOfSightWaitOutsideTheirHost) {
    id window = makeWindow(NSMakeRect(100, 200, 300, 200), kDocumentStyle);
    id host = add(objc::send<id>(window, "contentView"_sel), NSMakeRect(0, 0, 100, 100));
    std::vector<id> rows;
    for (int index = 0; index < 50; ++index)
        rows.push_back(add(host, NSMakeRect(0, 80 - 20 * index, 100, 20)));
    QWidget* hostWidget = widgetOf(host);
    const auto scroll = [&](double dy) {
        for (id row : rows) {
            const NSRect frame = objc::send<NSRect>(row, "frame"_sel);
            objc::send<void>(row, "setFrameOrigin:"_sel, NSMakePoint(0, frame.origin.y + dy));
        }
        cocoa::appkit::placeWidgetsNow();
        return hostWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    };
    const auto widgetsOf = [](std::vector<id> views) {
        QList<QWidget*> widgets;
        for (id view : views)
            widgets.push_back(widgetOf(view));
        return widgets;
    };
    EXPECT_EQ(scroll(30), widgetsOf({ rows[1], rows[2], rows[3], rows[4], rows[5], rows[6] }));
    EXPECT_EQ(scroll(-30), widgetsOf({ rows[0], rows[1], rows[2], rows[3], rows[4] }));
    // Rows 5 and 6 come back under rows that still wait.
    EXPECT_EQ(scroll(30), widgetsOf({ rows[1], rows[2], rows[3], rows[4], rows[5], rows[6] }));
    EXPECT_TRUE(widgetOf(rows[5])->isVisibleTo(hostWidget));
    // Asked for, a widget out of sight is in its host, where its frame says.
    QWidget* far = widgetOf(rows[40]);
    EXPECT_EQ(far->parentWidget(), hostWidget);
    EXPECT_EQ(far->geometry(), QRect(0, 770, 100, 20));
    objc::send<void>(window, "orderOut:"_sel, nil);
    objc_release(window);
}

// Views out of sight, or out of any window, have no widgets; one whose frame brings it into sight
// gets its widget then, in its place, with its subviews and what was set on it before.
TEST_F(ViewTreeTest, ViewsGetWidgetsWhenTheyComeIntoSight) {
    id window = makeWindow(NSMakeRect(100, 200, 300, 200), kDocumentStyle);
    id host = add(objc::send<id>(window, "contentView"_sel), NSMakeRect(0, 0, 100, 100));
    QWidget* hostWidget = widgetOf(host);
    std::vector<id> rows;
    for (int index = 0; index < 50; ++index) {
        id row = makeView(NSMakeRect(0, 80 - 20 * index, 100, 20));
        add(row, NSMakeRect(5, 5, 10, 10));
        objc::send<void>(row, "setToolTip:"_sel, cocoa::makeNSString("Row " + std::to_string(index)));
        objc::send<void>(row, "registerForDraggedTypes:"_sel,
                         cocoa::makeNSArray({ cocoa::makeNSString("public.url") }));
        objc::send<void>(host, "addSubview:"_sel, row);
        objc_release(row);
        rows.push_back(row);
    }
    cocoa::appkit::placeWidgetsNow();
    // Five rows in sight, each with its subview.
    EXPECT_EQ(hostWidget->findChildren<QWidget*>().size(), 10);
    objc::send<void>(rows[7], "setFrameOrigin:"_sel, NSMakePoint(0, 30));
    cocoa::appkit::placeWidgetsNow();
    const QList<QWidget*> placed = hostWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(placed.size(), 6);
    QWidget* late = placed.back();
    EXPECT_EQ(late->geometry(), QRect(0, 50, 100, 20));
    EXPECT_TRUE(late->isVisibleTo(hostWidget));
    EXPECT_EQ(late->toolTip(), "Row 7");
    EXPECT_TRUE(late->acceptDrops());
    EXPECT_EQ(late->findChildren<QWidget*>().size(), 1);
    EXPECT_EQ(late, widgetOf(rows[7]));
    objc::send<void>(window, "orderOut:"_sel, nil);
    objc_release(window);
}

TEST_F(ViewTreeTest, BadAddsRaise) {
    id child = add(root, NSMakeRect(0, 0, 10, 10));
    id stranger = makeView(NSZeroRect);
    EXPECT_THROW(objc::send<void>(child, "addSubview:"_sel, root), objc::Exception);
    EXPECT_THROW(objc::send<void>(root, "addSubview:"_sel, ns("text")), objc::Exception);
    EXPECT_THROW(
        objc::send<void>(root, "addSubview:positioned:relativeTo:"_sel, stranger, NSWindowAbove, stranger),
        objc::Exception);
    EXPECT_THROW(objc::send<void>(root, "addSubview:positioned:relativeTo:"_sel, stranger, NSInteger(7), nil),
                 objc::Exception);
    objc_release(stranger);
}

TEST_F(ViewTreeTest, WidgetsFollowTheSuperviewsFlippedness) {
    id unflipped = add(root, NSMakeRect(10, 20, 100, 50));
    id flippedHost = add(root, NSMakeRect(0, 0, 300, 200), flippedClass());
    id inFlipped = add(flippedHost, NSMakeRect(10, 20, 100, 50));
    EXPECT_EQ(widgetOf(unflipped)->geometry(), QRect(10, 130, 100, 50));
    EXPECT_EQ(widgetOf(inFlipped)->geometry(), QRect(10, 20, 100, 50));
    // An unflipped superview that grows moves its subviews' widgets down with its bottom edge.
    objc::send<void>(root, "setAutoresizesSubviews:"_sel, NO);
    objc::send<void>(root, "setFrameSize:"_sel, NSMakeSize(300, 260));
    EXPECT_EQ(widgetOf(unflipped)->geometry(), QRect(10, 190, 100, 50));
}

TEST_F(ViewTreeTest, AutoresizingFollowsTheSuperviewsSize) {
    id stretched = add(root, NSMakeRect(10, 10, 280, 180));
    objc::send<void>(stretched, "setAutoresizingMask:"_sel, NSViewWidthSizable | NSViewHeightSizable);
    id topRight = add(root, NSMakeRect(250, 170, 40, 20));
    objc::send<void>(topRight, "setAutoresizingMask:"_sel, NSViewMinXMargin | NSViewMinYMargin);
    objc::send<void>(root, "setFrameSize:"_sel, NSMakeSize(400, 300));
    EXPECT_EQ(objc::send<NSRect>(stretched, "frame"_sel), NSMakeRect(10, 10, 380, 280));
    EXPECT_EQ(objc::send<NSRect>(topRight, "frame"_sel), NSMakeRect(350, 270, 40, 20));
    EXPECT_EQ(widgetOf(topRight)->geometry(), QRect(350, 10, 40, 20));
}

// Shrunk step by step below what a stretched view can give, the superview grows back to where it
// was: the view and the views in it stand as they stood, and a frame set meanwhile is kept.
TEST_F(ViewTreeTest, AutoresizingGivesBackWhatItCouldNotTakeBelowZero) {
    id stretched = add(root, NSMakeRect(10, 10, 280, 180));
    objc::send<void>(stretched, "setAutoresizingMask:"_sel, NSViewWidthSizable | NSViewHeightSizable);
    id inner = add(stretched, NSMakeRect(20, 30, 240, 120));
    objc::send<void>(inner, "setAutoresizingMask:"_sel, NSViewWidthSizable | NSViewMinYMargin);
    id fixed = add(root, NSMakeRect(0, 0, 50, 50));
    objc::send<void>(fixed, "setAutoresizingMask:"_sel, NSViewWidthSizable);
    for (const NSSize step : { NSMakeSize(100, 100), NSMakeSize(10, 10), NSMakeSize(15, 150) })
        objc::send<void>(root, "setFrameSize:"_sel, step);
    EXPECT_EQ(objc::send<NSRect>(stretched, "frame"_sel), NSMakeRect(10, 10, 0, 130));
    objc::send<void>(fixed, "setFrame:"_sel, NSMakeRect(0, 0, 5, 5));
    objc::send<void>(root, "setFrameSize:"_sel, NSMakeSize(300, 200));
    EXPECT_EQ(objc::send<NSRect>(stretched, "frame"_sel), NSMakeRect(10, 10, 280, 180));
    EXPECT_EQ(objc::send<NSRect>(inner, "frame"_sel), NSMakeRect(20, 30, 240, 120));
    EXPECT_EQ(objc::send<NSRect>(fixed, "frame"_sel), NSMakeRect(0, 0, 290, 5));
}

// Subviews pinned along the axis that changed stay as they stand without a message each, but a class
// with its own resizeWithOldSuperviewSize: is still told, pinned or not.
TEST_F(ViewTreeTest, AutoresizingTellsAPinnedSubviewOfItsOwnClass) {
    static int told = 0;
    const char* name = "ResizeTellingTestView";
    if (!objc_lookUpClass(name)) {
        Class cls = objc_allocateClassPair(objc_getClass("NSView"), name, 0);
        class_addMethod(
            cls, "resizeWithOldSuperviewSize:"_sel, +[](id, SEL, NSSize) { ++told; }, "v@:{CGSize=dd}");
        objc_registerClassPair(cls);
    }
    id pinned = add(root, NSMakeRect(10, 10, 40, 20));
    add(root, NSMakeRect(60, 10, 40, 20), name);
    told = 0;
    objc::send<void>(root, "setFrameSize:"_sel, NSMakeSize(400, 300));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(objc::send<NSRect>(pinned, "frame"_sel), NSMakeRect(10, 10, 40, 20));
}

TEST_F(ViewTreeTest, ConversionsGoThroughFlippedAndUnflippedViews) {
    id box = add(root, NSMakeRect(10, 20, 100, 50));
    id flipped = add(box, NSMakeRect(5, 5, 50, 30), flippedClass());
    EXPECT_EQ(objc::send<NSPoint>(flipped, "convertPoint:toView:"_sel, NSMakePoint(0, 0), nil),
              NSMakePoint(15, 55));
    EXPECT_EQ(objc::send<NSPoint>(root, "convertPoint:toView:"_sel, NSMakePoint(15, 55), flipped),
              NSMakePoint(0, 0));
    EXPECT_EQ(objc::send<NSRect>(flipped, "convertRect:toView:"_sel, NSMakeRect(0, 0, 10, 10), box),
              NSMakeRect(5, 25, 10, 10));
    EXPECT_THROW(objc::send<NSPoint>(box, "convertPoint:toView:"_sel, NSZeroPoint, ns("x")), objc::Exception);
}

TEST_F(ViewTreeTest, HitTestFindsTheFrontmostVisibleView) {
    id back = add(root, NSMakeRect(0, 0, 100, 100));
    id front = add(root, NSMakeRect(50, 50, 100, 100));
    EXPECT_EQ(objc::send<id>(root, "hitTest:"_sel, NSMakePoint(75, 75)), front);
    objc::send<void>(front, "setHidden:"_sel, YES);
    EXPECT_EQ(objc::send<id>(root, "hitTest:"_sel, NSMakePoint(75, 75)), back);
    EXPECT_EQ(objc::send<id>(root, "hitTest:"_sel, NSMakePoint(500, 75)), nil);
    EXPECT_FALSE(widgetOf(front)->isVisibleTo(widgetOf(root)));
}

// Views placed, hidden or shown again before their window shows appear with it as they were left,
// and what they host is measured only then, in the state it shows with (a widget of a fixed size is
// measured to be placed; one that grows takes its view's room unmeasured).
TEST_F(ViewTreeTest, ViewsPlacedBeforeTheirWindowShowsAppearWithIt) {
    struct Measured : QWidget {
        Measured() { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); }
        QSize sizeHint() const override {
            ++asked;
            return { 10, 10 };
        }
        mutable int asked { 0 };
    };
    id window = makeWindow(NSMakeRect(100, 200, 300, 200), kDocumentStyle);
    id content = objc::send<id>(window, "contentView"_sel);
    // Made as the view is placed, as a control's widget is.
    Measured* hosted = nullptr;
    id shown = makeView(NSMakeRect(0, 0, 50, 50));
    cocoa::hostWidgetWhenMade(shown, [&hosted] { return hosted = new Measured; });
    objc::send<void>(content, "addSubview:"_sel, shown);
    objc_release(shown);
    id hidden = add(content, NSMakeRect(60, 0, 50, 50));
    id again = add(content, NSMakeRect(120, 0, 50, 50));
    objc::send<void>(hidden, "setHidden:"_sel, YES);
    objc::send<void>(again, "setHidden:"_sel, YES);
    objc::send<void>(again, "setHidden:"_sel, NO);
    cocoa::appkit::placeWidgetsNow();
    ASSERT_NE(hosted, nullptr);
    EXPECT_EQ(hosted->asked, 0) << "nothing is laid out before the window shows";
    objc::send<void>(window, "makeKeyAndOrderFront:"_sel, nil);
    EXPECT_TRUE(widgetOf(shown)->isVisible());
    EXPECT_TRUE(hosted->isVisible());
    EXPECT_GT(hosted->asked, 0);
    EXPECT_FALSE(widgetOf(hidden)->isVisible());
    EXPECT_TRUE(widgetOf(again)->isVisible());
    objc::send<void>(shown, "setHidden:"_sel, YES);
    EXPECT_FALSE(widgetOf(shown)->isVisible());
    objc::send<void>(shown, "setHidden:"_sel, NO);
    EXPECT_TRUE(widgetOf(shown)->isVisible());
    id late = add(content, NSMakeRect(180, 0, 50, 50));
    cocoa::appkit::placeWidgetsNow();
    EXPECT_TRUE(widgetOf(late)->isVisible()) << "placed in a shown window";
    objc::send<void>(window, "orderOut:"_sel, nil);
    objc_release(window);
}

// Fills itself with one colour and counts its paints.
struct FilledWidget : QWidget {
    static constexpr QRgb kColour = 0xffff00ff;
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), QColor::fromRgb(kColour));
    }
    int paints { 0 };
};

// How many pixels of the window's image on screen have `colour`.
qsizetype pixelsOnScreen(QWidget* top, QRgb colour) {
    const QImage image =
        top->screen()->grabWindow(top->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    qsizetype count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

// The X server may expose a window while views wait to be placed, before the placement's own turn:
// the expose places them first, and the widgets that shows are painted in the expose's paint, not
// again right after it (left to the first update Qt posts for a widget it shows, they were: the
// demo's sidebar drew twice at launch). The expose comes here as the X server's would, ahead of the
// placement; under the offscreen platform it never does by itself.
// A hosted label fills its view when it shows, after a new text and after a resize, without being
// asked its size hints: each shapes its text again (a wrapping label's at three widths), and its
// paint shapes it once more.
TEST_F(ViewTreeTest, AHostedLabelFillsItsViewUnmeasured) {
    struct Label : QLabel {
        using QLabel::QLabel;
        QSize sizeHint() const override {
            ++asked;
            return QLabel::sizeHint();
        }
        QSize minimumSizeHint() const override {
            ++asked;
            return QLabel::minimumSizeHint();
        }
        mutable int asked { 0 };
    };
    id window = makeWindow(NSMakeRect(100, 200, 300, 200), kDocumentStyle);
    objc::send<void>(window, "makeKeyAndOrderFront:"_sel, nil);
    for (const bool wraps : { false, true }) {
        SCOPED_TRACE(wraps ? "wrapping" : "one line");
        id view = add(objc::send<id>(window, "contentView"_sel), NSMakeRect(10, 10, 120, 40));
        auto* label = new Label(QStringLiteral("A caption long enough to wrap"));
        label->setWordWrap(wraps);
        cocoa::hostWidget(view, label);
        ASSERT_TRUE(
            runUntil([&] { return label->isVisible() && label->geometry() == QRect(0, 0, 120, 40); }));
        label->setText(QStringLiteral("Another caption, longer than the first was"));
        objc::send<void>(view, "setFrameSize:"_sel, NSMakeSize(150, 30));
        cocoa::appkit::placeWidgetsNow();
        EXPECT_TRUE(runUntil([&] { return label->geometry() == QRect(0, 0, 150, 30); }));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(label->asked, 0);
    }
    objc::send<void>(window, "orderOut:"_sel, nil);
    objc_release(window);
}

TEST_F(ViewTreeTest, WidgetsPlacedAtAnExposeArePaintedInItsPaintOnly) {
    id window = makeWindow(NSMakeRect(100, 200, 300, 200), kDocumentStyle);
    FilledWidget* filled = nullptr;
    id view = makeView(NSMakeRect(400, 20, 60, 40));
    cocoa::hostWidgetWhenMade(view, [&filled] { return filled = new FilledWidget; });
    objc::send<void>(objc::send<id>(window, "contentView"_sel), "addSubview:"_sel, view);
    objc_release(view);
    objc::send<void>(window, "makeKeyAndOrderFront:"_sel, nil);
    QWidget* top = cocoa::widgetOfWindow(window);
    const AfterAskedPaints shown;
    ASSERT_TRUE(runUntil([&] { return top->windowHandle()->isExposed() && shown.hasArrived(); }));
    ASSERT_EQ(filled, nullptr) << "no widget out of sight";
    objc::send<void>(view, "setFrameOrigin:"_sel, NSMakePoint(20, 20));
    ASSERT_EQ(filled, nullptr) << "the view waits for the placement";
    EXPECT_EQ(pixelsOnScreen(top, FilledWidget::kColour), 0);

    QExposeEvent expose(QRegion(top->rect()));
    QCoreApplication::sendEvent(top->windowHandle(), &expose);
    ASSERT_NE(filled, nullptr) << "placed for the expose";
    EXPECT_EQ(filled->paints, 1);
    EXPECT_EQ(pixelsOnScreen(top, FilledWidget::kColour), 60 * 40) << "drawn in the expose's paint";
    const AfterAskedPaints asked;
    ASSERT_TRUE(runUntilWithoutTimers([&] { return asked.hasArrived(); }));
    EXPECT_EQ(filled->paints, 1) << "and not again after it";
    objc::send<void>(window, "orderOut:"_sel, nil);
    objc_release(window);
}

// A view that lets its subviews draw outside it hosts their widgets in its own superview's widget.
TEST_F(ViewTreeTest, UnclippedViewsHostTheirSubviewsInAnAncestor) {
    Class unclipped = objc_allocateClassPair(objc_getClass("NSView"), "UnclippedTestView", 0);
    class_addMethod(
        unclipped, "wantsDefaultClipping"_sel, +[](id, SEL) -> BOOL { return NO; }, "B@:");
    objc_registerClassPair(unclipped);
    id canvas = add(root, NSMakeRect(20, 20, 60, 30), "UnclippedTestView");
    id button = add(canvas, NSMakeRect(-6, -5, 72, 40));
    QWidget* window = widgetOf(root);
    window->resize(300, 200);
    window->show();
    ASSERT_TRUE(runUntil([&] { return widgetOf(button)->parentWidget() == window; }));
    EXPECT_EQ(widgetOf(button)->geometry(), QRect(14, 145, 72, 40));
    window->hide();
}

TEST_F(ViewTreeTest, SuperviewsRetainAndReleaseTheirSubviews) {
    id child = makeView(NSZeroRect);
    objc::send<void>(root, "addSubview:"_sel, child);
    EXPECT_EQ(objc::send<NSUInteger>(child, "retainCount"_sel), 2u);
    objc::send<void>(child, "removeFromSuperview"_sel);
    EXPECT_EQ(objc::send<NSUInteger>(child, "retainCount"_sel), 1u);
    EXPECT_EQ(objc::send<id>(child, "superview"_sel), nil);
    EXPECT_EQ(widgetOf(child)->parentWidget(), nullptr);
    // A subview that outlives its superview keeps a working widget.
    objc::send<void>(root, "addSubview:"_sel, child);
    objc_release(root);
    root = makeView(NSZeroRect);
    EXPECT_EQ(objc::send<id>(child, "superview"_sel), nil);
    EXPECT_NE(widgetOf(child), nullptr);
    objc_release(child);
}

TEST_F(ViewTreeTest, FrameSizeKeepsTheBoundsScale) {
    objc::send<void>(root, "setBoundsSize:"_sel, NSMakeSize(150, 100));
    objc::send<void>(root, "setFrameSize:"_sel, NSMakeSize(600, 400));
    EXPECT_EQ(objc::send<NSRect>(root, "bounds"_sel), NSMakeRect(0, 0, 300, 200));
}

// scrollRectToVisible: climbs the superviews, converting the rectangle into each one's coordinates,
// until a view that scrolls its content answers it; with none it answers NO.
NSRect s_askedToShow = NSZeroRect;
TEST_F(ViewTreeTest, ScrollRectToVisibleReachesTheScrollingAncestorInItsCoordinates) {
    const char* name = "ScrollingTestView";
    if (!objc_lookUpClass(name)) {
        Class cls = objc_allocateClassPair(objc_getClass("NSView"), name, 0);
        class_addMethod(
            cls, "scrollRectToVisible:"_sel,
            +[](id, SEL, NSRect rect) -> BOOL {
                s_askedToShow = rect;
                return YES;
            },
            method_getTypeEncoding(
                class_getInstanceMethod(objc_getClass("NSView"), "scrollRectToVisible:"_sel)));
        objc_registerClassPair(cls);
    }
    id alone = add(root, NSMakeRect(5, 5, 10, 10));
    EXPECT_FALSE(objc::send<BOOL>(alone, "scrollRectToVisible:"_sel, NSMakeRect(0, 0, 10, 10)));
    id scrolling = add(root, NSMakeRect(10, 10, 200, 100), name);
    id middle = add(scrolling, NSMakeRect(20, 30, 100, 50), flippedClass());
    id inner = add(middle, NSMakeRect(5, 10, 40, 20));
    EXPECT_TRUE(objc::send<BOOL>(inner, "scrollRectToVisible:"_sel, NSMakeRect(0, 0, 40, 20)));
    EXPECT_TRUE(NSEqualRects(s_askedToShow, NSMakeRect(25, 50, 40, 20)))
        << s_askedToShow.origin.x << "," << s_askedToShow.origin.y;
}

} // namespace

} // namespace kivo::test
