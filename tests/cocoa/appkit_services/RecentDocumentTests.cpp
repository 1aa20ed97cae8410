#include "platform/cocoa/appkit/services/RecentDocuments.h"
#include "tests/cocoa/FoundationTest.h"
#include "tests/support/Harness.h"

#include <QFile>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

// Another application's bookmark, as the desktop writes it.
constexpr const char* kSharedList = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info">
  <bookmark href="file:///home/user/other.odt" added="2024-01-02T10:00:00.000000Z"
            modified="2024-01-02T10:00:00.000000Z" visited="2024-01-02T10:00:00.000000Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="application/vnd.oasis.opendocument.text"/>
        <bookmark:groups><bookmark:group>Office</bookmark:group></bookmark:groups>
        <bookmark:applications>
          <bookmark:application name="Writer" exec="&apos;writer %u&apos;" modified="2024-01-02T10:00:00.000000Z" count="3"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
)";

class RecentDocumentList : public FoundationTest {
protected:
    void SetUp() override {
        m_list = cocoa::services::RecentDocuments::defaultPath().toStdString();
        fs::create_directories(fs::path(m_list).parent_path());
        std::ofstream(m_list) << kSharedList;
    }
    void TearDown() override { fs::remove(m_list); }

    std::string contents() const {
        std::stringstream text;
        text << std::ifstream(m_list).rdbuf();
        return text.str();
    }

    std::string m_list;
};

QStringList files(std::initializer_list<const char*> names) {
    QStringList urls;
    for (const char* name : names)
        urls << QStringLiteral("file:///docs/") + QLatin1String(name);
    return urls;
}

TEST_F(RecentDocumentList, RoundTripKeepsOtherApplicationsAndOrdersNewestFirst) {
    cocoa::services::RecentDocuments recent(QStringLiteral("KIVO"), QStringLiteral("'kivo' %u"));
    for (const QString& url : files({ "a.txt", "b.txt", "c.txt" }))
        recent.add(url, QStringLiteral("text/plain"));
    recent.add(files({ "a.txt" })[0], QStringLiteral("text/plain"));

    cocoa::services::RecentDocuments reread(QStringLiteral("KIVO"), QStringLiteral("'kivo' %u"));
    EXPECT_EQ(reread.urls(10), files({ "a.txt", "c.txt", "b.txt" }));
    EXPECT_EQ(reread.urls(2), files({ "a.txt", "c.txt" }));
    const std::string written = contents();
    EXPECT_NE(written.find(R"(name="KIVO")"), std::string::npos);
    EXPECT_NE(written.find(R"(count="2")"), std::string::npos) << "a.txt was noted twice";
    EXPECT_NE(written.find("other.odt"), std::string::npos);
    EXPECT_NE(written.find(R"(name="Writer")"), std::string::npos);
    EXPECT_NE(written.find("Office"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(m_list.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    reread.clear();
    EXPECT_TRUE(cocoa::services::RecentDocuments(QStringLiteral("KIVO"), QString()).urls(10).isEmpty());
    EXPECT_NE(contents().find("other.odt"), std::string::npos) << "clearing ours leaves the others";
}

// A damaged list is another program's data: it is left as it is, and the list lives in memory.
TEST_F(RecentDocumentList, DamagedListIsNeverOverwritten) {
    std::ofstream(m_list) << "<xbel><bookmark href=";
    cocoa::services::RecentDocuments recent(QStringLiteral("KIVO"), QString());
    recent.add(files({ "a.txt" })[0], QString());
    EXPECT_EQ(recent.urls(10), files({ "a.txt" }));
    EXPECT_EQ(contents(), "<xbel><bookmark href=");
}

TEST_F(RecentDocumentList, DocumentControllerNotesFileURLs) {
    id controller = objc::send<id>(classNamed("NSDocumentController"), "sharedDocumentController"_sel);
    EXPECT_EQ(objc::send<NSUInteger>(controller, "maximumRecentDocumentCount"_sel), 10u);
    objc::send<void>(controller, "clearRecentDocuments:"_sel, nil);
    id url = objc::send<id>(classNamed("NSURL"), "fileURLWithPath:"_sel,
                            ns((sandboxHome() / "my notes.txt").string()));
    objc::send<void>(controller, "noteNewRecentDocumentURL:"_sel, url);

    id urls = objc::send<id>(controller, "recentDocumentURLs"_sel);
    ASSERT_EQ(objc::send<NSUInteger>(urls, "count"_sel), 1u);
    EXPECT_TRUE(
        objc::send<BOOL>(objc::send<id>(urls, "objectAtIndex:"_sel, NSUInteger(0)), "isEqual:"_sel, url));
    EXPECT_NE(contents().find("my%20notes.txt"), std::string::npos);
    objc::send<void>(controller, "clearRecentDocuments:"_sel, nil);
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(controller, "recentDocumentURLs"_sel), "count"_sel), 0u);
}

TEST_F(RecentDocumentList, ADocumentsReferenceURLIsNotedAsItsFilesPath) {
    id controller = objc::send<id>(classNamed("NSDocumentController"), "sharedDocumentController"_sel);
    objc::send<void>(controller, "clearRecentDocuments:"_sel, nil);
    const fs::path file = sandboxHome() / "referenced.txt";
    std::ofstream(file) << "x";
    id url = objc::send<id>(classNamed("NSURL"), "fileURLWithPath:"_sel, ns(file.string()));
    id document = objc::send<id>(objc::send<id>(classNamed("NSDocument"), "alloc"_sel), "init"_sel);
    objc::send<void>(document, "setFileURL:"_sel, objc::send<id>(url, "fileReferenceURL"_sel));
    objc::send<void>(controller, "noteNewRecentDocument:"_sel, document);
    objc_release(document);
    id urls = objc::send<id>(controller, "recentDocumentURLs"_sel);
    ASSERT_EQ(objc::send<NSUInteger>(urls, "count"_sel), 1u);
    EXPECT_TRUE(
        objc::send<BOOL>(objc::send<id>(urls, "objectAtIndex:"_sel, NSUInteger(0)), "isEqual:"_sel, url));
    objc::send<void>(controller, "clearRecentDocuments:"_sel, nil);
    fs::remove(file);
}

} // namespace
} // namespace kivo::test
