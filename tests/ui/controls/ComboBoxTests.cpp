// The combo box typed into and picked from through the window: TextChanged on every key and pick,
// Change on a pick, no completion unless allowed, and rows outside the list.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/ComboBox.h"
#include "tests/support/ObjCTestHelpers.h"

namespace kivo::test {

namespace {

using rendo::ComboBox;

class ComboBoxTest : public ControlsTest {
protected:
    ComboBoxTest() {
        box->AddRows({ "folder", "bell", "pencil" });
        box->TextChanged = [this] { log.push_back("text " + box->Text().str()); };
        box->Change = [this] { log.push_back("change " + std::to_string(box->ListIndex())); };
        activate(window);
        box->SetFocus();
    }

    rendo::Ref<ComboBox> box = add<ComboBox>(20, 20, 194, 24);
};

TEST_F(ComboBoxTest, AddingRowsChoosesNoneAndKeepsTheText) {
    EXPECT_EQ(box->ListCount(), 3);
    EXPECT_EQ(box->ListIndex(), -1);
    EXPECT_EQ(box->Text(), "");
    EXPECT_EQ(box->List(1), "bell");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(isKindOf(objc::toId(box->Handle()), "NSComboBox"));
}

TEST_F(ComboBoxTest, ChoosingTheFirstRowShowsItsText) {
    box->setListIndex(0);
    EXPECT_EQ(box->Text(), "folder");
    EXPECT_EQ(log, (std::vector<std::string> { "text folder", "change 0" }));
}

// A typed name is taken as it stands: no completion from the rows, no row added on Return.
TEST_F(ComboBoxTest, EveryKeyRaisesTextChangedWithoutCompletion) {
    EXPECT_FALSE(box->AllowAutoComplete());
    type(window, "fo");
    press(window, Qt::Key_Return);
    EXPECT_EQ(box->Text(), "fo");
    EXPECT_EQ(box->ListCount(), 3);
    EXPECT_EQ(log, (std::vector<std::string> { "text f", "text fo" }));
}

TEST_F(ComboBoxTest, AllowedCompletionCompletesFromTheRows) {
    box->setAllowAutoComplete(true);
    type(window, "pe");
    press(window, Qt::Key_Return);
    EXPECT_EQ(box->Text(), "pencil");
}

TEST_F(ComboBoxTest, PickingARowRaisesTextChangedAndChange) {
    box->setListIndex(0);
    log.clear();
    press(window, Qt::Key_Down);
    EXPECT_EQ(box->ListIndex(), 1);
    EXPECT_EQ(box->Text(), "bell");
    EXPECT_EQ(log, (std::vector<std::string> { "text bell", "change 1" }));
}

TEST_F(ComboBoxTest, RowsOutsideTheListRaise) {
    EXPECT_THROW(box->List(3), rendo::OutOfBoundsException);
    EXPECT_THROW(box->setListIndex(-2), rendo::OutOfBoundsException);
    EXPECT_THROW(box->RemoveRow(3), rendo::OutOfBoundsException);
    box->RemoveRow(0);
    EXPECT_EQ(box->List(0), "bell");
    box->DeleteAllRows();
    EXPECT_EQ(box->ListCount(), 0);
}

} // namespace

} // namespace kivo::test
