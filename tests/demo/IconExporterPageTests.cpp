// The icon exporter card: its controls, what a dropped file gives the export (the picture itself or
// the file's icon, under which name), and a drop on its well opening the main window's export sheet.

#include "demo/export/NSSavePanel.h"
#include "demo/pages/fileinspection/pageIconExporter.h"
#include "kit/util/FileTypes.h"
#include "platform/cocoa/appkit/panels/PanelDriver.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/DragInput.h"

#include <fstream>

namespace kivo::test {
namespace {

class IconExporterPageTest : public DemoWindowTest {
protected:
    ~IconExporterPageTest() override { cocoa::setPanelDriverForTesting({}); }

    static std::filesystem::path makePicture() {
        const auto path = folder() / "swatch.png";
        auto picture = rendo::New<rendo::Picture>(16, 8);
        picture->Graphics()->FillRectangle(0, 0, 16, 8);
        picture->Save(rendo::New<rendo::FolderItem>(rendo::String(path.string())),
                      rendo::Picture::Formats::PNG);
        return path;
    }
    static std::filesystem::path makeText() {
        const auto path = folder() / "notes.txt";
        std::ofstream(path) << "words";
        return path;
    }
    static rendo::Ref<rendo::FolderItem> itemOf(const std::filesystem::path& path) {
        return rendo::New<rendo::FolderItem>(rendo::String(path.string()));
    }
    static std::string typeName(const std::filesystem::path& path) {
        return rendo::ReplaceAll(KIVO::UTI(itemOf(path)), ".", "_").str();
    }
    static NSSize sizeOf(id image) { return objc::send<NSSize>(image, "size"_sel); }
};

TEST_F(IconExporterPageTest, TheCardHoldsItsWellAndCheckBoxInTheGroupBox) {
    auto page = rendo::New<pageIconExporter>();
    EXPECT_EQ(page->Width(), 300);
    EXPECT_EQ(page->Height(), 232);
    EXPECT_EQ(page->GroupBox1()->Caption(), "File Icon Exporter");
    const auto well = page->VqFileWell1();
    EXPECT_EQ(well->Parent(), page->GroupBox1());
    EXPECT_EQ(well->hint(), "Drag and Drop a file here to export the icon");
    EXPECT_TRUE(well->verticalOrientation());
    EXPECT_FALSE(well->hasActionButton());
    EXPECT_EQ((std::vector<int> { well->Left(), well->Top(), well->Width(), well->Height() }),
              (std::vector<int> { 20, 32, 260, 150 }));
    EXPECT_EQ(page->tryToReadContents()->Caption(), "Try to read contents");
    EXPECT_TRUE(page->tryToReadContents()->Value());
}

// A picture read as itself under its display name when asked; otherwise, and for what is no picture,
// the file's icon under its type with the points made underscores.
TEST_F(IconExporterPageTest, AFileGivesItsPictureOrItsIconUnderTheMatchingName) {
    const auto picture = makePicture();
    const auto text = makeText();
    struct Case {
        const char* name;
        std::filesystem::path file;
        bool tryContents;
        bool itself;
        std::string offered;
    };
    const Case cases[] = {
        { "a picture, contents tried", picture, true, true, "swatch.png" },
        { "a picture, contents not tried", picture, false, false, "public_png" },
        { "a text, contents tried", text, true, false, typeName(text) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = pageIconExporter::imageToExport(itemOf(c.file), c.tryContents);
        ASSERT_NE(result.image, nil);
        EXPECT_EQ(result.name.str(), c.offered);
        const NSSize size = sizeOf(result.image);
        EXPECT_EQ(size.width == 16 && size.height == 8, c.itself);
    }
    EXPECT_EQ(typeName(text).find('.'), std::string::npos);
}

// Each drop opens one sheet on the main window, for the first file only; the well keeps its hint. A
// source that ended once its drag returned (before the drop is handled) loses nothing: what the drag
// carries was read while it hovered.
TEST_F(IconExporterPageTest, ADropOnTheWellOpensTheExportSheetForTheFirstFile) {
    std::vector<cocoa::PanelRequest> requests;
    cocoa::setPanelDriverForTesting([&](const cocoa::PanelRequest& request) {
        requests.push_back(request);
        return cocoa::PanelAnswer { .response = 0 };
    });
    auto window = openWindow(true);
    window->displayPage(demoPageID::icons);
    const auto& items = demoWindowTesting::VqFlexView1(*window)->items;
    const auto found =
        std::ranges::find_if(items, [](const auto& item) { return rendo::IsA<pageIconExporter>(item); });
    ASSERT_NE(found, items.end());
    const auto page = std::static_pointer_cast<pageIconExporter>(*found);
    DragInput drag(page->VqFileWell1()->Canvas1());

    const auto picture = makePicture();
    const auto text = makeText();
    struct Case {
        const char* name;
        std::vector<std::filesystem::path> files;
        bool tryContents;
        std::string suggested;
        bool sourceEnds = false;
    };
    const Case cases[] = {
        { "a picture", { picture }, true, "swatch" },
        { "a picture, contents not tried", { picture }, false, "public_png" },
        { "a text, then a picture", { text, picture }, true, typeName(text) },
        { "a picture from a source that has ended", { picture }, true, "swatch", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->tryToReadContents()->setValue(c.tryContents);
        OtherProgramsDrag data(draggedFiles(c.files));
        const std::size_t before = requests.size();
        drag.enter(data);
        if (c.sourceEnds)
            data.endSource();
        drag.drop(data);
        ASSERT_TRUE(runUntil([&] { return requests.size() > before && NSSavePanel::waitingArea().empty(); }));
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_TRUE(requests.back().sheet);
        EXPECT_EQ(requests.back().title, "Export as an Image");
        EXPECT_TRUE(requests.back().nameField.starts_with(c.suggested)) << requests.back().nameField;
        EXPECT_EQ(page->VqFileWell1()->folderitemValue(), nullptr);
        EXPECT_EQ(page->VqFileWell1()->fileNameLabel()->Text(), page->VqFileWell1()->hint());
    }
}

} // namespace
} // namespace kivo::test
