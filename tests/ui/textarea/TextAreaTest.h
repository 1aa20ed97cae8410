#pragma once

// A text area in a framework window, with the text view and Qt editor behind it, and typing into it.

#include "tests/ui/FrameworkTest.h"
#include "tests/ui/WindowInput.h"

#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/TextView.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/rendo/ui/textarea/TextArea.h"

namespace kivo::test {

class TextAreaTest : public FrameworkTest {
protected:
    TextAreaTest() {
        area->setWidth(200);
        area->setHeight(100);
        window->AddControl(area);
        area->TextChange = [this] { log.push_back("TextChange"); };
    }

    id scrollView() const { return objc::toId(area->Handle()); }
    id view() const { return objc::send<id>(scrollView(), "documentView"_sel); }
    QTextEdit* editor() const { return cocoa::appkit::textEditorOf(view()); }
    std::string viewString() const { return cocoa::toStdString(objc::send<id>(view(), "string"_sel)); }

    // Types into the area once it has the focus.
    void typeIntoArea(const char* keys) {
        activate(window);
        area->SetFocus();
        type(window, keys);
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<rendo::TextArea> area = rendo::New<rendo::TextArea>();
};

} // namespace kivo::test
