#include "bridge/quicklook/VqQLPreviewController.h"

#include "bridge/quicklook/VqQLPreviewPanelDataSource.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/WeakRef.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/ui/Control.h"
#include "platform/rendo/ui/Window.h"

namespace VqQLPreviewController {

bool mHacked = false;
rendo::Ref<bridge::NSObjectToRendoMap> forwardingMap;
Class VqQLPreviewPanelDataSourceClass = nullptr;

namespace {

constexpr const char* kHookedClasses[] = { "RDOWindow", "RDOTextView", "RDOCanvasView", "RDOScrollView",
                                           "RDOListboxView" };

void addPanelControlMethods(Class cls) {
    class_addMethod(cls, NSSelectorFromString("acceptsPreviewPanelControl:"),
                    &redirectAcceptsPreviewPanelControl, "b@:@@");
    class_addMethod(cls, NSSelectorFromString("beginPreviewPanelControl:"), &redirectBeginPanelControl,
                    "v@:@@");
    class_addMethod(cls, NSSelectorFromString("endPreviewPanelControl:"), &redirectEndPanelControl, "v@:@@");
}

void makeDataSourceClass() {
    Class cls = objc_allocateClassPair(NSClassFromString("NSObject"), "VqQLPreviewPanelDataSource", 0);
    VqQLPreviewPanelDataSourceClass = cls;
    objc_registerClassPair(cls);
    class_addProtocol(cls, objc_getProtocol("QLPreviewPanelDataSource"));
    class_addMethod(cls, NSSelectorFromString("numberOfPreviewItemsInPreviewPanel:"), &redirectNumberOfItems,
                    "i@:@@");
    class_addMethod(cls, NSSelectorFromString("previewPanel:previewItemAtIndex:"), &redirectItemAtIndex,
                    "@@:@@i");
}

// The live object registered for the receiver, as a T; Nil when there is none, it has gone, or the
// entry belongs to the other kind of forwarding.
template <class T> rendo::Ref<T> registeredFor(std::int64_t receiver) {
    auto ref = forwardingMap ? forwardingMap->lookup(receiver) : nullptr;
    return ref ? std::dynamic_pointer_cast<T>(ref->Value()) : nullptr;
}

std::int64_t handleOf(const rendo::Ref<rendo::ControlParent>& window) {
    if (!forwardingMap || !window)
        throw rendo::NilObjectException();
    if (auto frameworkWindow = std::dynamic_pointer_cast<rendo::Window>(window))
        return frameworkWindow->Handle();
    if (auto container = std::dynamic_pointer_cast<rendo::Control>(window))
        return container->Handle();
    throw rendo::InvalidArgumentException("Quick Look control needs a window or a container control.");
}

} // namespace

void hack() {
    if (mHacked) {
        rendo::System::DebugLog("VqQLPreviewController.hack we're already hacked in");
        return;
    }
    for (const char* className : kHookedClasses)
        addPanelControlMethods(NSClassFromString(className));
    makeDataSourceClass();
    if (!forwardingMap)
        forwardingMap = rendo::New<bridge::NSObjectToRendoMap>();
    mHacked = true;
}

void registerWindow(const rendo::Ref<VqQLPreviewControllerDelegate>& delegate,
                    const rendo::Ref<rendo::ControlParent>& window) {
    const std::int64_t handle = handleOf(window);
    forwardingMap->registerObject(
        handle, rendo::New<rendo::WeakRef>(std::dynamic_pointer_cast<rendo::Object>(delegate)));
}

void unregisterWindow(const rendo::Ref<rendo::ControlParent>& window) {
    const std::int64_t handle = handleOf(window);
    forwardingMap->unregister(handle);
}

void setDataSource(const rendo::Ref<VqQLPreviewPanelDataSource>& source) {
    id instance = nil;
    if (source) {
        source->registerInstance();
        instance = source->dataSourceHandle();
        if (!instance)
            rendo::System::DebugLog("VqQLPreviewController.dataSource datasource is invalid");
    }
    objc::send<void>(sharedPreviewPanel(), "setDataSource:"_sel, instance);
}

void reloadData() {
    objc::send<void>(sharedPreviewPanel(), "reloadData"_sel);
}

void togglePanel() {
    setVisible(!visible());
}

id sharedPreviewPanel() {
    return objc::send<id>(reinterpret_cast<id>(NSClassFromString("QLPreviewPanel")),
                          "sharedPreviewPanel"_sel);
}

bool visible() {
    return objc::send<BOOL>(sharedPreviewPanel(), "isVisible"_sel);
}

void setVisible(bool shown) {
    id panel = sharedPreviewPanel();
    objc::send<void>(panel, shown ? "orderFront:"_sel : "orderOut:"_sel, panel);
}

BOOL redirectAcceptsPreviewPanelControl(std::int64_t self, SEL, std::int64_t panel) {
    auto delegate = registeredFor<VqQLPreviewControllerDelegate>(self);
    return delegate && delegate->Quicklook_acceptsPanelControl(panel) ? YES : NO;
}

void redirectBeginPanelControl(std::int64_t self, SEL, std::int64_t panel) {
    if (auto delegate = registeredFor<VqQLPreviewControllerDelegate>(self))
        delegate->Quicklook_beginPanelControl(panel);
}

void redirectEndPanelControl(std::int64_t self, SEL, std::int64_t panel) {
    if (auto delegate = registeredFor<VqQLPreviewControllerDelegate>(self))
        delegate->Quicklook_endPanelControl(panel);
}

std::int64_t redirectNumberOfItems(std::int64_t self, SEL, std::int64_t panel) {
    auto source = registeredFor<VqQLPreviewPanelDataSource>(self);
    return source ? source->onNumberOfItems(panel) : 0;
}

std::int64_t redirectItemAtIndex(std::int64_t self, SEL, std::int64_t panel, int index) {
    auto source = registeredFor<VqQLPreviewPanelDataSource>(self);
    return source ? source->onItemAtIndex(panel, index) : 0;
}

} // namespace VqQLPreviewController
