#include "demo/pages/information/textRow.h"

#include "bridge/appkit/AppKitText.h"
#include "bridge/core/AppKitShared.h"
#include "platform/objc/ObjC.h"

namespace {

constexpr int kTextRowWidth = 300;
constexpr int kTextRowCaptionWidth = 130;

} // namespace

textRow::textRow(const rendo::String& caption, const rendo::String& value)
    : m_caption(rendo::New<rendo::Label>())
    , m_value(rendo::New<rendo::Label>()) {
    setWidth(kTextRowWidth);
    setHeight(kRowHeight);

    m_caption->setText(caption + ":");
    m_caption->setTextAlignment(rendo::TextAlignments::Right);
    m_caption->setLeft(8);
    m_caption->setTop(4);
    m_caption->setWidth(kTextRowCaptionWidth);
    m_caption->setHeight(kRowHeight - 8);
    // The secondary label colour of whichever appearance the row shows in: the disabled text colour
    // it had was fixed when the row was made, and faint (1.7:1) even there.
    AppKit::setTextNSColor(m_caption, objc::send<id>(AppKit::NSColorClass, "secondaryLabelColor"_sel));
    AddControl(m_caption);

    const int valueLeft = 8 + kTextRowCaptionWidth + 8;
    m_value->setText(value);
    m_value->setSelectable(true);
    m_value->setLeft(valueLeft);
    m_value->setTop(4);
    m_value->setWidth(kTextRowWidth - valueLeft - 8);
    m_value->setHeight(kRowHeight - 8);
    m_value->setLockRight(true);
    AddControl(m_value);
}
