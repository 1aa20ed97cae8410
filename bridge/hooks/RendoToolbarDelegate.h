#pragma once

// An invisible control that lets its window's code supply toolbar items of its own and hear when
// AppKit adds an item to the toolbar. `hack` replaces the item method of the framework's toolbar
// delegate class, RDOToolbarDelegate, once per process: a toolbar with a live control gets its items
// from the control's itemForIdentifier event (0 for none, final), any other toolbar from the
// framework's own item method, kept under "oldtoolbar:itemForItemIdentifier:willBeInsertedIntoToolbar:".
// Without the hook the control still learns its toolbar and can insert items, but raises nothing.
// Main thread only.

#include "bridge/registry/NSObjectToRendoMap.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/Control.h"

#include <cstdint>

namespace bridge {

class RendoToolbarDelegate : public rendo::Control {
public:
    // The id of the NSToolbarItem to use for the identifier, or 0 for none.
    rendo::Event<std::int64_t(rendo::String identifier, bool willBeInserted), RendoToolbarDelegate>
        itemForIdentifier { this, "itemForIdentifier" };
    // The id of the NSToolbarItem about to be added.
    rendo::Event<void(std::int64_t item), RendoToolbarDelegate> willAddItem { this, "willAddItem" };

    // From a toolbar's id to a WeakRef of its control; Nil until `hack` has run.
    static rendo::Ref<NSObjectToRendoMap> forwardingMap;

    // Installs the hook, once per process.
    static void hack();

    // Asks the toolbar to insert the item of that identifier, which its delegate supplies. Before
    // Open the toolbar is unknown and the message goes nowhere.
    void insertItemWithItemIdentifier(const rendo::String& identifier, std::int64_t index);

    // True once Open has learnt the toolbar; the owning window may set it back once it has used it.
    bool Ready() const { return m_ready; }
    void setReady(bool ready) { m_ready = ready; }

    // The installed implementations; only the runtime calls them.
    static std::int64_t handleItemForIdentifier(std::int64_t receiver, SEL selector, std::int64_t toolbar,
                                                std::int64_t identifier, BOOL willBeInserted);
    static void handleToolbarWillAddItem(std::int64_t receiver, SEL selector, std::int64_t notification);

protected:
    // Learns the window's toolbar and registers for it before the owner's Open.
    void onOpen() override;
    // Unregisters before the owner's Close.
    void onClose() override;

    virtual std::int64_t onItemForIdentifier(const rendo::String& identifier, bool willBeInserted) {
        return itemForIdentifier.raise(identifier, willBeInserted);
    }
    virtual void onWillAddItem(std::int64_t item) { willAddItem.raise(item); }

private:
    // The control registered for the toolbar while it is alive; Nil otherwise.
    static rendo::Ref<RendoToolbarDelegate> controlOf(std::int64_t toolbar);

    std::int64_t m_toolbarHandle { 0 };
    bool m_ready { false };
};

} // namespace bridge
