#include "demo/mainwindow/toolbarControls.h"

#include "bridge/appkit/AppKitImages.h"
#include "bridge/appkit/ThemeColors.h"
#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/ErrorMessages.h"
#include "kit/notifications/vqNotificationCenter.h"
#include "kit/util/Pictures.h"
#include "kit/util/ViewHelpers.h"
#include "platform/rendo/ui/Window.h"

#include <array>

namespace demo {

namespace {

constexpr std::int64_t kFirstThemeRow = 2;
constexpr std::array<const char*, 4> kThemeAppearanceNames { "NSAppearanceNameAqua",
                                                             "NSAppearanceNameDarkAqua",
                                                             "NSAppearanceNameVibrantLight",
                                                             "NSAppearanceNameVibrantDark" };
constexpr NSUInteger kBezelStyleTexturedRounded = 11;

struct ViewSegment {
    const char* tooltip;
    const char* imageName;
};

constexpr std::array<ViewSegment, 3> kNamedViewSegments { {
    { "Make View - Use a template to make the icon", "NSImageNameFlowViewTemplate" },
    { "Grid View - Shows the most common icons in a grid layout", "NSImageNameIconViewTemplate" },
    { "List View - Shows all the elements in the current ICNS file.", "NSImageNameListViewTemplate" },
} };
constexpr const char* kCompareTooltip = "Compare View - Allows you to compare this icon with others.";

id appearanceForRow(const rendo::PopupMenu& menu, std::int64_t row) {
    if (row < kFirstThemeRow)
        return nil;
    const rendo::String name = menu.RowTag(row).StringValue();
    id appearance =
        objc::send<id>(AppKit::NSAppearanceClass(), "appearanceNamed:"_sel, Foundation::NSString(name));
    if (!appearance)
        KIVO::msgBoxError("Unable to find the appearance theme",
                          "The theme \"" + name + "\" didn't return a theme from the OS",
                          "demoWindow.tbThemeSelector.Change", nullptr);
    return appearance;
}

id compareSegmentImage() {
    const SEL symbolFactory = "imageWithSystemSymbolName:accessibilityDescription:"_sel;
    if (objc::send<BOOL>(AppKit::NSImageClass, "respondsToSelector:"_sel, symbolFactory))
        return objc::send<id>(AppKit::NSImageClass, symbolFactory,
                              Foundation::NSString("square.and.line.vertical.and.square"),
                              Foundation::NSString("compare"));
    return drawnCompareImage();
}

} // namespace

void setImageSegment(rendo::SegmentedButton& button, std::int64_t index, const char* tooltip, id image) {
    auto segment = button.SegmentAt(index);
    segment->setTooltip(tooltip);
    segment->setCaption("");
    objc::send<void>(objc::toId(button.Handle()), "setImage:forSegment:"_sel, image, NSInteger(index));
}

void themeSelectorOpen(rendo::PopupMenu& menu) {
    menu.setEnabled(false);
    for (std::size_t index = 0; index < kThemeAppearanceNames.size(); ++index)
        menu.setRowTag(kFirstThemeRow + std::int64_t(index), rendo::String(kThemeAppearanceNames[index]));
    objc::send<void>(objc::toId(menu.Handle()), "setBezelStyle:"_sel, kBezelStyleTexturedRounded);
    menu.setEnabled(true);
}

void themeSelectorChange(const rendo::Ref<rendo::PopupMenu>& menu) {
    const std::int64_t row = menu->ListIndex();
    if (row == -1 || !menu->Enabled())
        return;
    id nativeWindow = objc::toId(menu->TrueWindow()->Handle());
    id appearance = appearanceForRow(*menu, row);
    macOSThemeColors::needsUpdating = true;
    objc::send<void>(nativeWindow, "setAppearance:"_sel, appearance);
    KIVO::NSView_invalidate(objc::send<id>(nativeWindow, "contentView"_sel));
    vqNotificationCenter::send("app.appearanceChanged", menu, menu);
}

void viewSwitchOpen(rendo::SegmentedButton& button) {
    for (std::size_t index = 0; index < kNamedViewSegments.size(); ++index)
        setImageSegment(button, std::int64_t(index), kNamedViewSegments[index].tooltip,
                        AppKit::NSImageFromName(kNamedViewSegments[index].imageName));
    setImageSegment(button, 3, kCompareTooltip, compareSegmentImage());
}

id drawnCompareImage() {
    constexpr int width = 14;
    constexpr int height = 10;
    constexpr int side = 6;
    auto picture = rendo::New<rendo::Picture>(width, height);
    auto g = picture->Graphics();
    g->DrawRect(0, (height - side) / 2, side, side);
    g->DrawRect(width - side, (height - side) / 2, side, side);
    id image = objc::send<id>(KIVO::NSImage(picture), "autorelease"_sel);
    objc::send<void>(image, "setTemplate:"_sel, BOOL(YES));
    return image;
}

} // namespace demo
