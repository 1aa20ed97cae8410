#include "platform/rendo/ui/toolbar/ToolbarDelegateAnswers.h"

#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/rendo/ui/toolbar/Toolbar.h"

#include <vector>

namespace rendo::native {

namespace {

template <class Keep> id identifiers(id toolbar, Keep keep) {
    std::vector<id> names;
    if (Toolbar* owner = Toolbar::owning(toolbar))
        for (std::int64_t i = 0; i < owner->Count(); ++i)
            if (Ref<ToolbarButton> item = owner->Item(i); keep(*item))
                names.push_back(cocoa::makeNSString(item->identifier().str()));
    return cocoa::makeNSArray(names);
}

} // namespace

id toolbarItemIdentifiers(id toolbar) {
    return identifiers(toolbar, [](const ToolbarButton&) { return true; });
}

id toolbarItemForIdentifier(id toolbar, id identifier) {
    Toolbar* owner = Toolbar::owning(toolbar);
    Ref<ToolbarButton> item = owner ? owner->itemNamed(cocoa::toStdString(identifier)) : nullptr;
    return item ? item->nativeItem(owner->nativeItemTarget()) : nil;
}

id toolbarSelectableIdentifiers(id toolbar) {
    return identifiers(
        toolbar, [](const ToolbarButton& item) { return item.ButtonStyle() == ToolbarButton::ToggleButton; });
}

} // namespace rendo::native
