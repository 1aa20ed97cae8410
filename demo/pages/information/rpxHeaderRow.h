#pragma once

// rpxHeaderRow: the header of a section of report rows: an icon (rpxIconRow's rule) and a caption
// in the pages' heading font (titleLabel).

#include "demo/pages/information/rpxIconRow.h"

class titleLabel;

class rpxHeaderRow : public rpxIconRow {
public:
    rpxHeaderRow(const rendo::String& caption, rendo::Ref<bridge::NSImage> iconFullColor,
                 rendo::Ref<bridge::NSImage> iconSingleColor);

    const rendo::Ref<titleLabel>& captionLabel() const { return m_caption; }

private:
    rendo::Ref<titleLabel> m_caption;
};
