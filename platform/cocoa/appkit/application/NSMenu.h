#pragma once

// NSMenu and NSMenuItem: the native side of the framework's menus. The framework's menu item owns
// the state (its QAction); the native item and the native menu of its children answer each message
// by asking that item through the models below, so native code and the framework never disagree.
// Only the framework makes these objects: one whose framework item is gone (or that native code
// made itself) raises NSInternalInconsistencyException for every message, instead of answering
// from a state that nothing shows. The native tag and image belong to the native item alone.
// Main thread only.

#include "platform/objc/Types.h"

#include <string>
#include <vector>

class QPoint;

namespace cocoa {

class MenuItemModel {
public:
    virtual std::string title() const = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isHidden() const = 0;
    virtual void setHidden(bool hidden) = 0;
    // Shown in place of the item before it while Option is held.
    virtual bool isAlternate() const = 0;
    virtual void setAlternate(bool alternate) = 0;
    // NSControlStateValueOff (0), On (1) or Mixed (-1).
    virtual NSInteger state() const = 0;
    virtual void setState(NSInteger state) = 0;
    virtual std::string keyEquivalent() const = 0;
    virtual NSUInteger keyEquivalentModifierMask() const = 0;
    virtual std::string toolTip() const = 0;
    virtual void setToolTip(const std::string& toolTip) = 0;
    // The NSMenu of the item's children, nil when it has none; the NSMenu that holds the item.
    virtual id submenu() = 0;
    virtual id menu() = 0;
    // setImage: stored `image` on the native item; a model whose rows show images shows it.
    virtual void showImage(id image) {}
    // setAttributedTitle: set the title's text and stored the string; a model whose rows can show a
    // font and a colour of their own shows those of the string's first character (nil: none given).
    virtual void showTitleStyle(id font, id color) {}

protected:
    ~MenuItemModel() = default;
};

class MenuModel {
public:
    virtual std::string title() const = 0;
    virtual NSInteger numberOfItems() const = 0;
    // The NSMenuItem at `index`, which the caller has checked.
    virtual id itemAtIndex(NSInteger index) = 0;
    // The item the user chose or hovered last since the menu last opened; nil when none.
    virtual id highlightedItem() = 0;
    // Shows the menu modally with `positioningItem` (one of its items, or nil for none) under the
    // global point, in the appearance of `view` (nil: the application's); answers whether the user
    // chose an item, of this menu or of a submenu.
    virtual bool popUp(id positioningItem, const QPoint& globalPosition, id view) = 0;
    // setAutoenablesItems: changed whether the menu enables its items itself, as it does when made;
    // while it does, an item disabled by code is enabled again before the user can choose.
    virtual void autoenablesItemsChanged(bool autoenables) {}

protected:
    ~MenuModel() = default;
};

// The application's Windows menu (NSApplication's setWindowsMenu:) lists the open windows after its
// own items. Whoever shows a menu asks, as it opens, whether it is that menu and, if so, which
// windows to list; choosing an entry brings its window forward.
struct WindowsMenuEntry {
    id window;
    std::string title;
    // The main window carries a check mark: a palette that is key leaves it on the document.
    bool isMain;
};

bool isWindowsMenu(id menu);
// The windows a person can switch to (titled windows that may become main, shown or minimised, not
// sheets and not excluded from the Windows menu), in the order they were made.
std::vector<WindowsMenuEntry> windowsMenuEntries();
// Makes the window key and brings it forward; nothing for a window that is no longer listed.
void chooseFromWindowsMenu(id window);

// New native objects (retain count 1) bound to their model.
id newMenuItem(MenuItemModel& model);
id newMenu(MenuModel& model);
// Called when the model goes; the object may live on in native hands.
void unbindMenuItem(id item);
void unbindMenu(id menu);

} // namespace cocoa
