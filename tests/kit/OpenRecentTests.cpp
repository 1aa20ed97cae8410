#include "bridge/core/AppKitAccessors.h"
#include "kit/util/DocumentWindows.h"
#include "kit/util/OpenRecent.h"
#include "tests/kit/KitTest.h"

namespace kivo::test {
namespace {

class OpenRecentTest : public KitTest {
protected:
    OpenRecentTest() { clearSystemList(); }
    ~OpenRecentTest() override {
        clearSystemList();
        for (id document : documents)
            objc_release(document);
    }

    static void clearSystemList() {
        objc::send<void>(AppKit::NSDocumentControllerSharedDocumentController(), "clearRecentDocuments:"_sel,
                         nil);
    }

    std::string file(const std::string& name) {
        auto path = folder() / name;
        std::ofstream(path) << "text";
        return path.string();
    }

    void noteWithSystem(const std::string& path) {
        objc::send<void>(
            AppKit::NSDocumentControllerSharedDocumentController(), "noteNewRecentDocumentURL:"_sel,
            objc::send<id>(Foundation::NSURLClass, "fileURLWithPath:"_sel, Foundation::NSString(path)));
    }

    void add(const std::string& path) {
        id document = KIVO::NSDocumentCreateFromFolderItem(rendo::New<rendo::FolderItem>(path));
        documents.push_back(document);
        KIVO::NSDocumentAddToRecentItems(document);
    }

    // The children as "Name:Tag" ("-" for the separator).
    static std::vector<std::string> layout(const rendo::Ref<rendo::MenuItem>& menu) {
        std::vector<std::string> children;
        for (std::int64_t index = 0; index < menu->Count(); ++index) {
            auto child = menu->Item(index);
            children.push_back(
                child->isSeparator() ? "-" : (child->Name() + ":" + child->Tag().StringValue()).str());
        }
        return children;
    }

    rendo::Ref<rendo::MenuItem> menu = rendo::New<rendo::MenuItem>("Recent");
    std::vector<id> documents;
};

TEST_F(OpenRecentTest, AnEmptyListGivesTheSeparatorAndClearMenu) {
    KIVO::makeOpenRecent(menu);
    EXPECT_EQ(menu->Name(), "OpenRecentMenu");
    EXPECT_EQ(menu->Text(), "Open Recent");
    EXPECT_EQ(layout(menu), (std::vector<std::string> { "-", "clearRecentItems:" }));
    EXPECT_EQ(menu->Item(1)->Text(), "Clear Menu");
    auto& registered = KIVO::managedMenuItems();
    ASSERT_GE(registered.size(), 2u);
    EXPECT_EQ(registered[registered.size() - 2], menu);
    EXPECT_EQ(registered.back(), menu->Item(1));
    EXPECT_TRUE(menu->IsEventImplemented("EnableMenu"));
    EXPECT_FALSE(menu->IsEventImplemented("Action"));
}

TEST_F(OpenRecentTest, TheSystemsDocumentsAtLaunchInItsOrder) {
    const std::string a = file("a.txt"), b = file("b.txt"), c = file("c.txt");
    for (const auto& path : { a, b, c })
        noteWithSystem(path);
    KIVO::makeOpenRecent(menu);
    EXPECT_EQ(layout(menu), (std::vector<std::string> { "recentItem:" + c, "recentItem:" + b,
                                                        "recentItem:" + a, "-", "clearRecentItems:" }));
    auto entry = menu->Item(0);
    EXPECT_EQ(entry->Text(), "c.txt");
    EXPECT_TRUE(entry->IsEventImplemented("Action"));
    id native = objc::toId(entry->Handle(0));
    EXPECT_EQ(Foundation::textOf(objc::send<id>(native, "toolTip"_sel)).str(), c);
    id icon = objc::send<id>(native, "image"_sel);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(NSEqualSizes(objc::send<NSSize>(icon, "size"_sel), NSMakeSize(16, 16)));
}

TEST_F(OpenRecentTest, AddedDocumentsGoToTheTopOnceEachAndCaseTellsPathsApart) {
    const std::string upper = file("Notes.txt"), lower = file("notes.txt"), other = file("other.txt");
    KIVO::makeOpenRecent(menu);
    add(upper);
    add(other);
    add(lower);
    add(upper);
    EXPECT_EQ(layout(menu), (std::vector<std::string> { "recentItem:" + upper, "recentItem:" + lower,
                                                        "recentItem:" + other, "-", "clearRecentItems:" }));
    id urls =
        objc::send<id>(AppKit::NSDocumentControllerSharedDocumentController(), "recentDocumentURLs"_sel);
    ASSERT_EQ(objc::send<NSUInteger>(urls, "count"_sel), 3u);
    EXPECT_EQ(Foundation::textOf(
                  objc::send<id>(objc::send<id>(urls, "objectAtIndex:"_sel, NSUInteger(0)), "path"_sel))
                  .str(),
              upper)
        << "the system notes the document's file, not its reference";
}

TEST_F(OpenRecentTest, WithoutTheSubmenuADocumentIsOnlyNotedWithTheSystem) {
    const std::string path = file("lone.txt");
    add(path);
    id urls =
        objc::send<id>(AppKit::NSDocumentControllerSharedDocumentController(), "recentDocumentURLs"_sel);
    EXPECT_EQ(objc::send<NSUInteger>(urls, "count"_sel), 1u);
    EXPECT_EQ(menu->Count(), 0);
}

} // namespace
} // namespace kivo::test
