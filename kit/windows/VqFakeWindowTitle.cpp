#include "kit/windows/VqFakeWindowTitle.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitImageClone.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/support/ErrorMessages.h"
#include "bridge/support/ObjCValues.h"
#include "kit/util/DocumentWindows.h"
#include "kit/util/Pictures.h"
#include "kit/util/PopupMenus.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/graphics/DragItem.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/menus/MenuItem.h"
#include "platform/rendo/system/Keyboard.h"
#include "platform/rendo/ui/Window.h"

#include <algorithm>

namespace {

constexpr double kIconSize = 16;
constexpr std::int64_t kIconRoom = 20;

rendo::Color frameworkColor(id color) {
    return KIVO::RendoValue(color).ColorValue();
}

id iconOfPath(const rendo::String& path) {
    return objc::send<id>(AppKit::NSWorkspaceSharedWorkspace, "iconForFile:"_sel, Foundation::NSString(path));
}

} // namespace

VqFakeWindowTitle::VqFakeWindowTitle() {
    for (rendo::EventBase* kept :
         std::initializer_list<rendo::EventBase*> { &Open, &Paint, &MouseDown, &MouseMove })
        kept->keep();
}

id VqFakeWindowTitle::nativeWindow() const {
    rendo::Ref<rendo::Window> window = TrueWindow();
    return window ? objc::toId(window->Handle()) : nil;
}

void VqFakeWindowTitle::title(const rendo::String& value) {
    if (rendo::Ref<rendo::Window> window = TrueWindow())
        window->setTitle(value);
    Invalidate();
}

void VqFakeWindowTitle::setSubtitle(const rendo::String& subtitle) {
    mSubtitle = subtitle;
    if (KIVO::operatingSystemisAtLeastBigSur)
        objc::send<void>(nativeWindow(), "setSubtitle:"_sel, Foundation::NSString(subtitle));
    Invalidate();
}

void VqFakeWindowTitle::onOpen() {
    setTransparent(true);
    if (KIVO::operatingSystemisAtLeastBigSur && !showOnBigSur)
        setVisible(false);
    dRect.size = Foundation::NSMakeSize(kIconSize, kIconSize);
}

id VqFakeWindowTitle::representedIcon() const {
    id url = objc::send<id>(nativeWindow(), "representedURL"_sel);
    return url ? iconOfPath(Foundation::textOf(objc::send<id>(url, "path"_sel))) : nil;
}

bool VqFakeWindowTitle::inIcon(double x, double y) const {
    return iconWidth > 0 && x > dRect.origin.x && x < dRect.origin.x + dRect.size.width &&
           y > dRect.origin.y && y < dRect.origin.y + dRect.size.height;
}

void VqFakeWindowTitle::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
    id font = objc::send<id>(AppKit::NSFontClass(), "titleBarFontOfSize:"_sel, 0.0);
    g->setFontName(Foundation::textOf(objc::send<id>(font, "fontName"_sel)));
    g->setFontSize(objc::send<double>(font, "pointSize"_sel));
    g->setDrawingColor(frameworkColor(objc::send<id>(AppKit::NSColorClass, "windowFrameTextColor"_sel)));
    id icon = representedIcon();
    if (icon)
        iconWidth = kIconRoom;
    const rendo::String windowTitle = TrueWindow() ? TrueWindow()->Title() : rendo::String();
    const rendo::String subtitle = mSubtitle.IsEmpty() ? rendo::String() : " - " + mSubtitle;
    dRect.origin.y = (g->Height() - dRect.size.height) / 2;
    const double baseline = (g->Height() - g->TextHeight()) / 2 + g->TextAscent();
    dRect.origin.x =
        std::max(0.0, (g->Width() - (g->TextWidth(windowTitle + subtitle) + double(iconWidth))) / 2);
    const double textLeft = dRect.origin.x + double(iconWidth);
    g->DrawText(windowTitle, textLeft, baseline);
    if (!subtitle.IsEmpty()) {
        g->setDrawingColor(frameworkColor(objc::send<id>(AppKit::NSColorClass, "secondaryLabelColor"_sel)));
        g->DrawText(subtitle, textLeft + g->TextWidth(windowTitle), baseline);
    }
    if (!icon)
        return;
    // AppKit draws in the view's own coordinates, which count upward from the bottom edge.
    const Foundation::NSSize size = objc::send<Foundation::NSSize>(icon, "size"_sel);
    objc::send<void>(icon, "drawInRect:fromRect:operation:fraction:"_sel,
                     Foundation::NSMakeRect(dRect.origin.x, g->Height() - dRect.origin.y - dRect.size.height,
                                            dRect.size.width, dRect.size.height),
                     Foundation::NSMakeRect(0, 0, size.width, size.height), NSCompositingOperationSourceOver,
                     1.0);
}

rendo::Ref<rendo::MenuItem> VqFakeWindowTitle::pathMenu() const {
    id url = objc::send<id>(nativeWindow(), "representedURL"_sel);
    if (!url)
        return nullptr;
    auto menu = rendo::New<rendo::MenuItem>();
    for (auto item = rendo::New<rendo::FolderItem>(Foundation::textOf(objc::send<id>(url, "path"_sel))); item;
         item = item->Parent()) {
        auto entry = rendo::New<rendo::MenuItem>(item->Name());
        entry->setTag(item->NativePath());
        id image = AppKit::NSImageClone(iconOfPath(item->NativePath()));
        objc::send<void>(image, "setSize:"_sel, Foundation::NSMakeSize(kIconSize, kIconSize));
        objc::send<void>(objc::toId(entry->Handle()), "setImage:"_sel, image);
        menu->Append(entry);
    }
    return menu;
}

void VqFakeWindowTitle::showPathMenu() {
    rendo::Ref<rendo::MenuItem> menu = pathMenu();
    if (!menu)
        return;
    auto self = std::static_pointer_cast<VqFakeWindowTitle>(shared_from_this());
    rendo::Ref<rendo::MenuItem> chosen =
        KIVO::popUpWithinView(menu, dRect.origin.x - kIconRoom, (Height() - 20) / 2, self, 0);
    if (chosen)
        KIVO::showInFinder(rendo::New<rendo::FolderItem>(chosen->Tag().StringValue()));
}

void VqFakeWindowTitle::dragIcon() {
    rendo::Ref<rendo::Window> window = TrueWindow();
    id icon = representedIcon();
    if (!window || !icon)
        return;
    rendo::Ref<rendo::Picture> picture =
        window->BitmapForCaching(int(dRect.size.width), int(dRect.size.height));
    rendo::Ref<rendo::Graphics> g = picture->Graphics();
    KIVO::drawNSImage(g, icon, 0, 0, g->Width(), g->Height(), 1.0, AppKit::NSCompositingOperation(2));
    auto drag = rendo::New<rendo::DragItem>(shared_from_this(), int(dRect.origin.x), int(dRect.origin.y),
                                            int(dRect.size.width), int(dRect.size.height), picture);
    drag->setFolderItem(KIVO::representedFolderitem(window));
    drag->Drag();
}

bool VqFakeWindowTitle::onMouseDown(int x, int y) {
    if (rendo::Keyboard::AsyncCommandKey())
        showPathMenu();
    else if (inIcon(x, y))
        dragIcon();
    return false;
}

void VqFakeWindowTitle::onMouseMove(int x, int y) {
    objc::send<void>(nativeWindow(), "setMovable:"_sel, BOOL(!inIcon(x, y)));
}
