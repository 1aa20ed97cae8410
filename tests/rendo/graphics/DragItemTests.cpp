#include "tests/rendo/files/FilesFixture.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/DragItem.h"
#include "platform/rendo/graphics/detail/DragQt.h"

#include <QUrl>

namespace {

using rendo::DragItem;
using rendo::New;

class DragItemTest : public kivo::test::FilesTest {
protected:
    QUrl urlOf(const std::string& name) const {
        return QUrl::fromLocalFile(QString::fromStdString(path(name).string()));
    }
};

TEST_F(DragItemTest, DroppedFilesBecomeOneItemEach) {
    QMimeData dropped;
    dropped.setUrls({ urlOf("first file.txt"), urlOf("zweite Datei ä.txt"), QUrl("https://example.com/") });
    dropped.setText("what the source offered as text");
    auto item = rendo::detail::dragItemFromMimeData(dropped);

    ASSERT_TRUE(item->FolderItemAvailable());
    EXPECT_EQ(item->FolderItem()->NativePath().str(), path("first file.txt").string());
    EXPECT_TRUE(item->TextAvailable());
    EXPECT_EQ(item->RawData("public.file-url").bytes(), urlOf("first file.txt").toEncoded().toStdString());
    EXPECT_EQ(item->Handle(), 0);

    ASSERT_TRUE(item->NextItem());
    EXPECT_EQ(item->FolderItem()->NativePath().str(), path("zweite Datei ä.txt").string());
    EXPECT_FALSE(item->TextAvailable());
    ASSERT_TRUE(item->NextItem());
    EXPECT_FALSE(item->FolderItemAvailable()) << "a web address is no file";
    EXPECT_FALSE(item->NextItem());
}

TEST_F(DragItemTest, ItemsOfADragTravelAsOneMimeData) {
    auto item = New<DragItem>(New<rendo::Object>(), 0, 0, 10, 10);
    item->setFolderItem(this->item("one"));
    item->setText("one");
    item->setRawData("com.example.kind", "first");
    item->AddItem(0, 10, 10, 10);
    item->setFolderItem(this->item("two"));
    item->setText("two");
    item->setRawData("com.example.kind", "second");

    auto data = rendo::detail::mimeDataOf(*item);
    EXPECT_EQ(data->urls(), (QList<QUrl> { urlOf("one"), urlOf("two") }));
    EXPECT_EQ(data->text(), "one");
    EXPECT_EQ(data->data("application/x-kivo-com.example.kind"), "first");

    auto dropped = rendo::detail::dragItemFromMimeData(*data);
    EXPECT_EQ(dropped->RawData("com.example.kind").bytes(), "first");
    ASSERT_TRUE(dropped->NextItem());
    EXPECT_EQ(dropped->FolderItem()->Name(), "two");
}

TEST_F(DragItemTest, DragNeedsAShownSource) {
    EXPECT_THROW(New<DragItem>(nullptr, 0, 0, 1, 1), rendo::NilObjectException);
    EXPECT_THROW(New<DragItem>(New<rendo::Object>(), 0, 0, 1, 1)->Drag(),
                 rendo::UnsupportedOperationException);
    QMimeData dropped;
    EXPECT_THROW(rendo::detail::dragItemFromMimeData(dropped)->Drag(), rendo::UnsupportedOperationException);
}

} // namespace
