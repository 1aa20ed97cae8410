#include "bridge/core/OSVersionFlags.h"
#include "kit/windows/VqFakeWindowTitle.h"
#include "platform/rendo/menus/MenuItem.h"
#include "tests/kit/KitTest.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/WindowInput.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QTest>

#include <fstream>

namespace {

class VqFakeWindowTitleTest : public kivo::test::KitTest {
protected:
    VqFakeWindowTitleTest() {
        window->setWidth(400);
        window->setHeight(120);
        window->setTitle("Quarterly report");
        title = placeControl<VqFakeWindowTitle>(window, 60, 20, 280, 42);
    }
    ~VqFakeWindowTitleTest() override { KIVO::operatingSystemisAtLeastBigSur = false; }

    // A file two folders down in this test's folder, made the window's represented file.
    std::filesystem::path representNestedFile() {
        const auto file = folder() / "Reports" / "2026" / "Quarterly report.txt";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "figures";
        id url = objc::send<id>(objc_getClass("NSURL"), "fileURLWithPath:"_sel,
                                Foundation::NSString(file.string()));
        objc::send<void>(nativeWindow(), "setRepresentedURL:"_sel, url);
        return file;
    }
    id nativeWindow() const { return objc::toId(window->Handle()); }
    bool windowMovable() const { return objc::send<BOOL>(nativeWindow(), "isMovable"_sel); }
    void moveOver(double x, double y) {
        QWidget* widget = kivo::test::widgetOf(title->nativeView());
        QCursor::setPos(widget->mapToGlobal(QPoint(int(x), int(y))));
        kivo::test::processEvents();
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<VqFakeWindowTitle> title;
};

TEST_F(VqFakeWindowTitleTest, ThePathMenuListsTheFileThenEachEnclosingFolder) {
    const auto file = representNestedFile();
    auto menu = title->pathMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->Count(), 4);
    EXPECT_EQ(menu->Item(0)->Text(), "Quarterly report.txt");
    EXPECT_EQ(menu->Item(0)->Tag().StringValue(), file.string());
    EXPECT_EQ(menu->Item(1)->Text(), "2026");
    EXPECT_EQ(menu->Item(2)->Text(), "Reports");
    EXPECT_EQ(menu->Item(2)->Tag().StringValue(), file.parent_path().parent_path().string());
    EXPECT_EQ(menu->Item(menu->Count() - 1)->Tag().StringValue(), "/");
    for (std::int64_t index = 0; index < menu->Count(); ++index) {
        id image = objc::send<id>(objc::toId(menu->Item(index)->Handle()), "image"_sel);
        ASSERT_NE(image, nil);
        EXPECT_EQ(objc::send<NSSize>(image, "size"_sel).width, 16);
    }
    objc::send<void>(nativeWindow(), "setRepresentedURL:"_sel, nil);
    EXPECT_EQ(title->pathMenu(), nullptr);
}

TEST_F(VqFakeWindowTitleTest, TheIconAndTitleAreCentredAndTheWindowIsImmovableOverTheIcon) {
    representNestedFile();
    title->setSubtitle("Edited");
    window->Show();
    const QImage image = kivo::test::renderWindow(window);
    image.save(QString::fromStdString((folder() / "fake-title.png").string()));
    EXPECT_EQ(title->iconWidth, 20);
    EXPECT_EQ(title->dRect.size.width, 16);
    EXPECT_EQ(title->dRect.origin.y, 13);
    EXPECT_GT(title->dRect.origin.x, 0);
    moveOver(title->dRect.origin.x + 8, title->dRect.origin.y + 8);
    EXPECT_FALSE(windowMovable());
    moveOver(title->dRect.origin.x + 60, title->dRect.origin.y + 8);
    EXPECT_TRUE(windowMovable());
}

TEST_F(VqFakeWindowTitleTest, WithoutARepresentedFileThereIsNoIconAndTheWindowStaysMovable) {
    window->Show();
    kivo::test::renderWindow(window);
    EXPECT_EQ(title->iconWidth, 0);
    moveOver(title->dRect.origin.x + 8, title->dRect.origin.y + 8);
    EXPECT_TRUE(windowMovable());
    kivo::test::clickAt(window, QPoint(60 + int(title->dRect.origin.x) + 8, 20 + 21));
    EXPECT_TRUE(windowMovable());
}

TEST_F(VqFakeWindowTitleTest, FromBigSurTheControlHidesAndTheSubtitleGoesToTheWindow) {
    KIVO::operatingSystemisAtLeastBigSur = true;
    window->Show();
    EXPECT_FALSE(title->Visible());
    title->setSubtitle("Edited");
    EXPECT_EQ(Foundation::textOf(objc::send<id>(nativeWindow(), "subtitle"_sel)), "Edited");
    title->title("Annual report");
    EXPECT_EQ(window->Title(), "Annual report");
}

} // namespace
