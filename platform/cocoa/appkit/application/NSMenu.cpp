#include "platform/cocoa/appkit/application/NSMenu.h"

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/appkit/windows/Screens.h"

#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

#include <QWidget>

#include <string>

namespace cocoa {

namespace {

struct MenuItemIvars {
    MenuItemModel* model { nullptr };
    NSInteger tag { 0 };
    Retained image;
    Retained attributedTitle;
};

struct MenuIvars {
    MenuModel* model { nullptr };
    bool autoenablesItems { true };
};

objc::Ivars<MenuItemIvars> s_item;
objc::Ivars<MenuIvars> s_menu;

[[noreturn]] void raiseUnbound(id self, SEL selector) {
    objc::raise(objc::kInternalInconsistencyException, std::string("-[") + object_getClassName(self) + " " +
                                                           sel_getName(selector) +
                                                           "]: the menu's framework item no longer exists");
}

MenuItemModel& itemModel(id self, SEL selector) {
    MenuItemModel* model = s_item(self).model;
    if (!model)
        raiseUnbound(self, selector);
    return *model;
}

MenuModel& menuModel(id self, SEL selector) {
    MenuModel* model = s_menu(self).model;
    if (!model)
        raiseUnbound(self, selector);
    return *model;
}

// A location in the view's coordinates (AppKit's: y upward in an unflipped view), or on the screen
// without a view, as a point of Qt's desktop.
QPoint globalMenuPoint(NSPoint location, id view) {
    if (!view)
        return fromScreenRect(NSMakeRect(location.x, location.y, 0, 0)).topLeft().toPoint();
    const QPointF inWidget = appkit::boundsTransform(view).map(QPointF(location.x, location.y));
    return widgetOfView(view)->mapToGlobal(inWidget).toPoint();
}

BOOL popUpMenu(id self, SEL cmd, id positioningItem, NSPoint location, id view) {
    MenuModel& model = menuModel(self, cmd);
    if (positioningItem && objc::send<NSInteger>(self, "indexOfItem:"_sel, positioningItem) < 0)
        objc::raise(objc::kInvalidArgumentException,
                    "-[NSMenu popUpMenuPositioningItem:atLocation:inView:]: the item is not in the menu");
    return model.popUp(positioningItem, globalMenuPoint(location, view), view);
}

id firstCharacterAttribute(id string, const char* name) {
    if (objc::send<NSUInteger>(string, "length"_sel) == 0)
        return nil;
    return objc::send<id>(string, "attribute:atIndex:effectiveRange:"_sel, makeNSString(name), NSUInteger(0),
                          static_cast<NSRange*>(nullptr));
}

void setAttributedTitle(id self, SEL cmd, id title) {
    MenuItemModel& model = itemModel(self, cmd);
    s_item(self).attributedTitle = Retained::copyOf(title);
    model.setTitle(title ? toStdString(objc::send<id>(title, "string"_sel)) : std::string());
    model.showTitleStyle(title ? firstCharacterAttribute(title, "NSFont") : nil,
                         title ? firstCharacterAttribute(title, "NSColor") : nil);
}

void registerMenuItem() {
    objc::ClassBuilder("NSMenuItem", "NSObject")
        .storage(s_item)
        .method("tag", [](id self, SEL) { return s_item(self).tag; })
        .method("setTag:", [](id self, SEL, NSInteger tag) { s_item(self).tag = tag; })
        .method("image", [](id self, SEL) { return s_item(self).image.get(); })
        .method("setImage:",
                [](id self, SEL, id image) {
                    s_item(self).image = Retained(image);
                    if (MenuItemModel* model = s_item(self).model)
                        model->showImage(image);
                })
        .method("title", [](id self, SEL cmd) { return makeNSString(itemModel(self, cmd).title()); })
        .method("setTitle:",
                [](id self, SEL cmd, id title) { itemModel(self, cmd).setTitle(toStdString(title)); })
        .method("attributedTitle", [](id self, SEL) { return s_item(self).attributedTitle.get(); })
        .method("setAttributedTitle:", &setAttributedTitle)
        .method("isEnabled", [](id self, SEL cmd) -> BOOL { return itemModel(self, cmd).isEnabled(); })
        .method("setEnabled:",
                [](id self, SEL cmd, BOOL enabled) { itemModel(self, cmd).setEnabled(enabled); })
        .method("isHidden", [](id self, SEL cmd) -> BOOL { return itemModel(self, cmd).isHidden(); })
        .method("setHidden:", [](id self, SEL cmd, BOOL hidden) { itemModel(self, cmd).setHidden(hidden); })
        .method("isAlternate", [](id self, SEL cmd) -> BOOL { return itemModel(self, cmd).isAlternate(); })
        .method("setAlternate:",
                [](id self, SEL cmd, BOOL alternate) { itemModel(self, cmd).setAlternate(alternate); })
        .method("state", [](id self, SEL cmd) { return itemModel(self, cmd).state(); })
        .method("setState:", [](id self, SEL cmd, NSInteger state) { itemModel(self, cmd).setState(state); })
        .method("keyEquivalent",
                [](id self, SEL cmd) { return makeNSString(itemModel(self, cmd).keyEquivalent()); })
        .method("keyEquivalentModifierMask",
                [](id self, SEL cmd) { return itemModel(self, cmd).keyEquivalentModifierMask(); })
        .method("toolTip", [](id self, SEL cmd) { return makeNSString(itemModel(self, cmd).toolTip()); })
        .method("setToolTip:",
                [](id self, SEL cmd, id toolTip) { itemModel(self, cmd).setToolTip(toStdString(toolTip)); })
        .method("submenu", [](id self, SEL cmd) { return itemModel(self, cmd).submenu(); })
        .method("hasSubmenu", [](id self, SEL cmd) -> BOOL { return itemModel(self, cmd).submenu() != nil; })
        .method("menu", [](id self, SEL cmd) { return itemModel(self, cmd).menu(); })
        .registerClass();
}

void registerMenu() {
    objc::ClassBuilder("NSMenu", "NSObject")
        .storage(s_menu)
        .method("title", [](id self, SEL cmd) { return makeNSString(menuModel(self, cmd).title()); })
        .method("numberOfItems", [](id self, SEL cmd) { return menuModel(self, cmd).numberOfItems(); })
        .method("itemAtIndex:",
                [](id self, SEL cmd, NSInteger index) {
                    MenuModel& model = menuModel(self, cmd);
                    if (index < 0 || index >= model.numberOfItems())
                        objc::raise(objc::kRangeException,
                                    "-[NSMenu itemAtIndex:]: index " + std::to_string(index) +
                                        " beyond bounds [0 .. " + std::to_string(model.numberOfItems() - 1) +
                                        "]");
                    return model.itemAtIndex(index);
                })
        .method("indexOfItem:",
                [](id self, SEL cmd, id item) -> NSInteger {
                    MenuModel& model = menuModel(self, cmd);
                    for (NSInteger index = 0; index < model.numberOfItems(); ++index)
                        if (model.itemAtIndex(index) == item)
                            return index;
                    return -1;
                })
        .method("highlightedItem", [](id self, SEL cmd) { return menuModel(self, cmd).highlightedItem(); })
        .method("autoenablesItems", [](id self, SEL) -> BOOL { return s_menu(self).autoenablesItems; })
        .method("setAutoenablesItems:",
                [](id self, SEL cmd, BOOL autoenables) {
                    MenuModel& model = menuModel(self, cmd);
                    s_menu(self).autoenablesItems = autoenables;
                    model.autoenablesItemsChanged(autoenables);
                })
        .method("popUpMenuPositioningItem:atLocation:inView:", &popUpMenu)
        .registerClass();
}

void registerMenuClasses() {
    registerMenuItem();
    registerMenu();
}

objc::ClassLoader s_nsMenuLoader { objc::LoadOrder::AppKit, &registerMenuClasses };

id newInstance(const char* className) {
    return objc_msgSend<id>(reinterpret_cast<id>(objc_getClass(className)), "alloc"_sel);
}

} // namespace

id newMenuItem(MenuItemModel& model) {
    id item = newInstance("NSMenuItem");
    s_item(item).model = &model;
    return item;
}

id newMenu(MenuModel& model) {
    id menu = newInstance("NSMenu");
    s_menu(menu).model = &model;
    return menu;
}

void unbindMenuItem(id item) {
    if (item)
        s_item(item).model = nullptr;
}

void unbindMenu(id menu) {
    if (menu)
        s_menu(menu).model = nullptr;
}

} // namespace cocoa
