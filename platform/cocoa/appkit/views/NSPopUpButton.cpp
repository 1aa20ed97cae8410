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

} // namespace

void bindPopUpButton(id button, PopUpButtonModel* model) {
    s_popUpButton(button).model = model;
}

namespace appkit {

void registerPopUpButtonClass() {
    objc::ClassBuilder("NSPopUpButton", "NSButton")
        .storage(s_popUpButton)
        .method("numberOfItems", [](id self, SEL) { return popUpItemCount(self); })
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
