// The text view's formatting bar (its inspector bar): above the text, inside the view, buttons that
// make the selection, or what is typed next, bold, italic or underlined and align its paragraphs.
// They show the format at the insertion point, and never take the focus from the text.

#include "platform/cocoa/appkit/text/TextEditor.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

#include <array>
#include <functional>
#include <vector>

namespace cocoa::appkit {

namespace {

struct BarAlignment {
    const char* name;
    const char* caption;
    Qt::Alignment value;
};

constexpr std::array kBarAlignments {
    BarAlignment { "alignLeft", "Left", Qt::AlignLeft },
    BarAlignment { "alignCenter", "Center", Qt::AlignHCenter },
    BarAlignment { "alignRight", "Right", Qt::AlignRight },
    BarAlignment { "alignJustify", "Justify", Qt::AlignJustify },
};

// A paragraph with no alignment of its own, or the leading one, is left-aligned.
bool showsAlignment(Qt::Alignment paragraph, Qt::Alignment shown) {
    const Qt::Alignment horizontal = paragraph & Qt::AlignHorizontal_Mask;
    if (shown == Qt::AlignLeft)
        return !horizontal || horizontal & (Qt::AlignLeft | Qt::AlignLeading);
    return horizontal & shown;
}

class FormattingBar final : public QWidget {
public:
    explicit FormattingBar(TextEditor& editor)
        : QWidget(&editor)
        , m_editor(editor) {
        setObjectName(QStringLiteral("FormattingBar"));
        setAutoFillBackground(true);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 2, 4, 2);
        layout->setSpacing(2);
        m_bold = addButton("bold", "B", [this](bool on) {
            QTextCharFormat format;
            format.setFontWeight(on ? QFont::Bold : QFont::Normal);
            m_editor.mergeCurrentCharFormat(format);
        });
        m_italic = addButton("italic", "I", [this](bool on) { m_editor.setFontItalic(on); });
        m_underline = addButton("underline", "U", [this](bool on) { m_editor.setFontUnderline(on); });
        layout->addSpacing(8);
        auto* alignments = new QButtonGroup(this);
        for (const BarAlignment& alignment : kBarAlignments) {
            const Qt::Alignment value = alignment.value;
            m_alignments.push_back(addButton(alignment.name, alignment.caption,
                                             [this, value](bool) { m_editor.setAlignment(value); }));
            alignments->addButton(m_alignments.back());
        }
        layout->addStretch();
        connect(&editor, &QTextEdit::cursorPositionChanged, this, [this] { showFormat(); });
        connect(&editor, &QTextEdit::currentCharFormatChanged, this, [this] { showFormat(); });
        editor.installEventFilter(this);
        showFormat();
    }

    void place() { setGeometry(0, 0, m_editor.width(), sizeHint().height()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            place();
        return QWidget::eventFilter(watched, event);
    }

private:
    QToolButton* addButton(const char* name, const char* caption, std::function<void(bool)> act) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QString::fromLatin1(caption));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        layout()->addWidget(button);
        connect(button, &QToolButton::clicked, this, [act = std::move(act)](bool on) { act(on); });
        return button;
    }

    void showFormat() {
        const QTextCharFormat format = m_editor.currentCharFormat();
        m_bold->setChecked(format.fontWeight() >= QFont::Bold);
        m_italic->setChecked(format.fontItalic());
        m_underline->setChecked(format.fontUnderline());
        for (std::size_t index = 0; index < kBarAlignments.size(); ++index)
            m_alignments[index]->setChecked(
                showsAlignment(m_editor.alignment(), kBarAlignments[index].value));
    }

    TextEditor& m_editor;
    QToolButton* m_bold;
    QToolButton* m_italic;
    QToolButton* m_underline;
    std::vector<QToolButton*> m_alignments;
};

} // namespace

void showFormattingBar(TextEditor& editor, bool shown) {
    auto* bar = editor.findChild<FormattingBar*>(QStringLiteral("FormattingBar"), Qt::FindDirectChildrenOnly);
    if (!bar && !shown)
        return;
    if (!bar)
        bar = new FormattingBar(editor);
    bar->place();
    // The bar stands over none of the text's moved pixels, which Qt would then draw again.
    if (!shown)
        bar->hide();
    editor.setTopMargin(shown ? bar->height() : 0);
    bar->setVisible(shown);
}

} // namespace cocoa::appkit
