#pragma once

// The text areas page in a shown window, the megabyte its keystroke is typed at the end of with every
// option on, and what a person types there: sentences of real words, a Return after each. Shared by the
// page's benchmark and the typist (KeystrokeTypist.cpp), which types the same keys outside it.

#include "bench/ShownPage.h"
#include "demo/pages/text/pageTextArea.h"
#include "kit/util/TextHelpers.h"
#include "platform/cocoa/appkit/text/SpellDictionary.h"
#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/TextView.h"
#include "platform/rendo/core/JSONItem.h"

#include <QString>
#include <QTextCursor>
#include <QTextEdit>

#include <array>
#include <cstdint>
#include <string_view>

namespace bench {

constexpr int kTextAreaWidth = 700;
constexpr int kTextAreaHeight = 600;

inline QString megabyteOfText() {
    QString text;
    const QString paragraph = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit. "
                                             "Phasellus mauris dui, euismod eget tortor.\n");
    while (text.size() < (1 << 20))
        text += paragraph;
    return text;
}

// A window whose page is opened afresh by each round that measures the opening.
class ShownTextPage final : public ShownWindow {
public:
    ShownTextPage()
        : ShownWindow(kTextAreaWidth, kTextAreaHeight) {
        show();
    }
    ~ShownTextPage() {
        if (m_page)
            m_page->close();
    }

    // A new page in place of the one before, as the main window shows it.
    pageTextArea& openPage() {
        if (m_page)
            m_page->close();
        m_page = rendo::New<pageTextArea>();
        m_page->setSettings(m_settings);
        m_page->EmbedWithin(window(), 0, 0, kTextAreaWidth, kTextAreaHeight);
        return *m_page;
    }
    id textView() { return KIVO::NSTextView(m_page->TextArea1()); }
    cocoa::appkit::TextEditor& editor() { return *cocoa::appkit::textEditorOf(textView()); }

private:
    rendo::Ref<rendo::JSONItem> m_settings = rendo::New<rendo::JSONItem>("{}");
    rendo::Ref<pageTextArea> m_page;
};

// The page holding `text` with every option on, the insertion point at its end.
inline pageTextArea& openWithEveryOption(ShownTextPage& shown, const QString& text) {
    auto& page = shown.openPage();
    page.TextArea1()->setText(text.toStdString());
    for (std::int64_t index = 0; index < 12; ++index)
        if (page.taControls(index)->Enabled())
            page.taControls(index)->setValue(true);
    page.TextArea1()->setSelStart(std::int64_t(text.size()));
    page.TextArea1()->SetFocus();
    return page;
}

// Runs the event loop until the spelling dictionary, loaded once a process on a thread of its own,
// has loaded; false when it never does.
inline bool waitForTheDictionary() {
    return runUntil(
        [] {
            return !cocoa::appkit::SpellDictionary::installed() || cocoa::appkit::SpellDictionary::current();
        },
        30000);
}

// The text, font and size of a text view's editor, the insertion point at the end.
inline void matchEditor(QTextEdit& edit, const QTextEdit& editor) {
    edit.setFont(editor.font());
    edit.document()->setDefaultFont(editor.document()->defaultFont());
    edit.setFixedSize(editor.size());
    edit.setPlainText(editor.toPlainText());
    edit.moveCursor(QTextCursor::End);
}

// What a person types at the end of the text, a sentence at a time: words and the spaces between
// them, so each key reshapes a word of a few letters, never one word grown over the rounds, and a
// Return after each sentence, which makes a paragraph. The words are spelt right, so the spelling
// correction the page turns on leaves them as typed.
constexpr std::array<std::string_view, 6> kTypedSentences {
    "the quick brown fox jumps over the lazy dog\n",
    "she sells sea shells by the sea shore\n",
    "pack my box with five dozen jugs\n",
    "we typed every word of this line\n",
    "the dog sleeps in the sun all day\n",
    "how quickly daft jumping zebras vex\n",
};

inline Qt::Key typedKey(char letter) {
    if (letter == '\n')
        return Qt::Key_Return;
    return letter == ' ' ? Qt::Key_Space : Qt::Key(Qt::Key_A + (letter - 'a'));
}

} // namespace bench
