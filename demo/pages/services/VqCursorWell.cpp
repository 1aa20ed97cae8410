#include "demo/pages/services/VqCursorWell.h"

#include "kit/util/Pictures.h"
#include "kit/util/ViewHelpers.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/TextFunctions.h"

#include <utility>

namespace {
constexpr int kCursorWellWidth = 150;
constexpr int kCursorWellHeight = 69;
constexpr double kSmallSystemFontSize = 11;
} // namespace

VqCursorWell::VqCursorWell() {
    setWidth(kCursorWellWidth);
    setHeight(kCursorWellHeight);
    setTransparent(true);
    setAllowFocus(false);
    m_ImageWell1 = KIVO::makeNamedChild<rendo::ImageWell>("ImageWell1", 51, 0, 48, 48);
    AddControl(m_ImageWell1);
    // The name spans the whole well, centred as before: 110 points held the longest name only in the
    // design's own system font.
    m_Label1 = KIVO::makeNamedChild<rendo::Label>("Label1", 0, 48, kCursorWellWidth, 20);
    m_Label1->setFontSize(kSmallSystemFontSize);
    m_Label1->setTextAlignment(rendo::TextAlignments::Center);
    m_Label1->setText("operationNotAllowed");
    AddControl(m_Label1);
    m_ImageWell1->Open = [this] { ImageWell1_Open(); };
}

VqCursorWell::~VqCursorWell() {
    objc_release(m_cursor);
    objc_release(m_image);
}

rendo::String VqCursorWell::labelFor(const rendo::String& name) {
    const std::int64_t at = rendo::InStr(name, "cursor");
    if (at == 0)
        return name;
    return rendo::Left(name, at - 1) + rendo::Mid(name, at + 6);
}

void VqCursorWell::setCursor(const rendo::String& name) {
    id cursorClass = reinterpret_cast<id>(NSClassFromString("NSCursor"));
    id cursor = objc::send<id>(cursorClass, "performSelector:"_sel, NSSelectorFromString(name.str()));
    objc_retain(cursor);
    objc_release(std::exchange(m_cursor, cursor));
    m_cursorName = name;
    if (cursor) {
        id image = objc::send<id>(cursor, "image"_sel);
        if (m_ImageWell1->Handle() != 0)
            KIVO::setNSImage(m_ImageWell1, image);
        else
            objc_release(std::exchange(m_image, objc_retain(image)));
    }
    m_Label1->setText(labelFor(name));
}

void VqCursorWell::ImageWell1_Open() {
    if (!m_image)
        return;
    KIVO::setNSImage(m_ImageWell1, m_image);
    objc_release(std::exchange(m_image, nil));
}
