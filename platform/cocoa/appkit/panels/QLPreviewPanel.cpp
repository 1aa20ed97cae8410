// QLPreviewPanel: the application's one preview panel. A data source gives it items (each answers
// previewItemURL and maybe previewItemTitle); it shows the current one in its own window. While it
// shows, it is controlled by the first object along the key window's responder chain (then the
// window's delegate, the application and its delegate) that answers acceptsPreviewPanelControl: with
// YES; that object hears beginPreviewPanelControl: and, when the panel goes, endPreviewPanelControl:.

#include "platform/cocoa/appkit/panels/PreviewWindow.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace cocoa::appkit {

namespace {

struct PreviewIvars {
    Retained dataSource, delegate, controller;
    NSInteger currentIndex { 0 };
    std::unique_ptr<PreviewWindow> window;
};

objc::Ivars<PreviewIvars> s_preview;
// Made on first request and kept for the life of the process, as there is one panel.
id s_sharedPreviewPanel = nil;

void orderOut(id self, SEL, id);

PreviewWindow& ensurePreviewWindow(id self) {
    auto& window = s_preview(self).window;
    if (!window)
        window = std::make_unique<PreviewWindow>([self] { orderOut(self, nullptr, nil); });
    return *window;
}

NSInteger itemCount(id self) {
    id source = s_preview(self).dataSource.get();
    return source ? objc::send<NSInteger>(source, "numberOfPreviewItemsInPreviewPanel:"_sel, self) : 0;
}

// A data source declared with an int index (type encoding ending in "i") is asked with one.
id itemAt(id self, NSInteger index) {
    id source = s_preview(self).dataSource.get();
    SEL selector = "previewPanel:previewItemAtIndex:"_sel;
    Method method = class_getInstanceMethod(object_getClass(source), selector);
    const char* types = method ? method_getTypeEncoding(method) : nullptr;
    if (types && std::string_view(types).ends_with('i'))
        return objc_msgSend<id>(source, selector, self, int(index));
    return objc_msgSend<id>(source, selector, self, index);
}

id currentItem(id self, SEL) {
    const NSInteger index = s_preview(self).currentIndex;
    return index < itemCount(self) ? itemAt(self, index) : nil;
}

void refresh(id self, SEL) {
    PreviewWindow& window = ensurePreviewWindow(self);
    id item = currentItem(self, nullptr);
    id url = item ? objc::send<id>(item, "previewItemURL"_sel) : nil;
    if (!url)
        return window.showNothing();
    const id title =
        objc::responds(item, "previewItemTitle") ? objc::send<id>(item, "previewItemTitle"_sel) : nil;
    window.showItem(toStdString(objc::send<id>(url, "path"_sel)), toQString(title));
}

void reloadData(id self, SEL) {
    const NSInteger count = itemCount(self);
    NSInteger& index = s_preview(self).currentIndex;
    index = std::clamp<NSInteger>(index, 0, std::max<NSInteger>(count - 1, 0));
    refresh(self, nullptr);
}

void setCurrentIndex(id self, SEL cmd, NSInteger index) {
    const NSInteger count = itemCount(self);
    if (index < 0 || (index >= count && index != 0))
        cocoa::raiseInMethod(objc::kRangeException, self, cmd,
                             "index " + std::to_string(index) + " beyond " + std::to_string(count) +
                                 " items");
    s_preview(self).currentIndex = index;
    refresh(self, nullptr);
}

// Who may control the panel, in the order they are asked.
std::vector<id> controlCandidates() {
    id application =
        objc::send<id>(reinterpret_cast<id>(objc_getClass("NSApplication")), "sharedApplication"_sel);
    id window = objc::send<id>(application, "keyWindow"_sel);
    std::vector<id> candidates;
    for (id responder = objc::send<id>(window, "firstResponder"_sel); responder;
         responder = objc::send<id>(responder, "nextResponder"_sel))
        candidates.push_back(responder);
    for (id other : { window, objc::send<id>(window, "delegate"_sel), application,
                      objc::send<id>(application, "delegate"_sel) })
        if (other && std::find(candidates.begin(), candidates.end(), other) == candidates.end())
            candidates.push_back(other);
    return candidates;
}

void takeControl(id self) {
    for (id candidate : controlCandidates()) {
        if (objc::responds(candidate, "acceptsPreviewPanelControl:") &&
            objc::send<BOOL>(candidate, "acceptsPreviewPanelControl:"_sel, self)) {
            s_preview(self).controller = Retained(candidate);
            objc::send<void>(candidate, "beginPreviewPanelControl:"_sel, self);
            return;
        }
    }
}

void releaseControl(id self) {
    Retained controller = std::exchange(s_preview(self).controller, Retained {});
    objc::send<void>(controller.get(), "endPreviewPanelControl:"_sel, self);
}

void show(id self, SEL, id) {
    if (!s_preview(self).controller)
        takeControl(self);
    reloadData(self, nullptr);
    ensurePreviewWindow(self).present();
}

void orderOut(id self, SEL, id) {
    ensurePreviewWindow(self).hide();
    releaseControl(self);
}

void updateController(id self, SEL) {
    releaseControl(self);
    if (ensurePreviewWindow(self).isVisible())
        takeControl(self);
}

id sharedPanel(id cls, SEL) {
    if (!s_sharedPreviewPanel)
        s_sharedPreviewPanel = objc::send<id>(objc::send<id>(cls, "alloc"_sel), "init"_sel);
    return s_sharedPreviewPanel;
}

void addPreviewItemMethods(objc::ClassBuilder& builder) {
    builder.method("dataSource", [](id self, SEL) { return s_preview(self).dataSource.get(); })
        .method("setDataSource:",
                [](id self, SEL, id source) {
                    s_preview(self).dataSource = Retained(source);
                    reloadData(self, nullptr);
                })
        .method("delegate", [](id self, SEL) { return s_preview(self).delegate.get(); })
        .method("setDelegate:",
                [](id self, SEL, id delegate) { s_preview(self).delegate = Retained(delegate); })
        .method("currentPreviewItemIndex", [](id self, SEL) { return s_preview(self).currentIndex; })
        .method("setCurrentPreviewItemIndex:", &setCurrentIndex)
        .method("currentPreviewItem", &currentItem)
        .method("reloadData", &reloadData)
        .method("refreshCurrentPreviewItem", &refresh);
}

void registerPreviewPanel() {
    // A file URL is a preview item of itself, as data sources commonly hand out URLs.
    objc::ClassBuilder::extend("NSURL").method("previewItemURL", [](id self, SEL) { return self; });
    objc::declareProtocol("QLPreviewPanelDataSource");
    objc::declareProtocol("QLPreviewPanelDelegate");
    objc::declareProtocol("QLPreviewItem");
    objc::ClassBuilder builder("QLPreviewPanel", "NSObject");
    builder.storage(s_preview)
        .classMethod("sharedPreviewPanel", &sharedPanel)
        .classMethod("sharedPreviewPanelExists", [](id, SEL) { return BOOL(s_sharedPreviewPanel != nil); })
        .method("makeKeyAndOrderFront:", &show)
        .method("orderFront:", &show)
        .method("orderOut:", &orderOut)
        .method("close", [](id self, SEL) { orderOut(self, nullptr, nil); })
        .method("isVisible", [](id self, SEL) { return BOOL(ensurePreviewWindow(self).isVisible()); })
        .method("currentController", [](id self, SEL) { return s_preview(self).controller.get(); })
        .method("updateController", &updateController);
    addPreviewItemMethods(builder);
    builder.registerClass();
}

objc::ClassLoader s_qlPreviewPanelLoader { objc::LoadOrder::Late, &registerPreviewPanel };

} // namespace

} // namespace cocoa::appkit
