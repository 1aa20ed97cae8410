#pragma once

// A well showing one of the system's cursors, a flex-view item of the cursors page. Until the well's
// own work comes it shows the cursor's name, not its image.

#include "demo/pages/PageStandIn.h"
#include "platform/objc/Types.h"

class VqCursorWell : public demo::itemPageStandIn {
public:
    VqCursorWell();
    ~VqCursorWell() override;
    VqCursorWell(const VqCursorWell&) = delete;
    VqCursorWell& operator=(const VqCursorWell&) = delete;

    // Shows the cursor that NSCursor's class method `name` answers ("arrowCursor", "IBeamCursor", ...);
    // a name NSCursor does not answer raises the runtime's exception and changes nothing.
    void setCursor(const rendo::String& name);
    // The NSCursor shown (held by the well); nil before setCursor.
    id cursor() const { return m_cursor; }
    rendo::String cursorName() const;

private:
    id m_cursor { nil };
};
