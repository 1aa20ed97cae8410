// Image editing (allowsImageEditing): an image in the text is resized by dragging its lower right
// corner, keeping its proportions. While the option is off the corner is text like any other.

#include "platform/cocoa/appkit/text/TextEditor.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextLayout>

#include <optional>

namespace cocoa::appkit {

namespace {

// How near the corner, in pixels, a press takes hold of it.
constexpr double kCornerReach = 6;
constexpr double kSmallestSide = 8;

QTextImageFormat imageFormatAt(const QTextDocument& document, int position) {
    if (position < 0 || position >= document.characterCount() - 1 ||
        document.characterAt(position) != QChar::ObjectReplacementCharacter)
        return {};
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat().toImageFormat();
}

// The image's own size where the format gives none.
QSizeF imageSize(const QTextDocument& document, const QTextImageFormat& format) {
    const QImage image = document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
    const double width = format.width() > 0 ? format.width() : image.width();
    const double height = format.height() > 0 ? format.height() : image.height();
    return { width, height };
}

class ImageResizer final : public QObject {
public:
    explicit ImageResizer(TextEditor& editor)
        : QObject(&editor)
        , m_editor(editor) {
        setObjectName(QStringLiteral("ImageResizer"));
        editor.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return press(*static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            return m_held && drag(*static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            return std::exchange(m_held, std::nullopt).has_value();
        default:
            return false;
        }
    }

private:
    struct Hold {
        int position;
        QPointF from;
        QSizeF size;
        bool moved;
    };

    bool press(const QMouseEvent& event) {
        if (event.button() != Qt::LeftButton)
            return false;
        const int near = m_editor.cursorForPosition(event.position().toPoint()).position();
        for (const int position : { near - 1, near }) {
            const std::optional<QRectF> image = imageRectAt(m_editor, position);
            if (image && QLineF(image->bottomRight(), event.position()).length() <= kCornerReach) {
                m_held = Hold { position, event.position(), image->size(), false };
                return true;
            }
        }
        return false;
    }

    bool drag(const QMouseEvent& event) {
        const double width =
            std::max(kSmallestSide, m_held->size.width() + event.position().x() - m_held->from.x());
        const double height = std::max(kSmallestSide, m_held->size.height() * width / m_held->size.width());
        QTextImageFormat format = imageFormatAt(*m_editor.document(), m_held->position);
        if (!format.isValid())
            return true;
        format.setWidth(width);
        format.setHeight(height);
        QTextCursor cursor(m_editor.document());
        cursor.setPosition(m_held->position);
        cursor.setPosition(m_held->position + 1, QTextCursor::KeepAnchor);
        // One drag is one step to undo.
        if (std::exchange(m_held->moved, true))
            cursor.joinPreviousEditBlock();
        else
            cursor.beginEditBlock();
        cursor.setCharFormat(format);
        cursor.endEditBlock();
        return true;
    }

    TextEditor& m_editor;
    std::optional<Hold> m_held;
};

} // namespace

std::optional<QRectF> imageRectAt(const TextEditor& editor, int position) {
    const QTextDocument& document = *editor.document();
    const QTextImageFormat format = imageFormatAt(document, position);
    if (!format.isValid())
        return std::nullopt;
    const QTextBlock block = document.findBlock(position);
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    if (!line.isValid())
        return std::nullopt;
    const QSizeF size = imageSize(document, format);
    const QPointF origin =
        document.documentLayout()->blockBoundingRect(block).topLeft() -
        QPointF(editor.horizontalScrollBar()->value(), editor.verticalScrollBar()->value());
    const double left = line.cursorToX(position - block.position());
    // An image stands on the line's baseline.
    const double top = line.y() + line.ascent() - size.height();
    return QRectF(origin + QPointF(left, top), size);
}

void allowImageEditing(TextEditor& editor, bool allowed) {
    auto* resizer =
        editor.findChild<ImageResizer*>(QStringLiteral("ImageResizer"), Qt::FindDirectChildrenOnly);
    if (allowed && !resizer)
        new ImageResizer(editor);
    else if (!allowed)
        delete resizer;
}

} // namespace cocoa::appkit
