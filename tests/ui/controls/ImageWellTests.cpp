// The image well: its picture drawn centred and never enlarged, and Action on a click.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/ui/controls/ImageWell.h"
#include "tests/support/RenderWindow.h"

namespace kivo::test {

namespace {

class ImageWellTest : public ControlsTest {
protected:
    ImageWellTest() {
        auto picture = rendo::New<rendo::Picture>(10, 10);
        picture->Graphics()->setDrawingColor(rendo::RGB(255, 0, 0));
        picture->Graphics()->FillRectangle(0, 0, 10, 10);
        well->setImage(picture);
        well->Action = [this] { log.push_back("action"); };
        window->Show();
    }

    rendo::Ref<rendo::ImageWell> well = add<rendo::ImageWell>(20, 20, 60, 60);
};

TEST_F(ImageWellTest, PictureIsCentredAtItsOwnSize) {
    const QImage image = renderWindow(window);
    EXPECT_EQ(image.pixelColor(50, 28 + 50), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(46, 28 + 46), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(44, 28 + 50), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(56, 28 + 50), QColor(255, 0, 0));
}

TEST_F(ImageWellTest, ClickRaisesActionUnlessDisabled) {
    clickOn(well);
    well->setEnabled(false);
    clickOn(well);
    EXPECT_EQ(log, std::vector<std::string> { "action" });
}

} // namespace

} // namespace kivo::test

namespace kivo::test {

// A template image set through the view takes the view's tint; a plain one keeps its colours.
TEST_F(ImageWellTest, ATemplateImageTakesTheViewsTint) {
    auto picture = rendo::New<rendo::Picture>(10, 10);
    picture->Graphics()->setDrawingColor(rendo::RGB(0, 0, 0));
    picture->Graphics()->FillRectangle(0, 0, 10, 10);
    id image = objc::toId(picture->CopyOSHandle(rendo::Picture::HandleTypeNSImage));
    id view = objc::toId(well->Handle());
    id blue = objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSColor")), "blueColor"_sel);
    objc::send<void>(view, "setContentTintColor:"_sel, blue);
    objc::send<void>(view, "setImage:"_sel, image);
    EXPECT_EQ(renderWindow(window).pixelColor(50, 28 + 50), QColor(0, 0, 0)) << "not a template";
    objc::send<void>(image, "setTemplate:"_sel, YES);
    objc::send<void>(view, "setImage:"_sel, image);
    EXPECT_EQ(objc::send<id>(view, "contentTintColor"_sel), blue);
    EXPECT_EQ(renderWindow(window).pixelColor(50, 28 + 50), QColor(0, 0, 255));
    objc::send<void>(view, "setContentTintColor:"_sel, id(nil));
    EXPECT_EQ(renderWindow(window).pixelColor(50, 28 + 50), QColor(0, 0, 0));
    objc_release(image);
}

} // namespace kivo::test

namespace kivo::test {

// The well draws an image set through the view from that image, so replacing it (with one of the same
// size) or setting a picture directly shows the new one, never a bitmap kept from before.
TEST_F(ImageWellTest, TheImageDrawnFollowsTheLastOneSet) {
    const auto imageOf = [](rendo::Color colour) {
        auto picture = rendo::New<rendo::Picture>(10, 10);
        picture->Graphics()->setDrawingColor(colour);
        picture->Graphics()->FillRectangle(0, 0, 10, 10);
        return picture;
    };
    id view = objc::toId(well->Handle());
    id green = objc::toId(imageOf(rendo::RGB(0, 255, 0))->CopyOSHandle(rendo::Picture::HandleTypeNSImage));
    id blue = objc::toId(imageOf(rendo::RGB(0, 0, 255))->CopyOSHandle(rendo::Picture::HandleTypeNSImage));
    objc::send<void>(view, "setImage:"_sel, green);
    EXPECT_EQ(renderWindow(window).pixelColor(50, 28 + 50), QColor(0, 255, 0));
    objc::send<void>(view, "setImage:"_sel, blue);
    EXPECT_EQ(renderWindow(window).pixelColor(50, 28 + 50), QColor(0, 0, 255));
    ASSERT_TRUE(well->Image());
    EXPECT_EQ(well->Image()->Width(), 10);
    well->setImage(imageOf(rendo::RGB(255, 0, 0)));
    EXPECT_EQ(renderWindow(window).pixelColor(50, 28 + 50), QColor(255, 0, 0));
    objc::send<void>(view, "setImage:"_sel, id(nil));
    EXPECT_NE(renderWindow(window).pixelColor(50, 28 + 50), QColor(255, 0, 0)) << "nil empties the well";
    objc_release(green);
    objc_release(blue);
}

} // namespace kivo::test
