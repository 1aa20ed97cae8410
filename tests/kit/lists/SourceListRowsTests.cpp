// The source list's rows: the records in the framework row tags, tags, icons and badges read
// without making records, the template setter, the image's one retain, and the icons asked for
// again when the full-colour icon choice changes.

#include "kit/notifications/vqNotificationCenter.h"
#include "kit/util/Pictures.h"
#include "platform/rendo/core/Exceptions.h"
#include "tests/kit/lists/SourceListTest.h"

#include <gtest/gtest.h>

namespace kivo::test {

namespace {

NSUInteger retainCountOf(id object) {
    return objc::send<NSUInteger>(object, "retainCount"_sel);
}

class SourceListRowsTest : public SourceListTest {};

TEST_F(SourceListRowsTest, HeadersAndItemsKeepTheirRecords) {
    list->addHeader("Places");
    list->addItem("Home", rendo::Variant(std::int64_t(7)), squarePicture(16, rendo::RGB(255, 0, 0)),
                  squarePicture(10, rendo::RGB(0, 0, 255)));
    list->addItem("Plain", rendo::Variant(rendo::String("plain")), nullptr, nullptr);

    auto header = list->rowAttributes(0);
    EXPECT_TRUE(header->isHeader());
    EXPECT_TRUE(header->unselectable);
    EXPECT_EQ(header->NSImage(), nil);
    EXPECT_FALSE(header->badge);
    EXPECT_TRUE(list->RowTag(0).IsNull());
    EXPECT_EQ(list->Cell(0, 0), "Places");

    auto item = list->rowAttributes(1);
    EXPECT_FALSE(item->isHeader());
    EXPECT_FALSE(item->unselectable);
    EXPECT_NE(item->NSImage(), nil);
    EXPECT_EQ(item->iconColor, VqSourceListAttributes::iconColorValue::captionColor);
    EXPECT_EQ(list->RowTag(1).IntegerValue(), 7);
    EXPECT_EQ(list->RowTagAt(1).IntegerValue(), 7);
    EXPECT_EQ(list->rowBadge(1)->Width(), 10);
    EXPECT_EQ(list->NSImage(2), nil);

    // The record is the framework's own tag; callers through the base see the caller's tag.
    EXPECT_EQ(rendo::Cast<VqSourceListAttributes>(list->Listbox::RowTag(1)), item);
    EXPECT_EQ(static_cast<rendo::Listbox&>(*list).RowTag(1).IntegerValue(), 7);

    list->setRowTag(0, rendo::Variant(std::int64_t(3)));
    EXPECT_TRUE(list->rowAttributes(0)->isHeader()) << "a tag keeps a header a header";
    EXPECT_EQ(list->RowTag(0).IntegerValue(), 3);
}

TEST_F(SourceListRowsTest, ReadingTagsAndBadgesMakesNoRecordButIconsDo) {
    list->AddRow("bare");
    EXPECT_TRUE(list->RowTag(0).IsNull());
    EXPECT_TRUE(list->RowTagAt(0).IsNull());
    EXPECT_FALSE(list->rowBadge(0));
    EXPECT_TRUE(list->Listbox::RowTag(0).IsNull()) << "reading tags and badges left the row bare";

    const struct {
        const char* name;
        std::function<bool()> readsNil;
    } readers[] = {
        { "NSImage", [&] { return list->NSImage(0) == nil; } },
        { "RowPicture", [&] { return !list->RowPicture(0); } },
        { "RowImageAt", [&] { return !list->RowImageAt(0); } },
    };
    for (const auto& reader : readers) {
        list->setRowAttributes(0, nullptr);
        EXPECT_TRUE(reader.readsNil()) << reader.name;
        EXPECT_TRUE(rendo::Cast<VqSourceListAttributes>(list->Listbox::RowTag(0)))
            << reader.name << " leaves an empty record";
    }
}

TEST_F(SourceListRowsTest, HeaderAndSelectabilityFlags) {
    auto record = rendo::New<VqSourceListAttributes>();
    record->setIsHeader(true);
    EXPECT_TRUE(record->unselectable);
    record->setIsHeader(false);
    EXPECT_FALSE(record->unselectable) << "un-marking a header makes it selectable again";
    record->unselectable = true;
    EXPECT_FALSE(record->isHeader());

    auto control = rendo::New<rendo::Canvas>();
    record->setControl(control);
    EXPECT_EQ(record->control(), control);
    control.reset();
    EXPECT_FALSE(record->control()) << "the record never keeps its control alive";
}

TEST_F(SourceListRowsTest, PicturesAreRenderedAtEachCallAndTheTemplateSetterMarksTheImage) {
    list->addItem("Item", rendo::Variant(), squarePicture(20, rendo::RGB(0, 128, 0)), nullptr);
    auto first = list->RowPicture(0);
    auto second = list->RowImageAt(0);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Width(), 20);
    EXPECT_EQ(second->Height(), 20);

    list->setRowPicture(0, true, squarePicture(12, rendo::RGB(0, 0, 0)));
    EXPECT_TRUE(objc::send<BOOL>(list->NSImage(0), "isTemplate"_sel));
    EXPECT_EQ(list->RowPicture(0)->Width(), 12);
    list->setRowImageAt(0, squarePicture(14, rendo::RGB(0, 0, 0)));
    EXPECT_FALSE(objc::send<BOOL>(list->NSImage(0), "isTemplate"_sel));

    // A Nil picture raises when converted; the row keeps its icon, a bare row gets an empty record.
    id kept = list->NSImage(0);
    EXPECT_THROW(list->setRowPicture(0, true, nullptr), rendo::NilObjectException);
    EXPECT_EQ(list->NSImage(0), kept);
    list->AddRow("bare");
    EXPECT_THROW(list->setRowImageAt(1, nullptr), rendo::NilObjectException);
    EXPECT_TRUE(rendo::Cast<VqSourceListAttributes>(list->Listbox::RowTag(1)));
}

// The record holds one retain of its image; storing the image it holds again keeps it alive, and
// a record that goes gives its retain up.
TEST_F(SourceListRowsTest, TheRecordHoldsOneRetainOfItsImage) {
    objc::AutoreleasePool pool;
    id image = KIVO::NSImage(squarePicture(8, rendo::RGB(1, 2, 3)));
    pool.drain();
    const NSUInteger own = retainCountOf(image);
    auto record = rendo::New<VqSourceListAttributes>();
    record->setNSImage(image);
    EXPECT_EQ(retainCountOf(image), own + 1);
    record->setNSImage(image);
    record->setNSImage(image);
    pool.drain();
    EXPECT_EQ(retainCountOf(image), own + 1);
    record.reset();
    pool.drain();
    EXPECT_EQ(retainCountOf(image), own);
    objc_release(image);

    list->AddRow("row");
    list->setNSImage(0, nil);
    EXPECT_EQ(list->NSImage(0), nil) << "nil clears the icon";
}

// Each open list asks its owner once when the choice changes; other names change nothing.
TEST_F(SourceListRowsTest, TheFullColourIconChoiceAsksEveryOpenListForIcons) {
    vqNotificationCenter::resetForTesting();
    auto second = rendo::New<VqSourceList>();
    window->AddControl(second);
    std::vector<std::string> calls;
    list->Open = [&] { calls.push_back("open 1"); };
    list->UpdateIcons = [&] { calls.push_back("icons 1"); };
    second->UpdateIcons = [&] { calls.push_back("icons 2"); };
    window->Show();
    EXPECT_EQ(calls, (std::vector<std::string> { "open 1", "icons 1", "icons 2" }));
    calls.clear();
    vqNotificationCenter::send("VqApplicationUseFullColorIconsInsteadOfGrey", rendo::Variant(true),
                               rendo::Variant());
    vqNotificationCenter::send("app.appearanceChanged", rendo::Variant(), rendo::Variant());
    ASSERT_TRUE(runUntil([&] { return calls.size() == 2; }));
    processEvents();
    EXPECT_EQ(calls, (std::vector<std::string> { "icons 1", "icons 2" }));
    list->updateIcons();
    EXPECT_EQ(calls.back(), "icons 1");
    vqNotificationCenter::resetForTesting();
}

} // namespace

} // namespace kivo::test
