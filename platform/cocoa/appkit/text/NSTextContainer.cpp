// NSTextContainer: the area of the editor's text, as wide as the view less the insets.

#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/TextSystem.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QPointer>
#include <QTextDocument>

namespace cocoa::appkit {

namespace {

struct ContainerIvars {
    QPointer<TextEditor> editor;
};

objc::Ivars<ContainerIvars> s_container;

TextEditor& containerEditor(id self) {
    return liveEditor(s_container(self).editor, "text container");
}

void registerTextContainerClass() {
    objc::ClassBuilder("NSTextContainer", "NSObject")
        .storage(s_container)
        .method("size",
                [](id self, SEL) {
                    const QTextDocument& document = *containerEditor(self).document();
                    return NSMakeSize(document.textWidth() - 2 * document.documentMargin(), 1.0e7);
                })
        .method("textView", [](id self, SEL) { return containerEditor(self).view(); })
        .method("layoutManager", [](id self, SEL) { return layoutManagerOf(&containerEditor(self)); })
        .method("lineFragmentPadding", [](id, SEL) { return CGFloat(0); })
        .registerClass();
}

objc::ClassLoader s_nsTextContainerLoader { objc::LoadOrder::Late, &registerTextContainerClass };

} // namespace

id textContainerOf(TextEditor* editor) {
    return editor->companion("NSTextContainer",
                             [editor](id container) { s_container(container).editor = editor; });
}

} // namespace cocoa::appkit
