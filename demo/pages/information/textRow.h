#pragma once

// textRow: one fact of a report: its caption on the left, right-aligned, and its value beside it,
// selectable so it can be copied.

#include "kit/stackview/VqStackViewItem.h"
#include "platform/rendo/ui/controls/Label.h"

class textRow : public VqStackViewItem {
public:
    static constexpr int kRowHeight = 26;

    textRow(const rendo::String& caption, const rendo::String& value);

    const rendo::Ref<rendo::Label>& captionLabel() const { return m_caption; }
    const rendo::Ref<rendo::Label>& valueLabel() const { return m_value; }

private:
    rendo::Ref<rendo::Label> m_caption;
    rendo::Ref<rendo::Label> m_value;
};
