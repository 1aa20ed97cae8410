// Automatic text completion (isAutomaticTextCompletionEnabled): a pause after typing the start of a
// word, two letters or more, offers in a list under it the document's longer words that begin so.
// Return or Tab puts the chosen one in place of what was typed; Escape, or typing on, leaves it.
// Only the pause looks at the text, so a keystroke costs the same in a long one.

#include "platform/cocoa/appkit/text/TextEditor.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStringListModel>
#include <QTextBlock>
#include <QTimer>

#include <set>

namespace cocoa::appkit {

namespace {

constexpr int kCompletionPause = 250;
constexpr qsizetype kShortestStart = 2;
constexpr int kMostCompletions = 50;

class WordCompletion final : public QObject {
public:
    explicit WordCompletion(TextEditor& editor)
        : QObject(&editor)
        , m_editor(editor)
        , m_completer(new QCompleter(&m_words, this)) {
        setObjectName(QStringLiteral("WordCompletion"));
        m_completer->setWidget(&editor);
        m_completer->setCompletionMode(QCompleter::PopupCompletion);
        m_completer->setCaseSensitivity(Qt::CaseInsensitive);
        m_pause.setSingleShot(true);
        m_pause.setInterval(kCompletionPause);
        connect(&m_pause, &QTimer::timeout, this, [this] { offer(); });
        connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
                [this](const QString& word) { complete(word); });
        // Ahead of the completer's own handling, which would pass Return on to the text as well.
        m_completer->popup()->installEventFilter(this);
    }

    void typed(const QString& text) {
        m_completer->popup()->hide();
        if (text.size() == 1 && text[0].isLetter())
            m_pause.start();
        else
            m_pause.stop();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            m_completer->popup()->hide();
            return true;
        }
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab)
            return false;
        const QModelIndex chosen = m_completer->popup()->currentIndex();
        m_completer->popup()->hide();
        if (chosen.isValid())
            complete(chosen.data().toString());
        return true;
    }

private:
    // The letters typed of the word that ends at the insertion point; empty elsewhere.
    QString typedStart() const {
        const QTextCursor cursor = m_editor.textCursor();
        const QString paragraph = cursor.block().text();
        const int end = cursor.positionInBlock();
        if (cursor.hasSelection() || (end < paragraph.size() && paragraph[end].isLetter()))
            return {};
        int start = end;
        while (start > 0 && paragraph[start - 1].isLetter())
            --start;
        return paragraph.mid(start, end - start);
    }

    // Read a paragraph at a time: the pause holds no copy of a long text.
    QStringList wordsStartingWith(const QString& start) const {
        const QRegularExpression pattern(
            QStringLiteral(R"(\b%1\p{L}+)").arg(QRegularExpression::escape(start)),
            QRegularExpression::CaseInsensitiveOption);
        std::set<QString> words;
        for (QTextBlock block = m_editor.document()->begin();
             block.isValid() && words.size() < kMostCompletions; block = block.next())
            for (auto found = pattern.globalMatch(block.text());
                 found.hasNext() && words.size() < kMostCompletions;)
                words.insert(found.next().captured());
        return QStringList(words.begin(), words.end());
    }

    void offer() {
        const QString start = typedStart();
        if (start.size() < kShortestStart)
            return;
        const QStringList words = wordsStartingWith(start);
        if (words.isEmpty())
            return;
        m_words.setStringList(words);
        m_completer->setCompletionPrefix(start);
        QRect place = m_editor.cursorRect();
        place.setWidth(200);
        m_completer->complete(place);
        m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    }

    void complete(const QString& word) {
        QTextCursor cursor = m_editor.textCursor();
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, int(typedStart().size()));
        cursor.insertText(word);
        m_editor.setTextCursor(cursor);
    }

    TextEditor& m_editor;
    QStringListModel m_words;
    QCompleter* m_completer;
    QTimer m_pause;
};

} // namespace

void offerCompletions(TextEditor& editor, const QString& typed) {
    auto* completion =
        editor.findChild<WordCompletion*>(QStringLiteral("WordCompletion"), Qt::FindDirectChildrenOnly);
    if (!completion)
        completion = new WordCompletion(editor);
    completion->typed(typed);
}

} // namespace cocoa::appkit
