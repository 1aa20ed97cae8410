#include "kit/util/TextHelpers.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/UtilSupport.h"
#include "platform/cocoa/foundation/NSRange.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/ui/Window.h"

#include <algorithm>

namespace KIVO {

namespace {

// NSTextCheckingTypeLink.
constexpr std::uint64_t kLinkChecking = 32;

// The text view behind a view: the view itself, or a scroll view's document.
id textViewIn(id view) {
    if (Foundation::isKindOfClass(view, NSClassFromString("NSTextView")))
        return view;
    if (Foundation::isKindOfClass(view, NSClassFromString("NSScrollView")))
        return objc::send<id>(view, "documentView"_sel);
    return nil;
}

} // namespace

Foundation::NSSize contentSize(const rendo::Ref<rendo::TextArea>& textArea) {
    id view = nil;
    if (!required(textArea).isOpen()) {
        rendo::System::DebugLog("KIVO.contentSize class hasn't been added to a window yet");
    } else {
        view = objc::toId(textArea->Handle());
        if (!textViewIn(view))
            return Foundation::NSMakeSize(textArea->Width(), textArea->Height());
        view = textViewIn(view);
    }
    id layoutManager = objc::send<id>(view, "layoutManager"_sel);
    id container = objc::send<id>(view, "textContainer"_sel);
    objc::send<void>(layoutManager, "ensureLayoutForTextContainer:"_sel, container);
    return objc::send<Foundation::NSRect>(layoutManager, "usedRectForTextContainer:"_sel, container).size;
}

id NSTextView(const rendo::Ref<rendo::TextArea>& textArea) {
    return textViewIn(objc::toId(required(textArea).Handle()));
}

double contentWidth(const rendo::Ref<rendo::Label>& label) {
    if (!required(label).isOpen())
        return label->Width();
    return label->TextWidth(label->Text());
}

double contentHeight(const rendo::Ref<rendo::Label>& label) {
    if (!required(label).isOpen()) {
        const auto window = label->TrueWindow();
        rendo::System::DebugLog("KIVO.contentHeight the label \"" +
                                (window ? window->Title() : rendo::String()) + "." + label->Text() +
                                "\" has not been placed onto a window yet.");
        return label->Height();
    }
    return std::max(label->LineHeight(), label->TextHeight(label->Text(), label->Width() - 4)) + 6;
}

// The text view is taken as NSTextView finds it: a text area's view is the text view itself.
void updateLinks(const rendo::Ref<rendo::TextArea>& textArea) {
    id textView = NSTextView(textArea);
    const bool readOnly = textArea->ReadOnly();
    textArea->setReadOnly(false);
    const auto types = objc::send<std::uint64_t>(textView, "enabledTextCheckingTypes"_sel);
    objc::send<void>(textView, "setEnabledTextCheckingTypes:"_sel, kLinkChecking);
    objc::send<void>(textView, "checkTextInDocument:"_sel, textView);
    objc::send<void>(textView, "setEnabledTextCheckingTypes:"_sel, types);
    textArea->setReadOnly(readOnly);
}

rendo::String selectionFontPostScriptName(const rendo::Ref<rendo::TextArea>& textArea) {
    id textView = NSTextView(textArea);
    id storage = objc::send<id>(textView, "textStorage"_sel);
    const NSUInteger length = objc::send<NSUInteger>(storage, "length"_sel);
    if (length > 0) {
        const NSUInteger index =
            std::min(objc::send<NSRange>(textView, "selectedRange"_sel).location, length - 1);
        NSRange* noRange = nullptr;
        id font = objc::send<id>(storage, "attribute:atIndex:effectiveRange:"_sel,
                                 Foundation::NSString("NSFont"), index, noRange);
        if (font)
            return Foundation::textOf(objc::send<id>(font, "fontName"_sel));
    }
    return textArea->SelTextFont();
}

} // namespace KIVO
