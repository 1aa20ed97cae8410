#pragma once

// A control without a view that answers the Quick Look panel's data-source questions with events to
// its owner. It owns one instance of the run-time class "VqQLPreviewPanelDataSource" (the only
// reference to it), which `VqQLPreviewController::setDataSource` hands to the panel.
//
// Life of the instance:
//
// | moment                       | what happens                                                  |
// |------------------------------|---------------------------------------------------------------|
// | construction                 | made (unless the hooks are not installed yet: logged, the     |
// |                              | first time in the process only)                               |
// | first shared use (Open, or   | recorded in forwardingMap against a weak reference of the     |
// | becoming the data source)    | control; a constructor cannot hand out a reference to itself  |
// | Open without an instance     | made and recorded                                             |
// | Close or destruction         | taken off the panel when it is its data source, removed from  |
// |                              | forwardingMap, released; whichever comes first, once          |
//
// The panel keeps no claim on the instance, so it is taken off the panel before it is released.

#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Event.h"
#include "platform/rendo/ui/Control.h"

#include <cstdint>

namespace VqQLPreviewController {

class VqQLPreviewPanelDataSource;
void setDataSource(const rendo::Ref<VqQLPreviewPanelDataSource>& source);

class VqQLPreviewPanelDataSource : public rendo::Control {
public:
    // The object id of the item to preview (a file URL, say); 0 for none.
    rendo::Event<std::int64_t(std::int64_t panel, std::int64_t index), VqQLPreviewPanelDataSource>
        itemAtIndex { this, "itemAtIndex" };
    rendo::Event<std::int64_t(std::int64_t panel), VqQLPreviewPanelDataSource> numberOfItems {
        this, "numberOfItems"
    };

    VqQLPreviewPanelDataSource();
    ~VqQLPreviewPanelDataSource() override;

    // The instance the panel is given; nil while there is none.
    id dataSourceHandle() const { return m_dataSourceHandle; }

protected:
    // The owner's answers; 0 when it does not implement the event. Its exceptions propagate.
    virtual std::int64_t onNumberOfItems(std::int64_t panel) { return numberOfItems.raiseOr(0, panel); }
    virtual std::int64_t onItemAtIndex(std::int64_t panel, std::int64_t index) {
        return itemAtIndex.raiseOr(0, panel, index);
    }

    // Registers the instance (making it when missing) before the owner's Open.
    void onOpen() override;
    // Takes the instance off the panel after the owner's Close.
    void onClose() override;

private:
    friend void setDataSource(const rendo::Ref<VqQLPreviewPanelDataSource>& source);
    // The panel's questions, asked through the hooks.
    friend std::int64_t redirectNumberOfItems(std::int64_t self, SEL selector, std::int64_t panel);
    friend std::int64_t redirectItemAtIndex(std::int64_t self, SEL selector, std::int64_t panel, int index);

    void create();
    void destroy();
    // Records the instance in forwardingMap once the control can be referred to weakly.
    void registerInstance();

    id m_dataSourceHandle { nil };
    bool m_registered { false };
};

} // namespace VqQLPreviewController
