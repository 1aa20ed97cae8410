#include "demo/pages/services/VqCursorWell.h"

#include "platform/objc/ObjC.h"

namespace {
constexpr int kCursorWellWidth = 140;
constexpr int kCursorWellHeight = 90;
} // namespace

VqCursorWell::VqCursorWell()
    : itemPageStandIn("VqCursorWell", kCursorWellWidth, kCursorWellHeight) {}

VqCursorWell::~VqCursorWell() {
    objc_release(m_cursor);
}

void VqCursorWell::setCursor(const rendo::String& name) {
    id cursorClass = reinterpret_cast<id>(NSClassFromString("NSCursor"));
    id cursor = objc::send<id>(cursorClass, "performSelector:"_sel, NSSelectorFromString(name.str()));
    objc_retain(cursor);
    objc_release(m_cursor);
    m_cursor = cursor;
    captionLabel()->setText(name);
}

rendo::String VqCursorWell::cursorName() const {
    return m_cursor ? captionLabel()->Text() : rendo::String();
}
