#include "platform/rendo/ui/toolbar/Toolbar.h"

#include "platform/cocoa/appkit/toolbar/Toolbar.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/UnhandledException.h"
#include "platform/rendo/ui/ControlParent.h"

#include <map>

namespace rendo {

namespace {

std::map<id, Toolbar*>& owners() {
    static std::map<id, Toolbar*> map;
    return map;
}

// The target of the buttons' NSToolbarItems: it hands their clicks to its toolbar.
struct TargetIvars {
    Toolbar* owner { nullptr };
};

objc::Ivars<TargetIvars> s_target;

void registerTargetClass() {
    objc::ClassBuilder("RDOToolbarButtonTarget", "NSObject")
        .storage(s_target)
        .method("toolbarButtonClicked:",
                [](id self, SEL, id sender) {
                    if (Toolbar* owner = s_target(self).owner)
                        owner->buttonClicked(sender);
                })
        .registerClass();
}

objc::ClassLoader s_toolbarLoader { objc::LoadOrder::Late, &registerTargetClass };

id newObject(const char* className) {
    return objc::send<id>(reinterpret_cast<id>(objc_getClass(className)), "alloc"_sel);
}

} // namespace

Toolbar::Toolbar()
    : m_native(cocoa::Retained::adopt(objc::send<id>(newObject("NSToolbar"), "initWithIdentifier:"_sel,
                                                     cocoa::makeNSString("RDOToolbar"))))
    , m_delegate(cocoa::Retained::adopt(objc::send<id>(newObject("RDOToolbarDelegate"), "init"_sel)))
    , m_target(cocoa::Retained::adopt(objc::send<id>(newObject("RDOToolbarButtonTarget"), "init"_sel))) {
    s_target(m_target.get()).owner = this;
    owners()[m_native.get()] = this;
    objc::send<void>(m_native.get(), "setDelegate:"_sel, m_delegate.get());
}

Toolbar::~Toolbar() {
    owners().erase(m_native.get());
    s_target(m_target.get()).owner = nullptr;
    for (const auto& item : m_items)
        item->dropTarget();
    objc::send<void>(m_native.get(), "setDelegate:"_sel, nil);
}

std::int64_t Toolbar::Handle() const {
    return objc::toInteger(m_native.get());
}

void Toolbar::checkIndex(std::int64_t index, std::int64_t limit) const {
    if (index < 0 || index > limit)
        throw OutOfBoundsException("Toolbar index " + std::to_string(index) + " is out of bounds.");
}

Ref<ToolbarButton> Toolbar::Item(std::int64_t index) const {
    checkIndex(index, Count() - 1);
    return m_items[std::size_t(index)];
}

void Toolbar::AddButton(const Ref<ToolbarButton>& item) {
    Insert(Count(), item);
}

// The native toolbar loads what it has first, so it asks for the new button once, on insertion.
void Toolbar::Insert(std::int64_t index, const Ref<ToolbarButton>& item) {
    checkIndex(index, Count());
    if (!item)
        throw NilObjectException();
    objc::send<id>(m_native.get(), "items"_sel);
    m_items.insert(m_items.begin() + index, item);
    objc::send<void>(m_native.get(), "insertItemWithItemIdentifier:atIndex:"_sel,
                     cocoa::makeNSString(item->identifier().str()), NSInteger(index));
}

void Toolbar::RemoveItem(std::int64_t index) {
    checkIndex(index, Count() - 1);
    m_items.erase(m_items.begin() + index);
    objc::send<void>(m_native.get(), "removeItemAtIndex:"_sel, NSInteger(index));
}

Toolbar* Toolbar::owning(id nativeToolbar) {
    const auto found = owners().find(nativeToolbar);
    return found == owners().end() ? nullptr : found->second;
}

Ref<ToolbarButton> Toolbar::itemNamed(const std::string& identifier) const {
    for (const auto& item : m_items)
        if (item->identifier().str() == identifier)
            return item;
    return nullptr;
}

void Toolbar::buttonClicked(id nativeItem) {
    runReportingExceptions([&] {
        Ref<ToolbarButton> item =
            itemNamed(cocoa::toStdString(objc::send<id>(nativeItem, "itemIdentifier"_sel)));
        if (!item)
            return;
        if (item->ButtonStyle() == ToolbarButton::ToggleButton)
            item->setPressed(!item->Pressed());
        onAction(item);
    });
}

// The native window is found through the parent's view, not the framework window, so that a window
// can add its toolbar while it is being constructed.
void Toolbar::parentChanged(ControlParent* parent) {
    if (!parent)
        return;
    id nativeWindow = objc::send<id>(parent->controlsView(), "window"_sel);
    if (nativeWindow == nil)
        return;
    objc::send<void>(nativeWindow, "setToolbar:"_sel, m_native.get());
}

} // namespace rendo
