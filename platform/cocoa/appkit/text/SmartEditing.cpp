// Smart insert and delete (smartInsertDeleteEnabled): a word pasted at the start or the end of
// another gets a blank between them, and a whole word deleted takes a blank along when one would be
// left doubled, before punctuation or at the end of its paragraph. Each is part of the paste's or the
// deletion's own undo step.

#include "platform/cocoa/appkit/text/TextEditor.h"

#include <QTextDocument>

namespace cocoa::appkit {

namespace {

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber();
}

// The character at `position`; a null one outside the text.
QChar characterAt(const QTextDocument& document, int position) {
    return position < 0 || position >= document.characterCount() - 1 ? QChar()
                                                                     : document.characterAt(position);
}

bool endsClause(QChar c) {
    return c.isNull() || c == QChar::ParagraphSeparator || QStringLiteral(".,;:!?)]}").contains(c);
}

void joinUndo(QTextCursor& cursor, const std::function<void()>& change) {
    cursor.joinPreviousEditBlock();
    change();
    cursor.endEditBlock();
}

} // namespace

bool selectsWholeWords(const TextEditor& editor) {
    const QTextCursor cursor = editor.textCursor();
    const QTextDocument& document = *editor.document();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    return cursor.hasSelection() && isWordCharacter(characterAt(document, start)) &&
           isWordCharacter(characterAt(document, end - 1)) &&
           !isWordCharacter(characterAt(document, start - 1)) && !isWordCharacter(characterAt(document, end));
}

void removeLeftoverBlank(TextEditor& editor) {
    QTextCursor cursor = editor.textCursor();
    const QTextDocument& document = *editor.document();
    const int at = cursor.position();
    const QChar before = characterAt(document, at - 1);
    const QChar after = characterAt(document, at);
    if (before == u' ' && (after == u' ' || endsClause(after)))
        joinUndo(cursor, [&] { cursor.deletePreviousChar(); });
    else if (after == u' ' && (before.isNull() || before == QChar::ParagraphSeparator))
        joinUndo(cursor, [&] { cursor.deleteChar(); });
}

void separatePastedWord(TextEditor& editor, int start) {
    QTextCursor cursor = editor.textCursor();
    const QTextDocument& document = *editor.document();
    const int end = cursor.position();
    if (end <= start)
        return;
    const bool wordBefore = isWordCharacter(characterAt(document, start - 1));
    const bool wordAfter = isWordCharacter(characterAt(document, end));
    // Pasted inside a word, it stays joined on both sides.
    if (wordBefore == wordAfter)
        return;
    if (wordBefore && isWordCharacter(characterAt(document, start))) {
        QTextCursor blank(editor.document());
        blank.setPosition(start);
        joinUndo(blank, [&] { blank.insertText(QStringLiteral(" ")); });
    } else if (wordAfter && isWordCharacter(characterAt(document, end - 1))) {
        joinUndo(cursor, [&] { cursor.insertText(QStringLiteral(" ")); });
    }
}

} // namespace cocoa::appkit
