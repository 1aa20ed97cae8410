#include "bridge/core/AppKitAccessors.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"

namespace AppKit {

Class CachedClass::get() {
    if (!m_looked) {
        m_looked = true;
        m_class = NSClassFromString(m_name);
    }
    return m_class;
}

namespace {

CachedClass s_appearance { "NSAppearance" };
CachedClass s_cursor { "NSCursor" };
CachedClass s_font { "NSFont" };
CachedClass s_window { "NSWindow" };
CachedClass s_sharingService { "NSSharingService" };
CachedClass s_runningApplication { "NSRunningApplication" };
CachedClass s_bezierPath { "NSBezierPath" };
CachedClass s_event { "NSEvent" };
CachedClass s_hapticFeedbackManager { "NSHapticFeedbackManager" };
CachedClass s_fontManager { "NSFontManager" };
CachedClass s_fontCollection { "NSFontCollection" };
CachedClass s_animationContext { "NSAnimationContext" };

// A colour message chosen once: the current name where NSColor answers it, else the older one.
class FallbackColor {
public:
    constexpr FallbackColor(const char* preferred, const char* fallback)
        : m_preferred(preferred)
        , m_fallback(fallback) {}

    id get() {
        if (!m_selector)
            m_selector = choose();
        return objc::send<id>(AppKit::NSColorClass, "performSelector:"_sel, m_selector);
    }

private:
    SEL choose() const {
        SEL preferred = NSSelectorFromString(m_preferred);
        if (objc::send<BOOL>(AppKit::NSColorClass, "respondsToSelector:"_sel, preferred) == YES)
            return preferred;
        return NSSelectorFromString(m_fallback);
    }

    const char* m_preferred;
    const char* m_fallback;
    SEL m_selector { nullptr };
};

FallbackColor s_alternatingRows { "alternatingContentBackgroundColors",
                                  "controlAlternatingRowBackgroundColors" };
FallbackColor s_selectedBackground { "selectedContentBackgroundColor", "alternateSelectedControlColor" };
FallbackColor s_unemphasizedBackground { "unemphasizedSelectedContentBackgroundColor",
                                         "secondarySelectedControlColor" };

id standardDefaults() {
    return Foundation::NSUserDefaultsStandard();
}

} // namespace

Class NSAppearanceClass() {
    return s_appearance.get();
}

Class NSCursorClass() {
    return s_cursor.get();
}

Class NSFontClass() {
    return s_font.get();
}

Class NSWindowClass() {
    return s_window.get();
}

Class NSSharingServiceClass() {
    return s_sharingService.get();
}

Class NSRunningApplicationClass() {
    return s_runningApplication.get();
}

Class NSBezierPathClass() {
    return s_bezierPath.get();
}

Class NSEventClass() {
    return s_event.get();
}

Class NSHapticFeedbackManager_Class() {
    return s_hapticFeedbackManager.get();
}

Class NSFontManagerClass() {
    return s_fontManager.get();
}

Class NSFontCollectionClass() {
    return s_fontCollection.get();
}

Class NSAnimationContextClass() {
    return s_animationContext.get();
}

id NSDocumentControllerSharedDocumentController() {
    static id shared =
        objc::send<id>(NSClassFromString("NSDocumentController"), "sharedDocumentController"_sel);
    return shared;
}

bool NSCloseAlwaysConfirmsChanges() {
    return objc::send<BOOL>(standardDefaults(), "boolForKey:"_sel,
                            Foundation::NSString("NSCloseAlwaysConfirmsChanges"));
}

bool NSQuitAlwaysKeepsWindows() {
    id key = Foundation::NSString("NSQuitAlwaysKeepsWindows");
    if (objc::send<id>(standardDefaults(), "objectForKey:"_sel, key))
        return objc::send<BOOL>(standardDefaults(), "boolForKey:"_sel, key);
    return NSSharingServiceClass() != nullptr;
}

id NSColor_alternatingContentBackgroundColors() {
    return s_alternatingRows.get();
}

id NSColor_selectedContentBackgroundColor() {
    return s_selectedBackground.get();
}

id NSColor_unemphasizedSelectedContentBackgroundColor() {
    return s_unemphasizedBackground.get();
}

} // namespace AppKit
