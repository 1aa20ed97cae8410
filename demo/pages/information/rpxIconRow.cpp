#include "demo/pages/information/rpxIconRow.h"

#include "kit/util/InterfaceSettings.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"

namespace {

constexpr NSUInteger kRpxIconRowImageFrameNone = 0;
constexpr NSUInteger kRpxIconRowImageScaleProportionallyUpOrDown = 3;

} // namespace

rpxIconRow::rpxIconRow(rendo::Ref<bridge::NSImage> iconFullColor, rendo::Ref<bridge::NSImage> iconSingleColor)
    : m_iconFullColor(std::move(iconFullColor))
    , m_iconSingleColor(std::move(iconSingleColor))
    , m_iconWell(rendo::New<rendo::ImageWell>()) {
    id view = objc::toId(m_iconWell->Handle());
    objc::send<void>(view, "setImageFrameStyle:"_sel, kRpxIconRowImageFrameNone);
    objc::send<void>(view, "setImageScaling:"_sel, kRpxIconRowImageScaleProportionallyUpOrDown);
    AddControl(m_iconWell);
}

const rendo::Ref<bridge::NSImage>& rpxIconRow::shownIcon() const {
    return KIVO::fullColorToolbarIconsShouldUse(rendo::App()) ? m_iconFullColor : m_iconSingleColor;
}

void rpxIconRow::placeIconWell(int left, int top, int side) {
    m_iconWell->setLeft(left);
    m_iconWell->setTop(top);
    m_iconWell->setWidth(side);
    m_iconWell->setHeight(side);
}

void rpxIconRow::updateIcon() {
    const auto& icon = shownIcon();
    objc::send<void>(objc::toId(m_iconWell->Handle()), "setImage:"_sel, icon ? icon->Handle() : nil);
}

void rpxIconRow::notificationReceived(const rendo::String& name, const rendo::Variant&,
                                      const rendo::Variant&) {
    if (name == "VqApplicationUseFullColorIconsInsteadOfGrey")
        updateIcon();
}

void rpxIconRow::onOpen() {
    updateIcon();
    vqNotificationCenter::listen(std::dynamic_pointer_cast<rpxIconRow>(shared_from_this()),
                                 { "VqApplicationUseFullColorIconsInsteadOfGrey" });
    VqStackViewItem::onOpen();
}

void rpxIconRow::onClose() {
    vqNotificationCenter::stopListening(std::dynamic_pointer_cast<rpxIconRow>(shared_from_this()));
    VqStackViewItem::onClose();
}
