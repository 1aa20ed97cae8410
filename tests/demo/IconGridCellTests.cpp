// The icon grid's cell: its shared icon size, selection by plain and Option clicks as a person makes
// them, its caption height, its plates in pixels and its image; and the image collection the worker
// runs, on fixture files.

#include "bridge/appkit/AppKitImages.h"
#include "bridge/support/ObjCValues.h"
#include "demo/pages/flexdemo/splashScreenIconButton.h"
#include "kit/flexview/VqFlexView.h"
#include "platform/rendo/system/Keyboard.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/AppKitTest.h"
#include "tests/ui/WindowInput.h"

#include <QBuffer>
#include <QImage>
#include <QTransform>

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

constexpr int kCellTitleBar = 28;

class IconGridCellTest : public DemoPageTest {
protected:
    IconGridCellTest() {
        splashScreenIconButton::iconSize = Foundation::NSMakeSize(0, 0);
        window = makeFrameworkWindow();
        window->setBounds(rendo::New<rendo::Rect>(100, 80, 600, 400));
        flex->setWidth(580);
        flex->setHeight(380);
        window->AddControl(flex);
        for (const char* name : { "a", "b", "c" }) {
            auto cell = rendo::New<splashScreenIconButton>();
            cell->identifier = name;
            cell->selectionChanged = [this, name](bool value) {
                changes.push_back(name + std::string(value ? "+" : "-"));
            };
            flex->append(cell);
            cells.push_back(cell);
        }
        window->Show();
        flex->updateLayoutInternal(false);
    }
    ~IconGridCellTest() override { rendo::Keyboard::setStateForTesting(std::nullopt); }

    QPoint inContent(const rendo::Ref<rendo::RectControl>& control, QPoint point) const {
        QWidget* widget = widgetOf(objc::toId(control->Handle()));
        return widget->mapTo(widgetOf(window->controlsView()), point);
    }
    // On the cell beside its image, where neither the button nor the caption lies.
    void clickCell(std::size_t index, bool option = false) {
        rendo::Keyboard::setStateForTesting(rendo::Keyboard::State { .option = option, .keys = {} });
        clickAt(window, inContent(cells[index], QPoint(8, 8)));
    }
    std::string selection() const {
        std::string names;
        for (const auto& cell : cells)
            names += cell->selected() ? cell->identifier->bytes() : "";
        return names;
    }
    std::filesystem::path writeImage(const std::string& name, const QImage& image) const {
        const auto path = folder() / name;
        EXPECT_TRUE(image.save(QString::fromStdString(path.string())));
        return path;
    }
    rendo::Ref<splashScreenIconButton> cellFor(const std::filesystem::path& path) const {
        auto cell = cells[0];
        cell->setFile(rendo::New<rendo::FolderItem>(rendo::String(path.string())));
        return cell;
    }
    static QSize pixelsOf(const rendo::Ref<bridge::NSImage>& image) {
        return QSize(int(image->width()), int(image->height()));
    }

    rendo::Ref<rendo::Window> window;
    rendo::Ref<VqFlexView> flex = rendo::New<VqFlexView>();
    std::vector<rendo::Ref<splashScreenIconButton>> cells;
    std::vector<std::string> changes;
};

TEST_F(IconGridCellTest, TheFirstCellToOpenSetsTheSharedIconSizeOnce) {
    EXPECT_EQ(splashScreenIconButton::iconSize.width, 192);
    EXPECT_EQ(splashScreenIconButton::iconSize.height, 192);
    splashScreenIconButton::iconSize = Foundation::NSMakeSize(64, 32);
    flex->append(rendo::New<splashScreenIconButton>());
    EXPECT_EQ(splashScreenIconButton::iconSize.width, 64);
    EXPECT_EQ(splashScreenIconButton::iconSize.height, 32);
    EXPECT_NE(cells[0]->actionButtonHandle, 0);
}

struct ClickCase {
    const char* selectedBefore;
    std::size_t clicked;
    bool option;
    std::vector<std::string> changes;
    const char* selectedAfter;
};

// Command and Shift are never read, so those clicks are the plain ones here.
TEST_F(IconGridCellTest, ClicksSelectAloneAndOptionClicksToggle) {
    const ClickCase cases[] = {
        { "a", 1, false, { "a-", "b+" }, "b" },
        { "a", 0, false, {}, "a" },
        { "ab", 2, false, { "a-", "b-", "c+" }, "c" },
        { "ab", 0, true, { "a-" }, "b" },
        { "a", 1, true, { "b+" }, "ab" },
        { "", 2, false, { "c+" }, "c" },
    };
    for (const ClickCase& test : cases) {
        for (const auto& cell : cells)
            cell->setSelected(std::string(test.selectedBefore).find(cell->identifier->bytes()) !=
                              std::string::npos);
        changes.clear();
        clickCell(test.clicked, test.option);
        EXPECT_EQ(changes, test.changes) << test.selectedBefore << " " << test.clicked;
        EXPECT_EQ(selection(), test.selectedAfter) << test.selectedBefore << " " << test.clicked;
    }
}

TEST_F(IconGridCellTest, ACellInNoFlexViewSelectsItself) {
    auto loose = rendo::New<splashScreenIconButton>();
    loose->setLeft(300);
    window->AddControl(loose);
    cells[0]->setSelected(true);
    clickAt(window, inContent(loose, QPoint(8, 8)));
    EXPECT_TRUE(loose->selected());
    EXPECT_TRUE(cells[0]->selected());
}

// A name that fits one line keeps the design height; a wrapped one grows the cell, and a later short
// name leaves it grown.
TEST_F(IconGridCellTest, TheCaptionGrowsTheCellForLongNamesOnly) {
    auto& cell = cells[0];
    cellFor(folder() / "short.png");
    EXPECT_EQ(cell->Height(), 130);
    EXPECT_EQ(cell->Label1()->Height(), 20);
    cellFor(folder() / "a-rather-long-document-name-that-wraps-onto-two-lines.png");
    const int grown = cell->Height();
    EXPECT_GT(grown, 130);
    EXPECT_EQ(cell->Label1()->Height(), grown - 110);
    cellFor(folder() / "short.png");
    EXPECT_EQ(cell->Height(), grown);
    EXPECT_EQ(cell->Label1()->Text(), "short.png");
}

TEST_F(IconGridCellTest, SelectionDrawsThePlatesAndTheCaptionColour) {
    const QPoint plate = inContent(cells[1], QPoint(26, 50));
    auto pixelAt = [&](QPoint at) { return renderWindow(window).pixelColor(at + QPoint(0, kCellTitleBar)); };
    const QColor unselected = pixelAt(plate);
    clickCell(1);
    EXPECT_NE(pixelAt(plate), unselected);
    clickCell(0);
    EXPECT_EQ(pixelAt(plate), unselected);
    EXPECT_EQ(cells[1]->Label1()->TextColor(),
              KIVO::rendoColorFromNSColor(
                  objc::send<id>(reinterpret_cast<id>(AppKit::NSColorClass), "controlTextColor"_sel)));
}

TEST_F(IconGridCellTest, SetImageShowsTheImageUntilTheCellCloses) {
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    const auto cell = cellFor(writeImage("red.png", red));
    const auto image = cell->collectIcon();
    ASSERT_TRUE(image);
    const id button = objc::toId(cell->actionButtonHandle);
    cell->setImage(image);
    EXPECT_EQ(objc::send<id>(button, "image"_sel), image->ptrValue());
    cell->close();
    EXPECT_EQ(cell->actionButtonHandle, 0);
    cell->setImage(rendo::New<bridge::NSImage>(AppKit::NSImageForClassicIcon("unfs"), true));
}

TEST_F(IconGridCellTest, ACellWithoutAFileLogsOneLineAndGivesNil) {
    EXPECT_FALSE(cells[0]->collectIcon());
    EXPECT_EQ(logLines(),
              std::vector<std::string>({ R"(splashScreenIconButton.collectIcon "Untitled" No file!)" }));
}

// An icon file of three PNG images: 256, 128 and 48 pixels square, each its own colour.
std::filesystem::path writeIcon(const std::filesystem::path& path) {
    const std::pair<int, QColor> images[] = { { 256, Qt::red }, { 128, Qt::green }, { 48, Qt::blue } };
    std::vector<QByteArray> encoded;
    for (const auto& [side, colour] : images) {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(colour);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        encoded.push_back(buffer.data());
    }
    QByteArray file;
    auto put16 = [&](int value) { file.append(char(value & 0xFF)).append(char(value >> 8 & 0xFF)); };
    auto put32 = [&](int value) {
        put16(value & 0xFFFF);
        put16(value >> 16 & 0xFFFF);
    };
    for (int value : { 0, 1, int(std::size(images)) })
        put16(value);
    int offset = 6 + 16 * int(std::size(images));
    for (std::size_t index = 0; index < std::size(images); ++index) {
        const int side = images[index].first % 256;
        file.append(char(side)).append(char(side)).append(char(0)).append(char(0));
        put16(1);
        put16(32);
        put32(int(encoded[index].size()));
        put32(offset);
        offset += int(encoded[index].size());
    }
    for (const auto& bytes : encoded)
        file.append(bytes);
    std::ofstream(path, std::ios::binary).write(file.constData(), file.size());
    return path;
}

// 128 and 256 lie equally close to 192: the first in the file wins, thumbnailed to the limit, which
// the first image collected fixed for good.
TEST_F(IconGridCellTest, TheClosestImageIsThumbnailedWithinTheFirstLimit) {
    const auto cell = cellFor(writeIcon(folder() / "multi.ico"));
    const auto first = cell->collectIcon();
    EXPECT_EQ(pixelsOf(first), QSize(192, 192));
    splashScreenIconButton::iconSize = Foundation::NSMakeSize(48, 48);
    EXPECT_EQ(pixelsOf(cell->collectIcon()), QSize(48, 48));
    splashScreenIconButton::iconSize = Foundation::NSMakeSize(512, 512);
    QImage big(512, 256, QImage::Format_ARGB32);
    big.fill(Qt::gray);
    EXPECT_EQ(pixelsOf(cellFor(writeImage("big.png", big))->collectIcon()), QSize(192, 96));
}

TEST_F(IconGridCellTest, WhatIsNoReadableImageGetsTheWorkspaceIcon) {
    std::ofstream(folder() / "broken.png") << "not a picture";
    std::filesystem::create_directories(folder() / "Folder");
    for (const char* name : { "broken.png", "Folder" }) {
        const auto image = cellFor(folder() / name)->collectIcon();
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(pixelsOf(image), QSize(32, 32)) << name;
    }
}

} // namespace
} // namespace kivo::test
