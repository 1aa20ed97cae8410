#include "bridge/wrappers/NSSearchToolbarItem.h"

#include "bridge/core/FoundationText.h"

namespace bridge {

namespace {

id newToolbarItem(const rendo::String& identifier) {
    Class itemClass = NSClassFromString("NSSearchToolbarItem");
    if (!itemClass)
        itemClass = NSClassFromString("NSToolbarItem");
    return objc::send<id>(objc::send<id>(itemClass, "alloc"_sel), "initWithItemIdentifier:"_sel,
                          Foundation::NSString(identifier));
}

} // namespace

NSSearchToolbarItem::NSSearchToolbarItem(const rendo::String& identifier, const rendo::String& label) {
    id item = newToolbarItem(identifier);
    setHandle(item);
    // The wrapper's own reference is the one that lasts; creation's goes back to the pool.
    objc::send<id>(item, "autorelease"_sel);
    setLabel(label);
}

void NSSearchToolbarItem::setSearchField(id searchField) {
    const bool hasSearchField =
        objc::send<BOOL>(Handle(), "respondsToSelector:"_sel, NSSelectorFromString("setSearchField:")) == YES;
    objc::send<void>(Handle(), hasSearchField ? "setSearchField:"_sel : "setView:"_sel, searchField);
}

rendo::String NSSearchToolbarItem::label() const {
    return Foundation::textOf(objc::send<id>(Handle(), "label"_sel));
}

void NSSearchToolbarItem::setLabel(const rendo::String& label) {
    objc::send<void>(Handle(), "setLabel:"_sel, Foundation::NSString(label));
}

} // namespace bridge
