#pragma once

// A titled frame around controls: a control whose Parent it is lies inside it and still belongs to
// the window or container, counting from it.

#include "platform/rendo/ui/RectControl.h"

namespace rendo {

class GroupBox : public RectControl {
public:
    GroupBox() = default;

    bool holdsControls() const override { return true; }

    const String& Caption() const { return m_caption; }
    void setCaption(String caption);

protected:
    void drawControl(QPainter& painter, const QRectF& area) override;

private:
    String m_caption;
};

} // namespace rendo
