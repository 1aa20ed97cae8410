// The toolbar playground's options: what each control changes on the window, its toolbar or the
// toolbar's items, which choices the user defaults keep, and how Open puts them back. Every handler
// asks the window for its toolbar when it runs; nothing native is cached.

#include "demo/windows/toolbarPlayground.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/Geometry.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/foundation/ColorDefaults.h"
#include "bridge/support/SystemInfo.h"
#include "platform/rendo/system/Timer.h"

namespace {

constexpr const char* kSubtitleKey = "toolbarPlayground.subTitle";
constexpr const char* kColorKey = "toolbarColor";
constexpr const char* kColorizeKey = "toolbarColorizeShould";
constexpr const char* kCatalinaKey = "gui.coerceCatalinaStyleTitlebar";
constexpr const char* kBottomBarKey = "gui.bottomBarThickness";
constexpr NSInteger kBottomEdge = 1;
constexpr NSUInteger kFlexibleBottomMargin = 8;
// The largest index of each set; the index is the value AppKit takes.
constexpr std::int64_t kLastSizeMode = 2;
constexpr std::int64_t kLastDisplayMode = 3;
constexpr std::int64_t kLastToolbarStyle = 4;
// The items that show images and borders: "App", "General", "Accounts".
constexpr NSUInteger kFirstImageItem = 1;
constexpr NSUInteger kLastImageItem = 3;

id defaults() {
    return Foundation::NSUserDefaultsStandard();
}

bool storedBool(const char* key) {
    return objc::send<BOOL>(defaults(), "boolForKey:"_sel, Foundation::NSString(key));
}

void storePlaygroundBool(const char* key, bool value) {
    objc::send<void>(defaults(), "setBool:forKey:"_sel, BOOL(value), Foundation::NSString(key));
}

bool responds(id receiver, SEL selector) {
    return objc::send<BOOL>(receiver, "respondsToSelector:"_sel, selector);
}

bool inRange(std::int64_t index, std::int64_t last) {
    return index >= 0 && index <= last;
}

} // namespace

void toolbarPlayground::toolbarSize_Action(const rendo::Ref<rendo::RadioButton>& button) {
    const std::int64_t index = rendo::Cast<class toolbarSize>(button)->Index();
    if (inRange(index, kLastSizeMode))
        objc::send<void>(nativeToolbar(), "setSizeMode:"_sel, NSUInteger(index));
}

void toolbarPlayground::tbStyle_Action(const rendo::Ref<rendo::RadioButton>& button) {
    const std::int64_t index = rendo::Cast<class tbStyle>(button)->Index();
    if (button->Enabled() && inRange(index, kLastDisplayMode))
        objc::send<void>(nativeToolbar(), "setDisplayMode:"_sel, NSUInteger(index));
}

void toolbarPlayground::styleButton_Action(const rendo::Ref<rendo::RadioButton>& button) {
    const std::int64_t index = rendo::Cast<class styleButton>(button)->Index();
    if (button->Enabled() && responds(nativeWindow(), "setToolbarStyle:"_sel) &&
        inRange(index, kLastToolbarStyle))
        objc::send<void>(nativeWindow(), "setToolbarStyle:"_sel, NSInteger(index));
}

void toolbarPlayground::tbVisible_Action() {
    objc::send<void>(nativeToolbar(), "setVisible:"_sel, BOOL(m_tbVisible->Value()));
}

void toolbarPlayground::tbShowSeperator_Action() {
    objc::send<void>(nativeToolbar(), "setShowsBaselineSeparator:"_sel, BOOL(m_tbShowSeperator->Value()));
}

void toolbarPlayground::tbWindowShowTitle_Action() {
    objc::send<void>(nativeWindow(), "setTitleVisibility:"_sel,
                     NSInteger(m_tbWindowShowTitle->Value() ? 0 : 1));
}

void toolbarPlayground::tbTransparent_Action() {
    objc::send<void>(nativeWindow(), "setTitlebarAppearsTransparent:"_sel, BOOL(m_tbTransparent->Value()));
}

// The message toggles whatever the box shows; Activate brings the box back in line.
void toolbarPlayground::hasTabBar_Action() {
    if (!updating)
        objc::send<void>(nativeWindow(), "toggleTabBar:"_sel, objc::toId(m_hasTabBar->Handle()));
}

void toolbarPlayground::TBIisBordered_Open() {
    if (KIVO::operatingSystemIsAtLeastVersion(10, 15, 0))
        m_TBIisBordered->setEnabled(true);
}

void toolbarPlayground::TBIisBordered_Action() {
    if (!m_TBIisBordered->Enabled())
        return;
    id items = objc::send<id>(nativeToolbar(), "items"_sel);
    const auto count = objc::send<NSUInteger>(items, "count"_sel);
    for (NSUInteger position = kFirstImageItem; position <= kLastImageItem && position < count; ++position)
        objc::send<void>(objc::send<id>(items, "objectAtIndex:"_sel, position), "setBordered:"_sel,
                         BOOL(m_TBIisBordered->Value()));
}

// Before macOS 11 the subtitle is not shown, but still kept.
void toolbarPlayground::TextField1_TextChange() {
    const rendo::String text = m_TextField1->Text();
    if (responds(nativeWindow(), "setSubtitle:"_sel))
        objc::send<void>(nativeWindow(), "setSubtitle:"_sel, Foundation::NSString(text));
    objc::send<void>(defaults(), "setObject:forKey:"_sel, Foundation::NSString(text),
                     Foundation::NSString(kSubtitleKey));
}

void toolbarPlayground::colorizeSwitch_Action() {
    m_VqWC->setToolbarBackgroundNSColor(
        m_colorizeSwitch->value() ? objc::toInteger(m_colorizePicker->NSColorValue()) : 0);
    if (!updating)
        storePlaygroundBool(kColorizeKey, m_colorizeSwitch->value());
}

// The colour is kept whether the switch is on or off.
void toolbarPlayground::colorizePicker_colorChanged() {
    if (m_colorizeSwitch->value())
        m_VqWC->setToolbarBackgroundNSColor(objc::toInteger(m_colorizePicker->NSColorValue()));
    if (!updating)
        Foundation::NSUserDefaultsSetColorForKey(defaults(), m_colorizePicker->NSColorValue(), kColorKey);
}

// The value is set while the box is disabled, so its Action ignores it. Before macOS 11 the older
// title bar is the only one: the box shows it on and stays disabled.
void toolbarPlayground::tbCatalinaStyle_Open() {
    if (!KIVO::operatingSystemisAtLeastBigSur) {
        m_tbCatalinaStyle->setValue(true);
        return;
    }
    m_tbCatalinaStyle->setValue(storedBool(kCatalinaKey));
    m_tbCatalinaStyle->setEnabled(true);
}

// The choice takes effect in a new window at the same frame: the old one saves its frame for it,
// and closes before the new one is asked for.
void toolbarPlayground::tbCatalinaStyle_Action() {
    if (!m_tbCatalinaStyle->Enabled())
        return;
    storePlaygroundBool(kCatalinaKey, m_tbCatalinaStyle->Value());
    objc::send<void>(nativeWindow(), "saveFrameUsingName:"_sel, Foundation::NSString(kSavedFrameName));
    rendo::Timer::CallLater(1, &toolbarPlayground::reopen);
    close();
}

// Also while Open restores the bar. The pinstripes end where the bar begins.
void toolbarPlayground::bottomBar_ValueChanged() {
    id window = nativeWindow();
    if (objc::send<BOOL>(window, "autorecalculatesContentBorderThicknessForEdge:"_sel, kBottomEdge))
        objc::send<void>(window, "setAutorecalculatesContentBorderThickness:forEdge:"_sel, NO, kBottomEdge);
    const std::int64_t thickness = m_bottomBar->Value();
    objc::send<void>(window, "setContentBorderThickness:forEdge:"_sel, double(thickness), kBottomEdge);
    objc::send<void>(defaults(), "setInteger:forKey:"_sel, NSInteger(thickness),
                     Foundation::NSString(kBottomBarKey));
    m_windowBackground->setHeight(Height() - int(thickness));
}

// Shows the window's style without setting it again: the disabled button's handler sends nothing.
void toolbarPlayground::readToolbarStyle() {
    const auto style = objc::send<NSInteger>(nativeWindow(), "toolbarStyle"_sel);
    if (!inRange(style, kLastToolbarStyle))
        return;
    auto button = styleButton(style);
    button->setEnabled(false);
    button->setValue(true);
    button->setEnabled(true);
}

void toolbarPlayground::readTabState() {
    if (!responds(nativeWindow(), "tabbedWindows"_sel))
        return;
    m_hasTabBar->setValue(objc::send<id>(nativeWindow(), "tabbedWindows"_sel) != nil);
    m_hasTabBar->setEnabled(true);
}

// A changed text raises TextChange, which shows the subtitle and stores it again.
void toolbarPlayground::readSubtitle() {
    m_TextField1->setText(Foundation::textOf(
        objc::send<id>(defaults(), "stringForKey:"_sel, Foundation::NSString(kSubtitleKey))));
}

// Setting the well's colour raises no colorChanged; a switch the kit draws raises Action on a change,
// which sets the same tint and, while updating, stores nothing.
void toolbarPlayground::restoreTint() {
    if (id colour = Foundation::NSUserDefaultsColorForKey(defaults(), kColorKey))
        m_colorizePicker->setNSColorValue(colour);
    m_colorizeSwitch->setValue(storedBool(kColorizeKey));
    if (m_colorizeSwitch->value())
        m_VqWC->setToolbarBackgroundNSColor(objc::toInteger(m_colorizePicker->NSColorValue()));
}

// A 1 x 1 view of the program's in the frame view gives the window the older title bar; it draws
// nothing and keeps to the top as the window is resized.
void toolbarPlayground::applyCatalinaStyleTitlebar() {
    if (!KIVO::operatingSystemisAtLeastBigSur || !storedBool(kCatalinaKey))
        return;
    const Foundation::NSRect frame { { 0, double(Height() - 1) }, { 1, 1 } };
    id view = objc::send<id>(objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSView")), "alloc"_sel),
                             "initWithFrame:"_sel, frame);
    objc::send<void>(view, "setAutoresizingMask:"_sel, kFlexibleBottomMargin);
    objc::send<id>(view, "autorelease"_sel);
    id frameView = objc::send<id>(objc::send<id>(nativeWindow(), "contentView"_sel), "superview"_sel);
    objc::send<void>(frameView, "addSubview:"_sel, view);
}

// Only a thickness above 0 is applied; setting the slider raises its ValueChanged.
void toolbarPlayground::restoreBottomBar() {
    const auto thickness =
        objc::send<NSInteger>(defaults(), "integerForKey:"_sel, Foundation::NSString(kBottomBarKey));
    if (thickness > 0)
        m_bottomBar->setValue(thickness);
}
