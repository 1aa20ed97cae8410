#pragma once

// An editable text field with a list of rows to pick from. TextChanged follows every change of Text:
// each typed key, a row picked, or text set by code. Change follows every change of ListIndex, a
// row picked by the user or chosen by code. Adding rows chooses none and leaves the text alone.
// Typing never adds a row, and completes from the rows only while AllowAutoComplete is on (off
// when made). Not being edited, it shows its text from the start. Rows are counted from 0; an index
// outside them raises OutOfBoundsException. Its Handle is an RDOComboBox, an NSComboBox.

#include "platform/rendo/ui/controls/HostedControl.h"

#include <vector>

class QComboBox;

namespace rendo {

class ComboBox : public HostedControl {
public:
    Event<void(), ComboBox> TextChanged { this, "TextChanged" };
    Event<void(), ComboBox> Change { this, "Change" };

    ComboBox();

    void AddRow(const String& text);
    void AddRows(const std::vector<String>& texts);
    void RemoveRow(std::int64_t index);
    void DeleteAllRows();

    String List(std::int64_t index) const;
    std::int64_t ListCount() const;
    // -1: no row is chosen.
    std::int64_t ListIndex() const;
    void setListIndex(std::int64_t index);
    // What the field shows, typed or picked.
    String Text() const;
    void setText(const String& text);
    bool AllowAutoComplete() const;
    void setAllowAutoComplete(bool allow);

protected:
    virtual void onTextChanged() { TextChanged.raise(); }
    virtual void onChange() { Change.raise(); }
    bool acceptsFocus() const override { return true; }

private:
    QComboBox* comboBox() const;
    void requireRow(std::int64_t index) const;
};

} // namespace rendo
