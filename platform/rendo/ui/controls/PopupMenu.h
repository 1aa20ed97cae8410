#pragma once

// A pop-up menu of text rows. Adding rows chooses none. Change follows every change of ListIndex,
// whether the user chose a row, code set it, or removing rows moved it. Rows are counted from 0;
// an index outside the rows raises OutOfBoundsException.

#include "platform/rendo/core/Variant.h"
#include "platform/rendo/ui/controls/HostedControl.h"

#include <vector>

class QComboBox;

namespace rendo {

class PopupMenu : public HostedControl {
public:
    Event<void()> Change { this, "Change" };

    PopupMenu();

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
    QComboBox* comboBox() const;
    void requireRow(std::int64_t index) const;

    // Kept beside the rows, in the same order, as Qt's item data cannot hold a Variant.
    std::vector<Variant> m_tags;
};

} // namespace rendo
