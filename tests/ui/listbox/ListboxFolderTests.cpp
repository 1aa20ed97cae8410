// The list box's folders (children added while one expands, removed when it collapses), its own
// scroll bar switched off, and the border.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/ScrollBar.h"
#include "platform/rendo/ui/listbox/Listbox.h"

#include <QAbstractScrollArea>

namespace kivo::test {

namespace {

using rendo::Listbox;

class ListboxFolderTest : public ControlsTest {
protected:
    std::vector<std::string> rows() const {
        std::vector<std::string> texts;
        for (std::int64_t row = 0; row < list->ListCount(); ++row)
            texts.push_back(std::string(list->RowDepth(row), ' ') + list->Cell(row, 0).str());
        return texts;
    }

    rendo::Ref<Listbox> list = add<Listbox>(20, 20, 200, 100);
    std::vector<std::string> log;
};

TEST_F(ListboxFolderTest, ExpandingAddsChildrenBelowAndCollapsingRemovesThem) {
    list->AddFolder("Fruit");
    list->AddRow("Bread");
    list->ExpandRow = [this](std::int64_t row) {
        log.push_back("expand " + std::to_string(row));
        list->AddRow("Apple");
        list->AddFolder("Citrus");
    };
    list->CollapseRow = [this](std::int64_t row) { log.push_back("collapse " + std::to_string(row)); };
    list->setExpanded(0, true);
    EXPECT_EQ(rows(), (std::vector<std::string> { "Fruit", " Apple", " Citrus", "Bread" }));
    EXPECT_TRUE(list->RowIsFolder(2));
    list->setExpanded(0, true);
    list->setExpanded(3, true);
    list->AddRow("Milk");
    EXPECT_EQ(rows().back(), "Milk") << "outside an expansion rows go to the end";
    list->setListIndex(4);
    list->setExpanded(0, false);
    EXPECT_EQ(rows(), (std::vector<std::string> { "Fruit", "Bread", "Milk" }));
    EXPECT_EQ(list->ListIndex(), 2) << "the chosen row moved up with its rows";
    EXPECT_EQ(log, (std::vector<std::string> { "expand 0", "collapse 0" }));
    EXPECT_THROW(list->setExpanded(9, true), rendo::OutOfBoundsException);
}

TEST_F(ListboxFolderTest, TheOwnScrollBarAndTheBorderCanBeSwitchedOff) {
    for (int row = 0; row < 50; ++row)
        list->AddRow("row");
    auto* area = list->nativeWidget()->findChild<QAbstractScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(list->verticalScrollBar()->Visible());
    list->setScrollBarVertical(false);
    EXPECT_FALSE(list->verticalScrollBar()->Visible());
    EXPECT_EQ(list->columnWidthsActual(), std::vector<int> { 200 }) << "the rows take the bar's room";
    list->setBorder(true);
    EXPECT_NE(area->frameShape(), QFrame::NoFrame);
    list->setBorder(false);
    EXPECT_EQ(area->frameShape(), QFrame::NoFrame);
    list->setScrollPositionX(40);
    EXPECT_EQ(list->ScrollPositionX(), 0);
}

} // namespace

} // namespace kivo::test
