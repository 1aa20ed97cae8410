// The Clipboard page on an in-memory pasteboard (items, types and data the test decides, a count
// it moves) and on the desktop's: the lists, the dump and the file information, refreshing on
// activation, drops and "Show Clipboard", the divider and its stored centre, the dump's width by
// scroller style and the navigation keys typed in the lists.

#include "bridge/core/FoundationClasses.h"
#include "demo/pages/devtools/pasteboardPeeker.h"
#include "kit/util/ViewHelpers.h"
#include "platform/cocoa/appkit/pasteboard/NSPasteboard.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSData.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/rendo/core/TextFunctions.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/demo/DragInput.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/RenderWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kivo::test {

namespace {

// A type of an in-memory item: its identifier and its bytes, none when the item answers nil.
struct FakeType {
    std::string identifier;
    std::optional<std::string> bytes;
};
using FakeItem = std::vector<FakeType>;

struct FakePasteboard {
    std::vector<FakeItem> items;
    NSInteger changeCount = 1;
};

FakePasteboard s_fake;
std::map<id, FakeItem> s_fakeItems;

const FakeType* fakeType(id item, id type) {
    for (const FakeType& entry : s_fakeItems[item])
        if (entry.identifier == text(type))
            return &entry;
    return nullptr;
}

Class fakePasteboardClass() {
    static Class item = objc::ClassBuilder("TestPeekerItem", "NSObject")
                            .method("types",
                                    [](id self, SEL) {
                                        std::vector<id> types;
                                        for (const FakeType& entry : s_fakeItems[self])
                                            types.push_back(ns(entry.identifier));
                                        return cocoa::makeNSArray(types);
                                    })
                            .method("dataForType:",
                                    [](id self, SEL, id type) -> id {
                                        const FakeType* entry = fakeType(self, type);
                                        return entry && entry->bytes ? cocoa::makeNSData(entry->bytes->data(),
                                                                                         entry->bytes->size())
                                                                     : nil;
                                    })
                            .method("stringForType:",
                                    [](id self, SEL, id type) -> id {
                                        const FakeType* entry = fakeType(self, type);
                                        return entry && entry->bytes ? ns(*entry->bytes) : nil;
                                    })
                            .registerClass();
    static Class pasteboard =
        objc::ClassBuilder("TestPeekerPasteboard", "NSObject")
            .method("name", [](id, SEL) { return ns("Test pasteboard"); })
            .method("changeCount", [](id, SEL) { return s_fake.changeCount; })
            .method("pasteboardItems",
                    [](id, SEL) {
                        std::vector<id> items;
                        for (const FakeItem& fake : s_fake.items) {
                            id made = objc_autorelease(objc::send<id>(
                                objc::send<id>(reinterpret_cast<id>(item), "alloc"_sel), "init"_sel));
                            s_fakeItems[made] = fake;
                            items.push_back(made);
                        }
                        return cocoa::makeNSArray(items);
                    })
            .registerClass();
    return pasteboard;
}

std::string rows(const VqListboxForAqua& list) {
    std::string joined;
    for (std::int64_t row = 0; row < list.ListCount(); ++row)
        joined += (row ? "|" : "") + list.CellTextAt(row, 0).str();
    return joined;
}

class PasteboardPeekerTest : public DemoPageTest {
protected:
    PasteboardPeekerTest() {
        s_fake = {};
        window->setWidth(600);
        window->setHeight(400);
    }
    ~PasteboardPeekerTest() override {
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "removeObjectForKey:"_sel,
                         Foundation::NSString(pasteboardPeeker::kSplitterKey));
    }

    void open() {
        page->EmbedWithin(window, 0, 0, 600, 400);
        window->Show();
        processEvents();
    }
    void showFake() {
        id fake = objc::send<id>(objc::send<id>(reinterpret_cast<id>(fakePasteboardClass()), "alloc"_sel),
                                 "init"_sel);
        page->setPasteBoard(bridge::OSObject::adopting<bridge::OSObject>(fake));
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<pasteboardPeeker> page = rendo::New<pasteboardPeeker>();
};

TEST_F(PasteboardPeekerTest, ListsTheItemsAndShowsTheFirstTypeOfTheFirst) {
    open();
    s_fake.items = { { { "public.utf8-plain-text", "hello" }, { "public.html", "<b>" } },
                     { { "public.png", "PNG" } },
                     { { "com.example.none", std::nullopt } } };
    showFake();
    EXPECT_EQ(page->Title().str(), "Test pasteboard");
    EXPECT_EQ(rows(*page->itemList()), "item 1|item 2|item 3");
    EXPECT_EQ(page->itemList()->ListIndex(), 0);
    EXPECT_EQ(rows(*page->typeList()), "public.utf8-plain-text|public.html");
    EXPECT_EQ(page->typeList()->ListIndex(), 0);
    EXPECT_EQ(page->HEXViewer1()->data().str(), "hello");
    EXPECT_EQ(page->lastChangeCount, 1);

    page->typeList()->setListIndex(1);
    EXPECT_EQ(page->HEXViewer1()->data().str(), "<b>");
    page->itemList()->setListIndex(2);
    EXPECT_EQ(rows(*page->typeList()), "com.example.none");
    EXPECT_TRUE(page->HEXViewer1()->data().IsEmpty());
}

TEST_F(PasteboardPeekerTest, ActivationRebuildsOnlyWhenTheCountMoved) {
    open();
    s_fake.items = { { { "public.utf8-plain-text", std::string(3000, 'x') } }, { { "public.png", "PNG" } } };
    showFake();
    renderWindow(window); // lays the dump out
    page->itemList()->setListIndex(0);
    page->HEXViewer1()->setScrollPosition(3);
    auto other = makeFrameworkWindow();
    activate(other);
    activate(window);
    EXPECT_EQ(page->HEXViewer1()->scrollPosition(), 3);
    page->itemList()->setListIndex(1);

    s_fake.items = { { { "public.rtf", "{\\rtf}" } } };
    activate(other);
    activate(window);
    EXPECT_EQ(rows(*page->itemList()), "item 1|item 2");
    EXPECT_EQ(page->itemList()->ListIndex(), 1);

    s_fake.changeCount = 2;
    activate(other);
    activate(window);
    EXPECT_EQ(rows(*page->itemList()), "item 1");
    EXPECT_EQ(page->HEXViewer1()->data().str(), "{\\rtf}");
    EXPECT_EQ(page->lastChangeCount, 2);
}

TEST_F(PasteboardPeekerTest, AnEmptyPasteboardOrEmptyDataLeavesTheDumpEmpty) {
    open();
    s_fake.items = { { { "public.data", "" } } };
    showFake();
    EXPECT_TRUE(page->HEXViewer1()->data().IsEmpty());
    s_fake.items = {};
    showFake();
    EXPECT_EQ(page->itemList()->ListCount(), 0);
    EXPECT_EQ(page->typeList()->ListCount(), 0);
    EXPECT_TRUE(page->HEXViewer1()->data().IsEmpty());
}

TEST_F(PasteboardPeekerTest, AFileURLShowsPathTypeAndSizeBelowAShorterDump) {
    const auto file = DemoPageTest::folder() / "notes.txt";
    std::ofstream(file) << std::string(2000, 'n');
    const std::string url = "file://" + file.string();
    open();
    s_fake.items = { { { "public.file-url", url }, { "public.utf8-plain-text", "notes" } } };
    showFake();
    EXPECT_EQ(page->HEXViewer1()->data().str(), url);
    ASSERT_TRUE(page->additionalInformation()->Visible());
    const std::string information = page->additionalInformation()->Text().str();
    EXPECT_EQ(information.rfind(file.string(), 0), 0u) << information;
    EXPECT_NE(information.find("2 KB"), std::string::npos) << information;
    EXPECT_EQ(page->HEXViewer1()->Height(), 99);
    EXPECT_EQ(page->vScroller()->Height(), 99);
    EXPECT_EQ(page->additionalInformation()->Top(), 300);

    page->typeList()->setListIndex(1);
    EXPECT_FALSE(page->additionalInformation()->Visible());
    EXPECT_EQ(page->HEXViewer1()->Height(), 199);

    // A rebuild that selects no type hides the information and gives the dump its height back.
    page->typeList()->setListIndex(0);
    s_fake.items = { {} };
    showFake();
    EXPECT_FALSE(page->additionalInformation()->Visible());
    EXPECT_TRUE(page->additionalInformation()->Text().IsEmpty());
    EXPECT_EQ(page->HEXViewer1()->Height(), 199);
}

TEST_F(PasteboardPeekerTest, AFileURLThatMakesNoURLSaysSo) {
    open();
    s_fake.items = { { { "public.file-url", std::nullopt } } };
    showFake();
    EXPECT_EQ(page->additionalInformation()->Text().str(), "Failed to resolve file URL");
    EXPECT_TRUE(page->additionalInformation()->Visible());
}

TEST_F(PasteboardPeekerTest, TheDividerSizesListsAndDumpWithinLimits) {
    open();
    struct Case {
        std::int64_t centre;
        std::int64_t kept;
    };
    for (const Case c : { Case { 300, 300 }, Case { 30, 72 }, Case { 395, 379 }, Case { 200, 200 } }) {
        page->VqWindowSplitter1()->setCenterY(c.centre);
        EXPECT_EQ(page->VqWindowSplitter1()->centerY(), c.kept) << c.centre;
        EXPECT_EQ(page->itemList()->Height(), c.kept - 52) << c.centre;
        EXPECT_EQ(page->typeList()->Height(), c.kept - 52) << c.centre;
        EXPECT_EQ(page->HEXViewer1()->Top(), c.kept + 1) << c.centre;
        EXPECT_EQ(KIVO::bottom(page->HEXViewer1()), 400) << c.centre;
        EXPECT_EQ(page->vScroller()->Top(), c.kept + 1) << c.centre;
    }
    // Each completed move is stored.
    EXPECT_EQ(objc::send<NSInteger>(Foundation::NSUserDefaultsStandard(), "integerForKey:"_sel,
                                    Foundation::NSString(pasteboardPeeker::kSplitterKey)),
              200);
}

TEST_F(PasteboardPeekerTest, TheStoredCentreIsReadWhenThePageOpens) {
    window->Show();
    for (const auto& [stored, centre] : std::vector<std::pair<NSInteger, std::int64_t>> {
             { 300, 300 }, { 0, 200 }, { -5, 200 }, { 400, 200 }, { 390, 379 } }) {
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "setInteger:forKey:"_sel, stored,
                         Foundation::NSString(pasteboardPeeker::kSplitterKey));
        auto opened = rendo::New<pasteboardPeeker>();
        opened->EmbedWithin(window, 0, 0, 600, 400);
        processEvents();
        EXPECT_EQ(opened->VqWindowSplitter1()->centerY(), centre) << stored;
        EXPECT_EQ(opened->itemList()->Height(), centre - 52) << stored;
        EXPECT_EQ(opened->HEXViewer1()->Height(), 400 - (centre + 1)) << stored;
        opened->close();
    }
}

TEST_F(PasteboardPeekerTest, TheDumpEndsAtTheScrollerOnlyWhenItDoesNotOverlay) {
    open();
    page->vScroller()->setStyle(KIVO::NSScroller::Style::Overlay);
    EXPECT_EQ(page->HEXViewer1()->Width(), 600);
    page->vScroller()->setStyle(KIVO::NSScroller::Style::Legacy);
    EXPECT_EQ(page->HEXViewer1()->Width(), 584);
}

TEST_F(PasteboardPeekerTest, NavigationKeysInAListScrollTheDumpUntilItCannotFollow) {
    open();
    s_fake.items = { { { "public.data", std::string(5000, 'd') } }, { { "public.data", "second" } } };
    showFake();
    activate(window);
    renderWindow(window); // lays the dump out
    page->itemList()->SetFocus();
    page->HEXViewer1()->setScrollPosition(2);
    press(window, Qt::Key_Up);
    EXPECT_EQ(page->HEXViewer1()->scrollPosition(), 1);
    EXPECT_EQ(page->itemList()->ListIndex(), 0);
    press(window, Qt::Key_Up);
    press(window, Qt::Key_Home);
    EXPECT_EQ(page->HEXViewer1()->scrollPosition(), 0);
    press(window, Qt::Key_Down);
    EXPECT_EQ(page->HEXViewer1()->scrollPosition(), 1);
    EXPECT_EQ(page->itemList()->ListIndex(), 0);
    // At its end the dump cannot follow, so the list moves.
    press(window, Qt::Key_End);
    press(window, Qt::Key_Down);
    EXPECT_EQ(page->itemList()->ListIndex(), 1);
}

TEST_F(PasteboardPeekerTest, ADropShowsItsFilesAndShowClipboardGoesBack) {
    const auto file = DemoPageTest::folder() / "dropped.bin";
    std::ofstream(file) << "abc";
    open();
    EXPECT_EQ(page->Title().str(), cocoa::kPasteboardNameGeneral);
    EXPECT_FALSE(page->resetButton()->Enabled());
    DragInput(page).drop(*draggedFiles({ file, file }));
    EXPECT_EQ(page->Title().str(), cocoa::kPasteboardNameDrag);
    EXPECT_EQ(rows(*page->itemList()), "item 1|item 2");
    EXPECT_EQ(rows(*page->typeList()), "public.file-url");
    EXPECT_NE(page->additionalInformation()->Text().str().find(file.string()), std::string::npos);
    EXPECT_TRUE(page->resetButton()->Enabled());

    clickOn(page->resetButton());
    EXPECT_EQ(page->Title().str(), cocoa::kPasteboardNameGeneral);
    EXPECT_FALSE(page->resetButton()->Enabled());
}

TEST_F(PasteboardPeekerTest, TextCopiedElsewhereShowsOnReturn) {
    open();
    auto other = makeFrameworkWindow();
    activate(other);
    auto data = std::make_unique<QMimeData>();
    data->setData("text/plain;charset=utf-8", "copied");
    QGuiApplication::clipboard()->setMimeData(data.release());
    activate(window);
    EXPECT_EQ(rows(*page->itemList()), "item 1");
    EXPECT_EQ(rows(*page->typeList()), "public.utf8-plain-text");
    EXPECT_EQ(page->HEXViewer1()->data().str(), "copied");
}

// A file copied in the file manager and deleted since: the page says why it cannot describe it,
// at its start and when the person comes back to it, and the selected type, selected by the page
// and not by the keyboard, reads dark on its quiet grey.
TEST_F(PasteboardPeekerTest, AFileGoneSinceItWasCopiedIsReportedInThePage) {
    const auto file = DemoPageTest::folder() / "gone.txt";
    std::ofstream(file) << "gone";
    auto data = std::make_unique<QMimeData>();
    data->setUrls({ QUrl::fromLocalFile(QString::fromStdString(file.string())) });
    QGuiApplication::clipboard()->setMimeData(data.release());
    std::filesystem::remove(file);
    open();
    ASSERT_EQ(page->typeList()->ListIndex(), 0);
    ASSERT_EQ(page->typeList()->CellTextAt(0, 0).str(), "public.file-url");
    const auto expectReason = [&] {
        const std::string information = page->additionalInformation()->Text().str();
        EXPECT_EQ(information.rfind(file.string(), 0), 0u) << information;
        EXPECT_NE(information.find("Cannot read the attributes of"), std::string::npos) << information;
    };
    expectReason();

    const QImage picture = renderWindow(window);
    QWidget* list = page->typeList()->nativeWidget();
    const QRect row(list->mapTo(list->window(), QPoint(2, 2)), QSize(list->width() - 20, 18));
    int darkest = 255;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x)
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
    EXPECT_LT(darkest, 100) << "the type's text on the selection";

    auto other = makeFrameworkWindow();
    activate(other);
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    data = std::make_unique<QMimeData>();
    data->setUrls({ QUrl::fromLocalFile(QString::fromStdString(file.string())) });
    QGuiApplication::clipboard()->setMimeData(data.release());
    activate(window);
    expectReason();
}

// The picture is kept with the test's files; the dump's part of it changes with the bytes shown.
TEST_F(PasteboardPeekerTest, APictureOfThePageShowsATextItemsDump) {
    auto data = std::make_unique<QMimeData>();
    data->setData("text/plain;charset=utf-8", "Hello from the clipboard, shown as a dump of its bytes.");
    QGuiApplication::clipboard()->setMimeData(data.release());
    open();
    ASSERT_EQ(rows(*page->typeList()), "public.utf8-plain-text");
    const QImage picture = renderWindow(window);
    EXPECT_TRUE(
        picture.save(QString::fromStdString((DemoPageTest::folder() / "clipboard-page.png").string())));
    page->HEXViewer1()->setData("");
    const QImage blank = renderWindow(window);
    const QRect dump(0, picture.height() - 190, 580, 180);
    EXPECT_NE(picture.copy(dump), blank.copy(dump));
}

// A text of 100 MB on the clipboard cost 450 MB at the peak, copied four times on its way into the
// dump. The dump reads the clipboard's own bytes, so the page adds less than one copy of them.
TEST_F(PasteboardPeekerTest, ALargeClipboardTextIsShownWithoutACopy) {
    constexpr qsizetype kSize = 64 * 1024 * 1024;
    auto data = std::make_unique<QMimeData>();
    QByteArray text(kSize, 'a');
    text.back() = 'z';
    data->setData("text/plain;charset=utf-8", text);
    text.clear();
    QGuiApplication::clipboard()->setMimeData(data.release());
    resetPeakResident();
    const long before = peakResidentKilobytes();
    open();
    renderWindow(window);
    EXPECT_LT(peakResidentKilobytes() - before, kSize / 1024 / 2) << "kilobytes more at the peak";

    const auto& viewer = page->HEXViewer1();
    viewer->setScrollPosition(viewer->rowCount);
    std::vector<HEXViewer::Row> shown = viewer->rowsInView();
    while (!shown.empty() && shown.back().hex.IsEmpty())
        shown.pop_back();
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.back().hex.str().ends_with("7A")) << "the dump ends with the text's last byte";
}

TEST_F(PasteboardPeekerTest, AnswersAsARestorableObjectThatIsNeverRecorded) {
    bool closeIt = true;
    page->restoreData(nullptr, closeIt);
    EXPECT_TRUE(closeIt);
    EXPECT_EQ(page->storeData(), nullptr);
    EXPECT_EQ(page->classIdentifier().str(), "NSPasteboardPeeker");
    EXPECT_FALSE(page->doNotRestore());
}

} // namespace

} // namespace kivo::test
