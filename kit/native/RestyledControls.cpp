#include "kit/native/RestyledControls.h"

#include "kit/util/ViewHelpers.h"

namespace {

// NSImageFrameNone; NSImageScaleProportionallyUpOrDown.
constexpr NSUInteger kNoFrame = 0;
constexpr NSUInteger kScaleToFit = 3;

void applyControlSize(rendo::RectControl& control, AppKit::NSControlSizeValue size) {
    if (size != AppKit::NSControlSizeValue::regular)
        KIVO::setControlSize(std::dynamic_pointer_cast<rendo::RectControl>(control.shared_from_this()), size);
}

void applyBorder(rendo::RectControl& control, KIVO::VqControlBorder border) {
    if (border == KIVO::VqControlBorder::none)
        objc::send<void>(control.nativeView(), "setBordered:"_sel, NO);
    else if (border == KIVO::VqControlBorder::whileMouseInside)
        objc::send<void>(control.nativeView(), "setShowsBorderOnlyWhileMouseInside:"_sel, YES);
}

} // namespace

void VqPopupMenu::onOpen() {
    if (isDropDown)
        objc::send<void>(nativeView(), "setPullsDown:"_sel, YES);
    if (controlStyle > 1)
        objc::send<void>(nativeView(), "setBezelStyle:"_sel, NSUInteger(controlStyle));
    applyControlSize(*this, controlSize);
    applyBorder(*this, border);
    rendo::Control::onOpen();
}

void VqCheckBox::onOpen() {
    applyControlSize(*this, controlSize);
    rendo::Control::onOpen();
}

void VqPushButton::onOpen() {
    applyControlSize(*this, controlSize);
    applyBorder(*this, border);
    if (destructive && objc::send<BOOL>(nativeView(), "respondsToSelector:"_sel,
                                        NSSelectorFromString("setHasDestructiveAction:")))
        objc::send<void>(nativeView(), "setHasDestructiveAction:"_sel, YES);
    rendo::Control::onOpen();
}

void VqIconWell::onOpen() {
    objc::send<void>(nativeView(), "setImageFrameStyle:"_sel, kNoFrame);
    objc::send<void>(nativeView(), "setImageScaling:"_sel, kScaleToFit);
    objc::send<void>(nativeView(), "unregisterDraggedTypes"_sel);
    auto guard = weak_from_this();
    rendo::Control::onOpen();
    if (!guard.expired() && m_image)
        objc::send<void>(nativeView(), "setImage:"_sel, m_image);
}

// Retains before it releases, so the image it already holds survives being set again.
void VqIconWell::setNSImage(id image) {
    if (image)
        objc_retain(image);
    if (m_image)
        objc_release(m_image);
    m_image = image;
    objc::send<void>(nativeView(), "setImage:"_sel, m_image);
}

void VqIconWell::onClose() {
    if (m_image) {
        objc_release(m_image);
        m_image = nil;
    }
    rendo::Control::onClose();
}
