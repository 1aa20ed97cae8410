#include "bridge/hooks/RendoToolbarDelegate.h"

#include "bridge/core/FoundationText.h"
#include "bridge/support/ObjCValues.h"
#include "platform/rendo/core/WeakRef.h"
#include "platform/rendo/ui/Window.h"

namespace bridge {

rendo::Ref<NSObjectToRendoMap> RendoToolbarDelegate::forwardingMap;

namespace {

constexpr const char* kItemSelector = "toolbar:itemForItemIdentifier:willBeInsertedIntoToolbar:";
constexpr const char* kOldItemSelector = "oldtoolbar:itemForItemIdentifier:willBeInsertedIntoToolbar:";

} // namespace

void RendoToolbarDelegate::hack() {
    static bool installed = false;
    if (installed)
        return;
    Class delegateClass = NSClassFromString("RDOToolbarDelegate");
    SEL itemSelector = NSSelectorFromString(kItemSelector);
    IMP frameworkItem = method_getImplementation(class_getInstanceMethod(delegateClass, itemSelector));
    class_addMethod(delegateClass, NSSelectorFromString(kOldItemSelector), frameworkItem, "@@:@@c");
    class_replaceMethod(delegateClass, itemSelector, &handleItemForIdentifier, "@@:@@c");
    class_replaceMethod(delegateClass, NSSelectorFromString("toolbarWillAddItem:"), &handleToolbarWillAddItem,
                        "v@:@");
    forwardingMap = rendo::New<NSObjectToRendoMap>();
    installed = true;
}

void RendoToolbarDelegate::insertItemWithItemIdentifier(const rendo::String& identifier, std::int64_t index) {
    objc::send<void>(objc::toId(m_toolbarHandle), "insertItemWithItemIdentifier:atIndex:"_sel,
                     Foundation::NSString(identifier), NSInteger(index));
}

std::int64_t RendoToolbarDelegate::handleItemForIdentifier(std::int64_t receiver, SEL, std::int64_t toolbar,
                                                           std::int64_t identifier, BOOL willBeInserted) {
    if (auto control = controlOf(toolbar))
        return control->onItemForIdentifier(KIVO::RendoValue(objc::toId(identifier)).StringValue(),
                                            willBeInserted);
    static SEL oldItemSelector = NSSelectorFromString(kOldItemSelector);
    id delegate = objc::toId(receiver);
    if (!objc::send<BOOL>(delegate, "respondsToSelector:"_sel, oldItemSelector))
        return 0;
    return objc_msgSend<std::int64_t>(delegate, oldItemSelector, objc::toId(toolbar), objc::toId(identifier),
                                      willBeInserted);
}

void RendoToolbarDelegate::handleToolbarWillAddItem(std::int64_t, SEL, std::int64_t notification) {
    id userInfo = objc::send<id>(objc::toId(notification), "userInfo"_sel);
    id item = objc::send<id>(userInfo, "valueForKey:"_sel, Foundation::NSString("item"));
    if (auto control = controlOf(objc::send<std::int64_t>(item, "toolbar"_sel)))
        control->onWillAddItem(objc::toInteger(item));
}

void RendoToolbarDelegate::onOpen() {
    m_toolbarHandle = objc::send<std::int64_t>(objc::toId(TrueWindow()->Handle()), "toolbar"_sel);
    if (forwardingMap)
        forwardingMap->registerObject(m_toolbarHandle, rendo::New<rendo::WeakRef>(shared_from_this()));
    m_ready = true;
    Control::onOpen();
}

void RendoToolbarDelegate::onClose() {
    if (forwardingMap)
        forwardingMap->unregister(m_toolbarHandle);
    Control::onClose();
}

rendo::Ref<RendoToolbarDelegate> RendoToolbarDelegate::controlOf(std::int64_t toolbar) {
    auto ref = forwardingMap->lookup(toolbar);
    return ref ? rendo::Cast<RendoToolbarDelegate>(ref->Value()) : nullptr;
}

} // namespace bridge
