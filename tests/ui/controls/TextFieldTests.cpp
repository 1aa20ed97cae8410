// The text field typed into through the window: TextChange, Action on Return, KeyDown before the
// field, limits and the selection.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/TextField.h"

#include <QLineEdit>

namespace kivo::test {

namespace {

using rendo::TextField;

class TextFieldTest : public ControlsTest {
protected:
    TextFieldTest() {
        field->TextChange = [this] { log.push_back("change " + field->Text().str()); };
        field->Action = [this] { log.push_back("action"); };
        activate(window);
        field->SetFocus();
    }

    QLineEdit* edit() { return hosted<QLineEdit>(field); }

    rendo::Ref<TextField> field = add<TextField>(20, 20, 200, 24);
};

TEST_F(TextFieldTest, TypingRaisesTextChangeAndReturnRaisesAction) {
    type(window, "hi");
    press(window, Qt::Key_Return);
    EXPECT_EQ(field->Text(), "hi");
    EXPECT_EQ(log, (std::vector<std::string> { "change h", "change hi", "action" }));
}

// The field's keys reach the application first, so KeyDown sees them as NSApp's current event.
TEST_F(TextFieldTest, KeyDownTakesKeysBeforeTheField) {
    id application = objc::send<id>(classNamed("NSApplication"), "sharedApplication"_sel);
    field->KeyDown = [this, application](rendo::String key) {
        id event = objc::send<id>(application, "currentEvent"_sel);
        EXPECT_EQ(objc::send<NSUInteger>(event, "type"_sel), NSEventTypeKeyDown);
        log.push_back("key " + std::to_string(int(key.str()[0])));
        return key == "x" || key == rendo::String("\x1C");
    };
    type(window, "axb");
    press(window, Qt::Key_Left);
    EXPECT_EQ(field->Text(), "ab");
    EXPECT_EQ(field->SelStart(), 2);
    EXPECT_EQ(
        log, (std::vector<std::string> { "key 97", "change a", "key 120", "key 98", "change ab", "key 28" }));
}

TEST_F(TextFieldTest, AMaskOfDigitsTakesAtMostThatManyDigits) {
    field->setMask("###");
    type(window, "1a2b34");
    EXPECT_EQ(field->Text(), "123");
    field->setText("80");
    EXPECT_EQ(field->Text(), "80");
    press(window, Qt::Key_A, Qt::ControlModifier);
    press(window, Qt::Key_Delete);
    EXPECT_EQ(field->Text(), "") << "an emptied field reads empty, not blanks";
    type(window, "45");
    EXPECT_EQ(field->Text(), "45");
    EXPECT_EQ(log.back(), "change 45");

    field->setMask("(\\#)&");
    field->setText("");
    press(window, Qt::Key_Home);
    type(window, "x");
    EXPECT_EQ(field->Text(), "(#)x") << "escaped and Qt's own mask characters stand for themselves";
    field->setMask("");
    field->setText("");
    type(window, "a#1");
    EXPECT_EQ(field->Text(), "a#1");
}

TEST_F(TextFieldTest, AlignmentAndBorder) {
    EXPECT_TRUE(field->HasBorder());
    field->setHasBorder(false);
    EXPECT_FALSE(field->HasBorder());
    EXPECT_FALSE(edit()->hasFrame());
    const std::pair<rendo::TextAlignments, Qt::Alignment> cases[] = {
        { rendo::TextAlignments::Right, Qt::AlignRight },
        { rendo::TextAlignments::Center, Qt::AlignHCenter },
        { rendo::TextAlignments::Default, Qt::AlignLeft },
    };
    for (const auto& [alignment, qt] : cases) {
        field->setAlignment(alignment);
        EXPECT_EQ(field->Alignment(), alignment);
        EXPECT_EQ(edit()->alignment() & Qt::AlignHorizontal_Mask, qt);
    }
}

TEST_F(TextFieldTest, MaximumCharactersAllowedStopsTyping) {
    field->setMaximumCharactersAllowed(3);
    type(window, "abcdef");
    EXPECT_EQ(field->Text(), "abc");
    field->setMaximumCharactersAllowed(0);
    type(window, "de");
    EXPECT_EQ(field->Text(), "abcde");
    EXPECT_THROW(field->setMaximumCharactersAllowed(-1), rendo::InvalidArgumentException);
}

TEST_F(TextFieldTest, SelectionReadsAndReplaces) {
    field->setText("Hello world");
    field->setSelStart(6);
    field->setSelLength(50);
    EXPECT_EQ(field->SelLength(), 5);
    EXPECT_EQ(field->SelText(), "world");
    field->setSelText("there");
    EXPECT_EQ(field->Text(), "Hello there");
    EXPECT_EQ(field->SelStart(), 11);
    EXPECT_EQ(field->SelLength(), 0);
    field->setSelStart(-4);
    EXPECT_EQ(field->SelStart(), 0);
}

TEST_F(TextFieldTest, ReadOnlyAndPasswordFields) {
    field->setCueText("Name");
    EXPECT_EQ(edit()->placeholderText(), "Name");
    field->setReadOnly(true);
    type(window, "no");
    EXPECT_EQ(field->Text(), "");
    field->setReadOnly(false);
    field->setPassword(true);
    type(window, "pw");
    EXPECT_EQ(field->Text(), "pw");
    EXPECT_EQ(edit()->displayText().size(), 2);
    EXPECT_FALSE(edit()->displayText().contains("pw"));
}

} // namespace

} // namespace kivo::test
