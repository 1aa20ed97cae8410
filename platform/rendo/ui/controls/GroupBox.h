#pragma once

// A titled frame around controls: a control whose Parent it is lies inside it and still belongs to
// the window or container, counting from it. Its view is an NSBox (RDOBox) titled with the caption,
// so AppKit code may make it a custom box with its own fill, border and corners, and read them back.

#include "platform/rendo/ui/RectControl.h"

namespace rendo {

class GroupBox : public RectControl {
public:
    GroupBox();

    bool holdsControls() const override { return true; }

    const String& Caption() const { return m_caption; }
    void setCaption(String caption);

private:
    String m_caption;
};

} // namespace rendo
