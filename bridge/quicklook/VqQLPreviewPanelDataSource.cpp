#include "bridge/quicklook/VqQLPreviewPanelDataSource.h"

#include "bridge/quicklook/VqQLPreviewController.h"
#include "platform/rendo/core/WeakRef.h"
#include "platform/rendo/system/System.h"

#include <utility>

namespace VqQLPreviewController {

namespace {

// The panel does not keep its data source alive, so an instance about to be released must not stay
// its data source. Asking whether the panel exists keeps a destructor from making one.
void detachFromPanel(id instance) {
    const id panelClass = reinterpret_cast<id>(NSClassFromString("QLPreviewPanel"));
    if (!objc::send<BOOL>(panelClass, "sharedPreviewPanelExists"_sel))
        return;
    id panel = sharedPreviewPanel();
    if (objc::send<id>(panel, "dataSource"_sel) == instance)
        objc::send<void>(panel, "setDataSource:"_sel, id(nil));
}

} // namespace

VqQLPreviewPanelDataSource::VqQLPreviewPanelDataSource() {
    create();
}

VqQLPreviewPanelDataSource::~VqQLPreviewPanelDataSource() {
    destroy();
}

void VqQLPreviewPanelDataSource::onOpen() {
    if (m_dataSourceHandle)
        registerInstance();
    else
        create();
    Control::onOpen();
}

void VqQLPreviewPanelDataSource::onClose() {
    auto self = weak_from_this();
    Control::onClose();
    if (!self.expired())
        destroy();
}

void VqQLPreviewPanelDataSource::create() {
    // Said once while the hook is missing: every file well a page makes would say it again at each
    // visit, and the log grow.
    static bool s_told = false;
    if (!mHacked) {
        if (!std::exchange(s_told, true))
            rendo::System::DebugLog(
                "VqQLPreviewController.VqQLPreviewPanelDataSource.create We've not hacked into "
                "the Rendo Window or TextView yet");
        return;
    }
    s_told = false;
    m_dataSourceHandle = objc::send<id>(
        objc::send<id>(reinterpret_cast<id>(VqQLPreviewPanelDataSourceClass), "alloc"_sel), "init"_sel);
    m_registered = false;
    if (!m_dataSourceHandle)
        rendo::System::DebugLog(
            "VqQLPreviewController.VqQLPreviewPanelDataSource.create Failed to create a instance");
    registerInstance();
}

void VqQLPreviewPanelDataSource::registerInstance() {
    if (!m_dataSourceHandle || m_registered)
        return;
    auto self = weak_from_this().lock();
    if (!self)
        return;
    forwardingMap->registerObject(objc::toInteger(m_dataSourceHandle), rendo::New<rendo::WeakRef>(self));
    m_registered = true;
}

void VqQLPreviewPanelDataSource::destroy() {
    if (!m_dataSourceHandle)
        return;
    id instance = std::exchange(m_dataSourceHandle, nil);
    detachFromPanel(instance);
    if (std::exchange(m_registered, false))
        forwardingMap->unregister(objc::toInteger(instance));
    objc::send<void>(instance, "release"_sel);
}

} // namespace VqQLPreviewController
