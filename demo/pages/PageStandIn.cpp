#include "demo/pages/PageStandIn.h"

#include <algorithm>

namespace demo {

namespace {
constexpr int kCaptionMargin = 20;
constexpr int kCaptionHeight = 22;
} // namespace

rendo::Ref<rendo::Label> showStandInCaption(rendo::ControlParent& page, int width,
                                            const rendo::String& caption) {
    auto label = rendo::New<rendo::Label>();
    label->setLeft(kCaptionMargin);
    label->setTop(kCaptionMargin);
    label->setWidth(std::max(width - 2 * kCaptionMargin, kCaptionMargin));
    label->setHeight(kCaptionHeight);
    label->setLockLeft(true);
    label->setLockTop(true);
    label->setLockRight(true);
    label->setText(caption);
    page.AddControl(label);
    return label;
}

containerPageStandIn::containerPageStandIn(const rendo::String& caption) {
    setWidth(kStandInPageWidth);
    setHeight(kStandInPageHeight);
    showStandInCaption(*this, Width(), caption);
}

itemPageStandIn::itemPageStandIn(const rendo::String& caption, int width, int height) {
    setWidth(width);
    setHeight(height);
    m_caption = showStandInCaption(*this, Width(), caption);
}

} // namespace demo
