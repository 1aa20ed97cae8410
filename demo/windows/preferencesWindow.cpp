#include "demo/windows/preferencesWindow.h"

#include "app/shell/App.h"
#include "bridge/appkit/AppKitImages.h"
#include "bridge/appkit/ThemeColors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/support/SystemInfo.h"
#include "demo/windows/ImplicitInstance.h"
#include "demo/windows/templateStrings.h"
#include "kit/animation/VqControlAnimator.h"
#include "kit/util/DocumentWindows.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/KitState.h"
#include "kit/util/Pictures.h"
#include "kit/util/ViewHelpers.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/system/System.h"

#include <functional>

namespace {

// The pane that holds Listbox1.
constexpr std::int64_t kAccountsPane = 1;
constexpr const char* kAccessibilityNotification =
    "NSWorkspaceAccessibilityDisplayOptionsDidChangeNotification";

// One check box of the General pane: where it sits, what it shows and what it writes.
struct PreferenceBox {
    const char* name;
    int top;
    rendo::String (*caption)(const rendo::String&);
    rendo::String (*helpTag)(const rendo::String&);
    // The help tag the box takes when Open leaves it disabled (and the empty one when enabled).
    rendo::String (*whyDisabled)(const rendo::String&);
    bool namesTheApplication;
    std::function<bool()> stored;
    std::function<bool()> enabledAfterOpen;
    std::function<void(bool)> apply;
};

id standardDefaults() {
    return Foundation::NSUserDefaultsStandard();
}

void storeBool(const char* key, bool value) {
    objc::send<void>(standardDefaults(), "setBool:forKey:"_sel, BOOL(value), Foundation::NSString(key));
}

bool readBool(const char* key) {
    return objc::send<BOOL>(standardDefaults(), "boolForKey:"_sel, Foundation::NSString(key));
}

void redrawEveryWindow() {
    auto app = rendo::App();
    for (std::int64_t i = 0; i < app->WindowCount(); ++i)
        if (auto window = std::dynamic_pointer_cast<rendo::Window>(app->Window(i)))
            KIVO::NSViewInvalidate(objc::send<id>(objc::toId(window->Handle()), "contentView"_sel));
}

} // namespace

preferencesToolbar::preferencesToolbar()
    : ToolItem1(rendo::New<rendo::ToolbarButton>())
    , ToolItem2(rendo::New<rendo::ToolbarButton>()) {
    ToolItem1->setName("ToolItem1");
    ToolItem1->setCaption("General");
    ToolItem2->setName("ToolItem2");
    ToolItem2->setCaption("Accounts");
    for (const auto& item : { ToolItem1, ToolItem2 }) {
        item->setButtonStyle(rendo::ToolbarButton::ToggleButton);
        AddButton(item);
    }
}

preferencesWindow::preferencesWindow()
    : rendo::Window(rendo::FrameTypes::Document) {
    setTitle("Preferences");
    setWidth(500);
    setHeight(400);
    setMinimumWidth(500);
    setMinimumHeight(400);
    setResizeable(false);
    setHasFullScreenButton(false);
    setDefaultLocation(rendo::DefaultLocations::ParentWindowScreen);

    m_toolie = rendo::New<preferencesToolbar>();
    m_toolie->setName("toolie");
    AddControl(m_toolie);
    m_toolie->Action = [this](rendo::Ref<rendo::ToolbarButton> item) { toolie_Action(item); };

    m_pagePanel = KIVO::makeNamedChild<rendo::PagePanel>("PagePanel1", 0, 0, 500, 400);
    KIVO::setLocks(*m_pagePanel, true, true, true, false);
    m_pagePanel->setPageCount(2);
    AddControl(m_pagePanel);
    m_pagePanel->Change = [this] { PagePanel1_Change(); };

    createGeneralPane();
    createAccountsPane();

    m_snapshot = KIVO::makeNamedChild<bridge::contentCacheCanvas>("contentCacheCanvas1", -7, -171, 100, 100);
    m_snapshot->setTransparent(true);
    m_snapshot->setAllowFocus(false);
    AddControl(m_snapshot);

    m_closeAnimation = rendo::New<KIVO::NSWindowCloseAnimation>();
    m_closeAnimation->setName("closeAnimation");
    AddControl(m_closeAnimation);
    m_VqWC = rendo::New<VqWallpaperConcealer>();
    m_VqWC->setName("VqWC");
    AddControl(m_VqWC);

    AddMenuHandler("FileClose", [this] {
        close();
        return true;
    });
}

void preferencesWindow::createGeneralPane() {
    auto app = [] { return rendo::App(); };
    // In creation order; the pane shows them by their tops.
    const PreferenceBox boxes[] = {
        { "UIDrawPinstripes", 23, templateStrings::kPrefsUIDrawPinstripesLabel,
          templateStrings::kPrefsUIDrawPinstripesHelptag, nullptr, false,
          [] { return KIVO::pinstripesShouldDraw; }, [] { return true; },
          [](bool value) {
              storeBool("drawPinStrips", value);
              KIVO::pinstripesShouldDraw = value;
              redrawEveryWindow();
          } },
        { "UIDisableAnimation", 119, templateStrings::kPrefsUIDisableAnimationLabel, nullptr,
          templateStrings::kPrefsUIDisableAnimationHelpTag, true,
          [app] { return KIVO::animationDisabledForApplication(app()); },
          [app] { return !KIVO::animationDisabledSystemWise(app()); },
          [app](bool value) { KIVO::setAnimationDisabledForApplication(app(), value); } },
        { "UIUseFullColorIcons", 87, templateStrings::kPrefsUIUseFullColorIconsLabel,
          templateStrings::kPrefsUIUseFullColorIconsHelpTag, nullptr, false,
          [app] { return KIVO::fullColorIconsUsersChoice(app()); }, [] { return true; },
          [this, app](bool value) {
              KIVO::setFullColorIconsUsersChoice(app(), value);
              updateToolbarIcons();
          } },
        { "UIDisableWallPaperTinting", 55, templateStrings::kPrefsUIDisableWallpaperTintingLabel,
          templateStrings::kPrefsUIDisableWallpaperTintingHelpTag, nullptr, false,
          [] { return VqWallpaperConcealer::concealmentActive(); },
          [] { return KIVO::operatingSystemisAtLeastBigSur; },
          [](bool value) { VqWallpaperConcealer::setConcealmentActive(value); } },
        { "autoQuit", 148, templateStrings::kPrefsAutoQuitLabel, templateStrings::kPrefsAutoQuitHelpTag,
          nullptr, true, [] { return readBool(App::kAutoQuitKey); }, [] { return true; },
          [app](bool value) {
              storeBool(App::kAutoQuitKey, value);
              app()->setAllowAutoQuit(value);
          } },
    };
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        const PreferenceBox& spec = boxes[i];
        auto box = KIVO::makeNamedChild<rendo::CheckBox>(spec.name, 80, spec.top, 340, 20);
        box->setCaption(spec.caption(""));
        if (spec.helpTag)
            box->setTooltip(spec.helpTag(""));
        AddControl(box);
        m_pagePanel->AddControl(box, 0);
        rendo::CheckBox* raw = box.get();
        box->Open = [raw, spec] {
            raw->setEnabled(false);
            if (spec.namesTheApplication)
                raw->setCaption(rendo::ReplaceAll(raw->Caption(), "<appName/>",
                                                  KIVO::infoLocalizedAppName(rendo::App())));
            raw->setValue(spec.stored());
            raw->setEnabled(spec.enabledAfterOpen());
            if (spec.whyDisabled)
                raw->setTooltip(raw->Enabled() ? rendo::String() : spec.whyDisabled(""));
        };
        box->Action = [raw, apply = spec.apply] {
            if (raw->Enabled())
                apply(raw->Value());
        };
        m_boxes[i] = box;
        if (i == 0)
            createHeightIndicators();
    }
}

// Their tops mark the bottoms of the panes. They stay on the window rather than on the panes, where
// a page switch would show them; only their tops are ever read.
void preferencesWindow::createHeightIndicators() {
    for (std::int64_t pane : { 0, 1 }) {
        auto indicator =
            KIVO::makeNamedChild<rendo::Separator>("panelHeightIndicator", 218, pane ? 332 : 190, 64, 4);
        indicator->setVisible(false);
        AddControl(indicator);
        m_panelHeightIndicator[std::size_t(pane)] = indicator;
    }
}

void preferencesWindow::createAccountsPane() {
    m_list = KIVO::makeNamedChild<VqListboxForAqua>("Listbox1", 20, 20, 460, 300);
    KIVO::setLocks(*m_list, true, true, true, false);
    m_list->setColumnCount(3);
    m_list->setColumnWidths("*, *, 30");
    m_list->setHasHeading(true);
    m_list->setHeading(0, "Account Name");
    m_list->setHeading(1, "e-mail address");
    m_list->setHeading(2, " ");
    m_list->setBorder(true);
    m_list->setScrollBarVertical(true);
    m_list->setAllowAutoHideScrollbars(false);
    m_list->setDefaultRowHeight(20);
    m_list->setBackgroundStyle(VqListboxForAqua::backgroundStyleValues::Alternating);
    m_list->setRowStyle(VqListboxForAqua::rowStyleValues::Automatic);
    m_list->setScrollbarStyle(AppKit::NSScrollerStyleValue::Automatic);
    AddControl(m_list);
    m_pagePanel->AddControl(m_list, 1);
}

void preferencesWindow::onOpen() {
    id window = objc::toId(Handle());
    if (KIVO::animationUse(rendo::App()))
        objc::send<void>(window, "setAnimationBehavior:"_sel, NSInteger(3));
    objc::send<void>(objc::send<id>(window, "contentView"_sel), "setWantsLayer:"_sel, YES);
    objc::send<void>(window, "setTabbingMode:"_sel, NSInteger(2));
    objc::send<void>(objc::send<id>(window, "standardWindowButton:"_sel, NSInteger(2)), "setHidden:"_sel,
                     YES);
    id toolbar = objc::send<id>(window, "toolbar"_sel);
    if (toolbar && objc::send<NSUInteger>(objc::send<id>(toolbar, "items"_sel), "count"_sel) >= 1) {
        updateToolbarIcons();
        m_toolie->Item(0)->setPressed(true);
    }
    if (KIVO::operatingSystemisAtLeastBigSur)
        objc::send<void>(window, "setToolbarStyle:"_sel, NSInteger(2));
    KIVO::NSNotificationCenterAddObserver(workspaceNotificationCenter(), kAccessibilityNotification,
                                          workspaceHandler(), nil);
    setHeight(paneHeight(0));
    rendo::Window::onOpen();
}

void preferencesWindow::updateToolbarIcons() {
    id toolbar = objc::send<id>(objc::toId(Handle()), "toolbar"_sel);
    if (!toolbar) {
        rendo::System::DebugLog("preferencesWindow.updateToolbarIcons Toolbar is NIL");
        return;
    }
    id items = objc::send<id>(toolbar, "items"_sel);
    if (objc::send<NSUInteger>(items, "count"_sel) < 1) {
        rendo::System::DebugLog("preferencesWindow.updateToolbarIcons Toolbar item count is less than 1");
        return;
    }
    id general = objc::send<id>(items, "objectAtIndex:"_sel, NSUInteger(0));
    id accounts = objc::send<id>(items, "objectAtIndex:"_sel, NSUInteger(1));
    if (KIVO::fullColorToolbarIconsShouldUse(rendo::App())) {
        objc::send<void>(general, "setImage:"_sel, AppKit::NSImageFromName("NSImageNamePreferencesGeneral"));
        objc::send<void>(accounts, "setImage:"_sel, AppKit::NSImageFromName("NSImageNameUserAccounts"));
        return;
    }
    auto symbol = [](const char* name, const char* description) {
        return objc::send<id>(reinterpret_cast<id>(AppKit::NSImageClass),
                              "imageWithSystemSymbolName:accessibilityDescription:"_sel,
                              Foundation::NSString(name), Foundation::NSString(description));
    };
    objc::send<void>(general, "setImage:"_sel, symbol("gearshape", "general"));
    objc::send<void>(accounts, "setImage:"_sel, symbol("person.crop.circle", "accounts"));
}

void preferencesWindow::handleNSWorkspaceNotification(rendo::String name, id) {
    if (name == kAccessibilityNotification)
        UIDisableAnimation()->setEnabled(!KIVO::animationDisabledSystemWise(rendo::App()));
    else
        rendo::System::DebugLog("preferencesWindow.handleNSWorkspaceNotification " + name);
}

int preferencesWindow::paneHeight(std::int64_t index) const {
    return m_panelHeightIndicator[std::size_t(index)]->Top() + 8;
}

void preferencesWindow::toolie_Action(const rendo::Ref<rendo::ToolbarButton>& item) {
    std::int64_t index = 0;
    for (std::int64_t i = 0; i < m_toolie->Count(); ++i)
        if (m_toolie->Item(i) == item)
            index = i;
    if (!KIVO::animationUse(rendo::App())) {
        m_pagePanel->setValue(index);
        setHeight(paneHeight(index));
        return;
    }
    switchPaneAnimated(index);
}

// The incoming pane slides in from the side of its button, the snapshot of the outgoing one leaves
// by the other side; the animator plays both moves together once this returns.
void preferencesWindow::switchPaneAnimated(std::int64_t index) {
    finishSlide();
    auto self = std::static_pointer_cast<preferencesWindow>(shared_from_this());
    const int target = paneHeight(index);
    if (Height() != target)
        KIVO::smoothResize(self, Width(), target, false);
    m_snapshot->setCachedImage(KIVO::copyViewAsCGImage(m_pagePanel));
    m_snapshot->setLeft(m_pagePanel->Left());
    m_snapshot->setTop(m_pagePanel->Top());
    m_snapshot->setWidth(m_pagePanel->Width());
    m_snapshot->setHeight(m_pagePanel->Height());
    const bool forward = lastButtonIndex < index;
    m_pagePanel->setLeft(forward ? int(KIVO::right(m_snapshot)) : -m_pagePanel->Width());
    auto animator = rendo::New<VqControlAnimator>("preferencesWindow.toolie.Action");
    m_sliding = true;
    animator->setCompletionHandler(
        VqControlAnimator::completionHandlerDelegate::WeakBind(self, &preferencesWindow::slideEnded));
    animator->registerView(m_snapshot, 0);
    animator->registerView(m_pagePanel, 0);
    m_pagePanel->setValue(index);
    m_pagePanel->setLeft(0);
    m_snapshot->setLeft(forward ? -m_snapshot->Width() : int(KIVO::right(m_pagePanel)));
    lastButtonIndex = index;
}

// A click while the last slide still runs: that slide and its resize jump to their ends first.
// Started from mid-way, the next slide would take the pane's passing place for its own end and the
// snapshot of a pane half out of sight.
void preferencesWindow::finishSlide() {
    if (!m_sliding)
        return;
    m_sliding = false;
    setHeight(paneHeight(lastButtonIndex));
    m_pagePanel->moveTo(0, 0);
    m_snapshot->setLeft(lastButtonIndex == 0 ? int(KIVO::right(m_pagePanel)) : -m_snapshot->Width());
}

// The pane's animation replays frames taken before the resize ran, which can leave it off its place
// by the part of the resize that ran alongside: it ends where it belongs.
void preferencesWindow::slideEnded() {
    m_sliding = false;
    m_pagePanel->moveTo(0, 0);
}

void preferencesWindow::PagePanel1_Change() {
    if (m_pagePanel->Value() != kAccountsPane)
        m_list->backgroundHide();
}

void preferencesWindow::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) {
    if (macOSThemeColors::needsUpdating)
        macOSThemeColors::updateColors();
    if (KIVO::pinstripesShouldDraw)
        KIVO::pinstripesForContentDraw(std::static_pointer_cast<rendo::Window>(shared_from_this()), g, 0);
    rendo::Window::onPaint(std::move(g), std::move(areas));
}

bool preferencesWindow::onKeyDown(rendo::String key) {
    if (!key.str().empty() && key.str()[0] == 27) {
        close();
        return true;
    }
    return false;
}

bool preferencesWindow::onCancelClose(bool appQuitting) {
    return m_closeAnimation->cancelClose(appQuitting);
}

void preferencesWindow::onClose() {
    KIVO::NSNotificationCenterRemoveObserver(workspaceNotificationCenter(), kAccessibilityNotification,
                                             workspaceHandler(), nil);
    rendo::Window::onClose();
}

KIVO::NSNotificationCenterReceivedMessage preferencesWindow::workspaceHandler() {
    return KIVO::NSNotificationCenterReceivedMessage::WeakBind(
        std::static_pointer_cast<preferencesWindow>(shared_from_this()),
        &preferencesWindow::handleNSWorkspaceNotification);
}

id preferencesWindow::workspaceNotificationCenter() const {
    return objc::send<id>(AppKit::NSWorkspaceSharedWorkspace, "notificationCenter"_sel);
}

rendo::Ref<class preferencesWindow> preferencesWindow() {
    return demo::implicitInstance<class preferencesWindow>();
}
