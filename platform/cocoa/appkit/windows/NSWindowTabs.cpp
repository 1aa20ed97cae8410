// NSWindow's tabs, NSWindowTabGroup and NSWindowTab. A group keeps its windows in tab order without
// retaining them; each window retains its group. Panels (HUD and utility windows) and windows
// without a title bar never join a group, and a tabbing mode of "disallowed" keeps a window out
// of the groups made for it without being asked (automatic tabbing and Merge All Windows); a
// window added explicitly by addTabbedWindow:ordered: joins whatever its mode.

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/detail/ApplicationState.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/cocoa/appkit/windows/Titlebar.h"
#include "platform/cocoa/appkit/windows/WindowNotify.h"
#include "platform/cocoa/appkit/windows/WindowTabBar.h"
#include "platform/cocoa/appkit/windows/WindowTabs.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/objc/ObjC.h"

#include <QApplication>

#include <algorithm>

namespace cocoa::appkit {

namespace {

// Where a tab moved out of its group lands, from its group's frame.
constexpr double kMovedOutOffset = 22;

struct TabGroupIvars {
    std::vector<id> windows;
    id selected { nil };
    // The bar shows with one tab too (toggleTabBar:).
    bool barShownAlone { false };
};

struct TabIvars {
    id window { nil };
    cocoa::Retained title;
};

objc::Ivars<TabGroupIvars> s_tabGroup;
objc::Ivars<TabIvars> s_tab;
bool s_allowsAutomaticTabbing = true;

id newObject(const char* className) {
    return objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass(className)), "alloc"_sel),
                          "init"_sel);
}

// The window's group, nil when it is in none.
id groupOf(id window) {
    return windowData(window).tabGroup.get();
}

// The window's group, made with the window alone in it when it is in none.
id ensureGroup(id window) {
    if (id group = groupOf(window))
        return group;
    cocoa::Retained group = cocoa::Retained::adopt(newObject("NSWindowTabGroup"));
    s_tabGroup(group.get()).windows = { window };
    s_tabGroup(group.get()).selected = window;
    windowData(window).tabGroup = group;
    return group.get();
}

// Panels (utility and HUD windows) and windows without a title bar have no tabs.
bool canJoinGroups(id window) {
    const NSUInteger style = windowData(window).styleMask;
    return (style & NSWindowStyleMaskTitled) &&
           !(style & (NSWindowStyleMaskUtilityWindow | NSWindowStyleMaskHUDWindow));
}

// Each window of the group lays out its chrome again: the bar shows, hides or changes. A bar that
// comes or goes moves the top of the content layout rectangle, which a window whose content reaches
// under the chrome lays its views out from: its client hears of it as of a resize.
void relayoutGroup(const std::vector<id>& windows) {
    for (id window : windows) {
        WindowIvars& data = windowData(window);
        if (showsTabBar(window) && !data.tabBar)
            data.tabBar = new WindowTabBar(window, windowWidget(window));
        layoutChrome(window);
        const bool withBar = showsTabBar(window);
        if (std::exchange(data.tabBarLaidOut, withBar) != withBar)
            tellClient(window, WindowChange::Resized);
    }
}

NSRect frameOf(id window) {
    return objc::send<NSRect>(window, "frame"_sel);
}

// Takes `other` into the group of `window` at `index`, sharing the group's frame, hidden unless it
// is the selected tab.
void insertTab(id window, id other, std::size_t index) {
    if (!other || other == window || (groupOf(other) && groupOf(other) == groupOf(window)))
        return;
    if (!canJoinGroups(window) || !canJoinGroups(other))
        return;
    leaveTabGroup(other);
    id group = ensureGroup(window);
    auto& windows = s_tabGroup(group).windows;
    windows.insert(windows.begin() + std::ptrdiff_t(std::min(index, windows.size())), other);
    windowData(other).tabGroup = cocoa::Retained(group);
    objc::send<void>(other, "setFrame:display:"_sel, frameOf(s_tabGroup(group).selected), NO);
    if (windowData(other).visible)
        hideWindow(other);
    relayoutGroup(windows);
}

// Above the window (after its tab) or below it (before).
void addTab(id window, id other, NSInteger ordering) {
    const std::vector<id> windows = tabbedWindowsOf(window);
    const auto at = std::size_t(std::find(windows.begin(), windows.end(), window) - windows.begin());
    insertTab(window, other, ordering == NSWindowAbove ? at + 1 : at);
}

void selectNeighbourTab(id self, int step) {
    const std::vector<id> windows = tabbedWindowsOf(self);
    if (windows.size() < 2)
        return;
    const auto at = std::find(windows.begin(), windows.end(), selectedTabOf(self)) - windows.begin();
    const auto count = std::ptrdiff_t(windows.size());
    selectTab(windows[std::size_t((at + step + count) % count)]);
}

void moveTabToNewWindow(id self, SEL, id) {
    if (tabbedWindowsOf(self).size() < 2)
        return;
    const QRectF frame = fromScreenRect(frameOf(self));
    moveTabOut(self, frame.topLeft().toPoint() + QPoint(int(kMovedOutOffset), int(kMovedOutOffset)));
}

bool sharesIdentifier(id window, id other) {
    return objc::send<BOOL>(objc::send<id>(window, "tabbingIdentifier"_sel), "isEqualToString:"_sel,
                            objc::send<id>(other, "tabbingIdentifier"_sel));
}

// Every shown window of the receiver's identifier that allows tabbing joins its group, at the end.
void mergeAllWindows(id self, SEL, id) {
    for (id other : std::vector(allWindows())) {
        if (other == self || (groupOf(other) && groupOf(other) == groupOf(self)))
            continue;
        if (!windowData(other).visible || windowData(other).tabbingMode == NSWindowTabbingModeDisallowed ||
            !sharesIdentifier(self, other))
            continue;
        insertTab(self, other, tabbedWindowsOf(self).size());
    }
}

void toggleTabBar(id self, SEL, id) {
    id group = ensureGroup(self);
    s_tabGroup(group).barShownAlone = !s_tabGroup(group).barShownAlone;
    relayoutGroup(s_tabGroup(group).windows);
}

id tabbedWindows(id self, SEL) {
    const std::vector<id> windows = tabbedWindowsOf(self);
    return windows.size() < 2 ? nil : makeNSArray(windows);
}

id tabbingIdentifier(id self, SEL) {
    if (id identifier = windowData(self).tabbingIdentifier.get())
        return identifier;
    return cocoa::makeNSString(object_getClassName(self));
}

id windowTab(id self, SEL) {
    WindowIvars& data = windowData(self);
    if (!data.tab) {
        data.tab = cocoa::Retained::adopt(newObject("NSWindowTab"));
        s_tab(data.tab.get()).window = self;
    }
    return data.tab.get();
}

// A window of the preferred mode that shows for the first time joins the main window's group when
// both share an identifier.
void joinAutomatically(id window) {
    if (!s_allowsAutomaticTabbing || groupOf(window) ||
        windowData(window).tabbingMode != NSWindowTabbingModePreferred)
        return;
    for (id other : allWindows())
        if (other != window && windowData(other).main && windowData(other).visible &&
            windowData(other).tabbingMode != NSWindowTabbingModeDisallowed &&
            sharesIdentifier(window, other)) {
            addTab(other, window, NSWindowAbove);
            return;
        }
}

void addGroupMethods(objc::ClassBuilder& builder) {
    builder.method("tabbingMode", [](id self, SEL) { return windowData(self).tabbingMode; })
        .method("setTabbingMode:", [](id self, SEL, NSInteger mode) { windowData(self).tabbingMode = mode; })
        .method("tabbingIdentifier", &tabbingIdentifier)
        .method("setTabbingIdentifier:",
                [](id self, SEL, id identifier) {
                    windowData(self).tabbingIdentifier = cocoa::Retained::copyOf(identifier);
                })
        .method("tabbedWindows", &tabbedWindows)
        .method("tabGroup", [](id self, SEL) { return ensureGroup(self); })
        .method("tab", &windowTab)
        .method("addTabbedWindow:ordered:",
                [](id self, SEL, id other, NSInteger ordering) { addTab(self, other, ordering); })
        .classMethod("allowsAutomaticWindowTabbing", [](id, SEL) -> BOOL { return s_allowsAutomaticTabbing; })
        .classMethod("setAllowsAutomaticWindowTabbing:",
                     [](id, SEL, BOOL allows) { s_allowsAutomaticTabbing = allows; });
}

} // namespace

std::vector<id> tabbedWindowsOf(id window) {
    id group = groupOf(window);
    return group ? s_tabGroup(group).windows : std::vector<id> { window };
}

id selectedTabOf(id window) {
    id group = groupOf(window);
    return group ? s_tabGroup(group).selected : window;
}

bool showsTabBar(id window) {
    id group = groupOf(window);
    return group && (s_tabGroup(group).windows.size() >= 2 || s_tabGroup(group).barShownAlone);
}

QString tabTitle(id window) {
    id tab = windowData(window).tab.get();
    id title = tab ? s_tab(tab).title.get() : nil;
    return cocoa::toQString(title ? title : objc::send<id>(window, "title"_sel));
}

void selectTab(id window) {
    objc::send<void>(window, "makeKeyAndOrderFront:"_sel, nil);
}

void moveTab(id window, std::size_t index) {
    id group = groupOf(window);
    if (!group)
        return;
    auto& windows = s_tabGroup(group).windows;
    const auto from = std::find(windows.begin(), windows.end(), window);
    const auto to = windows.begin() + std::ptrdiff_t(std::min(index, windows.size() - 1));
    if (from == to)
        return;
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    relayoutGroup(windows);
}

void moveTabOut(id window, QPoint topLeft) {
    if (tabbedWindowsOf(window).size() < 2)
        return;
    leaveTabGroup(window);
    const QRectF placed(QPointF(topLeft), fromScreenRect(frameOf(window)).size());
    // Shown first, then moved: a window placed while hidden and mapped again can keep, in Qt's record,
    // the origin of the window manager's frame, (0, 0), though it stands where it was asked to.
    selectTab(window);
    objc::send<void>(window, "setFrame:display:"_sel, toScreenRect(placed), YES);
}

bool opensNewTabs(id window) {
    if (objc::send<BOOL>(window, "respondsToSelector:"_sel, "newWindowForTab:"_sel))
        return true;
    id delegate = windowData(window).delegate;
    return delegate && objc::send<BOOL>(delegate, "respondsToSelector:"_sel, "newWindowForTab:"_sel);
}

void openNewTab(id window) {
    id target = objc::send<BOOL>(window, "respondsToSelector:"_sel, "newWindowForTab:"_sel)
                    ? window
                    : windowData(window).delegate;
    if (target && objc::send<BOOL>(target, "respondsToSelector:"_sel, "newWindowForTab:"_sel))
        objc::send<void>(target, "newWindowForTab:"_sel, window);
    else
        QApplication::beep();
}

void showingTab(id window) {
    joinAutomatically(window);
    id group = groupOf(window);
    if (!group)
        return;
    id previous = s_tabGroup(group).selected;
    s_tabGroup(group).selected = window;
    if (previous != window && previous) {
        objc::send<void>(window, "setFrame:display:"_sel, frameOf(previous), NO);
        if (windowData(previous).visible)
            hideWindow(previous);
    }
    relayoutGroup(s_tabGroup(group).windows);
}

void leaveTabGroup(id window) {
    cocoa::Retained group = windowData(window).tabGroup;
    if (!group)
        return;
    windowData(window).tabGroup = {};
    auto& ivars = s_tabGroup(group.get());
    const auto at = std::find(ivars.windows.begin(), ivars.windows.end(), window);
    const std::size_t index = std::size_t(at - ivars.windows.begin());
    if (at != ivars.windows.end())
        ivars.windows.erase(at);
    relayoutGroup({ window });
    if (ivars.windows.empty())
        return;
    if (ivars.selected == window) {
        id next = ivars.windows[std::min(index, ivars.windows.size() - 1)];
        ivars.selected = next;
        objc::send<void>(next, "setFrame:display:"_sel, frameOf(window), NO);
        showWindow(next, true);
    }
    relayoutGroup(ivars.windows);
}

void windowTabsGone(id window) {
    leaveTabGroup(window);
    if (id tab = windowData(window).tab.get())
        s_tab(tab).window = nil;
}

void redrawTabBars(id window) {
    for (id tab : tabbedWindowsOf(window))
        if (QWidget* bar = windowData(tab).tabBar)
            bar->update();
}

void addWindowTabMethods(objc::ClassBuilder& builder) {
    addGroupMethods(builder);
    builder.method("selectNextTab:", [](id self, SEL, id) { selectNeighbourTab(self, 1); })
        .method("selectPreviousTab:", [](id self, SEL, id) { selectNeighbourTab(self, -1); })
        .method("moveTabToNewWindow:", &moveTabToNewWindow)
        .method("mergeAllWindows:", &mergeAllWindows)
        .method("toggleTabBar:", &toggleTabBar)
        // Windows here have no overview of their tabs.
        .method("toggleTabOverview:", [](id, SEL, id) {});
}

void registerWindowTabClasses() {
    objc::ClassBuilder("NSWindowTabGroup", "NSObject")
        .storage(s_tabGroup)
        .method("windows", [](id self, SEL) { return makeNSArray(s_tabGroup(self).windows); })
        .method("selectedWindow", [](id self, SEL) { return s_tabGroup(self).selected; })
        .method("setSelectedWindow:", [](id, SEL, id window) { selectTab(window); })
        .method("isTabBarVisible",
                [](id self, SEL) -> BOOL {
                    return !s_tabGroup(self).windows.empty() && showsTabBar(s_tabGroup(self).windows.front());
                })
        .method("identifier",
                [](id self, SEL) {
                    const auto& windows = s_tabGroup(self).windows;
                    return windows.empty() ? nil : objc::send<id>(windows.front(), "tabbingIdentifier"_sel);
                })
        .registerClass();
    objc::ClassBuilder("NSWindowTab", "NSObject")
        .storage(s_tab)
        .method("title",
                [](id self, SEL) {
                    id title = s_tab(self).title.get();
                    return title || !s_tab(self).window ? title
                                                        : objc::send<id>(s_tab(self).window, "title"_sel);
                })
        .method("setTitle:",
                [](id self, SEL, id title) {
                    s_tab(self).title = cocoa::Retained::copyOf(title);
                    if (s_tab(self).window)
                        redrawTabBars(s_tab(self).window);
                })
        .registerClass();
}

} // namespace cocoa::appkit
