// What the reader puts into a text only to show it in time (a zero-width space in a long word, a
// paragraph end in a long paragraph) is known by where it put it, so that saving leaves out that and
// nothing else: the user's own characters typed or pasted beside it, a copy into another document, a
// font chosen for all of it, an edit undone and redone; and so that find and link detection meet the
// file's own text across it. Each row reads a file, makes one edit through the input path a person
// uses, saves, and compares the saved file's text, character by character, with the file's own text
// plus the edit.

#include "tests/ui/textarea/RTFDTest.h"

#include "platform/cocoa/appkit/text/detail/ShownInsertions.h"
#include "platform/cocoa/appkit/text/detail/ShownPositions.h"
#include "platform/cocoa/appkit/text/detail/ShownTextLimits.h"
#include "platform/rendo/menus/StandardEditCommands.h"
#include "tests/ui/WindowInput.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

namespace kivo::test {

namespace {

namespace fs = std::filesystem;

const QString kZeroWidthSpace(QChar(0x200b));

// `count` letters of the alphabet from `first`, `size` letters long, over and over: one word.
QString letters(int count, char16_t first, int size) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(char16_t(first + i % size));
    return text;
}

// `count` letters in an order that repeats no run of a dozen: each stretch of the word lies in it once.
QString scrambled(int count) {
    QString text;
    std::uint32_t state = 12345;
    for (int i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        text += QChar(char16_t(u'a' + (state >> 24) % 26));
    }
    return text;
}

// The RTF of plain text: "\n" ends a paragraph, other characters past ASCII as \u.
std::string rtfOf(const QString& text) {
    std::string rtf = "{\\rtf1 ";
    for (const QChar c : text) {
        if (c == u'\n')
            rtf += "\\par ";
        else if (c.unicode() < 0x80)
            rtf += char(c.unicode());
        else
            rtf += "\\u" + std::to_string(std::int16_t(c.unicode())) + "?";
    }
    return rtf + "}";
}

// Where two texts first differ, "" where they are equal: a megabyte is not printed whole.
std::string firstDifference(const QString& saved, const QString& expected) {
    const qsizetype common = std::min(saved.size(), expected.size());
    qsizetype at = 0;
    while (at < common && saved[at] == expected[at])
        ++at;
    if (at == common && saved.size() == expected.size())
        return {};
    const auto code = [](const QString& text, qsizetype i) {
        return i < text.size() ? "U+" + QString::number(text[i].unicode(), 16).toStdString()
                               : std::string("end");
    };
    return "at " + std::to_string(at) + " of " + std::to_string(saved.size()) + " saved and " +
           std::to_string(expected.size()) + " expected: " + code(saved, at) + " saved, " +
           code(expected, at) + " expected";
}

class ShownInsertionsTest : public RTFDTest {
protected:
    ShownInsertionsTest() {
        other->setLeft(310);
        other->setWidth(300);
        other->setHeight(200);
        window->AddControl(other);
        // A pasted word set apart by a blank is the view's own edit, not the one each row makes.
        objc::send<void>(view(), "setSmartInsertDeleteEnabled:"_sel, NO);
        objc::send<void>(otherView(), "setSmartInsertDeleteEnabled:"_sel, NO);
    }

    id otherView() const { return objc::send<id>(objc::toId(other->Handle()), "documentView"_sel); }
    std::vector<int> inserted() const { return editor().shownInsertions().positions(); }
    void placeInsertionPoint(int position) const {
        editor().setTextCursor(editor().cursorFor(NSMakeRange(NSUInteger(position), 0)));
    }
    void select(int from, int to) const {
        editor().setTextCursor(editor().cursorFor(NSMakeRange(NSUInteger(from), NSUInteger(to - from))));
    }
    // The file's characters before `position` of the text shown.
    int fileOffset(int position) const {
        return position - int(editor().shownInsertions().within(0, position).size());
    }
    void typeText(const QString& text) {
        QTest::sendKeyEvent(QTest::Click, qtWindow(window), Qt::Key_unknown, text, Qt::NoModifier);
    }
    // `text` committed in place of the `length` characters from `start`, relative to the insertion point.
    void commitInput(const QString& text, int start = 0, int length = 0) {
        QInputMethodEvent commit;
        commit.setCommitString(text, start, length);
        ASSERT_NE(QGuiApplication::focusObject(), nullptr);
        QCoreApplication::sendEvent(QGuiApplication::focusObject(), &commit);
    }
    void paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        press(window, Qt::Key_V, Qt::ControlModifier);
    }
    // The first character the reader inserted that is `inserted`: a zero-width space or a division.
    int firstInserted(QChar character) const {
        for (const int position : inserted())
            if (editor().document()->characterAt(position) == character)
                return position;
        ADD_FAILURE() << "the text holds no inserted U+"
                      << QString::number(character.unicode(), 16).toStdString();
        return 0;
    }
    // The start of the paragraph after the reader's only division of the text.
    int afterDivision() const { return firstInserted(QChar::ParagraphSeparator) + 1; }
    // Shows the find panel, or the find bar, as Find... in the Edit menu does: its field has the
    // keyboard.
    void showFindInterface(const char* setting) const {
        objc::send<void>(view(), sel_registerName(setting), YES);
        objc::send<void>(view(), "performFindPanelAction:"_sel, id(nil));
    }
    static QDialog* shownFindPanel() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget);
                dialog && dialog->isVisible() && dialog->windowTitle() == "Find")
                return dialog;
        return nullptr;
    }

    // The item named `name` chosen from the menu a right click in the text opens, as a person
    // chooses it.
    void chooseFromTextMenu(const char* name) const {
        QWidget* text = editor().viewport();
        QTest::mouseClick(qtWindow(window), Qt::RightButton, {}, text->mapTo(text->window(), QPoint(10, 10)));
        QMenu* open = nullptr;
        ASSERT_TRUE(
            runUntil([&] { return (open = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
        auto* item = open->findChild<QAction*>(name);
        ASSERT_TRUE(item && item->isEnabled());
        QTest::mouseClick(open->windowHandle(), Qt::LeftButton, {}, open->actionGeometry(item).center());
        ASSERT_TRUE(runUntil([] { return !QApplication::activePopupWidget(); }));
    }

    rendo::Ref<rendo::TextArea> other = rendo::New<rendo::TextArea>();
};

TEST_F(ShownInsertionsTest, SavingKeepsWhatTheUserTypedPastedOrChoseAndLeavesOutWhatTheReaderInserted) {
    const QString thai = letters(3000, 0x0e01, 46);
    const QString divided = QStringLiteral("intro\n") + QStringLiteral("x ").repeated(6000);
    const QString word = letters(30'000, u'a', 26);
    std::string families = "{\\fonttbl";
    std::string familyRuns;
    QString familyText;
    for (int i = 0; i < 300; ++i) {
        families += "\\f" + std::to_string(i) + " Family" + std::to_string(i) + ";";
        familyRuns += "\\pard\\f" + std::to_string(i) + " w\\par ";
        familyText += QStringLiteral("w\n");
    }
    std::string changes = "{\\fonttbl\\f0 Helvetica;}\\f0 ";
    QString changesText;
    for (int i = 0; i < 250; ++i) {
        changes += "x{\\b y}";
        changesText += QStringLiteral("xy");
    }
    changes += "x";
    changesText += u'x';

    // Each edit answers the saved text it expects, from the file's own, and the view to save.
    using Edit = std::function<QString(const QString& file, id& saving)>;
    // A zero-width space right after the first one the reader inserted, by each input path.
    const auto typedAfterABreak = [this](const std::function<void()>& input) -> Edit {
        return [this, input](const QString& file, id&) {
            EXPECT_EQ(inserted().size(), 2u) << "3,000 letters without a break are broken twice";
            const int after = inserted().front() + 1;
            placeInsertionPoint(after);
            input();
            return QString(file).insert(fileOffset(after), kZeroWidthSpace);
        };
    };
    // The paragraph after the division emptied, then `input`: the text before it, then the input's.
    const auto intoEmptiedDivision = [this](const std::function<void()>& input, const QString& text) -> Edit {
        return [this, input, text](const QString& file, id&) {
            const int start = afterDivision();
            select(start, editor().textLength());
            press(window, Qt::Key_Backspace);
            input();
            return file.left(fileOffset(start)) + text;
        };
    };
    // Twelve letters of the file around the first `character` the reader inserted (a break or a
    // division), found by `find` from the start of the text and typed over.
    const auto typedOverFound = [this](QChar character,
                                       const std::function<void(const QString&)>& find) -> Edit {
        return [this, character, find](const QString& file, id&) {
            const int start = fileOffset(firstInserted(character)) - 6;
            const QString letters = file.mid(start, 12);
            EXPECT_EQ(file.count(letters), 1);
            placeInsertionPoint(0);
            find(letters);
            type(window, "X");
            return QString(file).replace(start, 12, QStringLiteral("X"));
        };
    };
    // The address that ends the file, broken or divided by the reader, made a link by `link`, which
    // types `typed` after it: the link, first letter to last, goes to the address the file holds.
    const auto linkedAddress = [this](const std::function<void()>& link, const QString& typed) -> Edit {
        return [this, link, typed](const QString& file, id&) {
            EXPECT_FALSE(inserted().empty());
            const int first = int(file.indexOf(u"https://"));
            const QString address = file.mid(first);
            link();
            for (const int position : { first, editor().textLength() - int(typed.size()) - 1 })
                EXPECT_EQ(firstDifference(formatAt(position).anchorHref(), address), "") << "at " << position;
            objc::send<void>(view(), "setAutomaticLinkDetectionEnabled:"_sel, NO);
            objc::send<void>(view(), "setEnabledTextCheckingTypes:"_sel, std::uint64_t(0));
            return file + typed;
        };
    };
    // The first break the reader inserted deleted by `key` from `beside` it (0 before it, 1 after),
    // letters typed, both undone as a person undoes, until the text shows as read, then redone.
    const auto deletedUndoneAndRedone = [this](Qt::Key key, int beside) -> Edit {
        return [this, key, beside](const QString& file, id&) {
            const int at = inserted().front();
            const QString expected = QString(file).insert(fileOffset(at), u"hello");
            const QString read = editor().toPlainText();
            placeInsertionPoint(at + beside);
            press(window, key);
            type(window, "hello");
            int undone = 0;
            for (; undone < 4 && editor().toPlainText() != read; ++undone)
                press(window, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(undone, 2) << "each undo takes back one edit";
            for (int step = 0; step < undone; ++step)
                press(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            return expected;
        };
    };
    // The first `character` the reader inserted (a break, a division) and the `before` letters before
    // it replaced by an input method's commit of `text` from just after it, undone and redone by the
    // keyboard: the redo tells no inserted character where the commit put the user's.
    const auto committedUndoneAndRedone = [this](QChar character, int before, const QString& text) -> Edit {
        return [this, character, before, text](const QString& file, id&) {
            const int at = firstInserted(character);
            const int offset = fileOffset(at);
            const QString read = editor().toPlainText();
            placeInsertionPoint(at + 1);
            commitInput(text, -1 - before, 1 + before);
            const QString committed = editor().toPlainText();
            press(window, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(editor().toPlainText(), read) << "undone";
            press(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(editor().toPlainText(), committed) << "redone";
            for (const int position : inserted())
                EXPECT_TRUE(editor().document()->characterAt(position) == QChar(0x200b) ||
                            editor().document()->characterAt(position) == QChar::ParagraphSeparator)
                    << "the user's character told as inserted at " << position;
            return file.left(offset - before) + text + file.mid(offset);
        };
    };
    // The text from its start to past the reader's first break replaced through `input`, which puts
    // `text` in its place in edits Qt signals as one change (a paste at a paragraph's start gives the
    // paragraph the pasted one's format, signalled as a change of all of it); the second break lies
    // after them in the same paragraph.
    const auto replacedAroundABreak = [this](const std::function<void()>& input,
                                             const QString& text) -> Edit {
        return [this, input, text](const QString& file, id&) {
            const int from = 0;
            const int to = inserted().front() + 5;
            const QString expected = file.left(fileOffset(from)) + text + file.mid(fileOffset(to));
            select(from, to);
            input();
            return expected;
        };
    };
    const QString longWord = scrambled(12'000);
    const QString address1500 = QStringLiteral("see https://example.com/") + QString(1480, u'a');
    const QString address12000 = QStringLiteral("see https://example.com/") + QString(11'980, u'a');
    struct Row {
        const char* name;
        std::string rtf;
        QString file;
        Edit edit;
        // The saved file names none of it.
        const char* absent;
        // Read again once saved, it shows as the file did.
        bool showsAsRead;
    };
    const Row rows[] = {
        { "U+200B typed by a key after an inserted one", rtfOf(thai), thai,
          typedAfterABreak([this] { typeText(kZeroWidthSpace); }), nullptr, false },
        { "U+200B committed by an input method after an inserted one", rtfOf(thai), thai,
          typedAfterABreak([this] { commitInput(kZeroWidthSpace); }), nullptr, false },
        { "U+200B by insertText: after an inserted one", rtfOf(thai), thai, typedAfterABreak([this] {
              objc::send<void>(view(), "insertText:"_sel, cocoa::makeNSString("\u200b"));
          }),
          nullptr, false },
        { "U+200B pasted as plain text after an inserted one", rtfOf(thai), thai,
          typedAfterABreak([this] { paste(kZeroWidthSpace); }), nullptr, false },
        { "x, Return, y typed into an emptied divided paragraph", rtfOf(divided), divided,
          intoEmptiedDivision(
              [this] {
                  type(window, "x");
                  press(window, Qt::Key_Return);
                  type(window, "y");
              },
              QStringLiteral("x\ny")),
          nullptr, false },
        { "A, B and C pasted as paragraphs into an emptied divided paragraph", rtfOf(divided), divided,
          intoEmptiedDivision([this] { paste(QStringLiteral("A\nB\nC")); }, QStringLiteral("A\nB\nC")),
          nullptr, false },
        { "the whole long word copied into a new document", rtfOf(word), word,
          [this](const QString& file, id& saving) {
              EXPECT_GT(inserted().size(), 20u);
              press(window, Qt::Key_A, Qt::ControlModifier);
              press(window, Qt::Key_C, Qt::ControlModifier);
              EXPECT_EQ(firstDifference(QApplication::clipboard()->text(), file), "")
                  << "the clipboard has the document's own text";
              other->SetFocus();
              press(window, Qt::Key_V, Qt::ControlModifier);
              EXPECT_GT(cocoa::appkit::textEditorOf(otherView())->shownInsertions().count(), 20u)
                  << "the pasted word shows broken";
              saving = otherView();
              return file;
          },
          nullptr, false },
        { "part of the long word cut and pasted at its start", rtfOf(word), word,
          [this](const QString& file, id&) {
              const int from = fileOffset(500);
              const int to = fileOffset(2500);
              EXPECT_EQ(to, 2498) << "two breaks inserted between";
              select(500, 2500);
              press(window, Qt::Key_X, Qt::ControlModifier);
              press(window, Qt::Key_Home, Qt::ControlModifier);
              press(window, Qt::Key_V, Qt::ControlModifier);
              return file.mid(from, to - from) + file.left(from) + file.mid(to);
          },
          nullptr, false },
        { "part of the long word deleted, the deletion undone", rtfOf(word), word,
          [this](const QString& file, id&) {
              const std::size_t read = inserted().size();
              select(500, 2500);
              press(window, Qt::Key_Backspace);
              EXPECT_EQ(inserted().size(), read - 2);
              press(window, Qt::Key_Z, Qt::ControlModifier);
              EXPECT_EQ(inserted().size(), read) << "the breaks undone are the reader's again";
              return file;
          },
          nullptr, false },
        { "a long word pasted, the paste undone and redone", rtfOf(word), word,
          [this](const QString& file, id&) {
              const QString pasted = letters(3000, u'A', 26);
              const std::size_t read = inserted().size();
              press(window, Qt::Key_Home, Qt::ControlModifier);
              paste(pasted);
              const std::size_t broken = inserted().size();
              EXPECT_EQ(broken, read + 2) << "the pasted word shows broken";
              press(window, Qt::Key_Z, Qt::ControlModifier);
              EXPECT_EQ(inserted().size(), read);
              press(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
              EXPECT_EQ(inserted().size(), broken) << "the breaks redone are the view's again";
              return pasted + file;
          },
          nullptr, false },
        { "a font chosen for all text, families past the 256th among it",
          "{\\rtf1 " + families + "}" + familyRuns + "}", familyText,
          [this](const QString& file, id&) {
              press(window, Qt::Key_A, Qt::ControlModifier);
              id font = objc::send<id>(reinterpret_cast<id>(objc_getClass("NSFont")), "userFontOfSize:"_sel,
                                       CGFloat(14));
              objc::send<void>(view(), "setFont:"_sel, font);
              return file;
          },
          "Family", false },
        { "a paragraph of 500 changes of format, saved and read again", "{\\rtf1 " + changes + "}",
          changesText, [](const QString& file, id&) { return file; }, nullptr, true },
        { "letters put at either end of the text between the storage's beginEditing and endEditing",
          rtfOf(word), word,
          [this](const QString& file, id&) {
              id storage = objc::send<id>(view(), "textStorage"_sel);
              const auto put = [&](int at, const char* text) {
                  objc::send<void>(storage, "replaceCharactersInRange:withString:"_sel,
                                   NSMakeRange(NSUInteger(at), 0), cocoa::makeNSString(text));
              };
              objc::send<void>(storage, "beginEditing"_sel);
              put(0, "A");
              put(editor().textLength(), "B");
              objc::send<void>(storage, "endEditing"_sel);
              return u'A' + file + u'B';
          },
          nullptr, false },
        { "a font chosen for all of the long word in a view that keeps no undo steps", rtfOf(word), word,
          [this](const QString& file, id&) {
              objc::send<void>(view(), "setAllowsUndo:"_sel, NO);
              press(window, Qt::Key_A, Qt::ControlModifier);
              id font = objc::send<id>(reinterpret_cast<id>(objc_getClass("NSFont")), "userFontOfSize:"_sel,
                                       CGFloat(14));
              objc::send<void>(view(), "setFont:"_sel, font);
              objc::send<void>(view(), "setAllowsUndo:"_sel, YES);
              return file;
          },
          nullptr, false },
        { "letters typed right after an inserted break, then one at the start", rtfOf(word), word,
          [this](const QString& file, id&) {
              const int after = inserted().front() + 1;
              const QString expected = u'x' + QString(file).insert(fileOffset(after), u"hello");
              placeInsertionPoint(after);
              type(window, "hello");
              placeInsertionPoint(0);
              type(window, "x");
              return expected;
          },
          nullptr, false },
        { "Backspace over an inserted break and letters typed, both undone and redone", rtfOf(word), word,
          deletedUndoneAndRedone(Qt::Key_Backspace, 1), nullptr, false },
        { "Delete of an inserted break and letters typed, both undone and redone", rtfOf(word), word,
          deletedUndoneAndRedone(Qt::Key_Delete, 0), nullptr, false },
        { "A committed over an inserted break, undone and redone", rtfOf(letters(1001, u'a', 26)),
          letters(1001, u'a', 26), committedUndoneAndRedone(QChar(0x200b), 0, QStringLiteral("A")), nullptr,
          false },
        { "AB committed over a letter and an inserted break, undone and redone",
          rtfOf(letters(1001, u'a', 26)), letters(1001, u'a', 26),
          committedUndoneAndRedone(QChar(0x200b), 1, QStringLiteral("AB")), nullptr, false },
        { "U+200B committed over an inserted break, undone and redone", rtfOf(letters(1001, u'a', 26)),
          letters(1001, u'a', 26), committedUndoneAndRedone(QChar(0x200b), 0, kZeroWidthSpace), nullptr,
          false },
        { "X committed over an inserted division, undone and redone", rtfOf(divided), divided,
          committedUndoneAndRedone(QChar::ParagraphSeparator, 0, QStringLiteral("X")), nullptr, false },
        { "positions told wrong on purpose: a letter at each is saved and copied", rtfOf(thai), thai,
          [this](const QString&, id&) {
              EXPECT_EQ(inserted().size(), 2u);
              {
                  // Two letters put in unsignalled: each told position now holds a letter of the word.
                  const QSignalBlocker untold(editor().document());
                  QTextCursor(editor().document()).insertText(QStringLiteral("xy"));
              }
              const QString all = editor().toPlainText();
              press(window, Qt::Key_A, Qt::ControlModifier);
              press(window, Qt::Key_C, Qt::ControlModifier);
              EXPECT_EQ(firstDifference(QApplication::clipboard()->text(), all), "");
              EXPECT_TRUE(inserted().empty()) << "a position that holds a letter is forgotten";
              return all;
          },
          nullptr, false },
        { "paragraphs pasted as rich text by the Edit menu over an inserted break", rtfOf(word), word,
          replacedAroundABreak(
              [] {
                  auto* data = new QMimeData;
                  data->setHtml(QStringLiteral("<p>A</p><p><b>B</b></p>"));
                  data->setText(QStringLiteral("A\nB"));
                  QApplication::clipboard()->setMimeData(data);
                  EXPECT_TRUE(rendo::StandardEditCommands::perform("EditPaste"));
              },
              QStringLiteral("A\nB")),
          nullptr, false },
        { "Return typed over an inserted break", rtfOf(word), word,
          replacedAroundABreak([this] { press(window, Qt::Key_Return); }, QStringLiteral("\n")), nullptr,
          false },
        { "a letter typed over an inserted division", rtfOf(word), word,
          [this](const QString& file, id&) {
              const int division = firstInserted(QChar::ParagraphSeparator);
              const QString expected =
                  file.left(fileOffset(division - 5)) + u'X' + file.mid(fileOffset(division + 5));
              select(division - 5, division + 5);
              type(window, "X");
              return expected;
          },
          nullptr, false },
        { "letters across an inserted break found by the find panel", rtfOf(longWord), longWord,
          typedOverFound(QChar(0x200b),
                         [this](const QString& letters) {
                             showFindInterface("setUsesFindPanel:");
                             QDialog* panel = nullptr;
                             ASSERT_TRUE(runUntil(
                                 [&] { return (panel = shownFindPanel()) && panel->isActiveWindow(); }));
                             type(panel->windowHandle(), letters.toStdString());
                             press(panel->windowHandle(), Qt::Key_Return);
                             press(panel->windowHandle(), Qt::Key_Escape);
                             activate(window);
                         }),
          nullptr, false },
        { "letters across an inserted division found by the find bar as they are typed", rtfOf(longWord),
          longWord,
          typedOverFound(QChar::ParagraphSeparator,
                         [this](const QString& letters) {
                             showFindInterface("setUsesFindBar:");
                             type(window, letters.toStdString());
                             press(window, Qt::Key_Escape);
                         }),
          nullptr, false },
        { "an address of 1,500 characters linked by a check of the whole text", rtfOf(address1500),
          address1500,
          linkedAddress(
              [this] {
                  objc::send<void>(view(), "setEnabledTextCheckingTypes:"_sel, std::uint64_t(32));
                  objc::send<void>(view(), "checkTextInDocument:"_sel, view());
              },
              QString()),
          "\\u8203", false },
        { "an address of 12,000 characters linked by a blank typed after it", rtfOf(address12000),
          address12000,
          linkedAddress(
              [this] {
                  objc::send<void>(view(), "setAutomaticLinkDetectionEnabled:"_sel, YES);
                  press(window, Qt::Key_End, Qt::ControlModifier);
                  type(window, " ");
              },
              QStringLiteral(" ")),
          "\\u8203", false },
    };
    activate(window);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        other->setText("");
        ASSERT_TRUE(read(packageWith(row.name, row.rtf)));
        const QString shown = editor().toPlainText();
        const int paragraphs = editor().document()->blockCount();
        area->SetFocus();
        id saving = view();
        const QString expected = row.edit(row.file, saving);
        const fs::path saved = folder / (std::string(row.name) + " saved.rtfd");
        ASSERT_TRUE(objc::send<BOOL>(saving, "writeRTFDToFile:atomically:"_sel,
                                     cocoa::makeNSString(saved.string()), YES));
        EXPECT_EQ(firstDifference(savedText(saved), expected), "");
        if (row.absent) {
            std::ifstream in(saved / "TXT.rtf", std::ios::binary);
            const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(written.find(row.absent), std::string::npos);
        }
        // Read again, the text is saved the same.
        ASSERT_TRUE(read(saved));
        EXPECT_EQ(firstDifference(savedCharacters(), expected), "");
        if (row.showsAsRead) {
            EXPECT_EQ(paragraphs, 1) << "500 changes of format are within the bound";
            EXPECT_EQ(editor().document()->blockCount(), paragraphs);
            EXPECT_EQ(editor().toPlainText(), shown);
        }
    }
}

// Qt moves each cursor it holds once for each single edit of an undo step, and an undo of a whole
// text's replacement is thousands: held by cursors, the inserted characters made such a step grow
// with the square. Each row makes an edit as a person does, then undoes, redoes and undoes it by the
// keyboard, the Edit menu and the text's own menu; after each step the inserted characters are where
// the text holds them, and no step left Qt a cursor to move, but one that joined several edits, whose
// characters only cursors can follow.
TEST_F(ShownInsertionsTest, AnUndoOrRedoStepLeavesQtNoCursorToMove) {
    const QString word = letters(60'000, u'a', 26);
    struct Row {
        const char* name;
        std::function<void()> edit;
        // Whether the step joins several edits.
        bool joined;
    };
    const Row rows[] = {
        { "the whole text typed over",
          [this] {
              press(window, Qt::Key_A, Qt::ControlModifier);
              type(window, "x");
          },
          false },
        { "a long word pasted at the start",
          [this] {
              placeInsertionPoint(0);
              paste(letters(5000, u'A', 26));
          },
          false },
        { "a stretch with breaks and a division deleted",
          [this] {
              select(inserted()[3] - 5, inserted()[20] + 5);
              press(window, Qt::Key_Backspace);
          },
          false },
        { "letters typed either side of the text in one step",
          [this] {
              QTextCursor cursor(editor().document());
              cursor.beginEditBlock();
              cursor.insertText(QStringLiteral("k"));
              cursor.endEditBlock();
              cursor.movePosition(QTextCursor::End);
              cursor.joinPreviousEditBlock();
              cursor.insertText(QStringLiteral("m"));
              cursor.endEditBlock();
          },
          true },
    };
    enum class Way { Keyboard, EditMenu, TextMenu };
    const auto replay = [this](Way way, bool undoing) {
        switch (way) {
        case Way::Keyboard:
            press(window, Qt::Key_Z, undoing ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Way::EditMenu: // what the Edit menu's items do
            EXPECT_TRUE(rendo::StandardEditCommands::perform(undoing ? "EditUndo" : "EditRedo"));
            break;
        case Way::TextMenu:
            chooseFromTextMenu(undoing ? "edit-undo" : "edit-redo");
            break;
        }
    };
    activate(window);
    for (const Way way : { Way::Keyboard, Way::EditMenu, Way::TextMenu })
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", way " + std::to_string(int(way)));
            ASSERT_TRUE(read(packageWith(row.name, rtfOf(word))));
            area->SetFocus();
            const std::vector<int> shown = inserted();
            ASSERT_EQ(shown.size(), 59u) << "a break every thousand letters, a division every ten thousand";
            row.edit();
            const std::vector<int> edited = inserted();
            const QString editedText = editor().toPlainText();
            for (const bool undoing : { true, false, true }) {
                replay(way, undoing);
                EXPECT_EQ(inserted(), undoing ? shown : edited) << (undoing ? "undone" : "redone");
                EXPECT_EQ(editor().toPlainText() == editedText, !undoing);
                EXPECT_EQ(editor().shownInsertions().cursorsThroughLastStep(),
                          row.joined ? shown.size() : 0u);
            }
        }
}

// Held by a cursor each, the inserted characters made every keystroke and every undo step cost all
// of them: Qt visits each cursor at each edit, and a step let go of them all and placed them again.
// A word typed at the start, in a middle paragraph or at the end of a text, then undone, redone and
// undone, holds cursors only for the paragraph it is typed in, and each step places none, however
// many inserted characters lie elsewhere.
TEST_F(ShownInsertionsTest, TypingAndItsUndoHoldCursorsOnlyForTheParagraphTyped) {
    struct Row {
        const char* name;
        std::function<int()> where;
    };
    const Row rows[] = {
        { "at the start", [] { return 0; } },
        { "in the second paragraph", [this] { return afterDivision() + 5; } },
        { "at the end", [this] { return editor().textLength(); } },
    };
    activate(window);
    for (const Row& row : rows) {
        std::vector<std::size_t> mostHeld;
        for (const int size : { 60'000, 240'000 }) {
            SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(size) + " letters");
            ASSERT_TRUE(read(packageWith(row.name, rtfOf(letters(size, u'a', 26)))));
            area->SetFocus();
            const cocoa::appkit::ShownInsertions& insertions = editor().shownInsertions();
            const std::vector<int> shown = inserted();
            ASSERT_GT(shown.size(), std::size_t(size / 1000 - 2));
            placeInsertionPoint(row.where());
            std::size_t held = 0;
            const QMetaObject::Connection watch =
                QObject::connect(editor().document(), &QTextDocument::contentsChange,
                                 [&] { held = std::max(held, insertions.cursorsHeld()); });
            type(window, "hello");
            const std::vector<int> typed = inserted();
            for (const bool undoing : { true, false, true }) {
                const std::size_t placed = insertions.cursorsPlaced();
                press(window, Qt::Key_Z,
                      undoing ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
                EXPECT_EQ(insertions.cursorsPlaced(), placed) << (undoing ? "undone" : "redone");
                EXPECT_EQ(inserted(), undoing ? shown : typed);
            }
            QObject::disconnect(watch);
            EXPECT_EQ(insertions.cursorsHeld(), 0u);
            mostHeld.push_back(held);
        }
        EXPECT_EQ(mostHeld.front(), mostHeld.back()) << row.name;
        EXPECT_LE(mostHeld.back(), 11u) << row.name << ": a paragraph's breaks and its division";
    }
}

// A small step costs what it touches: a word typed at the start of a text, before every character
// told as inserted, undone and redone, writes the positions of the run it falls in and places no
// cursor, as few for 16,000 told as for 4,000 (a step that moved the positions one by one wrote each).
TEST_F(ShownInsertionsTest, ASmallStepWritesAsManyPositionsHoweverManyAreTold) {
    activate(window);
    area->SetFocus();
    cocoa::appkit::ShownInsertions& insertions = editor().shownInsertions();
    std::vector<std::size_t> mostWritten;
    for (const int told : { 4'000, 16'000 }) {
        SCOPED_TRACE(std::to_string(told) + " told");
        QString text;
        std::vector<int> positions;
        for (int index = 0; index < told; ++index) {
            positions.push_back(int(text.size()));
            text += kZeroWidthSpace + (index % 100 == 99 ? QStringLiteral("ab\n") : QStringLiteral("ab "));
        }
        QTextCursor all(editor().document());
        insertions.beginTelling(all);
        all.select(QTextCursor::Document);
        all.insertText(text);
        insertions.tellAtEnd(all, positions);
        editor().document()->clearUndoRedoStacks();
        placeInsertionPoint(0);
        type(window, "hello");
        std::size_t most = 0;
        for (const bool undoing : { true, false, true }) {
            const std::size_t written = insertions.positionsWritten();
            const std::size_t placed = insertions.cursorsPlaced();
            press(window, Qt::Key_Z, undoing ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
            most = std::max(most, insertions.positionsWritten() - written);
            EXPECT_EQ(insertions.cursorsPlaced(), placed) << (undoing ? "undone" : "redone");
        }
        EXPECT_EQ(inserted(), positions);
        mostWritten.push_back(most);
    }
    EXPECT_EQ(mostWritten.front(), mostWritten.back());
    EXPECT_LE(mostWritten.back(), 2 * cocoa::appkit::ShownPositions::kRunLength);
}

// 0, 10, 20 and so on before `end`.
std::vector<int> everyTenthBefore(int end) {
    std::vector<int> positions;
    for (int position = 0; position < end; position += 10)
        positions.push_back(position);
    return positions;
}

// The positions kept in runs move as one sorted list moved by arithmetic would: changes of every kind
// (typed, deleted, replaced, with positions placed inside and outside their extent) at places spread
// over 5,000 positions, enough for a dozen runs, some emptied whole, some split.
TEST(ShownPositionsTest, ChangesMoveThePositionsAsOneSortedListDoes) {
    std::vector<int> model = everyTenthBefore(50'000);
    cocoa::appkit::ShownPositions positions;
    positions.splice(0, 0, 0, model);
    std::uint32_t seed = 7;
    const auto next = [&](int bound) {
        seed = seed * 1'103'515'245u + 12'345u;
        return int((seed >> 8) % std::uint32_t(bound));
    };
    for (int change = 0; change < 2'000; ++change) {
        const int length = model.empty() ? 100 : model.back() + 100;
        const int from = next(length);
        const int removed = change % 50 == 0 ? next(length - from) : next(std::min(40, length - from));
        const int added = next(30);
        std::vector<int> placed;
        for (int count = next(change % 100 == 0 ? 1'500 : 4); count > 0; --count)
            placed.push_back(next(length + added - removed));
        std::ranges::sort(placed);
        placed.erase(std::unique(placed.begin(), placed.end()), placed.end());
        std::vector<int> moved;
        for (const int position : model)
            if (position < from)
                moved.push_back(position);
            else if (position >= from + removed)
                moved.push_back(position + added - removed);
        model.clear();
        std::ranges::set_union(moved, placed, std::back_inserter(model));
        positions.splice(from, removed, added, placed);
        ASSERT_EQ(positions.all(), model) << "change " << change;
        ASSERT_EQ(positions.size(), model.size());
        const int probe = next(length);
        ASSERT_EQ(positions.contains(probe), std::ranges::binary_search(model, probe));
        const auto first = std::ranges::lower_bound(model, probe);
        ASSERT_EQ(positions.within(probe, probe + 300),
                  std::vector<int>(first, std::lower_bound(first, model.end(), probe + 300)));
    }
    const std::vector<int> gone { model[3], model[model.size() / 2], model.back() };
    positions.remove(gone);
    std::vector<int> kept;
    std::ranges::set_difference(model, gone, std::back_inserter(kept));
    EXPECT_EQ(positions.all(), kept);
}

// A change costs the run it falls in, never every position after it: with 100,000 positions, a key
// typed at the start, one typed at the end and a deletion in the middle each write at most two runs'
// positions one by one.
TEST(ShownPositionsTest, AChangeWritesTheRunItFallsInNotEveryPositionAfterIt) {
    cocoa::appkit::ShownPositions positions;
    positions.splice(0, 0, 0, everyTenthBefore(1'000'000));
    struct Change {
        const char* name;
        int from;
        int removed;
        int added;
    };
    const Change changes[] = {
        { "a key typed after the first position", 5, 0, 1 },
        { "a key typed before the last", 999'995, 0, 1 },
        { "three letters deleted in the middle", 500'001, 3, 0 },
    };
    // Two runs' positions.
    constexpr std::size_t kBound = 1'024;
    for (const Change& change : changes) {
        for (int time = 0; time < 10; ++time) {
            const std::size_t before = positions.written();
            positions.splice(change.from, change.removed, change.added, {});
            EXPECT_LE(positions.written() - before, kBound) << change.name;
        }
    }
}

// The find bar searches at each key: the document's own text is read once for the keys typed into the
// bar, and again after the text changed, so what was typed since is found.
TEST_F(ShownInsertionsTest, TheFindBarReadsTheTextOnceUntilItChanges) {
    const QString word = scrambled(12'000);
    ASSERT_TRUE(read(packageWith("searched", rtfOf(word))));
    activate(window);
    area->SetFocus();
    placeInsertionPoint(0);
    const cocoa::appkit::ShownInsertions& insertions = editor().shownInsertions();
    const std::size_t made = insertions.searchedTextsMade();
    showFindInterface("setUsesFindBar:");
    const QString letters = word.mid(5'000, 6);
    type(window, letters.toStdString());
    EXPECT_EQ(editor().textCursor().selectedText(), letters);
    EXPECT_EQ(insertions.searchedTextsMade(), made + 1) << "read once for six keys";
    press(window, Qt::Key_Escape);
    placeInsertionPoint(0);
    type(window, "QZ");
    placeInsertionPoint(0);
    showFindInterface("setUsesFindBar:");
    type(window, "qz");
    EXPECT_EQ(editor().textCursor().selectionStart(), 0) << "the letters typed since are found";
    EXPECT_EQ(editor().textCursor().selectedText(), QStringLiteral("QZ"));
    EXPECT_EQ(insertions.searchedTextsMade(), made + 2);
}

// Qt keeps a document's cursors in a hash that never shrinks and walks it at every single edit: a
// cursor placed once for each inserted character made every later edit of that text slower. A file
// read, a text pasted and a text set tell theirs with no cursor, and saved, the text keeps every
// character of its own, the user's zero-width spaces and paragraph ends a few letters after the
// inserted breaks among them.
TEST_F(ShownInsertionsTest, InsertedCharactersAreToldWithNoCursorAndTheTextIsSavedWhole) {
    QString text;
    for (int word = 0; word < 300; ++word) {
        text += letters(1001 + word % 3, u'a', 26) + kZeroWidthSpace;
        if (word % 2 == 0)
            text += u'\n';
    }
    text += QStringLiteral("x ").repeated(6000) + u'\n' + kZeroWidthSpace;
    struct Row {
        const char* name;
        std::function<void()> tell;
    };
    const Row rows[] = {
        { "read from a file", [&] { ASSERT_TRUE(read(packageWith("many inserted", rtfOf(text)))); } },
        { "pasted into an empty text", [&] { paste(text); } },
        { "set by setString:",
          [&] { objc::send<void>(view(), "setString:"_sel, cocoa::makeNSString(text.toStdString())); } },
    };
    activate(window);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(read(packageWith("empty", rtfOf(QString()))));
        area->SetFocus();
        const std::size_t placed = editor().shownInsertions().cursorsPlaced();
        row.tell();
        EXPECT_GE(inserted().size(), 301u) << "a break in each word and a division";
        EXPECT_EQ(editor().shownInsertions().cursorsPlaced(), placed);
        EXPECT_EQ(firstDifference(savedCharacters(), text), "");
    }
}

// Qt visits each cursor at each single edit, so a paste of many lines cost lines times the characters
// held. A paste removes what it replaces, held or not: it holds only the characters beside the
// selection in its paragraphs, none for a selection of the whole text, and undone, the text's
// inserted characters are where they were, placed by the step with no cursor each.
TEST_F(ShownInsertionsTest, APasteHoldsOnlyTheCharactersBesideWhatItReplaces) {
    struct Row {
        const char* name;
        std::function<std::pair<int, int>()> selection;
        std::size_t mostHeld;
    };
    // A paragraph holds ten breaks and ends in a division.
    const Row rows[] = {
        { "the whole text", [this] { return std::pair(0, editor().textLength()); }, 0 },
        { "part of the second paragraph",
          [this] { return std::pair(afterDivision() + 5, afterDivision() + 4'000); }, 11 },
    };
    activate(window);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(read(packageWith(row.name, rtfOf(letters(240'000, u'a', 26)))));
        area->SetFocus();
        const std::vector<int> shown = inserted();
        ASSERT_GT(shown.size(), 200u);
        const auto [from, to] = row.selection();
        select(from, to);
        const std::size_t placed = editor().shownInsertions().cursorsPlaced();
        paste(QStringLiteral("one\ntwo\nthree"));
        const std::vector<int> pasted = inserted();
        press(window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(inserted(), shown) << "undone";
        press(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(inserted(), pasted) << "redone";
        EXPECT_LE(editor().shownInsertions().cursorsPlaced() - placed, row.mostHeld)
            << "the undo and the redo place none";
    }
}

// Qt's layout takes in each change it signals once; an edit made from within the signal (the change's
// undo item joined there) made it take in the change a second time: a paste of 100,000 lines over a
// text with inserted characters took 0.8 s longer. Pasted over such a text, as lines over all of it
// or as a long word at its start, the layout is told of the paste once, and the paste undone and
// redone, the inserted characters are where they were.
TEST_F(ShownInsertionsTest, APasteOverInsertedCharactersIsLaidOutOnce) {
    QString lines;
    for (int line = 0; line < 2'000; ++line)
        lines += QStringLiteral("line %1\n").arg(line);
    struct Row {
        const char* name;
        std::function<void()> select;
        QString pasted;
    };
    const Row rows[] = {
        { "lines over the whole text", [this] { press(window, Qt::Key_A, Qt::ControlModifier); }, lines },
        { "a long word at the start", [this] { placeInsertionPoint(0); }, letters(50'000, u'A', 26) },
    };
    activate(window);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(read(packageWith(row.name, rtfOf(letters(60'000, u'a', 26)))));
        area->SetFocus();
        const std::vector<int> shown = inserted();
        row.select();
        int laidOut = 0;
        const QMetaObject::Connection watch = QObject::connect(
            editor().document()->documentLayout(), &QAbstractTextDocumentLayout::update, [&] { ++laidOut; });
        paste(row.pasted);
        QObject::disconnect(watch);
        EXPECT_EQ(laidOut, 1);
        const std::vector<int> pasted = inserted();
        press(window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(inserted(), shown) << "undone";
        press(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(inserted(), pasted) << "redone";
    }
    // A paste that puts nothing in makes no undo step.
    select(5, 10);
    const int steps = editor().document()->availableUndoSteps();
    auto* nothing = new QMimeData;
    nothing->setHtml(QString());
    QApplication::clipboard()->setMimeData(nothing);
    press(window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor().document()->availableUndoSteps(), steps);
}

// The longest run of characters in `text` without a break opportunity Qt's layout would take.
qsizetype longestUnbroken(const QString& text) {
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isLetterOrNumber() ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Qt lays out the text at every change it signals: a word pasted whole and broken only afterwards
// was laid out unbroken first, minutes for a million letters. Each change a paste makes is looked at
// as Qt's layout gets it, by each way text is pasted or set, and the next key is typed after it.
TEST_F(ShownInsertionsTest, ALongWordPastedIsNeverShownUnbroken) {
    const QString word = letters(200'000, u'a', 26);
    const auto pasteData = [this](QMimeData* data) {
        QApplication::clipboard()->setMimeData(data);
        press(window, Qt::Key_V, Qt::ControlModifier);
    };
    const QString pastedBetween = u'a' + word + u'x' + u'b';
    struct Row {
        const char* name;
        std::function<void()> paste;
        // The text saved once "x" is typed before the text's last character.
        QString saved;
    };
    const Row rows[] = {
        { "plain text", [&] { paste(word); }, pastedBetween },
        { "rich text",
          [&] {
              auto* data = new QMimeData;
              data->setHtml(QStringLiteral("<b>") + word + QStringLiteral("</b>"));
              data->setText(word);
              pasteData(data);
          },
          pastedBetween },
        // What Paste and Match Style does.
        { "the selected text set", [&] { area->setSelText(word.toStdString()); }, pastedBetween },
        { "insertText:",
          [&] { objc::send<void>(view(), "insertText:"_sel, cocoa::makeNSString(word.toStdString())); },
          pastedBetween },
        { "setString:",
          [&] { objc::send<void>(view(), "setString:"_sel, cocoa::makeNSString(word.toStdString())); },
          word.chopped(1) + u'x' + word.back() },
        { "the text set", [&] { area->setText(word.toStdString()); }, word.chopped(1) + u'x' + word.back() },
    };
    activate(window);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(read(packageWith(row.name, rtfOf(QStringLiteral("ab")))));
        area->SetFocus();
        placeInsertionPoint(1);
        qsizetype longestShown = 0;
        const QMetaObject::Connection watch =
            QObject::connect(editor().document(), &QTextDocument::contentsChange, [&] {
                longestShown = std::max(longestShown, longestUnbroken(editor().toPlainText()));
            });
        row.paste();
        placeInsertionPoint(editor().textLength() - 1);
        type(window, "x");
        QObject::disconnect(watch);
        EXPECT_LE(longestShown, 2 * cocoa::appkit::ShownTextLimits::kMaxUnbroken);
        const fs::path saved = folder / (std::string(row.name) + " saved.rtfd");
        ASSERT_TRUE(objc::send<BOOL>(view(), "writeRTFDToFile:atomically:"_sel,
                                     cocoa::makeNSString(saved.string()), YES));
        EXPECT_EQ(firstDifference(savedText(saved), row.saved), "");
    }
}

} // namespace

} // namespace kivo::test
