#pragma once

// Lets framework windows and containers drive the shared Quick Look panel (QLPreviewPanel) and feed
// it items.
//
// The panel walks the key window's responder chain asking acceptsPreviewPanelControl:, and hands
// control to the first object that accepts. `hack` adds the three panel-control methods to the
// framework's window and view classes; they forward to the delegate registered for the receiver's
// Handle. It also makes the run-time class "VqQLPreviewPanelDataSource", whose instances (one per
// VqQLPreviewPanelDataSource control) forward the panel's data-source questions to their control.
//
// Both kinds of forwarding share `forwardingMap`: a window's or container's Handle leads to its
// delegate, a data-source instance's id to its control, each held weakly. A receiver with no live
// entry answers NO or 0, or does nothing, silently: any other view of the hooked classes declines,
// and the panel goes on along the chain.
//
// Main thread only; no locks.

#include "bridge/registry/NSObjectToRendoMap.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/ControlParent.h"

#include <cstdint>

namespace VqQLPreviewController {

class VqQLPreviewPanelDataSource;

// What a window or container implements to take control of the panel; each method gets the panel.
class VqQLPreviewControllerDelegate {
public:
    virtual ~VqQLPreviewControllerDelegate() = default;
    // True takes control of the panel.
    virtual bool Quicklook_acceptsPanelControl(std::int64_t panel) = 0;
    // Control begins: the delegate makes its data source the panel's here.
    virtual void Quicklook_beginPanelControl(std::int64_t panel) = 0;
    // Control ends: the delegate sets the panel's data source to Nil here.
    virtual void Quicklook_endPanelControl(std::int64_t panel) = 0;
};

// True once `hack` has run. The run-time class and the registry then live for the process.
extern bool mHacked;
extern rendo::Ref<bridge::NSObjectToRendoMap> forwardingMap;
extern Class VqQLPreviewPanelDataSourceClass;

// Installs the panel-control methods, the data-source class and `forwardingMap`, once; a second call
// only logs. Runs at start-up, before any window registers and any data-source control opens.
void hack();

// `window` is a Window or a ContainerControl. The delegate is held weakly; registering twice gives two
// entries. NilObjectException before `hack` or for a Nil window.
void registerWindow(const rendo::Ref<VqQLPreviewControllerDelegate>& delegate,
                    const rendo::Ref<rendo::ControlParent>& window);
// NilObjectException before `hack` or for a Nil window; the registry logs a window it does not hold.
void unregisterWindow(const rendo::Ref<rendo::ControlParent>& window);

// Makes the source's instance the panel's data source; Nil clears it. A source without an instance is
// logged and also leaves the panel without a data source.
void setDataSource(const rendo::Ref<VqQLPreviewPanelDataSource>& source);
void reloadData();
void togglePanel();
// The shared panel, not retained.
id sharedPreviewPanel();
bool visible();
// Shows (orderFront:) or hides (orderOut:) the panel, which is also the sender.
void setVisible(bool shown);

// The installed implementations; only the runtime calls them.
BOOL redirectAcceptsPreviewPanelControl(std::int64_t self, SEL selector, std::int64_t panel);
void redirectBeginPanelControl(std::int64_t self, SEL selector, std::int64_t panel);
void redirectEndPanelControl(std::int64_t self, SEL selector, std::int64_t panel);
std::int64_t redirectNumberOfItems(std::int64_t self, SEL selector, std::int64_t panel);
// The index travels as an int, as the method's type encoding declares.
std::int64_t redirectItemAtIndex(std::int64_t self, SEL selector, std::int64_t panel, int index);

} // namespace VqQLPreviewController
