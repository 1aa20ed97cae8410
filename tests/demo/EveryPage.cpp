#include "tests/demo/EveryPage.h"

#include "bridge/core/AppKitShared.h"
#include "demo/mainwindow/demoSidebarRows.h"
#include "demo/pages/appearance/VqHUDTester.h"
#include "demo/pages/appearance/pageHUDTester.h"
#include "demo/windows/preferencesWindow.h"
#include "demo/windows/quicktimePlayerWindow.h"
#include "demo/windows/toolbarPlayground.h"
#include "kit/animation/VqAnimator.h"
#include "kit/animation/VqControlAnimator.h"
#include "platform/cocoa/appkit/animation/ViewAnimations.h"
#include "platform/cocoa/appkit/services/DesktopSettings.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/MessageSend.h"
#include "platform/rendo/app/ApplicationStyle.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/QuietPass.h"

#include <QApplication>
#include <QColor>
#include <QDBusVariant>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kivo::test {

namespace {

NSRect inWindow(id view, NSRect rect) {
    return objc::send<NSRect>(view, "convertRect:toView:"_sel, rect, nil);
}

QRectF toQRect(NSRect rect) {
    return QRectF(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

void collectViews(id view, std::vector<id>& views) {
    views.push_back(view);
    id subviews = objc::send<id>(view, "subviews"_sel);
    const auto count = objc::send<NSUInteger>(subviews, "count"_sel);
    for (NSUInteger index = 0; index < count; ++index)
        collectViews(objc::send<id>(subviews, "objectAtIndex:"_sel, index), views);
}

QWidget* shownFrameworkWindow(const rendo::Ref<rendo::Window>& window) {
    window->Show();
    return cocoa::widgetOfWindow(objc::toId(window->Handle()));
}

// The top-level Qt window shown that is not a framework window: the standard panels.
QWidget* shownPanel() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !cocoa::windowOfWidget(widget))
            return widget;
    return nullptr;
}

constexpr const char* kAppearanceNames[] = { "NSAppearanceNameAqua", "NSAppearanceNameDarkAqua",
                                             "NSAppearanceNameVibrantLight", "NSAppearanceNameVibrantDark" };

bool viewIsAtRest(id view) {
    using cocoa::appkit::AnimatedProperty;
    for (const AnimatedProperty property :
         { AnimatedProperty::Frame, AnimatedProperty::Bounds, AnimatedProperty::AlphaValue })
        if (cocoa::appkit::isAnimating(view, property))
            return false;
    return objc::send<BOOL>(view, "isHiddenOrHasHiddenAncestor"_sel) ||
           !objc::send<BOOL>(view, "needsLayout"_sel);
}

bool isSettled(QWidget* window) {
    if (!passDeliversNothing() || VqAnimator::sharedTimer() || VqControlAnimator::hasQueuedAnimations())
        return false;
    id frameworkWindow = cocoa::windowOfWidget(window);
    return !frameworkWindow ||
           std::ranges::all_of(viewTree(objc::send<id>(frameworkWindow, "contentView"_sel)), viewIsAtRest);
}

void sendApplicationAppearance(id appearance) {
    objc::send<void>(AppKit::NSApplicationSharedApplication, "setAppearance:"_sel, appearance);
}

} // namespace

const std::vector<pageRow> kEveryPage = [] {
    std::vector<pageRow> pages;
    for (const demo::sidebarRow& row : demo::kSidebarRows)
        if (row.page)
            pages.push_back({ row.caption, *row.page });
    return pages;
}();

void PrintTo(const pageRow& row, std::ostream* out) {
    *out << row.name;
}

const std::array<toolWindowRow, 5> kEveryToolWindow { {
    { "Preferences", [] { return shownFrameworkWindow(preferencesWindow()); } },
    { "Movie Player", [] { return shownFrameworkWindow(rendo::New<quicktimePlayerWindow>()); }, true },
    { "Toolbar Playground", [] { return shownFrameworkWindow(toolbarPlayground()); } },
    { "HUD",
      [] { return shownFrameworkWindow(rendo::New<VqHUDTester>(rendo::New<pageHUDTester>()->hudOptions())); },
      true },
    { "About",
      [] {
          objc::send<void>(AppKit::NSApplicationSharedApplication, "orderFrontStandardAboutPanel:"_sel, nil);
          return shownPanel();
      } },
} };

void setApplicationAppearance(appearance look) {
    sendApplicationAppearance(look == appearance::systemDark
                                  ? nil
                                  : objc::send<id>(objc_getClass("NSAppearance"), "appearanceNamed:"_sel,
                                                   cocoa::makeNSString(kAppearanceNames[std::size_t(look)])));
}

bool isDark(appearance look) {
    return look == appearance::dark || look == appearance::vibrantDark || look == appearance::systemDark;
}

std::int64_t EveryPageTest::themeRow(appearance look) {
    // "System", a separator, then the named ones in the order of the enumeration.
    return look == appearance::systemDark ? 0 : 2 + std::int64_t(look);
}

struct ProgramLook::Desktop {
    PrivateBus bus;
};

ProgramLook::ProgramLook(appearance look) {
    // Once per process: the program sets its style once, before its first widget.
    static bool styled = false;
    if (!styled) {
        styled = true;
        rendo::useApplicationStyle();
    }
    if (look != appearance::systemDark)
        return;
    m_desktop = std::make_unique<Desktop>();
    if (!m_desktop->bus.isRunning()) {
        ADD_FAILURE() << m_desktop->bus.failure().toStdString();
        return;
    }
    m_desktop->bus.serve(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        [](const QDBusMessage& call) {
            if (call.arguments().value(1).toString() != u"color-scheme")
                return QVariantList();
            QDBusVariant dark(QVariant::fromValue(1u));
            return QVariantList { QVariant::fromValue(QDBusVariant(QVariant::fromValue(dark))) };
        });
    // The portal answers after the launch, as on a desktop: the case starts once it has.
    EXPECT_TRUE(runUntil([] { return cocoa::services::prefersDarkColorScheme() == true; }))
        << "the desktop's dark scheme arrives";
}

ProgramLook::~ProgramLook() = default;

void resetApplicationAppearance() {
    sendApplicationAppearance(nil);
}

bool isKind(id object, const char* className) {
    return objc::send<BOOL>(object, "isKindOfClass:"_sel, objc_getClass(className));
}

std::vector<id> viewTree(id view) {
    std::vector<id> views;
    collectViews(view, views);
    return views;
}

EveryToolWindowTest::~EveryToolWindowTest() {
    if (QWidget* panel = shownPanel())
        panel->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetApplicationAppearance();
}

QWidget* EveryToolWindowTest::openInItsAppearance() {
    const auto& [row, look] = GetParam();
    setApplicationAppearance(look);
    QWidget* shown = row.open();
    if (shown) {
        EXPECT_TRUE(waitUntilSettled(shown)) << "the window comes to rest";
    }
    return shown;
}

bool waitUntilSettled(QWidget* window) {
    return runUntil([window] {
        // What reading the views autoreleases goes with the check, as a turn of the loop releases it.
        const objc::AutoreleasePool check;
        return isSettled(window);
    });
}

std::string caseName(const char* name, appearance look) {
    std::string result;
    for (const char* c = name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            result += *c;
        else if (*c == ' ' && !result.ends_with('_'))
            result += '_';
    constexpr const char* kSuffixes[] = { "_light", "_dark", "_vibrant_light", "_vibrant_dark",
                                          "_system_dark" };
    return result + kSuffixes[std::size_t(look)];
}

QRect shownRect(id view, const QImage& picture) {
    return shownRect(view, objc::send<NSRect>(view, "bounds"_sel), picture);
}

QRect shownRect(id view, NSRect part, const QImage& picture) {
    if (objc::send<BOOL>(view, "isHiddenOrHasHiddenAncestor"_sel))
        return {};
    QRectF shown = toQRect(inWindow(view, part));
    for (id above = objc::send<id>(view, "superview"_sel); above;
         above = objc::send<id>(above, "superview"_sel))
        if (objc::send<BOOL>(above, "wantsDefaultClipping"_sel))
            shown &= toQRect(inWindow(above, objc::send<NSRect>(above, "bounds"_sel)));
    const QRect flipped(int(std::ceil(shown.left())), int(std::ceil(picture.height() - shown.bottom())),
                        int(std::floor(shown.width())), int(std::floor(shown.height())));
    return flipped & picture.rect();
}

} // namespace kivo::test
