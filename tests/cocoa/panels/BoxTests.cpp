#include "tests/ui/AppKitTest.h"

#include <QImage>

namespace kivo::test {

namespace {

class BoxTest : public AppKitTest {
protected:
    BoxTest()
        : m_window(makeWindow(NSMakeRect(100, 100, 200, 150), kDocumentStyle))
        , m_box(makeView(NSMakeRect(10, 10, 100, 60), "NSBox")) {
        objc::send<void>(objc::send<id>(m_window, "contentView"_sel), "addSubview:"_sel, m_box);
        objc::send<void>(m_window, "makeKeyAndOrderFront:"_sel, id(nil));
    }
    ~BoxTest() override {
        objc_release(m_box);
        objc::send<void>(m_window, "close"_sel);
        objc_release(m_window);
    }

    static id color(double red, double green, double blue) {
        return objc::send<id>(classNamed("NSColor"), "colorWithCalibratedRed:green:blue:alpha:"_sel, red,
                              green, blue, 1.0);
    }
    QImage render() const { return widgetOf(m_box)->grab().toImage(); }
    NSRect contentFrame() const {
        return objc::send<NSRect>(objc::send<id>(m_box, "contentView"_sel), "frame"_sel);
    }

    id m_window;
    id m_box;
};

TEST_F(BoxTest, CustomBoxFillsAndFramesWithItsColoursUnlessTransparent) {
    objc::send<void>(m_box, "setBoxType:"_sel, NSInteger(4));
    objc::send<void>(m_box, "setFillColor:"_sel, color(1, 0, 0));
    objc::send<void>(m_box, "setBorderColor:"_sel, color(0, 0, 1));
    objc::send<void>(m_box, "setBorderWidth:"_sel, 4.0);
    QImage image = render();
    EXPECT_EQ(image.pixelColor(50, 30), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(1, 30), QColor(Qt::blue));
    objc::send<void>(m_box, "setTransparent:"_sel, YES);
    EXPECT_NE(render().pixelColor(50, 30), QColor(Qt::red));
}

TEST_F(BoxTest, SeparatorIsALineThroughTheMiddle) {
    objc::send<void>(m_box, "setFrame:"_sel, NSMakeRect(10, 10, 100, 10));
    objc::send<void>(m_box, "setBoxType:"_sel, NSInteger(2));
    objc::send<void>(m_box, "setBorderColor:"_sel, color(0, 1, 0));
    const QImage image = render();
    EXPECT_TRUE(image.pixelColor(50, 4) == QColor(Qt::green) || image.pixelColor(50, 5) == QColor(Qt::green))
        << "one crisp line in the middle row";
    EXPECT_NE(image.pixelColor(50, 0), QColor(Qt::green));
}

TEST_F(BoxTest, ContentViewFillsTheInteriorAndFollowsTheBox) {
    id original = objc_retain(objc::send<id>(m_box, "contentView"_sel));
    EXPECT_EQ(objc::send<id>(original, "superview"_sel), m_box);
    const NSRect titled = contentFrame();
    EXPECT_LT(titled.size.height, 60 - 10) << "the title strip and margins are left out";
    objc::send<void>(m_box, "setTitlePosition:"_sel, NSInteger(0));
    EXPECT_GT(contentFrame().size.height, titled.size.height);
    objc::send<void>(m_box, "setBoxType:"_sel, NSInteger(4));
    EXPECT_TRUE(NSEqualRects(contentFrame(), NSMakeRect(0, 0, 100, 60)));
    objc::send<void>(m_box, "setFrameSize:"_sel, NSMakeSize(150, 80));
    EXPECT_TRUE(NSEqualRects(contentFrame(), NSMakeRect(0, 0, 150, 80)));

    id replacement = makeView(NSMakeRect(0, 0, 1, 1));
    objc::send<void>(m_box, "setContentView:"_sel, replacement);
    EXPECT_EQ(objc::send<id>(original, "superview"_sel), nil);
    EXPECT_EQ(objc::send<id>(replacement, "superview"_sel), m_box);
    EXPECT_TRUE(NSEqualRects(contentFrame(), NSMakeRect(0, 0, 150, 80)));
    objc_release(replacement);
    objc_release(original);
}

// The title's strip runs along the top edge, above the content view, and goes with the title.
TEST_F(BoxTest, TheTitleRectIsTheStripAboveTheContent) {
    objc::send<void>(m_box, "setTitle:"_sel, cocoa::makeNSString("Caption"));
    const NSRect strip = objc::send<NSRect>(m_box, "titleRect"_sel);
    EXPECT_EQ(strip.size.width, 100);
    EXPECT_GT(strip.size.height, 8);
    EXPECT_EQ(strip.origin.y + strip.size.height, 60);
    EXPECT_GE(strip.origin.y, contentFrame().origin.y + contentFrame().size.height);
    objc::send<void>(m_box, "setTitlePosition:"_sel, NSInteger(0));
    EXPECT_TRUE(NSIsEmptyRect(objc::send<NSRect>(m_box, "titleRect"_sel)));
}

TEST_F(BoxTest, AnEqualColourAsksForNoDrawing) {
    objc::send<void>(m_box, "setBoxType:"_sel, NSInteger(4));
    objc::send<void>(m_box, "setFillColor:"_sel, color(1, 0, 0));
    render();
    ASSERT_FALSE(objc::send<BOOL>(m_box, "needsDisplay"_sel));
    objc::send<void>(m_box, "setFillColor:"_sel, color(1, 0, 0));
    EXPECT_FALSE(objc::send<BOOL>(m_box, "needsDisplay"_sel));
    objc::send<void>(m_box, "setFillColor:"_sel, color(0, 1, 0));
    EXPECT_TRUE(objc::send<BOOL>(m_box, "needsDisplay"_sel));
    EXPECT_EQ(render().pixelColor(50, 30), QColor(Qt::green));
}

TEST_F(BoxTest, ContentViewMarginsInsetTheContentViewOfEveryType) {
    auto margins = [this] { return objc::send<NSSize>(m_box, "contentViewMargins"_sel); };
    objc::send<void>(m_box, "setTitlePosition:"_sel, NSInteger(0));
    EXPECT_EQ(margins().width, 5);
    objc::send<void>(m_box, "setBoxType:"_sel, NSInteger(4));
    EXPECT_EQ(margins().height, 0) << "a custom box has none until set";
    objc::send<void>(m_box, "setContentViewMargins:"_sel, NSMakeSize(8, 3));
    EXPECT_TRUE(NSEqualRects(contentFrame(), NSMakeRect(8, 3, 84, 54)));
    objc::send<void>(m_box, "setContentViewMargins:"_sel, NSMakeSize(0, 0));
    objc::send<void>(m_box, "setBoxType:"_sel, NSInteger(0));
    EXPECT_TRUE(NSEqualRects(contentFrame(), NSMakeRect(0, 0, 100, 60)));
}

TEST_F(BoxTest, BadValuesRaise) {
    EXPECT_THROW(objc::send<void>(m_box, "setBoxType:"_sel, NSInteger(9)), objc::Exception);
    EXPECT_THROW(objc::send<void>(m_box, "setTitlePosition:"_sel, NSInteger(-1)), objc::Exception);
    EXPECT_THROW(objc::send<void>(m_box, "setBorderWidth:"_sel, -1.0), objc::Exception);
    EXPECT_THROW(objc::send<void>(m_box, "setCornerRadius:"_sel, -2.0), objc::Exception);
}

} // namespace

} // namespace kivo::test
