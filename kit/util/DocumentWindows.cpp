#include "kit/util/DocumentWindows.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/Geometry.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/support/FileNames.h"
#include "bridge/support/UtilSupport.h"
#include "kit/util/ViewHelpers.h"
#include "platform/cocoa/CoreFoundation.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/system/Timer.h"

namespace KIVO {

namespace {

constexpr const char* kNilWindow = "The window is Nil.";

// 0 not asked yet, 1 no window tabs, 2 window tabs.
int s_appSupportsTabbing = 0;

bool isShowingPath(const rendo::Ref<rendo::Window>& window, const std::string& path) {
    id document = NSDocument(window);
    id url = document ? objc::send<id>(document, "fileURL"_sel)
                      : objc::send<id>(nativeWindow(window, kNilWindow), "representedURL"_sel);
    return url && Foundation::textOf(objc::send<id>(url, "path"_sel)).str() == path;
}

} // namespace

void setNSDocument(const rendo::Ref<rendo::Window>& window, id document) {
    id nsWindow = nativeWindow(window, kNilWindow);
    id controller = objc::send<id>(nsWindow, "windowController"_sel);
    if (!controller) {
        controller = objc::send<id>(objc::send<id>(NSClassFromString("NSWindowController"), "alloc"_sel),
                                    "initWithWindow:"_sel, nsWindow);
        objc::send<void>(nsWindow, "setWindowController:"_sel, controller);
        // The window keeps its controller from here on.
        objc_release(controller);
    }
    objc::send<void>(document, "addWindowController:"_sel, controller);
    objc::send<void>(nsWindow, "setRestorable:"_sel, BOOL(YES));
    objc::send<void>(nsWindow, "setIdentifier:"_sel, Foundation::NSString(UUIDCreate()));
}

id NSDocument(const rendo::Ref<rendo::Window>& window) {
    return objc::send<id>(objc::send<id>(nativeWindow(window, kNilWindow), "windowController"_sel),
                          "document"_sel);
}

id NSDocumentCreateFromFolderItem(const rendo::Ref<rendo::FolderItem>& file) {
    id url = NSURL(file);
    id document = objc::send<id>(objc::send<id>(NSClassFromString("NSDocument"), "alloc"_sel), "init"_sel);
    objc::send<void>(document, "setFileURL:"_sel,
                     file->Exists() ? objc::send<id>(url, "fileReferenceURL"_sel) : url);
    return document;
}

rendo::String UUIDCreate() {
    CFUUIDRef uuid = CFUUIDCreate(nil);
    CFStringRef text = CFUUIDCreateString(nil, uuid);
    rendo::String result = Foundation::textOf(text);
    CFRelease(text);
    CFRelease(uuid);
    return result;
}

// Paths compare byte for byte: Linux file names tell letter case apart.
rendo::Ref<rendo::Window> findWindowForFile(const rendo::Ref<rendo::Application>& application,
                                            const rendo::Ref<rendo::FolderItem>& file) {
    if (!application || !file)
        throw rendo::NilObjectException("KIVO.findWindowForFile needs an application and a file.");
    const rendo::String path = file->NativePath();
    rendo::System::DebugLog("KIVO.findWindowForFile find: " + path);
    for (std::int64_t index = 0; index < application->WindowCount(); ++index)
        if (auto window = std::dynamic_pointer_cast<rendo::Window>(application->Window(index));
            window && isShowingPath(window, path.str()))
            return window;
    return nullptr;
}

rendo::Ref<rendo::FolderItem> representedFolderitem(const rendo::Ref<rendo::Window>& window) {
    id url = objc::send<id>(nativeWindow(window, kNilWindow), "representedURL"_sel);
    if (!url)
        return nullptr;
    return rendo::New<rendo::FolderItem>(Foundation::textOf(objc::send<id>(url, "path"_sel)),
                                         rendo::PathModes::Native, false);
}

double NSWIndowChromeHeight(id nsWindow) {
    return objc::send<Foundation::NSRect>(nsWindow, "frame"_sel).size.height -
           objc::send<Foundation::NSRect>(nsWindow, "contentLayoutRect"_sel).size.height;
}

double NSWIndow_chromeHeight(id nsWindow) {
    return NSWIndowChromeHeight(nsWindow);
}

void showWhenReady(const rendo::Ref<rendo::Window>& window) {
    id children = objc::send<id>(nativeWindow(window, kNilWindow), "childWindows"_sel);
    if (children && objc::send<NSUInteger>(children, "count"_sel) >= 1) {
        if (!window->Visible())
            window->Show();
        return;
    }
    window->Hide();
    // The call keeps the window: one never shown is in no window list yet, and a new document window
    // may have no other owner. A window closed meanwhile stays closed (showing it would raise).
    rendo::Timer::CallLater(1, [window] {
        if (!window->isClosed())
            showWhenReadyCallback(window);
    });
}

void showWhenReadyCallback(const rendo::Ref<rendo::Window>& window) {
    window->Show();
    NSViewInvalidate(objc::send<id>(nativeWindow(window, kNilWindow), "contentView"_sel));
}

bool supportsTabbing(const rendo::Ref<rendo::Application>&) {
    if (s_appSupportsTabbing == 0) {
        const bool answers = objc::send<BOOL>(AppKit::NSWindowClass(), "respondsToSelector:"_sel,
                                              NSSelectorFromString("setAllowsAutomaticWindowTabbing:"));
        s_appSupportsTabbing = answers ? 2 : 1;
    }
    return s_appSupportsTabbing == 2;
}

void smoothResize(const rendo::Ref<rendo::Window>& window, double width, double height, bool display) {
    id nsWindow = nativeWindow(window, kNilWindow);
    const Foundation::NSRect frame = objc::send<Foundation::NSRect>(nsWindow, "frame"_sel);
    const double top = frame.origin.y + frame.size.height;
    Foundation::NSRect content =
        objc::send<Foundation::NSRect>(nsWindow, "contentRectForFrameRect:"_sel, frame);
    if (width > 0)
        content.size.width = width;
    if (height > 0)
        content.size.height = height;
    Foundation::NSRect target =
        objc::send<Foundation::NSRect>(nsWindow, "frameRectForContentRect:"_sel, content);
    target.origin.y = top - target.size.height;
    objc::send<void>(nsWindow, "setFrame:display:animate:"_sel, target, BOOL(display), BOOL(YES));
}

void setSubTitle(const rendo::Ref<rendo::Window>& window, const rendo::String& text) {
    if (operatingSystemisAtLeastBigSur)
        objc::send<void>(nativeWindow(window, kNilWindow), "setSubtitle:"_sel, Foundation::NSString(text));
}

void resetSupportsTabbingForTesting() {
    s_appSupportsTabbing = 0;
}

} // namespace KIVO
