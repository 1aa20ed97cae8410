#pragma once

// VqCursorWell: a tile of the cursors page (150 x 69 points) with one system cursor's image over its
// name. setCursor takes the name of an NSCursor class method ("arrowCursor") and shows that cursor's
// image and the name less its first "cursor", in any letter case ("arrow"). An image given before the
// image well has its native view waits, retained, for the well's Open, and is released with the well
// if that never comes. A name NSCursor does not answer raises the runtime's exception and changes
// nothing. Main thread only.

#include "kit/flexview/VqFlexViewItem.h"
#include "platform/objc/Types.h"
#include "platform/rendo/ui/controls/ImageWell.h"
#include "platform/rendo/ui/controls/Label.h"

class VqCursorWell : public VqFlexViewItem {
public:
    VqCursorWell();
    ~VqCursorWell() override;
    VqCursorWell(const VqCursorWell&) = delete;
    VqCursorWell& operator=(const VqCursorWell&) = delete;

    const rendo::Ref<rendo::ImageWell>& ImageWell1() const { return m_ImageWell1; }
    const rendo::Ref<rendo::Label>& Label1() const { return m_Label1; }

    void setCursor(const rendo::String& name);
    void ImageWell1_Open();

    // The NSCursor shown (held by the well); nil before setCursor or when the method answered nil.
    id cursor() const { return m_cursor; }
    // The name last given to setCursor.
    const rendo::String& cursorName() const { return m_cursorName; }
    // The image waiting for the image well's native view; nil otherwise.
    id image() const { return m_image; }

    // The label of a cursor method's name: the name less its first "cursor", in any letter case.
    static rendo::String labelFor(const rendo::String& name);

private:
    rendo::Ref<rendo::ImageWell> m_ImageWell1;
    rendo::Ref<rendo::Label> m_Label1;
    id m_cursor { nil };
    id m_image { nil };
    rendo::String m_cursorName;
};
