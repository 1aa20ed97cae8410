#include "platform/cocoa/appkit/views/NSPopUpButton.h"

#include "platform/cocoa/appkit/views/ControlClasses.h"
#include "platform/objc/ObjC.h"

namespace cocoa {

namespace {

struct PopUpButtonIvars {
    PopUpButtonModel* model { nullptr };
    bool pullsDown { false };
};

objc::Ivars<PopUpButtonIvars> s_popUpButton;

NSInteger popUpItemCount(id self) {
    const PopUpButtonModel* model = s_popUpButton(self).model;
    return model ? model->numberOfItems() : 0;
}

NSInteger selectedIndex(id self) {
    const PopUpButtonModel* model = s_popUpButton(self).model;
    return model ? model->indexOfSelectedItem() : -1;
}

id selectedItem(id self, SEL) {
    const NSInteger index = selectedIndex(self);
    return index < 0 ? nil : s_popUpButton(self).model->itemAtIndex(index);
}

} // namespace

void bindPopUpButton(id button, PopUpButtonModel* model) {
    s_popUpButton(button).model = model;
}

namespace appkit {

void registerPopUpButtonClass() {
    objc::ClassBuilder("NSPopUpButton", "NSButton")
        .storage(s_popUpButton)
        .method("numberOfItems", [](id self, SEL) { return popUpItemCount(self); })
        .method("indexOfSelectedItem", [](id self, SEL) { return selectedIndex(self); })
        .method("selectedItem", &selectedItem)
        // Nil while no row is chosen, as AppKit answers.
        .method("titleOfSelectedItem",
                [](id self, SEL cmd) -> id {
                    id item = selectedItem(self, cmd);
                    return item ? objc::send<id>(item, "title"_sel) : nil;
                })
        // Outside the rows there is no item: nil, which callers test for.
        .method("itemAtIndex:",
                [](id self, SEL, NSInteger index) -> id {
                    if (index < 0 || index >= popUpItemCount(self))
                        return nil;
                    return s_popUpButton(self).model->itemAtIndex(index);
                })
        .method("menu",
                [](id self, SEL) -> id {
                    PopUpButtonModel* model = s_popUpButton(self).model;
                    return model ? model->menu() : nil;
                })
        .method("pullsDown", [](id self, SEL) -> BOOL { return s_popUpButton(self).pullsDown; })
        .method("setPullsDown:",
                [](id self, SEL, BOOL pullsDown) {
                    s_popUpButton(self).pullsDown = pullsDown;
                    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
                })
        .registerClass();
}

} // namespace appkit

} // namespace cocoa
