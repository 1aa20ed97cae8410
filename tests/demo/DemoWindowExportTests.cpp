// The main window's image export through its sheet: where the sheet opens, the record it keeps, the
// file's extension, tags and reveal, a cancelled sheet, and the messages for sizes it cannot draw.

#include "demo/export/NSSavePanel.h"
#include "demo/export/iconExporterPanel.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/FilledImage.h"

#include "bridge/core/CoreGraphics.h"
#include "bridge/core/FoundationText.h"
#include "platform/cocoa/appkit/panels/PanelDriver.h"
#include "platform/cocoa/appkit/services/AppKitServices.h"
#include "platform/rendo/files/SpecialFolder.h"

#include <sys/xattr.h>

#include <QImage>

namespace kivo::test {

namespace {

using rendo::New;
using rendo::Ref;

id greenImage(double width, double height) {
    return filledImage(width, height, 0, 1, 0);
}

std::string xdgTags(const std::filesystem::path& path) {
    char buffer[256] = {};
    const ssize_t size = getxattr(path.c_str(), "user.xdg.tags", buffer, sizeof buffer);
    return size > 0 ? std::string(buffer, std::size_t(size)) : std::string();
}

class DemoWindowExportTest : public DemoWindowTest {
protected:
    DemoWindowExportTest() {
        std::filesystem::create_directories(rendo::SpecialFolder::Pictures()->NativePath().str());
        cocoa::setURLOpenerForTesting([this](const std::string& url) {
            revealed.push_back(url);
            return true;
        });
    }
    ~DemoWindowExportTest() override {
        cocoa::setPanelDriverForTesting({});
        cocoa::setURLOpenerForTesting({});
    }

    // Answers every save sheet with `answer`, keeping what each asked.
    void answerWith(cocoa::PanelAnswer answer) {
        cocoa::setPanelDriverForTesting([this, answer](const cocoa::PanelRequest& request) {
            requests.push_back(request);
            return answer;
        });
    }
    // Exports the image and runs the loop until the wrapper has finished.
    void exportAndWait(id image, const char* name) {
        const std::size_t before = requests.size();
        window->exportIconAsImage(image, name);
        ASSERT_TRUE(runUntil([&] { return requests.size() > before && NSSavePanel::waitingArea().empty(); }));
        processEvents();
    }

    Ref<demoWindow> window = openWindow(true);
    std::vector<cocoa::PanelRequest> requests;
    // What the desktop was asked to show.
    std::vector<std::string> revealed;
};

TEST_F(DemoWindowExportTest, AnExportWritesTheFileAndTheNextOpensWhereItWentWithItsTags) {
    const auto target = folder() / "green.png";
    answerWith({ .response = 1,
                 .paths = { target },
                 .tagNames = std::vector<std::string> { "Red", "Work" },
                 .extensionHidden = true });
    auto record = New<rendo::JSONItem>(rendo::String(
        R"({"format": "public.png", "width": "100", "height": "100", "dpiWidth": "72", "dpiHeight": "72"})"));
    window->setExportIconLastSettings(record);
    exportAndWait(greenImage(200, 100), "public_png");

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Export as an Image");
    EXPECT_EQ(requests[0].buttons, std::vector<std::string> { "Export" });
    EXPECT_EQ(requests[0].directory, rendo::SpecialFolder::Pictures()->NativePath().str());
    EXPECT_TRUE(requests[0].showsTagField);
    EXPECT_TRUE(requests[0].canSelectHiddenExtension);
    EXPECT_TRUE(requests[0].tagNames.empty());
    EXPECT_EQ(requests[0].nameField.rfind("public_png", 0), 0u) << requests[0].nameField;

    const QImage written(QString::fromStdString(target.string()));
    ASSERT_EQ(written.width(), 100);
    EXPECT_EQ(qAlpha(written.pixel(50, 24)), 0);
    EXPECT_EQ(qGreen(written.pixel(50, 25)), 255);
    EXPECT_EQ(qGreen(written.pixel(50, 74)), 255);
    EXPECT_EQ(qAlpha(written.pixel(50, 75)), 0);

    const auto settings = window->exportIconLastSettings();
    EXPECT_EQ(settings->Value("name").StringValue(), "green");
    EXPECT_EQ(settings->Value("path").StringValue(), folder().string());
    EXPECT_FALSE(settings->Value("extensionVisible").BooleanValue());
    EXPECT_EQ(settings->Child("tags")->ToString(), R"(["Red","Work"])");
    EXPECT_EQ(settings->Value("format").StringValue(), "public.png");
    EXPECT_FALSE(
        New<rendo::FolderItem>(target.string(), rendo::PathModes::Native, false)->ExtensionVisible());
    const std::string tags = xdgTags(target);
    EXPECT_NE(tags.find("Red"), std::string::npos);
    EXPECT_NE(tags.find("Work"), std::string::npos);
    EXPECT_EQ(revealed, std::vector<std::string> { "file://" + folder().string() })
        << "the file's folder shown";
    EXPECT_TRUE(dialogs.empty());

    answerWith(
        { .response = 1, .paths = { folder() / "again.png" }, .tagNames = std::vector<std::string> {} });
    exportAndWait(greenImage(10, 10), "again");
    EXPECT_EQ(requests.back().directory, folder());
    EXPECT_EQ(requests.back().tagNames, (std::vector<std::string> { "Red", "Work" }));
    EXPECT_EQ(window->exportIconLastSettings()->Child("tags")->Count(), 0);
    EXPECT_EQ(xdgTags(folder() / "again.png"), "") << "an empty tag field clears the tags";
}

TEST_F(DemoWindowExportTest, ACancelledSheetChangesNothing) {
    answerWith({ .response = 0 });
    exportAndWait(greenImage(10, 10), "nothing");
    EXPECT_EQ(window->exportIconLastSettings()->Count(), 0) << "the first export's empty record";
    EXPECT_TRUE(revealed.empty());
    EXPECT_TRUE(dialogs.empty());
}

// Sizes typed as 0 or beyond the largest bitmap used to make the render raise or divide by 0 after
// the panel had closed.
TEST_F(DemoWindowExportTest, UnusableSizesAreNamedInAMessageAndNothingIsWritten) {
    struct Case {
        const char* record;
        const char* named;
    };
    const Case cases[] = {
        { R"({"width": "0"})", "width of 0 pixels" },
        { R"({"height": "99999"})", "height of 99999 pixels" },
        { R"({"dpiWidth": "0"})", "horizontal resolution of 0 DPI" },
    };
    const auto target = folder() / "unusable.png";
    answerWith({ .response = 1, .paths = { target } });
    for (const Case& c : cases) {
        dialogs.clear();
        window->setExportIconLastSettings(New<rendo::JSONItem>(rendo::String(c.record)));
        exportAndWait(greenImage(10, 10), "unusable");
        ASSERT_EQ(dialogs.size(), 1u) << c.record;
        EXPECT_NE(dialogs[0].explanation.str().find(c.named), std::string::npos)
            << dialogs[0].explanation.str();
        EXPECT_FALSE(std::filesystem::exists(target));
    }
}

} // namespace

} // namespace kivo::test
