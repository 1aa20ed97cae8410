#include "demo/mainwindow/StackPanel.h"

#include "bridge/appkit/AppKitImages.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/wrappers/NSImage.h"
#include "demo/pages/information/rpxCertificateRow.h"
#include "demo/pages/information/rpxHeaderRow.h"
#include "demo/pages/information/simpleRowEditableText.h"
#include "platform/objc/ObjC.h"

namespace stackpanel {

namespace {

constexpr const char* kSecurityInterfacePath = "/System/Library/Frameworks/SecurityInterface.framework";

// The bundle's image of that resource name, held by the wrapper.
rendo::Ref<bridge::NSImage> bundleImage(id bundle, const char* name) {
    id image = objc::send<id>(bundle, "imageForResource:"_sel, Foundation::NSString(name));
    return rendo::New<bridge::NSImage>(image, true);
}

// The rows share one mark, coloured once, and show it on white and #F7F7F7 in the light and on
// #1E1E1E and #3C3C3C in the dark: the system green, fixed in whatever appearance was current, read
// 1.9:1 on the light rows. This green reads 3.2:1 or more on all four.
constexpr double kGoodRed = 0x20 / 255.0;
constexpr double kGoodGreen = 0xA0 / 255.0;
constexpr double kGoodBlue = 0x3A / 255.0;

// The green check mark of a good certificate; Nil before macOS 11, which has no symbol images.
rendo::Ref<bridge::NSImage> goodStatusIcon() {
    if (!KIVO::operatingSystemisAtLeastBigSur)
        return nullptr;
    auto symbol = bridge::NSImage::withSymbolName("checkmark.circle", "Good");
    if (!symbol || !symbol->Handle())
        return nullptr;
    id green = objc::send<id>(objc_getClass("NSColor"), "colorWithSRGBRed:green:blue:alpha:"_sel, kGoodRed,
                              kGoodGreen, kGoodBlue, 1.0);
    return rendo::New<bridge::NSImage>(AppKit::NSImageColorize(symbol->Handle(), green), true);
}

} // namespace

void setRowTags(rendo::PopupMenu& popup, std::initializer_list<rendo::Variant> tags, std::int64_t first) {
    for (const auto& tag : tags)
        popup.setRowTag(first++, tag);
}

void appendCertificateRows(VqStackView& stack) {
    id bundle = objc::send<id>(objc_getClass("NSBundle"), "bundleWithPath:"_sel,
                               Foundation::NSString(kSecurityInterfacePath));
    stack.append(rendo::New<rpxHeaderRow>(
                     "Certificates", bundleImage(bundle, "CertStackSmall"),
                     bridge::NSImage::withSymbolName("lock.rectangle.stack", "certificate stack")),
                 false);
    // Every row shares the two images.
    const auto certificate = bundleImage(bundle, "CertSmallStd");
    const auto status = goodStatusIcon();
    for (int n = 0; n < 10; ++n) {
        auto row = rendo::New<rpxCertificateRow>(certificate, status);
        stack.append(row, false);
        row->identifier = "svdemoItem" + std::to_string(n);
    }
    stack.temporarilyDisableAnimation();
}

void addEditableRow(VqStackView& stack, RowPlace place) {
    auto row = rendo::New<simpleRowEditableText>();
    if (place == RowPlace::top)
        stack.insert(0, row, true);
    else
        stack.append(row, true);
    row->value()->SetFocus();
}

void followScroll(VqPartialToolbar& toolbar, double scrollPosition, bool solidTitleBar) {
    if (!solidTitleBar) {
        toolbar.setShowSeperator(scrollPosition > 0);
        return;
    }
    const bool atTop = scrollPosition < 1;
    toolbar.setAutoHide(!atTop);
    if (atTop)
        toolbar.show();
    else
        toolbar.hide();
}

} // namespace stackpanel
