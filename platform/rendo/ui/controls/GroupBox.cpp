#include "platform/rendo/ui/controls/GroupBox.h"

#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

namespace rendo {

GroupBox::GroupBox()
    : RectControl("RDOBox") {
    setCaption({});
}

void GroupBox::setCaption(String caption) {
    m_caption = std::move(caption);
    objc::send<void>(nativeView(), "setTitle:"_sel, cocoa::makeNSString(m_caption.str()));
}

} // namespace rendo
