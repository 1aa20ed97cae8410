// NSLayoutManager on the editor's document layout. Glyphs are counted as the text's UTF-16 units,
// and rectangles are in the text container's coordinates: from its top left, y downward.

#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/TextSystem.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

namespace cocoa::appkit {

namespace {

struct LayoutIvars {
    QPointer<TextEditor> editor;
};

objc::Ivars<LayoutIvars> s_layout;

TextEditor& layoutEditor(id self) {
    return liveEditor(s_layout(self).editor, "layout manager");
}

// Layout is asked for synchronously: the editor is laid out before every measure.
TextEditor& laidOutEditor(id self, id container) {
    if (container != textContainerOf(&layoutEditor(self)))
        objc::raise("NSInvalidArgumentException", "the text container is not this layout manager's");
    TextEditor& editor = layoutEditor(self);
    editor.ensureLayout();
    return editor;
}

NSUInteger textLength(id self) {
    return NSUInteger(layoutEditor(self).textLength());
}

NSRect usedRect(id self, SEL, id container) {
    QTextDocument& document = *laidOutEditor(self, container).document();
    const double margin = document.documentMargin();
    const QSizeF size = document.documentLayout()->documentSize();
    return NSMakeRect(0, 0, std::max(0.0, document.idealWidth() - 2 * margin),
                      std::max(0.0, size.height() - 2 * margin));
}

// The rectangle of a position in the container: the editor's cursor rectangle, unscrolled.
QRectF positionRect(TextEditor& editor, NSUInteger position) {
    const double margin = editor.document()->documentMargin();
    const QRect place = editor.cursorRect(editor.cursorFor(NSMakeRange(position, 0)));
    return QRectF(place).translated(editor.horizontalScrollBar()->value() - margin,
                                    editor.verticalScrollBar()->value() - margin);
}

NSRect boundingRect(id self, SEL, NSRange range, id container) {
    TextEditor& editor = laidOutEditor(self, container);
    editor.cursorFor(range); // raises for a range past the end
    const QRectF first = positionRect(editor, range.location);
    const QRectF last = positionRect(editor, NSMaxRange(range));
    QRectF bounds = first.united(last);
    // A range over several lines takes their whole width.
    if (first.top() != last.top()) {
        bounds.setLeft(0);
        bounds.setWidth(std::max(bounds.width(), editor.document()->idealWidth()));
    }
    return NSMakeRect(bounds.x(), bounds.y(), bounds.width(), bounds.height());
}

void registerLayoutManagerClass() {
    objc::ClassBuilder("NSLayoutManager", "NSObject")
        .storage(s_layout)
        .method("textStorage", [](id self, SEL) { return textStorageOf(&layoutEditor(self)); })
        .method("textContainers",
                [](id self, SEL) { return makeNSArray({ textContainerOf(&layoutEditor(self)) }); })
        .method("ensureLayoutForTextContainer:",
                [](id self, SEL, id container) { laidOutEditor(self, container); })
        .method("usedRectForTextContainer:", &usedRect)
        .method("numberOfGlyphs", [](id self, SEL) { return textLength(self); })
        .method("glyphRangeForTextContainer:",
                [](id self, SEL, id container) {
                    laidOutEditor(self, container);
                    return NSMakeRange(0, textLength(self));
                })
        .method("boundingRectForGlyphRange:inTextContainer:", &boundingRect)
        .registerClass();
}

objc::ClassLoader s_nsLayoutManagerLoader { objc::LoadOrder::Late, &registerLayoutManagerClass };

} // namespace

id layoutManagerOf(TextEditor* editor) {
    return editor->companion("NSLayoutManager", [editor](id manager) { s_layout(manager).editor = editor; });
}

} // namespace cocoa::appkit
