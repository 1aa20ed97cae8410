#include "tests/ui/AppKitTest.h"

#include "tests/support/Harness.h"
#include "tests/support/PeakMemory.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedLayout>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kivo::test {

namespace {

// The files the test data source offers, and what the controllers heard, in order.
std::vector<std::filesystem::path> s_files;
std::vector<std::string> s_heard;

struct ItemIvars {
    std::filesystem::path file;
};
objc::Ivars<ItemIvars> s_item;

template <bool accepts> BOOL acceptsControl(id, SEL, id) {
    s_heard.push_back(accepts ? "accepter asked" : "refuser asked");
    return accepts;
}

template <bool accepts> void registerController(const char* name) {
    objc::ClassBuilder(name, "NSObject")
        .method("acceptsPreviewPanelControl:", &acceptsControl<accepts>)
        .method("beginPreviewPanelControl:", [](id, SEL, id) { s_heard.push_back("begin"); })
        .method("endPreviewPanelControl:", [](id, SEL, id) { s_heard.push_back("end"); })
        .registerClass();
}

void registerTestClasses() {
    static const bool registered = [] {
        objc::ClassBuilder("PreviewTestItem", "NSObject")
            .storage(s_item)
            .method("previewItemURL",
                    [](id self, SEL) {
                        return objc::send<id>(classNamed("NSURL"), "fileURLWithPath:"_sel,
                                              ns(s_item(self).file.string()));
                    })
            .method("previewItemTitle",
                    [](id self, SEL) { return ns("Title " + s_item(self).file.filename().string()); })
            .registerClass();
        objc::ClassBuilder("PreviewTestSource", "NSObject")
            .method("numberOfPreviewItemsInPreviewPanel:",
                    [](id, SEL, id) { return NSInteger(s_files.size()); })
            .method("previewPanel:previewItemAtIndex:",
                    [](id, SEL, id, NSInteger index) {
                        id item = objc::send<id>(objc::send<id>(classNamed("PreviewTestItem"), "alloc"_sel),
                                                 "init"_sel);
                        s_item(item).file = s_files.at(std::size_t(index));
                        return objc_autorelease(item);
                    })
            .registerClass();
        registerController<false>("PreviewTestRefuser");
        registerController<true>("PreviewTestAccepter");
        return true;
    }();
    (void)registered;
}

class PreviewPanelTest : public AppKitTest {
protected:
    PreviewPanelTest() {
        registerTestClasses();
        std::filesystem::create_directories(m_folder);
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(QString::fromStdString((m_folder / "picture.png").string()));
        std::ofstream(m_folder / "notes.txt") << "hello preview";
        std::ofstream(m_folder / "data.bin", std::ios::binary) << std::string("\0\1\2\3", 4);
        s_files = { m_folder / "picture.png", m_folder / "notes.txt", m_folder / "data.bin" };
        s_heard.clear();
        m_source = objc::send<id>(objc::send<id>(classNamed("PreviewTestSource"), "alloc"_sel), "init"_sel);
        objc::send<void>(panel(), "setDataSource:"_sel, m_source);
    }
    ~PreviewPanelTest() override {
        objc::send<void>(panel(), "orderOut:"_sel, id(nil));
        objc::send<void>(panel(), "setDataSource:"_sel, id(nil));
        objc_release(m_source);
        std::filesystem::remove_all(m_folder);
    }

    static id panel() { return objc::send<id>(classNamed("QLPreviewPanel"), "sharedPreviewPanel"_sel); }
    static QWidget* previewWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "previewWindow")
                return widget;
        return nullptr;
    }
    static QWidget* shownPage() {
        return static_cast<QStackedLayout*>(previewWindow()->layout())->currentWidget();
    }

    std::filesystem::path m_folder = sandboxHome() / "preview-files";
    id m_source = nil;
};

TEST_F(PreviewPanelTest, ShowsImagesTextAndTheFactsOfOtherFiles) {
    objc::send<void>(panel(), "makeKeyAndOrderFront:"_sel, id(nil));
    ASSERT_TRUE(objc::send<BOOL>(panel(), "isVisible"_sel));
    EXPECT_TRUE(objc::send<BOOL>(classNamed("QLPreviewPanel"), "sharedPreviewPanelExists"_sel));
    struct Case {
        NSInteger index;
        const char* page;
    };
    for (const Case& c : { Case { 0, "previewImage" }, Case { 1, "previewText" }, Case { 2, "" } }) {
        objc::send<void>(panel(), "setCurrentPreviewItemIndex:"_sel, c.index);
        EXPECT_EQ(shownPage()->objectName(), c.page) << c.index;
        EXPECT_EQ(previewWindow()->windowTitle().toStdString(),
                  "Title " + s_files[c.index].filename().string());
    }
    EXPECT_TRUE(shownPage()->findChild<QLabel*>("previewFacts")->text().contains("data.bin"));
    objc::send<void>(panel(), "setCurrentPreviewItemIndex:"_sel, NSInteger(1));
    EXPECT_EQ(previewWindow()->findChild<QPlainTextEdit*>("previewText")->toPlainText(), "hello preview");
}

// A BMP of 55 bytes declaring 16777216 x 2, whose reader cannot scale, was decoded whole (128 MB,
// seconds) for a preview of 640 x 480; past the budget of a picture for the screen it shows its facts.
TEST_F(PreviewPanelTest, AnImageTooLargeToDecodeForTheScreenShowsItsFacts) {
    s_files.push_back(sourceRoot() / "tests/cocoa/graphics/fixtures/rgb-16777216x2.bmp");
    objc::send<void>(panel(), "makeKeyAndOrderFront:"_sel, id(nil));
    resetPeakResident();
    const long before = peakResidentKilobytes();
    objc::send<void>(panel(), "setCurrentPreviewItemIndex:"_sel, NSInteger(3));
    EXPECT_EQ(shownPage()->objectName(), "");
    EXPECT_LT(peakResidentKilobytes() - before, 32 * 1024) << "kilobytes more at the peak";
}

TEST_F(PreviewPanelTest, IndexOutsideTheItemsRaisesAndReloadKeepsItInside) {
    EXPECT_THROW(objc::send<void>(panel(), "setCurrentPreviewItemIndex:"_sel, NSInteger(3)), objc::Exception);
    EXPECT_THROW(objc::send<void>(panel(), "setCurrentPreviewItemIndex:"_sel, NSInteger(-1)),
                 objc::Exception);
    objc::send<void>(panel(), "setCurrentPreviewItemIndex:"_sel, NSInteger(2));
    s_files.resize(1);
    objc::send<void>(panel(), "reloadData"_sel);
    EXPECT_EQ(objc::send<NSInteger>(panel(), "currentPreviewItemIndex"_sel), 0);
    s_files.clear();
    objc::send<void>(panel(), "reloadData"_sel);
    EXPECT_EQ(objc::send<id>(panel(), "currentPreviewItem"_sel), nil);
}

TEST_F(PreviewPanelTest, TheFirstAcceptingResponderControlsItWhileItShows) {
    id refuser = objc::send<id>(objc::send<id>(classNamed("PreviewTestRefuser"), "alloc"_sel), "init"_sel);
    id accepter = objc::send<id>(objc::send<id>(classNamed("PreviewTestAccepter"), "alloc"_sel), "init"_sel);
    id window = makeWindow(NSMakeRect(100, 100, 300, 200), kDocumentStyle);
    objc::send<void>(window, "setDelegate:"_sel, refuser);
    objc::send<void>(window, "makeKeyAndOrderFront:"_sel, id(nil));
    id application = objc::send<id>(classNamed("NSApplication"), "sharedApplication"_sel);
    id previousDelegate = objc::send<id>(application, "delegate"_sel);
    objc::send<void>(application, "setDelegate:"_sel, accepter);
    runUntil([&] { return objc::send<id>(application, "keyWindow"_sel) == window; });

    objc::send<void>(panel(), "makeKeyAndOrderFront:"_sel, id(nil));
    EXPECT_EQ(objc::send<id>(panel(), "currentController"_sel), accepter);
    objc::send<void>(panel(), "makeKeyAndOrderFront:"_sel, id(nil));
    objc::send<void>(panel(), "orderOut:"_sel, id(nil));
    EXPECT_EQ(objc::send<id>(panel(), "currentController"_sel), nil);
    const std::vector<std::string> expected { "refuser asked", "accepter asked", "begin", "end" };
    EXPECT_EQ(s_heard, expected);

    objc::send<void>(application, "setDelegate:"_sel, previousDelegate);
    objc::send<void>(window, "setDelegate:"_sel, id(nil));
    objc::send<void>(window, "close"_sel);
    for (id object : { window, refuser, accepter })
        objc_release(object);
}

} // namespace

} // namespace kivo::test
