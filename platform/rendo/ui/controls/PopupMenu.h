#pragma once

// A pop-up menu of text rows. Adding rows chooses none. Change follows every change of ListIndex,
// whether the user chose a row, code set it, or removing rows moved it. Rows are counted from 0;
// an index outside the rows raises OutOfBoundsException. Its Handle is an RDOPopUpButton, an
// NSPopUpButton whose itemAtIndex: answers a native menu item per row (PopupRowItem.h).

#include "platform/cocoa/appkit/views/NSPopUpButton.h"
#include "platform/rendo/core/Variant.h"
#include "platform/rendo/ui/controls/HostedControl.h"

#include <memory>
#include <vector>

class QComboBox;

namespace rendo {

namespace detail {
class PopupRowItem;
}

class PopupMenu : public HostedControl, private cocoa::PopUpButtonModel {
public:
    Event<void()> Change { this, "Change" };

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

protected:
    virtual void onChange() { Change.raise(); }

private:
    // What the framework keeps of a row beside Qt's: its tag (Qt's item data cannot hold a Variant)
    // and its native item, made when AppKit code first asks for it.
    struct Row {
        Variant tag;
        std::unique_ptr<detail::PopupRowItem> item;
    };

    // cocoa::PopUpButtonModel
    NSInteger numberOfItems() const override { return ListCount(); }
    id itemAtIndex(NSInteger index) override;

    QComboBox* comboBox() const;
    void requireRow(std::int64_t index) const;

    // In the same order as the rows.
    std::vector<Row> m_rows;
};

} // namespace rendo
