#include "demo/pages/text/labelSampleParts.h"

#include "kit/util/ViewHelpers.h"
#include "platform/rendo/graphics/Clipboard.h"

namespace demo {

namespace {
constexpr const char* kCopyFontName = "copyFontName";
} // namespace

rendo::Ref<rendo::GroupBox> makeSampleBox(const char* name, int width, int top, int height,
                                          const char* caption) {
    auto box = KIVO::makeNamedChild<rendo::GroupBox>(name, 0, top, width, height);
    box->setCaption(caption);
    KIVO::setLocks(*box, true, true, true, false);
    return box;
}

rendo::Ref<rendo::Label> makeSampleLabel(const char* setName, std::size_t index, int left, int top, int width,
                                         int height) {
    auto label = KIVO::makeNamedChild<rendo::Label>(setName, left, top, width, height);
    label->setIndex(std::int64_t(index));
    label->setText("Untitled");
    KIVO::setLocks(*label, true, true, false, false);
    return label;
}

rendo::Ref<rendo::MenuItem> copyFontNameItem() {
    return rendo::New<rendo::MenuItem>("Copy Font Name", rendo::String(kCopyFontName));
}

bool choseCopyFontName(const rendo::Ref<rendo::MenuItem>& hitItem) {
    return hitItem->Tag().StringValue() == kCopyFontName;
}

void copyFontName(const rendo::String& name) {
    auto clipboard = rendo::New<rendo::Clipboard>();
    clipboard->setText(name);
    clipboard->Close();
}

} // namespace demo
