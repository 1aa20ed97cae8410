#include "platform/rendo/ui/toolbar/ToolbarButton.h"

#include "platform/cocoa/appkit/drawing/ImageObjects.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

#include <QImage>

namespace rendo {

namespace {

id imageOf(const Picture& picture) {
    const QImage pixels = detail::toQImage(picture, 1);
    const NSSize size = NSMakeSize(pixels.width(), pixels.height());
    return cocoa::drawing::newImage(size, { cocoa::drawing::newBitmapImageRep(pixels, size) }, false);
}

} // namespace

void ToolbarButton::setCaption(String caption) {
    m_caption = std::move(caption);
    updateNative();
}

void ToolbarButton::setIcon(Ref<Picture> icon) {
    m_icon = std::move(icon);
    updateNative();
}

void ToolbarButton::setButtonStyle(std::int64_t style) {
    m_style = style >= PushButton && style <= FlexibleSpace ? style : PushButton;
}

void ToolbarButton::setEnabled(bool enabled) {
    m_enabled = enabled;
    updateNative();
}

void ToolbarButton::setTooltip(String tooltip) {
    m_tooltip = std::move(tooltip);
    updateNative();
}

void ToolbarButton::setPressed(bool pressed) {
    m_pressed = pressed;
    id toolbar = m_native ? objc::send<id>(m_native.get(), "toolbar"_sel) : nil;
    if (!toolbar || m_style != ToggleButton)
        return;
    id name = cocoa::makeNSString(identifier().str());
    id selected = objc::send<id>(toolbar, "selectedItemIdentifier"_sel);
    if (pressed)
        objc::send<void>(toolbar, "setSelectedItemIdentifier:"_sel, name);
    else if (selected && objc::send<BOOL>(selected, "isEqualToString:"_sel, name))
        objc::send<void>(toolbar, "setSelectedItemIdentifier:"_sel, nil);
}

String ToolbarButton::identifier() const {
    switch (m_style) {
    case Separator:
        return "NSToolbarSeparatorItem";
    case Space:
        return "NSToolbarSpaceItem";
    case FlexibleSpace:
        return "NSToolbarFlexibleSpaceItem";
    default:
        return m_name;
    }
}

id ToolbarButton::nativeItem(id target) {
    if (m_style == Separator || m_style == Space || m_style == FlexibleSpace)
        return nil;
    if (!m_native) {
        id item =
            objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass("NSToolbarItem")), "alloc"_sel),
                           "initWithItemIdentifier:"_sel, cocoa::makeNSString(identifier().str()));
        m_native = cocoa::Retained::adopt(item);
        objc::send<void>(item, "setAction:"_sel, "toolbarButtonClicked:"_sel);
    }
    objc::send<void>(m_native.get(), "setTarget:"_sel, target);
    updateNative();
    return m_native.get();
}

void ToolbarButton::dropTarget() {
    if (m_native)
        objc::send<void>(m_native.get(), "setTarget:"_sel, nil);
}

void ToolbarButton::updateNative() {
    id item = m_native.get();
    if (!item)
        return;
    id caption = cocoa::makeNSString(m_caption.str());
    objc::send<void>(item, "setLabel:"_sel, caption);
    objc::send<void>(item, "setPaletteLabel:"_sel, caption);
    objc::send<void>(item, "setToolTip:"_sel, cocoa::makeNSString(m_tooltip.str()));
    objc::send<void>(item, "setEnabled:"_sel, BOOL(m_enabled));
    objc::send<void>(item, "setImage:"_sel, m_icon ? imageOf(*m_icon) : nil);
}

} // namespace rendo
