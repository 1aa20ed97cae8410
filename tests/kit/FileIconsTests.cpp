// File icons: thumbnails of pictures, the workspace's icons of other files, the badged icon of a
// missing file, and the remove icon.

#include "bridge/appkit/AppKitImages.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "kit/util/appkit/FileIcons.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/rendo/graphics/RGBSurface.h"
#include "tests/kit/KitTest.h"
#include "tests/support/Harness.h"

#include <QImageWriter>

#include <fstream>

namespace kivo::test {
namespace {

using rendo::FolderItem;
using rendo::New;
using rendo::Ref;

class FileIconsTest : public KitTest {
protected:
    static Ref<FolderItem> itemAt(const std::filesystem::path& path) {
        return New<FolderItem>(rendo::String(path.string()));
    }
    // A photograph of that size whose left half is red and right half blue, written as JPEG with the
    // orientation tag of `transformation`.
    static Ref<FolderItem>
    photograph(const std::string& name, QSize size,
               QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width() / 2; ++x)
                image.setPixelColor(x, y, Qt::red);
        const auto path = folder() / name;
        QImageWriter writer(QString::fromStdString(path.string()), "jpeg");
        writer.setTransformation(transformation);
        EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
        return itemAt(path);
    }
    static NSSize sizeOf(id image) { return objc::send<NSSize>(image, "size"_sel); }
    static QImage pixelsOf(id image) { return cocoa::toQImage(image, QSize(32, 32)); }
    static id workspaceIcon(const Ref<FolderItem>& item) {
        return objc::send<id>(AppKit::NSWorkspaceSharedWorkspace, "iconForFile:"_sel,
                              Foundation::NSString(item->NativePath()));
    }
};

TEST_F(FileIconsTest, APhotographGivesAThumbnailOfTheAskedSize) {
    const id icon = KIVO::IconAsNSImage(photograph("large.jpg", QSize(4000, 3000)), 256);
    EXPECT_TRUE(NSEqualSizes(sizeOf(icon), NSMakeSize(256, 192)));
    const QImage shown = cocoa::toQImage(icon, QSize(256, 192));
    EXPECT_GT(shown.pixelColor(20, 96).red(), 200);
    EXPECT_GT(shown.pixelColor(236, 96).blue(), 200);
}

TEST_F(FileIconsTest, ARotatedPhotographIsTurnedUpright) {
    // Stored 400 × 300 with its red half left; the tag turns it a quarter clockwise: red on top.
    const id icon = KIVO::IconAsNSImage(
        photograph("turned.jpg", QSize(400, 300), QImageIOHandler::TransformationRotate90), 128);
    EXPECT_TRUE(NSEqualSizes(sizeOf(icon), NSMakeSize(96, 128)));
    const QImage shown = cocoa::toQImage(icon, QSize(96, 128));
    EXPECT_GT(shown.pixelColor(48, 10).red(), 200);
    EXPECT_GT(shown.pixelColor(48, 118).blue(), 200);
}

// A picture declaring 65500 x 32732 pixels in 126 bytes took seconds and gigabytes to give its thumbnail.
TEST_F(FileIconsTest, OtherFilesGiveTheirWorkspaceIcons) {
    std::ofstream(folder() / "notes.txt") << "some text";
    std::ofstream(folder() / "broken.png") << "no picture in here";
    std::filesystem::copy_file(sourceRoot() / "tests/cocoa/graphics/fixtures/progressive-65500x32732.jpg",
                               folder() / "bomb.jpg");
    std::filesystem::create_directories(folder() / "Folder");
    for (const char* name : { "notes.txt", "broken.png", "bomb.jpg", "Folder" }) {
        const auto item = itemAt(folder() / name);
        const id icon = KIVO::IconAsNSImage(item, 256);
        ASSERT_NE(icon, nil) << name;
        EXPECT_EQ(pixelsOf(icon), pixelsOf(workspaceIcon(item))) << name;
    }
}

TEST_F(FileIconsTest, AMissingFileGivesItsTypesIconWithTheCautionBadge) {
    for (const char* name : { "gone.pdf", "gone" }) {
        const id icon = KIVO::IconAsNSImage(itemAt(folder() / name), 256);
        const rendo::String extension = rendo::String(name) == "gone.pdf" ? "pdf" : "";
        id typeIcon = objc::send<id>(AppKit::NSWorkspaceSharedWorkspace, "iconForFileType:"_sel,
                                     Foundation::NSString(extension));
        EXPECT_EQ(pixelsOf(icon),
                  pixelsOf(AppKit::NSImage_stamp(typeIcon, AppKit::NSImage_withClassicIcon("cbdg"))))
            << name;
        EXPECT_NE(pixelsOf(icon), pixelsOf(typeIcon)) << name;
    }
    EXPECT_THROW(KIVO::IconAsNSImage(nullptr, 16), rendo::NilObjectException);
}

// The first variant drawn is kept, whatever later calls ask for; on a system before macOS 11 the
// image is that picture as a template. The icon lives for the process, hence a process of its own.
TEST_F(FileIconsTest, TheRemoveIconKeepsItsFirstVariant) {
    const auto picture = KIVO::iconRemoveFreestanding(false);
    ASSERT_EQ(picture->ImageCount(), 2);
    EXPECT_EQ(picture->Width(), 14);
    EXPECT_EQ(picture->IndexedImage(1)->Width(), 28);
    EXPECT_EQ(KIVO::iconRemoveFreestanding(true), picture);
    const auto bitmap = picture->IndexedImage(1);
    const rendo::Color disc = bitmap->RGBSurface()->Pixel(14, 5);
    EXPECT_EQ(disc.Transparency(), 0x88);
    EXPECT_EQ(bitmap->RGBSurface()->Pixel(12, 13).Transparency(), 255) << "the bar is cut out";
    EXPECT_EQ(bitmap->RGBSurface()->Pixel(0, 0).Transparency(), 255) << "outside the disc";

    KIVO::operatingSystemisAtLeastBigSur = false;
    const auto image = KIVO::iconRemoveFreestandingNSImage();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(objc::send<BOOL>(image->ptrValue(), "isTemplate"_sel));
    EXPECT_TRUE(NSEqualSizes(sizeOf(image->ptrValue()), NSMakeSize(14, 14)));
    EXPECT_EQ(KIVO::iconRemoveFreestandingNSImage(), image);
}

TEST_F(FileIconsTest, TheRemoveImageIsTheSystemSymbolFromMacOS11) {
    KIVO::operatingSystemisAtLeastBigSur = true;
    const auto image = KIVO::iconRemoveFreestandingNSImage();
    ASSERT_NE(image, nullptr);
    const auto symbol = bridge::NSImage::withSymbolName("minus.circle.fill", "Remove");
    EXPECT_EQ(pixelsOf(image->ptrValue()), pixelsOf(symbol->ptrValue()));
}

} // namespace
} // namespace kivo::test
