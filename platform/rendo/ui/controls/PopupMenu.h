#pragma once

// A pop-up menu of text rows. Adding rows chooses none. Change follows every change of ListIndex,
// whether the user chose a row, code set it, or removing rows moved it. Rows are counted from 0;
// an index outside the rows raises OutOfBoundsException. Its Handle is an RDOPopUpButton, an
// NSPopUpButton whose itemAtIndex: answers a native menu item per row (PopupRowItem.h) and whose
// menu answers an NSMenu of those items. As in AppKit, that menu enables its items itself until
// setAutoenablesItems: NO: only then does a row whose item was disabled stay unchoosable.
//
// A pull-down (`setPullsDown:` YES on its view) shows row 0 as its title: the menu lists the rows
// after it, and once Change has told the owner of a choice the title row is chosen again, so the
// button keeps its title and choosing the same row again raises Change again.

#include "platform/cocoa/appkit/application/NSMenu.h"
#include "platform/cocoa/appkit/views/NSPopUpButton.h"
#include "platform/rendo/core/Variant.h"
#include "platform/rendo/ui/controls/HostedControl.h"

#include <memory>
#include <vector>

class QComboBox;
class QWidget;

namespace rendo {

namespace detail {
class PopupRowItem;
}

class PopupMenu : public HostedControl, private cocoa::PopUpButtonModel, private cocoa::MenuModel {
public:
    Event<void(), PopupMenu> Change { this, "Change" };

    PopupMenu();
    ~PopupMenu() override;

    void AddRow(const String& text);
    void AddRows(const std::vector<String>& texts);
    void AddSeparator();
    // `index` may be ListCount, which appends.
    void InsertRow(std::int64_t index, const String& text);
    void RemoveRow(std::int64_t index);
    void DeleteAllRows();

    Variant RowTag(std::int64_t index) const;
    void setRowTag(std::int64_t index, const Variant& tag);
    String List(std::int64_t index) const;
    std::int64_t ListCount() const;
    // -1: no row is chosen.
    std::int64_t ListIndex() const;
    void setListIndex(std::int64_t index);
    // The chosen row's text; empty when none is chosen.
    String Text() const;

    bool pullsDown() const { return m_pullsDown; }

protected:
    virtual void onChange() { Change.raise(); }
    void nativeViewChanged(SEL setter) override;

private:
    // What the framework keeps of a row beside Qt's: its tag (Qt's item data cannot hold a Variant)
    // and its native item, made when AppKit code first asks for it.
    struct Row {
        Variant tag;
        std::unique_ptr<detail::PopupRowItem> item;
    };

    // cocoa::PopUpButtonModel and cocoa::MenuModel
    NSInteger numberOfItems() const override { return ListCount(); }
    NSInteger indexOfSelectedItem() const override { return ListIndex(); }
    id itemAtIndex(NSInteger index) override;
    id menu() override;
    // cocoa::MenuModel
    std::string title() const override { return {}; }
    id highlightedItem() override { return nil; }
    // The rows pop up from the button alone.
    bool popUp(id, const QPoint&, id) override { return false; }
    void autoenablesItemsChanged(bool autoenables) override;

    QComboBox* comboBox() const;
    // As the rows pop up in `list`: the list and the rows' colours in the button's appearance.
    void showRowsIn(QWidget& list);
    void requireRow(std::int64_t index) const;
    void chosen(int index);
    // Hides row 0 from the menu and shows it as the title, without telling the owner.
    void showTitleRow();
    void setTitleRowListed(bool listed);

    // In the same order as the rows.
    std::vector<Row> m_rows;
    id m_nativeMenu { nil };
    bool m_autoenablesItems { true };
    bool m_pullsDown { false };
};

} // namespace rendo
