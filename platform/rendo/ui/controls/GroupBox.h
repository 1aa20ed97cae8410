#pragma once

// A titled frame that holds controls of its own, as any container does.

#include "platform/rendo/ui/ContainerControl.h"

namespace rendo {

class GroupBox : public ContainerControl {
public:
    // Its frame and caption lie over what is behind it.
    GroupBox() { setTransparent(true); }

    const String& Caption() const { return m_caption; }
    void setCaption(String caption);

protected:
    void drawControl(QPainter& painter, const QRectF& area) override;

private:
    String m_caption;
};

} // namespace rendo
