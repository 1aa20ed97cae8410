#include "bridge/wrappers/NSImage.h"
#include "bridge/wrappers/NSSearchToolbarItem.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "tests/bridge/BridgeTest.h"

#include <QImage>

#include <fstream>

namespace kivo::test {
namespace {

using bridge::NSImage;
using bridge::NSSearchToolbarItem;

class ImageWrapperTest : public BridgeTest {
protected:
    ~ImageWrapperTest() override { cocoa::resetReportedOSVersion(); }
};

// A new image of the size, owned by the caller.
id newImage(double width, double height) {
    return objc::send<id>(objc::send<id>(AppKit::NSImageClass, "alloc"_sel), "initWithSize:"_sel,
                          NSMakeSize(width, height));
}

TEST_F(ImageWrapperTest, SizeDropsTheFraction) {
    id owned = newImage(10.7, 20.2);
    NSImage image(owned, false);
    EXPECT_EQ(image.width(), 10);
    EXPECT_EQ(image.height(), 20);
    EXPECT_DOUBLE_EQ(image.imageSize().width, 10.7);
    EXPECT_EQ(static_cast<id>(image), owned);
    EXPECT_EQ(image.ptrValue(), owned);
}

TEST_F(ImageWrapperTest, RetainFalseAdoptsAndRetainTrueShares) {
    id owned = newImage(4, 4);
    {
        NSImage adopting(owned, false);
        EXPECT_EQ(retainCount(owned), 1U) << "the caller's reference became the wrapper's";
        NSImage sharing(owned, true);
        EXPECT_EQ(retainCount(owned), 2U);
        // One more reference, to watch both wrappers give theirs back.
        objc::send<id>(owned, "retain"_sel);
    }
    EXPECT_EQ(retainCount(owned), 1U);
    objc::send<void>(owned, "release"_sel);

    NSImage empty(nil, false);
    EXPECT_EQ(empty.Handle(), nil);
    EXPECT_EQ(empty.width(), 0);
}

TEST_F(ImageWrapperTest, TagIsTheImagesOwn) {
    NSImage image(nil, true);
    image.setTag(7);
    image.OSObject::setTag("base");
    EXPECT_EQ(image.tag().IntegerValue(), 7);
    EXPECT_EQ(image.OSObject::tag().StringValue(), "base");
}

// The answer is asked once per process: a system without symbols at the first call keeps nil.
TEST_F(ImageWrapperTest, WithSymbolNameOnASystemWithoutSymbolsIsNilOnEveryCall) {
    cocoa::setReportedOSVersion(10, 15);
    EXPECT_EQ(NSImage::withSymbolName("folder", "Folder"), nullptr);
    cocoa::resetReportedOSVersion();
    EXPECT_EQ(NSImage::withSymbolName("folder", "Folder"), nullptr);
}

TEST_F(ImageWrapperTest, WithNameAndWithPath) {
    auto named = NSImage::withName("NSFolder");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->Handle(), objc::send<id>(AppKit::NSImageClass, "imageNamed:"_sel, ns("NSFolder")));
    auto unknown = NSImage::withName("NSNoSuchImage");
    ASSERT_TRUE(unknown) << "an empty wrapper rather than Nil";
    EXPECT_EQ(unknown->Handle(), nil);
    EXPECT_EQ(unknown->height(), 0);

    const auto notImage = folder() / "notes.txt";
    std::ofstream(notImage) << "no image";
    EXPECT_EQ(NSImage::withPath(notImage.string()), nullptr);
    EXPECT_EQ(NSImage::withPath((folder() / "missing.png").string()), nullptr);

    const auto picture = folder() / "picture.png";
    QImage pixels(3, 2, QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    ASSERT_TRUE(pixels.save(QString::fromStdString(picture.string()), "PNG"));
    auto read = NSImage::withPath(picture.string());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width(), 3);
    EXPECT_EQ(retainCount(read->Handle()), 1U) << "the wrapper holds the only reference";
}

TEST_F(ImageWrapperTest, SearchItemShowsItsFieldAndLabel) {
    id field = objc::send<id>(make("NSView"), "autorelease"_sel); // stands in for the search field
    rendo::Ref<NSSearchToolbarItem> item;
    {
        objc::AutoreleasePool pool;
        item = rendo::New<NSSearchToolbarItem>("search", "Search");
    }
    EXPECT_EQ(retainCount(item->Handle()), 1U) << "once the pool drains only the wrapper's reference lasts";
    EXPECT_TRUE(isKindOf(item->Handle(), "NSSearchToolbarItem"));
    EXPECT_EQ(text(objc::send<id>(item->Handle(), "itemIdentifier"_sel)), "search");
    EXPECT_EQ(item->label(), "Search");
    item->setSearchField(field);
    EXPECT_EQ(objc::send<id>(item->Handle(), "searchField"_sel), field);
}

TEST_F(ImageWrapperTest, SearchFieldOnAPlainItemBecomesItsView) {
    id field = objc::send<id>(make("NSView"), "autorelease"_sel); // stands in for the search field
    id plain = objc::send<id>(objc::send<id>(objc::send<id>(NSClassFromString("NSToolbarItem"), "alloc"_sel),
                                             "initWithItemIdentifier:"_sel, ns("search")),
                              "autorelease"_sel);
    NSSearchToolbarItem item(plain);
    item.setSearchField(field);
    EXPECT_EQ(objc::send<id>(plain, "view"_sel), field);
    item.setLabel("Find");
    EXPECT_EQ(text(objc::send<id>(plain, "label"_sel)), "Find");
}

} // namespace
} // namespace kivo::test
