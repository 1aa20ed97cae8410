// The general pasteboard over Qt's clipboard: items and their types and exact bytes for text, an
// image and a file list, the count moving at every copy, stale items; and a drop's pasteboard that
// answers after the drop.

#include "platform/cocoa/appkit/pasteboard/NSPasteboard.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "tests/cocoa/FoundationTest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

namespace kivo::test {
namespace {

id general() {
    return objc::send<id>(classNamed("NSPasteboard"), "generalPasteboard"_sel);
}

std::int64_t changeCount(id pasteboard) {
    return objc::send<NSInteger>(pasteboard, "changeCount"_sel);
}

std::vector<id> items(id pasteboard) {
    id array = objc::send<id>(pasteboard, "pasteboardItems"_sel);
    std::vector<id> result;
    for (NSUInteger i = 0; i < objc::send<NSUInteger>(array, "count"_sel); ++i)
        result.push_back(objc::send<id>(array, "objectAtIndex:"_sel, i));
    return result;
}

std::vector<std::string> types(id item) {
    id array = objc::send<id>(item, "types"_sel);
    std::vector<std::string> result;
    for (NSUInteger i = 0; i < objc::send<NSUInteger>(array, "count"_sel); ++i)
        result.push_back(text(objc::send<id>(array, "objectAtIndex:"_sel, i)));
    return result;
}

// The bytes of the type; "<nil>" when the item answers nil.
std::string bytes(id item, const char* type) {
    id data = objc::send<id>(item, "dataForType:"_sel, ns(type));
    if (!data)
        return "<nil>";
    const auto* start = static_cast<const char*>(objc::send<const void*>(data, "bytes"_sel));
    return std::string(start, objc::send<NSUInteger>(data, "length"_sel));
}

void copy(std::unique_ptr<QMimeData> data) {
    QGuiApplication::clipboard()->setMimeData(data.release());
}

class Pasteboard : public FoundationTest {};

TEST_F(Pasteboard, CopiedTextIsOneItemWithItsTypesAndExactBytes) {
    const std::int64_t before = changeCount(general());
    auto data = std::make_unique<QMimeData>();
    data->setData("text/plain;charset=utf-8", "h\xC3\xA9llo");
    data->setData("text/html", "<b>h</b>");
    data->setData("application/x-kivo-com.example.private", "\x01\x02");
    copy(std::move(data));
    EXPECT_GT(changeCount(general()), before);
    const auto list = items(general());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(types(list[0]),
              (std::vector<std::string> { "public.utf8-plain-text", "public.html", "com.example.private" }));
    EXPECT_EQ(bytes(list[0], "public.utf8-plain-text"), "h\xC3\xA9llo");
    EXPECT_EQ(bytes(list[0], "com.example.private"), "\x01\x02");
    EXPECT_EQ(bytes(list[0], "public.png"), "<nil>");
    EXPECT_EQ(text(objc::send<id>(general(), "name"_sel)), cocoa::kPasteboardNameGeneral);
}

TEST_F(Pasteboard, ACopiedImageGivesItsBytesAndNoQtImageType) {
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "rest";
    auto data = std::make_unique<QMimeData>();
    data->setData("image/png", QByteArray::fromStdString(png));
    data->setImageData(QImage(2, 2, QImage::Format_ARGB32));
    data->setData("application/x-unknown-thing", "u");
    copy(std::move(data));
    const auto list = items(general());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(types(list[0]),
              (std::vector<std::string> { "public.png", "dyn.mime.application.x-unknown-thing" }));
    EXPECT_EQ(bytes(list[0], "public.png"), png);
}

TEST_F(Pasteboard, AFileListGivesOneItemPerFileTheFirstHoldingTheOtherFormats) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls({ QUrl("file:///tmp/a.txt"), QUrl("file:///tmp/b.png"), QUrl("https://example.com/") });
    data->setData("text/plain;charset=utf-8", "a.txt");
    const std::int64_t before = changeCount(general());
    copy(std::move(data));
    const std::int64_t after = changeCount(general());
    EXPECT_GT(after, before);
    const auto list = items(general());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(types(list[0]), (std::vector<std::string> { "public.file-url", "public.utf8-plain-text" }));
    EXPECT_EQ(types(list[1]), (std::vector<std::string> { "public.file-url" }));
    EXPECT_EQ(types(list[2]), (std::vector<std::string> { "public.url" }));
    EXPECT_EQ(bytes(list[1], "public.file-url"), "file:///tmp/b.png");
    EXPECT_EQ(text(objc::send<id>(list[0], "stringForType:"_sel, ns("public.file-url"))),
              "file:///tmp/a.txt");
    EXPECT_EQ(objc::send<id>(list[2], "stringForType:"_sel, ns("public.file-url")), nil);

    // Once the clipboard changes, the old items answer nil; an empty clipboard has no items.
    copy(std::make_unique<QMimeData>());
    EXPECT_GT(changeCount(general()), after);
    EXPECT_EQ(bytes(list[1], "public.file-url"), "<nil>");
    EXPECT_TRUE(items(general()).empty());
}

TEST_F(Pasteboard, TheProgramsOwnWritesMoveTheCountToo) {
    const std::int64_t before = changeCount(general());
    const std::int64_t cleared = objc::send<NSInteger>(general(), "clearContents"_sel);
    EXPECT_GT(cleared, before);
    EXPECT_EQ(changeCount(general()), cleared);
    objc::send<BOOL>(general(), "writeObjects:"_sel, cocoa::makeNSArray({ ns("written") }));
    EXPECT_GT(changeCount(general()), cleared);
    const auto list = items(general());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(text(objc::send<id>(list[0], "stringForType:"_sel, ns("public.utf8-plain-text"))), "written");
}

TEST_F(Pasteboard, ADropsPasteboardAnswersAfterTheDrop) {
    id pasteboard = nil;
    {
        QMimeData drop;
        drop.setUrls({ QUrl("file:///tmp/dropped.txt") });
        drop.setData("text/plain;charset=utf-8", "dropped");
        pasteboard = objc::send<id>(cocoa::makeDraggingPasteboard(&drop), "retain"_sel);
    }
    EXPECT_EQ(text(objc::send<id>(pasteboard, "name"_sel)), cocoa::kPasteboardNameDrag);
    const auto list = items(pasteboard);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(types(list[0]), (std::vector<std::string> { "public.file-url", "public.utf8-plain-text" }));
    EXPECT_EQ(bytes(list[0], "public.utf8-plain-text"), "dropped");
    copy(std::make_unique<QMimeData>());
    EXPECT_EQ(bytes(list[0], "public.file-url"), "file:///tmp/dropped.txt");
    EXPECT_TRUE(items(cocoa::makeDraggingPasteboard(nullptr)).empty());
    objc::send<void>(pasteboard, "release"_sel);
}

} // namespace
} // namespace kivo::test
