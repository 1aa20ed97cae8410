// NSText and NSTextView on a Qt editor. Settings Qt's editor has no place for (find bar, automatic
// substitutions, spelling) are stored and answered, so code that sets them reads them back; the
// editor acts on them as they are set or as text is typed.

#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/text/TextView.h"

#include "platform/cocoa/appkit/drawing/FontObjects.h"
#include "platform/cocoa/appkit/text/TextColors.h"
#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/TextSystem.h"
#include "platform/cocoa/appkit/text/detail/ShownInsertions.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QTextCharFormat>
#include <QTextCursor>

#include <array>
#include <cstring>

namespace cocoa::appkit {

namespace {

struct StoredFlag {
    const char* getter;
    const char* setter;
    bool fallback;
};

constexpr std::array s_storedFlags {
    StoredFlag { "usesFindBar", "setUsesFindBar:", false },
    StoredFlag { "isIncrementalSearchingEnabled", "setIncrementalSearchingEnabled:", false },
    StoredFlag { "isAutomaticQuoteSubstitutionEnabled", "setAutomaticQuoteSubstitutionEnabled:", false },
    StoredFlag { "isAutomaticDashSubstitutionEnabled", "setAutomaticDashSubstitutionEnabled:", false },
    StoredFlag { "isAutomaticTextReplacementEnabled", "setAutomaticTextReplacementEnabled:", false },
    StoredFlag { "isAutomaticSpellingCorrectionEnabled", "setAutomaticSpellingCorrectionEnabled:", false },
    StoredFlag { "isAutomaticLinkDetectionEnabled", "setAutomaticLinkDetectionEnabled:", false },
    StoredFlag { "isAutomaticDataDetectionEnabled", "setAutomaticDataDetectionEnabled:", false },
    StoredFlag { "isContinuousSpellCheckingEnabled", "setContinuousSpellCheckingEnabled:", false },
    StoredFlag { "isGrammarCheckingEnabled", "setGrammarCheckingEnabled:", false },
    StoredFlag { "usesInspectorBar", "setUsesInspectorBar:", false },
    StoredFlag { "smartInsertDeleteEnabled", "setSmartInsertDeleteEnabled:", true },
    StoredFlag { "importsGraphics", "setImportsGraphics:", false },
    StoredFlag { "allowsImageEditing", "setAllowsImageEditing:", false },
    StoredFlag { "isAutomaticTextCompletionEnabled", "setAutomaticTextCompletionEnabled:", false },
    StoredFlag { "usesAdaptiveColorMappingForDarkAppearance",
                 "setUsesAdaptiveColorMappingForDarkAppearance:", false },
    StoredFlag { "usesFontPanel", "setUsesFontPanel:", true },
};

const StoredFlag& storedFlag(SEL cmd) {
    const char* name = sel_getName(cmd);
    for (const StoredFlag& flag : s_storedFlags)
        if (std::strcmp(flag.getter, name) == 0 || std::strcmp(flag.setter, name) == 0)
            return flag;
    objc::raise("NSInternalInconsistencyException", std::string("no stored setting for ") + name);
}

void addStoredFlags(objc::ClassBuilder& builder) {
    for (const StoredFlag& flag : s_storedFlags) {
        builder
            .method(flag.getter,
                    [](id self, SEL cmd) -> BOOL {
                        const StoredFlag& stored = storedFlag(cmd);
                        return textEditorOf(self)->flag(stored.getter, stored.fallback);
                    })
            .method(flag.setter, [](id self, SEL cmd, BOOL value) {
                textEditorOf(self)->setFlag(storedFlag(cmd).getter, value);
            });
    }
}

NSRange selectedRange(id self) {
    const QTextCursor cursor = textEditorOf(self)->textCursor();
    return NSMakeRange(NSUInteger(cursor.selectionStart()),
                       NSUInteger(cursor.selectionEnd() - cursor.selectionStart()));
}

void setSelectedRange(id self, SEL, NSRange range) {
    TextEditor* editor = textEditorOf(self);
    editor->setTextCursor(editor->cursorFor(range));
}

// Without undo steps Qt marks no paragraph an edit changed, so a change of formats cannot be told
// from one of text: the inserted characters are held by cursors until undo is allowed again.
void setAllowsUndo(id self, SEL, BOOL allows) {
    TextEditor* editor = textEditorOf(self);
    if (bool(allows) == editor->isUndoRedoEnabled())
        return;
    editor->setUndoRedoEnabled(allows);
    if (allows)
        editor->shownInsertions().endHolding();
    else
        editor->shownInsertions().beginHolding(0, editor->textLength());
}

void addTextMethods(objc::ClassBuilder& builder) {
    builder.method("string", [](id self, SEL) { return fromQString(textEditorOf(self)->toPlainText()); })
        .method("setString:",
                [](id self, SEL, id string) {
                    const QString text = toQString(string);
                    TextEditor* editor = textEditorOf(self);
                    editor->changeQuietly([&] { editor->setShownPlainText(text); });
                })
        .method("insertText:",
                [](id self, SEL, id string) {
                    const QString text = isNSString(string) ? toQString(string)
                                                            : toQString(objc::send<id>(string, "string"_sel));
                    textEditorOf(self)->insertShownPlainText(text);
                })
        .method("isEditable", [](id self, SEL) -> BOOL { return !textEditorOf(self)->isReadOnly(); })
        .method("setEditable:",
                [](id self, SEL, BOOL editable) { textEditorOf(self)->setEditable(editable); })
        .method("isSelectable", [](id self, SEL) -> BOOL { return textEditorOf(self)->isSelectable(); })
        .method("setSelectable:",
                [](id self, SEL, BOOL selectable) { textEditorOf(self)->setSelectable(selectable); })
        .method("allowsUndo", [](id self, SEL) -> BOOL { return textEditorOf(self)->isUndoRedoEnabled(); })
        .method("setAllowsUndo:", &setAllowsUndo)
        .method("isRichText", [](id self, SEL) -> BOOL { return textEditorOf(self)->acceptRichText(); })
        .method("setRichText:", [](id self, SEL, BOOL rich) { textEditorOf(self)->setAcceptRichText(rich); })
        .method("selectedRange", [](id self, SEL) { return selectedRange(self); })
        .method("setSelectedRange:", &setSelectedRange)
        .method("scrollRangeToVisible:",
                [](id self, SEL, NSRange range) { textEditorOf(self)->scrollToShow(range); })
        .method("delegate", [](id self, SEL) { return textEditorOf(self)->delegate(); })
        .method("setDelegate:", [](id self, SEL, id delegate) { textEditorOf(self)->setDelegate(delegate); })
        .method("textStorage", [](id self, SEL) { return textStorageOf(textEditorOf(self)); })
        .method("layoutManager", [](id self, SEL) { return layoutManagerOf(textEditorOf(self)); })
        .method("textContainer", [](id self, SEL) { return textContainerOf(textEditorOf(self)); })
        .method("enabledTextCheckingTypes", [](id self, SEL) { return textEditorOf(self)->checkingTypes(); })
        .method("setEnabledTextCheckingTypes:",
                [](id self, SEL, std::uint64_t types) { textEditorOf(self)->setCheckingTypes(types); })
        .method("checkTextInDocument:", [](id self, SEL, id) { checkText(*textEditorOf(self)); });
}

void addTextAppearanceMethods(objc::ClassBuilder& builder) {
    builder
        .method("font",
                [](id self, SEL) {
                    const QFont font = textEditorOf(self)->currentFont();
                    return drawing::newFont(font, drawing::pointsOfDocumentSize(font.pointSizeF()));
                })
        .method("setFont:",
                [](id self, SEL, id font) {
                    TextEditor* editor = textEditorOf(self);
                    // nil is the default font, as for attributed text that names none.
                    if (!font)
                        font = drawing::defaultTextFont();
                    QFont qfont = drawing::qFontOf(font);
                    qfont.setPointSizeF(drawing::documentPointSize(drawing::pointSizeOf(font)));
                    editor->document()->setDefaultFont(qfont);
                    editor->setCurrentFont(qfont);
                })
        .method("textColor",
                [](id self, SEL) { return foregroundColorOf(textEditorOf(self)->currentCharFormat()); })
        .method("setTextColor:",
                [](id self, SEL, id color) {
                    TextEditor* editor = textEditorOf(self);
                    QTextCharFormat format;
                    setForegroundColor(format, color, editor->showsDark());
                    editor->mergeCurrentCharFormat(format);
                    followDynamicColors(*editor);
                })
        .method("backgroundColor",
                [](id self, SEL) { return colorOf(textEditorOf(self)->palette().color(QPalette::Base)); })
        .method("setBackgroundColor:",
                [](id self, SEL, id color) {
                    // Only the background is the view's own; the rest follows its appearance.
                    QPalette palette;
                    palette.setColor(QPalette::Base, qColorOf(color));
                    textEditorOf(self)->setPalette(palette);
                })
        .method("drawsBackground",
                [](id self, SEL) -> BOOL { return textEditorOf(self)->viewport()->autoFillBackground(); })
        .method(
            "setDrawsBackground:",
            [](id self, SEL, BOOL draws) { textEditorOf(self)->viewport()->setAutoFillBackground(draws); })
        .method("textContainerInset",
                [](id self, SEL) {
                    const double margin = textEditorOf(self)->document()->documentMargin();
                    return NSMakeSize(margin, margin);
                })
        .method("setTextContainerInset:", [](id self, SEL, NSSize inset) {
            textEditorOf(self)->document()->setDocumentMargin(std::max(inset.width, inset.height));
        });
}

void registerTextClasses() {
    objc::ClassBuilder text("NSText", "NSView");
    addTextViewMethods(text);
    text.registerClass();
    markAvailableFrom("NSText", "isAutomaticTextCompletionEnabled", 10, 12);
    markAvailableFrom("NSText", "usesAdaptiveColorMappingForDarkAppearance", 10, 14);
    objc::ClassBuilder("NSTextView", "NSText")
        .method("isFlipped", [](id, SEL) -> BOOL { return YES; })
        .registerClass();
}

objc::ClassLoader s_nsTextViewLoader { objc::LoadOrder::AppKitSubclasses, &registerTextClasses };

} // namespace

TextEditor* textEditorOf(id view) {
    QWidget* host = widgetOfView(view);
    if (auto* editor = host->findChild<TextEditor*>(QString(), Qt::FindDirectChildrenOnly))
        return editor;
    return new TextEditor(view);
}

void addTextViewMethods(objc::ClassBuilder& builder) {
    addTextMethods(builder);
    addTextAppearanceMethods(builder);
    addStoredFlags(builder);
    addTextServiceMethods(builder);
    addRTFDMethods(builder);
}

} // namespace cocoa::appkit
