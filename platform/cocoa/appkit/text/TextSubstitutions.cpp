// What the text view does to what is typed, by its automatic options: "--" becomes an em dash,
// straight quotes become the locale's curly ones, the replacement table's shortcuts their symbols,
// and a typed address becomes a link once a blank or a line end follows it. Only the paragraph typed
// in is looked at, so a keystroke costs the same at the end of a long text.

#include "platform/cocoa/appkit/text/TextEditor.h"

#include <QLocale>
#include <QTextBlock>

#include <array>
#include <utility>

namespace cocoa::appkit {

namespace {

// The system's text replacements that ship with it.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 4> kReplacements { {
    { u"(c)", u"\u00a9" },
    { u"(r)", u"\u00ae" },
    { u"(tm)", u"\u2122" },
    { u"omw", u"On my way!" },
} };

// Replaces the `length` characters before the insertion point with `with`.
void replaceBefore(TextEditor& editor, int length, const QString& with) {
    QTextCursor cursor = editor.textCursor();
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, length);
    cursor.insertText(with);
}

QString textBefore(const TextEditor& editor, int length) {
    const QTextCursor cursor = editor.textCursor();
    const QString paragraph = cursor.block().text();
    const int at = cursor.positionInBlock();
    return paragraph.mid(std::max(0, at - length), std::min(at, length));
}

// The locale's quotation marks; the C locale's are straight, and English curly ones stand in.
QString quotesFor(bool isDouble) {
    const QLocale locale;
    const QString marks =
        locale.quoteString(QString(), isDouble ? QLocale::StandardQuotation : QLocale::AlternateQuotation);
    if (marks.size() == 2 && marks[0] != u'"' && marks[0] != u'\'')
        return marks;
    return isDouble ? QStringLiteral("\u201c\u201d") : QStringLiteral("\u2018\u2019");
}

void substituteQuote(TextEditor& editor, QChar typed) {
    const QString before = textBefore(editor, 2);
    const bool opening =
        before.size() < 2 || before[0].isSpace() || QStringLiteral("([{").contains(before[0]);
    const QString marks = quotesFor(typed == u'"');
    replaceBefore(editor, 1, QString(opening ? marks[0] : marks[1]));
}

void substituteReplacement(TextEditor& editor) {
    for (const auto& [shortcut, replacement] : kReplacements) {
        const QString key = QString::fromUtf16(shortcut);
        if (textBefore(editor, int(key.size())).compare(key, Qt::CaseInsensitive) == 0) {
            replaceBefore(editor, int(key.size()), QString::fromUtf16(replacement));
            return;
        }
    }
}

} // namespace

void applyTypingSubstitutions(TextEditor& editor, const QString& typed) {
    if (typed.size() != 1)
        return;
    const QChar c = typed[0];
    if (c == u'-' && editor.flag("isAutomaticDashSubstitutionEnabled", false) &&
        textBefore(editor, 2) == u"--")
        replaceBefore(editor, 2, QStringLiteral("\u2014"));
    else if ((c == u'"' || c == u'\'') && editor.flag("isAutomaticQuoteSubstitutionEnabled", false))
        substituteQuote(editor, c);
    else if (editor.flag("isAutomaticTextReplacementEnabled", false))
        substituteReplacement(editor);
    if ((c.isSpace() || c.isPunct()) && c != u'\'' &&
        editor.flag("isAutomaticSpellingCorrectionEnabled", false))
        correctWordBeforeTyped(editor);
    if (c.isSpace() && editor.flag("isAutomaticLinkDetectionEnabled", false)) {
        // Return has already begun the next paragraph: the address lies in the one before.
        const QTextBlock block =
            c == u'\r' ? editor.textCursor().block().previous() : editor.textCursor().block();
        markLinksIn(editor, block);
    }
}

} // namespace cocoa::appkit
