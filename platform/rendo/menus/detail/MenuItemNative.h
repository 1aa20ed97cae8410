#pragma once

// The Qt and native objects behind one menu item; internal to the menus. Made on first use and
// kept in step with the item's state by the item's setters. The QAction is shared by every menu
// and menu bar that shows the item; the QMenu (for an item with children, or a menu of a bar) holds
// the children's QActions in order.

#include "platform/cocoa/appkit/application/NSMenu.h"
#include "platform/rendo/menus/MenuItem.h"

#include <QAction>

#include <memory>
#include <vector>

class QMenu;

namespace rendo {

class MenuItem::Native final : public cocoa::MenuItemModel, public cocoa::MenuModel {
public:
    explicit Native(MenuItem& item);
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;
    ~Native();

    QAction* action() const { return m_action; }
    QMenu* menu() const { return m_menu; }
    QMenu* ensureMenu();
    // Shows the menu modally with `under` (the action of one of its items, or nullptr) under the
    // global point, in the appearance of `view` (nil: the application's); the action chosen, or
    // nullptr.
    QAction* exec(QAction* under, const QPoint& globalPosition, id view);
    id nativeItem();

    void syncText();
    void syncEnabled();
    void syncVisible();
    void syncState();
    void syncShortcut();
    void syncToolTip();

    // cocoa::MenuItemModel
    std::string title() const override;
    void setTitle(const std::string& title) override;
    bool isEnabled() const override { return m_item.Enabled(); }
    void setEnabled(bool enabled) override { m_item.setEnabled(enabled); }
    bool isHidden() const override { return !m_item.Visible(); }
    void setHidden(bool hidden) override { m_item.setVisible(!hidden); }
    bool isAlternate() const override { return m_item.isAlternate(); }
    void setAlternate(bool alternate) override { m_item.setAlternate(alternate); }
    NSInteger state() const override { return m_item.nativeState(); }
    void setState(NSInteger state) override { m_item.setNativeState(state); }
    std::string keyEquivalent() const override { return m_item.keyShortcut().keyEquivalent(); }
    NSUInteger keyEquivalentModifierMask() const override {
        return m_item.keyShortcut().keyEquivalentModifierMask();
    }
    std::string toolTip() const override { return m_item.toolTip().str(); }
    void setToolTip(const std::string& toolTip) override { m_item.setToolTip(toolTip); }
    id submenu() override;
    id menu() override;

    // cocoa::MenuModel
    NSInteger numberOfItems() const override { return m_item.Count(); }
    id itemAtIndex(NSInteger index) override;
    id highlightedItem() override;
    bool popUp(id positioningItem, const QPoint& globalPosition, id view) override;

private:
    static QAction::MenuRole qtRole(Role role);
    bool isMenu() const;
    id nativeMenu();
    // As the application's Windows menu opens: the open windows, after the children.
    void listWindows();
    // The view the menu, or the menu it is a submenu of, is shown at; nil for none.
    id shownAt() const;

    MenuItem& m_item;
    QAction* m_action;
    QMenu* m_menu { nullptr };
    id m_nativeItem { nil };
    id m_nativeMenu { nil };
    std::weak_ptr<MenuItem> m_highlighted;
    // Set while popUp shows the menu at a view.
    id m_shownAt { nil };
    std::vector<QAction*> m_windowActions;
};

} // namespace rendo
