#pragma once

// A window's toolbar: framework buttons shown by an NSToolbar in the window's title bar strip.
// The NSToolbar's delegate is an RDOToolbarDelegate, which answers with this toolbar's buttons
// (ToolbarDelegateAnswers.h); a click on a button raises Action.

#include "platform/cocoa/foundation/Retained.h"
#include "platform/rendo/ui/Control.h"
#include "platform/rendo/ui/toolbar/ToolbarButton.h"

#include <vector>

namespace rendo {

class Toolbar : public Control {
public:
    Event<void(Ref<ToolbarButton> item), Toolbar> Action { this, "Action" };

    Toolbar();
    ~Toolbar() override;

    std::int64_t Count() const { return std::int64_t(m_items.size()); }
    // OutOfBoundsException for an index past the items.
    Ref<ToolbarButton> Item(std::int64_t index) const;
    void AddButton(const Ref<ToolbarButton>& item);
    void Insert(std::int64_t index, const Ref<ToolbarButton>& item);
    void RemoveItem(std::int64_t index);

    // The NSToolbar.
    std::int64_t Handle() const override;

    // The toolbar whose NSToolbar this is; nullptr for any other.
    static Toolbar* owning(id nativeToolbar);
    // The button of that identifier; nil when there is none.
    Ref<ToolbarButton> itemNamed(const std::string& identifier) const;
    id nativeItemTarget() const { return m_target.get(); }
    void buttonClicked(id nativeItem);

protected:
    virtual void onAction(Ref<ToolbarButton> item) { Action.raise(std::move(item)); }
    void parentChanged(ControlParent* parent) override;

private:
    void checkIndex(std::int64_t index, std::int64_t limit) const;

    std::vector<Ref<ToolbarButton>> m_items;
    cocoa::Retained m_native;
    cocoa::Retained m_delegate;
    cocoa::Retained m_target;
};

} // namespace rendo
