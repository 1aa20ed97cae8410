// The file icon cache: keys per type, per application or launcher path and per size, one shared
// picture per key with its 1x and 2x bitmaps, and aliases typed by an existing target, badged and
// never cached, an alias to an application keyed by its own path. Also the workspace's answers the
// cache builds on: launchers are applications, a launcher's icon file is read only when it is a
// regular file, and the alias badge covers the lower-left quarter of an icon.

#include "bridge/appkit/AppKitImages.h"
#include "kit/lists/VqListBoxFileIcons.h"
#include "kit/util/FileTypes.h"
#include "kit/util/Pictures.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/RGBSurface.h"
#include "tests/kit/KitTest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace kivo::test {

namespace {

using rendo::FolderItem;
using rendo::Ref;

class ListBoxFileIconsTest : public KitTest {
protected:
    ListBoxFileIconsTest() { VqListBoxFileIcons::forgetCacheForTesting(); }
    ~ListBoxFileIconsTest() override { VqListBoxFileIcons::forgetCacheForTesting(); }

    static Ref<FolderItem> itemAt(const std::filesystem::path& path) {
        return rendo::New<FolderItem>(rendo::String(path.string()));
    }
    static Ref<FolderItem> file(const std::string& name, const std::string& contents = "data") {
        std::ofstream(folder() / name) << contents;
        return itemAt(folder() / name);
    }
    static Ref<FolderItem> launcher(const std::string& name, const std::string& icon = "utilities-terminal") {
        return file(name,
                    "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=true\nIcon=" + icon + "\n");
    }
    static Ref<FolderItem> alias(const std::string& name, const std::filesystem::path& target) {
        std::filesystem::create_symlink(target, folder() / name);
        return itemAt(folder() / name);
    }
    static std::vector<rendo::String> keys() { return VqListBoxFileIcons::cacheKeysForTesting(); }
    static rendo::String pathOf(const Ref<FolderItem>& item) { return item->NativePath(); }

    // The picture drawn on a transparent bitmap of its size, as its pixels.
    static Ref<rendo::RGBSurface> pixelsOf(const Ref<rendo::Picture>& picture) {
        auto canvas = rendo::New<rendo::Picture>(picture->Width(), picture->Height());
        canvas->Graphics()->DrawPicture(picture, 0, 0);
        return canvas->RGBSurface();
    }
};

TEST_F(ListBoxFileIconsTest, KeysPerTypePerApplicationPathAndPerSize) {
    auto first = VqListBoxFileIcons::iconForFile(file("one.png"), 16);
    auto second = VqListBoxFileIcons::iconForFile(file("two.png"), 16);
    EXPECT_EQ(first, second) << "files of one type share one picture";
    EXPECT_EQ(keys(), std::vector<rendo::String> { "16:public.png" });
    EXPECT_EQ(first->Width(), 16);
    ASSERT_EQ(first->ImageCount(), 2);
    EXPECT_EQ(first->IndexedImage(0)->Width(), 16);
    EXPECT_EQ(first->IndexedImage(1)->Width(), 32);

    auto large = VqListBoxFileIcons::iconForFile(file("one.png"), 32);
    EXPECT_NE(large, first);
    EXPECT_EQ(large->Width(), 32);

    auto editor = launcher("editor.desktop");
    auto viewer = launcher("viewer.desktop", "image-viewer");
    EXPECT_TRUE(KIVO::UTTypeConformsTo(KIVO::UTI(editor), { "com.apple.application" }));
    VqListBoxFileIcons::iconForFile(editor, 16);
    VqListBoxFileIcons::iconForFile(viewer, 16);
    EXPECT_EQ(VqListBoxFileIcons::iconForFile(editor, 16), VqListBoxFileIcons::iconForFile(editor, 16));
    EXPECT_EQ(keys(), (std::vector<rendo::String> { "16:" + pathOf(editor), "16:" + pathOf(viewer),
                                                    "16:public.png", "32:public.png" }));
    EXPECT_THROW(VqListBoxFileIcons::iconForFile(nullptr, 16), rendo::NilObjectException);
}

// An alias gets its target's icon with the badge over the lower-left quarter; the cache keeps the
// plain icon under the target's type and nothing for the alias.
TEST_F(ListBoxFileIconsTest, AliasesAreTypedByTheirTargetBadgedAndNeverCached) {
    auto document = file("report.png");
    auto link = alias("report link", folder() / "report.png");
    auto plain = VqListBoxFileIcons::iconForFile(document, 32);
    auto badged = VqListBoxFileIcons::iconForFile(link, 32);
    EXPECT_NE(badged, plain);
    EXPECT_NE(VqListBoxFileIcons::iconForFile(link, 32), badged) << "made again at each call";
    EXPECT_EQ(keys(), std::vector<rendo::String> { "32:public.png" });
    ASSERT_EQ(badged->ImageCount(), 2);
    EXPECT_EQ(badged->IndexedImage(1)->Width(), 64);

    const auto before = pixelsOf(plain);
    const auto after = pixelsOf(badged);
    int changedLowerLeft = 0;
    int changedElsewhere = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (before->Pixel(x, y) != after->Pixel(x, y))
                ++(x < 16 && y >= 16 ? changedLowerLeft : changedElsewhere);
    EXPECT_GT(changedLowerLeft, 10);
    EXPECT_EQ(changedElsewhere, 0) << "the badge covers the lower-left quarter only";

    // A missing target: the alias file's own type.
    auto dangling = alias("gone link", folder() / "gone.png");
    VqListBoxFileIcons::iconForFile(dangling, 16);
    auto cached = keys();
    EXPECT_NE(std::find(cached.begin(), cached.end(), "16:" + KIVO::UTI(dangling)), cached.end());
    EXPECT_EQ(std::find(cached.begin(), cached.end(), "16:public.png"), cached.end());

    // An alias to an application: the workspace is asked by the alias's own path.
    launcher("tool.desktop");
    auto toolLink = alias("tool link", folder() / "tool.desktop");
    EXPECT_EQ(VqListBoxFileIcons::iconForFile(toolLink, 16)->Width(), 16);
    cached = keys();
    EXPECT_NE(std::find(cached.begin(), cached.end(), "16:" + pathOf(toolLink)), cached.end());
}

// A launcher's icon file is read only when it is a regular file: a FIFO named as an image would
// block the reader for good. The launcher then shows the generic application icon.
TEST_F(ListBoxFileIconsTest, ALaunchersIconFileIsReadOnlyWhenRegular) {
    const auto fifo = folder() / "icon.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto item = launcher("fifo.desktop", fifo.string());
    id image = objc::send<id>(AppKit::NSWorkspaceSharedWorkspace, "iconForFile:"_sel,
                              Foundation::NSString(item->NativePath()));
    EXPECT_NE(image, nil);

    auto red = rendo::New<rendo::Picture>(16, 16);
    red->Graphics()->setForeColor(rendo::RGB(255, 0, 0));
    red->Graphics()->FillRectangle(0, 0, 16, 16);
    red->Save(itemAt(folder() / "red.png"), rendo::Picture::Formats::PNG);
    auto drawn = launcher("red.desktop", (folder() / "red.png").string());
    auto picture = VqListBoxFileIcons::iconForFile(drawn, 16);
    EXPECT_EQ(pixelsOf(picture)->Pixel(8, 8), rendo::RGB(255, 0, 0)) << "a regular icon file is used";
}

} // namespace

} // namespace kivo::test
