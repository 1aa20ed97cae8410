#include "demo/mainwindow/ControlPlacing.h"

#include "kit/native/NSSearchField.h"
#include "kit/stackview/VqStackView.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/PushButton.h"

namespace demo {

void fillPopup(rendo::PopupMenu& popup, std::initializer_list<const char*> rows, std::int64_t chosen) {
    for (const char* row : rows) {
        if (rendo::String(row) == "-")
            popup.AddSeparator();
        else
            popup.AddRow(row);
    }
    popup.setListIndex(chosen);
}

void setCheckBox(rendo::CheckBox& box, const char* caption, bool ticked) {
    box.setCaption(caption);
    box.setValue(ticked);
}

void setPushButton(rendo::PushButton& button, const char* caption) {
    button.setCaption(caption);
    button.setDefault(false);
    button.setCancel(false);
}

void setSearchField(KIVO::NSSearchField& field, const char* placeholder, bool allowFocus) {
    field.setPlaceholder(placeholder);
    field.setSearchAction(std::int64_t(KIVO::NSSearchField::searchActionOptions::immediately));
    field.setAllowFocus(allowFocus);
}

void setStackView(VqStackView& view, std::int64_t rowHeight, std::int64_t lineStep, bool border) {
    view.setBackgroundStyle(VqStackView::VqStackViewStyleValue::alternatingRows);
    view.defaultRowHeight = rowHeight;
    view.setScrollingLineStep(lineStep);
    view.animationShouldUse = true;
    view.setDrawsBorder(border);
    view.hPadding = 0;
    view.animationInsert = VqStackView::VqStackViewAnimationValue::dropDown;
    view.animationTimingFunction = "";
    view.setTransparent(true);
}

} // namespace demo
