#pragma once

// The native NSMenuItem of one row of a pop-up menu, as its NSPopUpButton's itemAtIndex: answers it.
// The row lives in the pop-up's Qt combo box; the item follows it as rows are inserted and removed
// above it, and answers from what the box shows: its text, whether it is enabled or hidden, its
// tool tip. An image set on the item shows in the row (a template image in the box's text
// colour), and so do the font and colour of an attributed title; a colour that depends on the
// appearance (a semantic one) reads as in the appearance the list opens in. Platform code only; main
// thread.

#include "platform/cocoa/appkit/application/NSMenu.h"
#include "platform/cocoa/foundation/Retained.h"

#include <QPersistentModelIndex>
#include <QPointer>

class QComboBox;

namespace rendo::detail {

class PopupRowItem final : public cocoa::MenuItemModel {
public:
    PopupRowItem(QComboBox& box, int row);
    ~PopupRowItem();
    PopupRowItem(const PopupRowItem&) = delete;
    PopupRowItem& operator=(const PopupRowItem&) = delete;

    // Made on first request; released when the row goes, after which it raises as unbound items do.
    id nativeItem();

    std::string title() const override;
    void setTitle(const std::string& title) override;
    // The item's own setting; the row shows enabled while its menu enables its items itself.
    bool isEnabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override;
    void setAutoenabled(bool autoenabled);
    bool isHidden() const override;
    void setHidden(bool hidden) override;
    // Kept for AppKit; a row has no alternate to stand in for.
    bool isAlternate() const override { return m_alternate; }
    void setAlternate(bool alternate) override { m_alternate = alternate; }
    NSInteger state() const override { return m_state; }
    void setState(NSInteger state) override { m_state = state; }
    std::string keyEquivalent() const override { return {}; }
    NSUInteger keyEquivalentModifierMask() const override { return 0; }
    std::string toolTip() const override;
    void setToolTip(const std::string& toolTip) override;
    id submenu() override { return nil; }
    id menu() override { return nil; }
    void showImage(id image) override;
    void showTitleStyle(id font, id color) override;
    // The title's colour as it reads in a light or dark list, when it depends on the appearance.
    void showTitleColorIn(bool dark);

private:
    // -1 once the box or the row is gone.
    int row() const;
    void showEnabled();

    QPointer<QComboBox> m_box;
    QPersistentModelIndex m_row;
    id m_nativeItem { nil };
    bool m_enabled { true };
    bool m_autoenabled { true };
    bool m_alternate { false };
    NSInteger m_state { 0 };
    // The attributed title's colour when it depends on the appearance; none otherwise.
    cocoa::Retained m_dynamicTitleColor;
};

// Draws the template images of the box's rows in its text colour again, once its palette changed.
void showTemplateRows(QComboBox& box);

} // namespace rendo::detail
