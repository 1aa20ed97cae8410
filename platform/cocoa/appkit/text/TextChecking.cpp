// The text view's text checking. Of AppKit's checking types only link detection has work to do
// here: it makes every URL of the text a link (underlined, in the link colour, with its address).
// The other types are kept as the text view was told.

#include "platform/cocoa/appkit/text/TextEditor.h"

#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCharFormat>

namespace cocoa::appkit {

namespace {

// NSTextCheckingTypeLink.
constexpr std::uint64_t kLinkChecking = 32;

// Addresses with a scheme, and "www." names; what follows runs to the next blank or bracket.
const QRegularExpression& urlPattern() {
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:\b(?:https?|ftp)://|\bmailto:|\bwww\.)[^\s<>"'()\[\]{}]+)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// A sentence's full stop or comma after an address is not part of it.
QString trimmedAddress(QString text) {
    while (!text.isEmpty() && QStringLiteral(".,;:!?").contains(text.back()))
        text.chop(1);
    return text;
}

QString hrefOf(const QString& address) {
    return address.startsWith(QStringLiteral("www."), Qt::CaseInsensitive)
               ? QStringLiteral("http://") + address
               : address;
}

// The addresses of `text`, which starts at `offset` of the editor's text.
void markLinks(TextEditor& editor, const QString& text, int offset) {
    QTextCharFormat link;
    link.setAnchor(true);
    link.setFontUnderline(true);
    link.setForeground(QGuiApplication::palette().color(QPalette::Link));
    editor.changeQuietly([&] {
        for (auto found = urlPattern().globalMatch(text); found.hasNext();) {
            const QRegularExpressionMatch match = found.next();
            const QString address = trimmedAddress(match.captured());
            link.setAnchorHref(hrefOf(address));
            editor
                .cursorFor(
                    NSMakeRange(NSUInteger(offset + match.capturedStart()), NSUInteger(address.size())))
                .mergeCharFormat(link);
        }
    });
}

} // namespace

void checkText(TextEditor& editor) {
    if (editor.checkingTypes() & kLinkChecking)
        markLinks(editor, editor.toPlainText(), 0);
}

void markLinksIn(TextEditor& editor, const QTextBlock& block) {
    if (block.isValid())
        markLinks(editor, block.text(), block.position());
}

} // namespace cocoa::appkit
