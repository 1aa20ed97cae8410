#pragma once

// The framework's menu item: a node of a menu tree (a menu bar, its menus, their items and
// submenus), found by Name. An item with children is a menu; an item whose Text is "-" is a
// separator. Each item is backed by one QAction, shared by every Qt menu bar that shows it, and has
// a native NSMenuItem (Handle) that answers from the same state.
//
// Enabling. Before a menu opens and before a shortcut acts, the menu system updates the bar
// (MenuSystem.h): an item with AutoEnabled is enabled when choosing it will do something (it is a
// menu, its Action is implemented, the front window or the application has a menu handler of its
// name, or the framework has a command for it); every other item is disabled. Then the front
// window's and the application's EnableMenuItems run, then each item's EnableMenu; Enabled and
// Enable() set the state for that display. A contextual menu's items keep the state they were given
// (enabled unless set otherwise): the control's ContextualMenuAction answers them.
//
// Choosing. When the user chooses an enabled item (click or shortcut), its Action runs first; when
// that answers False (or is not implemented), the front window's menu handlers, then the
// application's handlers of the item's Name (matched without regard to case), then the framework's
// own command for the item (Quit, the standard editing commands).
//
// Items are made with New and used on the main thread.

#include "platform/objc/Types.h"
#include "platform/rendo/core/Event.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"
#include "platform/rendo/core/Variant.h"
#include "platform/rendo/menus/Shortcut.h"

#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace rendo {

class MenuItem : public Object {
public:
    // True stops the menu handlers from running.
    Event<bool(), MenuItem> Action { this, "Action" };
    Event<void(), MenuItem> EnableMenu { this, "EnableMenu" };

    MenuItem();
    explicit MenuItem(const String& text, Variant tag = {});
    ~MenuItem() override;

    const String& Name() const { return m_name; }
    void setName(String name) { m_name = std::move(name); }
    // The caption; "&" marks the mnemonic ("&&" is an ampersand) and "-" makes a separator.
    const String& Text() const { return m_text; }
    void setText(String text);
    // The caption under its other name.
    const String& Value() const { return Text(); }
    void setValue(String text) { setText(std::move(text)); }
    bool AutoEnabled() const { return m_autoEnabled; }
    void setAutoEnabled(bool autoEnabled) { m_autoEnabled = autoEnabled; }
    bool AutoEnable() const { return AutoEnabled(); }
    void setAutoEnable(bool autoEnabled) { setAutoEnabled(autoEnabled); }
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void Enable() { setEnabled(true); }
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    bool Checked() const { return m_state == 1; }
    void setChecked(bool checked) { setNativeState(checked ? 1 : 0); }
    bool HasCheckMark() const { return Checked(); }
    void setHasCheckMark(bool checked) { setChecked(checked); }
    // The shortcut text as given (see Shortcut.h); InvalidArgumentException for one that does not read.
    const String& Shortcut() const { return m_shortcutText; }
    void setShortcut(const String& text);
    const String& KeyboardShortcut() const { return Shortcut(); }
    void setKeyboardShortcut(const String& text) { setShortcut(text); }
    const KeyShortcut& keyShortcut() const { return m_shortcut; }
    const Variant& Tag() const { return m_tag; }
    void setTag(Variant tag) { m_tag = std::move(tag); }
    bool isSeparator() const { return m_text == "-"; }

    // Children, from 0. Item and Insert raise OutOfBoundsException outside the range; adding an
    // item takes it out of the menu it was in; adding Nil, the item itself or one of its menus
    // raises.
    std::int64_t Count() const { return static_cast<std::int64_t>(m_children.size()); }
    Ref<MenuItem> Item(std::int64_t index) const;
    // The direct child of that name, Nil when none.
    Ref<MenuItem> Child(const String& name) const;
    // The first item of that name anywhere below this one, depth first; Nil when none.
    Ref<MenuItem> FindItem(const String& name) const;
    void AddMenu(const Ref<MenuItem>& item) { Insert(Count(), item); }
    void Append(const Ref<MenuItem>& item) { Insert(Count(), item); }
    void Insert(std::int64_t index, const Ref<MenuItem>& item);
    void Remove(std::int64_t index);
    void Remove(const Ref<MenuItem>& item);
    // Takes the item out of its menu.
    void Close();
    Ref<MenuItem> Parent() const;

    // The native NSMenuItem as an object id; type 0 is the only handle type.
    std::int64_t Handle(int type = 0) const;

    // Platform side: the item's QAction and, for a menu, the QMenu of its children.
    QAction* qaction() const;
    QMenu* ensureQMenu();
    // Shows the children as a contextual menu at the global point, in the appearance of `view`, what
    // it opens on; the action chosen, or nullptr.
    QAction* popUpContextual(const QPoint& globalPosition, id view);
    // Shown in place of the item before it while Option is held (AppKit's alternate items).
    bool isAlternate() const { return m_alternate; }
    void setAlternate(bool alternate) { m_alternate = alternate; }
    // NSControlStateValueOff (0), On (1) or Mixed (-1); Checked is On.
    std::int64_t nativeState() const { return m_state; }
    void setNativeState(std::int64_t state);
    const String& toolTip() const { return m_toolTip; }
    void setToolTip(String toolTip);
    // What the framework does for the item when nothing else answered it, and whether it will.
    virtual bool hasDefaultCommand() const;
    virtual bool performDefaultCommand();
    // Whether the item shows in a menu bar's row rather than in a menu.
    virtual bool isMenuBar() const { return false; }

    // The item's own visibility in Qt, which alternates change while a menu shows (MenuSystem.h).
    void showInQt(bool visible);
    // The menu system's way in: Action and EnableMenu, raised through their hooks.
    bool raiseAction() { return onAction(); }
    void raiseEnableMenu() { onEnableMenu(); }

protected:
    enum class Role { Plain, Quit, Preferences, Application };
    explicit MenuItem(Role role);

    virtual bool onAction() { return Action.raise(); }
    virtual void onEnableMenu() { EnableMenu.raise(); }
    // The widgets (the QMenu, or a bar's QMenuBars) that show this item's children.
    virtual std::vector<QWidget*> childContainers();

private:
    class Native;

    void checkInsertable(const Ref<MenuItem>& item) const;
    void detachChild(std::size_t index);
    Native* nativeIfMade() const { return m_native.get(); }
    Native& native() const;

    String m_name;
    String m_text;
    String m_shortcutText;
    KeyShortcut m_shortcut;
    Variant m_tag;
    bool m_autoEnabled { true };
    bool m_visible { true };
    bool m_enabled { true };
    bool m_alternate { false };
    std::int64_t m_state { 0 };
    String m_toolTip;
    Role m_role { Role::Plain };
    std::vector<Ref<MenuItem>> m_children;
    MenuItem* m_parent { nullptr };
    // Made on first use: most items never need a native object.
    mutable std::unique_ptr<Native> m_native;
};

// The framework's kinds of items with a place of their own on a Mac (the application menu); here
// they stay where they are put, and their role is told to Qt.
class QuitMenuItem : public MenuItem {
public:
    QuitMenuItem();
    // Always enabled; when nothing else answers it, quits the application.
    bool hasDefaultCommand() const override { return true; }
    bool performDefaultCommand() override;
};

class PrefsMenuItem : public MenuItem {
public:
    PrefsMenuItem();
};

class ApplicationMenuItem : public MenuItem {
public:
    ApplicationMenuItem();
};

} // namespace rendo
