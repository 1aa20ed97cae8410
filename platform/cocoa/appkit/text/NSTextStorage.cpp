// NSTextStorage on the editor's QTextDocument. Edits made through it are the program's, not the
// user's, so they do not reach the text view's delegate as textDidChange:. Attributed text keeps its
// fonts, colours and links (a dynamic colour draws in the text view's appearance, TextColors.h); a
// paragraph takes the paragraph style of its first character (its alignment, indents and tab stops),
// the default style when that has none.

#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/text/TextSystem.h"

#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/FontObjects.h"
#include "platform/cocoa/appkit/drawing/TextObjects.h"
#include "platform/cocoa/appkit/text/TextColors.h"
#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/detail/ShownInsertions.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextOption>

#include <vector>

namespace cocoa::appkit {

namespace {

struct StorageIvars {
    QPointer<TextEditor> editor;
    int editingDepth { 0 };
};

objc::Ivars<StorageIvars> s_storage;

TextEditor& storageEditor(id self) {
    return liveEditor(s_storage(self).editor, "text storage");
}

void replace(id self, NSRange range, const QString& text) {
    TextEditor& editor = storageEditor(self);
    const QTextCursor replaced = editor.cursorFor(range);
    editor.shownInsertions().holdWhile(replaced.selectionStart(), replaced.selectionEnd(), [&] {
        editor.changeQuietly([&] { QTextCursor(replaced).insertText(text); });
    });
}

// A colour reads as in the editor's appearance; a dynamic one follows it from then on.
QTextCharFormat formatFor(id name, id value, const TextEditor& editor) {
    QTextCharFormat format;
    const std::string key = toStdString(name);
    if (key == "NSFont" && drawing::isFont(value)) {
        QFont font = drawing::qFontOf(value);
        font.setPointSizeF(drawing::documentPointSize(drawing::pointSizeOf(value)));
        format.setFont(font);
    } else if (key == "NSColor") {
        setForegroundColor(format, value, editor.showsDark());
    } else if (key == "NSLink") {
        format.setAnchor(true);
        format.setAnchorHref(
            toQString(isNSString(value) ? value : objc::send<id>(value, "absoluteString"_sel)));
    } else {
        objc::raise("NSInvalidArgumentException", "unsupported text attribute " + key + " or value");
    }
    return format;
}

QTextOption::TabType tabTypeOf(NSTextAlignment alignment) {
    switch (alignment) {
    case NSTextAlignmentRight:
        return QTextOption::RightTab;
    case NSTextAlignmentCenter:
        return QTextOption::CenterTab;
    default:
        return QTextOption::LeftTab;
    }
}

// AppKit puts the first line at firstLineHeadIndent and the others at headIndent; Qt indents every
// line by the left margin and the first one by the text indent on top of it.
QTextBlockFormat blockFormatOf(id paragraphStyle) {
    const drawing::ParagraphData style = drawing::paragraphDataOf(paragraphStyle);
    QTextBlockFormat format;
    format.setAlignment(toQtAlignment(style.alignment));
    format.setLeftMargin(style.headIndent);
    format.setTextIndent(style.firstLineHeadIndent - style.headIndent);
    QList<QTextOption::Tab> tabs;
    for (const drawing::TabStop& stop : style.tabStops)
        tabs.append(QTextOption::Tab(stop.location, tabTypeOf(stop.alignment)));
    format.setTabPositions(tabs);
    return format;
}

struct RunFormats {
    QTextCharFormat characters;
    QTextBlockFormat paragraph;
};

RunFormats formatsOfRun(id attributes, const TextEditor& editor) {
    RunFormats formats { {}, blockFormatOf(nil) };
    id keys = objc::send<id>(attributes, "allKeys"_sel);
    for (NSUInteger i = 0, n = objc::send<NSUInteger>(keys, "count"_sel); i < n; ++i) {
        id key = objc::send<id>(keys, "objectAtIndex:"_sel, i);
        id value = objc::send<id>(attributes, "objectForKey:"_sel, key);
        if (toStdString(key) == "NSParagraphStyle")
            formats.paragraph = blockFormatOf(value);
        else
            formats.characters.merge(formatFor(key, value, editor));
    }
    return formats;
}

// Inserts at the end, line by line, so each new paragraph starts with the run's paragraph style; a
// paragraph that holds text already keeps its own.
void appendRun(QTextCursor& cursor, const QString& text, const RunFormats& formats) {
    static const QRegularExpression kParagraphEnd(R"(\r\n|[\n\r\x{2029}])");
    const QStringList lines = text.split(kParagraphEnd);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(formats.paragraph, formats.characters);
        else if (cursor.block().length() == 1)
            cursor.setBlockFormat(formats.paragraph);
        cursor.insertText(lines[i], formats.characters);
    }
}

void appendAttributedText(TextEditor& editor, id text) {
    if (!drawing::isAttributedString(text))
        objc::raise("NSInvalidArgumentException", "appendAttributedString: takes an attributed string");
    const drawing::AttributedText& attributed = drawing::attributedTextOf(text);
    // Every run's formats first, so that an attribute refused leaves the text as it was.
    std::vector<RunFormats> formats;
    for (const drawing::AttributeRun& run : attributed.runs)
        formats.push_back(formatsOfRun(run.attributes.get(), editor));
    editor.changeQuietly([&] {
        QTextCursor cursor(editor.document());
        cursor.movePosition(QTextCursor::End);
        // One edit: the document lays out the appended paragraphs once, not after every line.
        cursor.beginEditBlock();
        qsizetype start = 0;
        for (std::size_t i = 0; i < formats.size(); ++i) {
            const auto length = qsizetype(attributed.runs[i].length);
            appendRun(cursor, attributed.text.mid(start, length), formats[i]);
            start += length;
        }
        cursor.endEditBlock();
    });
    followDynamicColors(editor);
}

void setAttributedText(id self, SEL, id text) {
    TextEditor& editor = storageEditor(self);
    editor.changeQuietly([&] {
        editor.clear();
        QTextCursor(editor.document()).setBlockFormat(blockFormatOf(nil));
    });
    appendAttributedText(editor, text);
}

void addAttribute(id self, SEL, id name, id value, NSRange range) {
    TextEditor& editor = storageEditor(self);
    const QTextCharFormat format = formatFor(name, value, editor);
    editor.changeQuietly([&] { editor.cursorFor(range).mergeCharFormat(format); });
    followDynamicColors(editor);
}

// The run of one format holding a character: its format and range.
struct Run {
    QTextCharFormat format;
    NSRange range;
};

// Read from the document's fragments, not through a cursor: placing a cursor lays out and shapes
// the line it lands in, which a keystroke's selection change would pay for each attribute asked.
Run runAt(const TextEditor& editor, NSUInteger index) {
    editor.requireWithinText(NSMakeRange(index, 1));
    const QTextBlock block = editor.document()->findBlock(int(index));
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextFragment run = fragment.fragment();
        if (NSUInteger(run.position()) <= index && index < NSUInteger(run.position() + run.length()))
            return { run.charFormat(), NSMakeRange(NSUInteger(run.position()), NSUInteger(run.length())) };
    }
    // A paragraph's end is in no fragment of its block: it reads as the cursor after it does, at the
    // next paragraph's start (a cursor made at a paragraph is placed without laying out its line).
    return { QTextCursor(editor.document()->findBlock(int(index) + 1)).charFormat(), NSMakeRange(index, 1) };
}

// The value AppKit's attribute of that name has at the character: its font, colour (a dynamic colour
// itself) or link; nil for any other attribute and where the character has none.
id attributeAt(id self, SEL, id name, NSUInteger index, NSRange* effective) {
    TextEditor& editor = storageEditor(self);
    const Run run = runAt(editor, index);
    const QTextCharFormat& format = run.format;
    if (effective)
        *effective = run.range;
    const std::string key = toStdString(name);
    if (key == "NSFont") {
        const QFont font = format.font().resolve(editor.document()->defaultFont());
        return drawing::newFont(font, drawing::pointsOfDocumentSize(font.pointSizeF()));
    }
    if (key == "NSColor" && format.hasProperty(QTextFormat::ForegroundBrush))
        return foregroundColorOf(format);
    if (key == "NSLink" && format.isAnchor() && !format.anchorHref().isEmpty())
        return objc::send<id>(reinterpret_cast<id>(objc_getClass("NSURL")), "URLWithString:"_sel,
                              fromQString(format.anchorHref()));
    return nil;
}

void endEditing(id self, SEL) {
    StorageIvars& ivars = s_storage(self);
    if (ivars.editingDepth == 0)
        objc::raise("NSInternalInconsistencyException", "endEditing without beginEditing");
    if (--ivars.editingDepth == 0) {
        TextEditor& editor = storageEditor(self);
        editor.textCursor().endEditBlock();
        editor.shownInsertions().endHolding();
    }
}

void registerTextStorageClass() {
    objc::ClassBuilder("NSTextStorage", "NSObject")
        .storage(s_storage)
        .method("string", [](id self, SEL) { return fromQString(storageEditor(self).toPlainText()); })
        .method("length", [](id self, SEL) { return NSUInteger(storageEditor(self).textLength()); })
        .method("beginEditing",
                [](id self, SEL) {
                    // The edits until endEditing are signalled as one change.
                    if (s_storage(self).editingDepth++ == 0) {
                        TextEditor& editor = storageEditor(self);
                        editor.shownInsertions().beginHolding(0, editor.textLength());
                        editor.textCursor().beginEditBlock();
                    }
                })
        .method("endEditing", &endEditing)
        .method("replaceCharactersInRange:withString:",
                [](id self, SEL, NSRange range, id string) { replace(self, range, toQString(string)); })
        .method("setAttributedString:", &setAttributedText)
        .method("appendAttributedString:",
                [](id self, SEL, id text) { appendAttributedText(storageEditor(self), text); })
        .method("addAttribute:value:range:", &addAttribute)
        .method("attribute:atIndex:effectiveRange:", &attributeAt)
        .registerClass();
}

objc::ClassLoader s_nsTextStorageLoader { objc::LoadOrder::Late, &registerTextStorageClass };

} // namespace

id textStorageOf(TextEditor* editor) {
    return editor->companion("NSTextStorage", [editor](id storage) { s_storage(storage).editor = editor; });
}

} // namespace cocoa::appkit
