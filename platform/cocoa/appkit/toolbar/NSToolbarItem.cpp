// NSToolbarItem and NSSearchToolbarItem: what an item shows and what a click on it sends. The
// toolbar builds its buttons from them (NSToolbar.cpp) and rebuilds them when an item changes.

#include "platform/cocoa/appkit/toolbar/ToolbarItems.h"

#include "platform/cocoa/appkit/application/NSMenu.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <array>
#include <memory>
#include <utility>

namespace cocoa::appkit {

namespace {

// The state of an item's entry in the toolbar's overflow menu (menuFormRepresentation): the strip
// lists it there, by its title, while the item's view is left out for want of room.
class MenuFormModel final : public MenuItemModel {
public:
    explicit MenuFormModel(std::string title)
        : m_title(std::move(title)) {}

    std::string title() const override { return m_title; }
    void setTitle(const std::string& title) override { m_title = title; }
    bool isEnabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    bool isHidden() const override { return m_hidden; }
    void setHidden(bool hidden) override { m_hidden = hidden; }
    bool isAlternate() const override { return m_alternate; }
    void setAlternate(bool alternate) override { m_alternate = alternate; }
    NSInteger state() const override { return m_state; }
    void setState(NSInteger state) override { m_state = state; }
    std::string keyEquivalent() const override { return {}; }
    NSUInteger keyEquivalentModifierMask() const override { return 0; }
    std::string toolTip() const override { return m_toolTip; }
    void setToolTip(const std::string& toolTip) override { m_toolTip = toolTip; }
    id submenu() override { return nil; }
    id menu() override { return nil; }

private:
    std::string m_title;
    std::string m_toolTip;
    NSInteger m_state { 0 };
    bool m_enabled { true };
    bool m_hidden { false };
    bool m_alternate { false };
};

// The native entry is unbound before its model goes, as it may live on in other hands.
struct MenuForm {
    explicit MenuForm(std::string title)
        : model(std::make_unique<MenuFormModel>(std::move(title)))
        , item(Retained::adopt(newMenuItem(*model))) {}
    ~MenuForm() { unbindMenuItem(item.get()); }
    MenuForm(const MenuForm&) = delete;
    MenuForm& operator=(const MenuForm&) = delete;

    std::unique_ptr<MenuFormModel> model;
    Retained item;
};

struct ItemIvars {
    Retained identifier;
    Retained label;
    Retained paletteLabel;
    Retained toolTip;
    Retained image;
    Retained view;
    // A search item makes its own search field when its view is first asked for without one given.
    bool ownSearchFieldDue { false };
    id target { nil };
    SEL action { nullptr };
    id toolbar { nil };
    bool enabled { true };
    bool bordered { false };
    bool navigational { false };
    NSInteger tag { 0 };
    NSSize minSize {};
    NSSize maxSize {};
    std::unique_ptr<MenuForm> menuForm;
};

objc::Ivars<ItemIvars> s_item;

struct StandardItem {
    const char* identifier;
    const char* label;
};

constexpr std::array s_standardItems {
    StandardItem { "NSToolbarFlexibleSpaceItem", "Flexible Space" },
    StandardItem { "NSToolbarSpaceItem", "Space" },
    StandardItem { "NSToolbarSeparatorItem", "Separator" },
    StandardItem { "NSToolbarToggleSidebarItem", "Toggle Sidebar" },
    StandardItem { "NSToolbarSidebarTrackingSeparatorItemIdentifier", "" },
    StandardItem { "NSToolbarShowColorsItem", "Colors" },
    StandardItem { "NSToolbarShowFontsItem", "Fonts" },
    StandardItem { "NSToolbarPrintItem", "Print" },
};

const StandardItem* standardItem(const std::string& identifier) {
    for (const StandardItem& item : s_standardItems)
        if (identifier == item.identifier)
            return &item;
    return nullptr;
}

// An item that changes what it shows has its toolbar rebuild its buttons.
void changed(id self) {
    if (id toolbar = s_item(self).toolbar)
        refreshToolbar(toolbar);
}

// Stores the value; only a different one has the toolbar rebuilt (a window's set-up often gives an
// item what it already shows, and each rebuild lays the title bar out again).
template <class T> void store(id self, T& member, T value) {
    if (member == value)
        return;
    member = std::move(value);
    changed(self);
}

bool sameObject(id stored, id value) {
    return stored == value || (stored && value && objc::send<BOOL>(stored, "isEqual:"_sel, value));
}

template <Retained ItemIvars::*Member>
void addObjectProperty(objc::ClassBuilder& builder, const char* getter, const char* setter) {
    builder.method(getter, [](id self, SEL) { return (s_item(self).*Member).get(); })
        .method(setter, [](id self, SEL, id value) {
            Retained& stored = s_item(self).*Member;
            const bool same = sameObject(stored.get(), value);
            stored = Retained(value);
            if (!same)
                changed(self);
        });
}

id initWithItemIdentifier(id self, SEL, id identifier) {
    if (!isNSString(identifier))
        objc::raise("NSInvalidArgumentException", "a toolbar item's identifier must be a string");
    s_item(self).identifier = Retained::copyOf(identifier);
    return self;
}

id itemView(id self, SEL) {
    ItemIvars& data = s_item(self);
    if (std::exchange(data.ownSearchFieldDue, false)) {
        id field = reinterpret_cast<id>(objc_lookUpClass("NSSearchField"));
        data.view = Retained::adopt(objc::send<id>(objc::send<id>(field, "alloc"_sel), "initWithFrame:"_sel,
                                                   NSMakeRect(0, 0, 150, 22)));
    }
    return data.view.get();
}

// Made on first request, titled with the item's label, as AppKit's default entry is.
id menuFormRepresentation(id self, SEL) {
    ItemIvars& data = s_item(self);
    if (!data.menuForm)
        data.menuForm = std::make_unique<MenuForm>(toStdString(data.label.get()));
    return data.menuForm->item.get();
}

void addItemMethods(objc::ClassBuilder& builder) {
    builder.storage(s_item)
        .method("initWithItemIdentifier:", &initWithItemIdentifier)
        .method("itemIdentifier", [](id self, SEL) { return s_item(self).identifier.get(); })
        .method("toolbar", [](id self, SEL) { return s_item(self).toolbar; })
        .method("target", [](id self, SEL) { return s_item(self).target; })
        .method("setTarget:", [](id self, SEL, id target) { s_item(self).target = target; })
        .method("action", [](id self, SEL) { return s_item(self).action; })
        .method("setAction:", [](id self, SEL, SEL action) { s_item(self).action = action; })
        .method("isEnabled", [](id self, SEL) -> BOOL { return s_item(self).enabled; })
        .method("setEnabled:",
                [](id self, SEL, BOOL enabled) { store(self, s_item(self).enabled, bool(enabled)); })
        .method("isBordered", [](id self, SEL) -> BOOL { return s_item(self).bordered; })
        .method("setBordered:",
                [](id self, SEL, BOOL bordered) { store(self, s_item(self).bordered, bool(bordered)); })
        .method("isNavigational", [](id self, SEL) -> BOOL { return s_item(self).navigational; })
        .method("setNavigational:",
                [](id self, SEL, BOOL navigational) {
                    store(self, s_item(self).navigational, bool(navigational));
                })
        .method("tag", [](id self, SEL) { return s_item(self).tag; })
        .method("setTag:", [](id self, SEL, NSInteger tag) { s_item(self).tag = tag; })
        .method("minSize", [](id self, SEL) { return s_item(self).minSize; })
        .method("setMinSize:", [](id self, SEL, NSSize size) { store(self, s_item(self).minSize, size); })
        .method("maxSize", [](id self, SEL) { return s_item(self).maxSize; })
        .method("setMaxSize:", [](id self, SEL, NSSize size) { store(self, s_item(self).maxSize, size); })
        .method("menuFormRepresentation", &menuFormRepresentation);
    addObjectProperty<&ItemIvars::label>(builder, "label", "setLabel:");
    addObjectProperty<&ItemIvars::paletteLabel>(builder, "paletteLabel", "setPaletteLabel:");
    addObjectProperty<&ItemIvars::toolTip>(builder, "toolTip", "setToolTip:");
    addObjectProperty<&ItemIvars::image>(builder, "image", "setImage:");
    builder.method("view", &itemView).method("setView:", [](id self, SEL, id view) {
        ItemIvars& data = s_item(self);
        data.ownSearchFieldDue = false;
        if (data.view.get() == view)
            return;
        data.view = Retained(view);
        changed(self);
    });
}

// The search item shows a search field as its view: one of its own where AppKit's NSSearchField
// class is registered, or whichever field it is given. Its own is made when first asked for, as
// most makers of the item give it theirs at once.
id initSearchItem(id self, SEL cmd, id identifier) {
    objc_super super { self, objc_getClass("NSToolbarItem") };
    self = objc_msgSendSuper<id>(&super, cmd, identifier);
    s_item(self).ownSearchFieldDue = objc_lookUpClass("NSSearchField") != nullptr;
    return self;
}

void registerToolbarItemClasses() {
    objc::ClassBuilder builder("NSToolbarItem", "NSObject");
    addItemMethods(builder);
    builder.registerClass();
    markAvailableFrom("NSToolbarItem", "isNavigational", 11, 0);
    markAvailableFrom("NSToolbarItem", "setNavigational:", 11, 0);
    objc::ClassBuilder("NSSearchToolbarItem", "NSToolbarItem")
        .method("initWithItemIdentifier:", &initSearchItem)
        .method("searchField", [](id self, SEL) { return objc::send<id>(self, "view"_sel); })
        .method("setSearchField:",
                [](id self, SEL, id field) { objc::send<void>(self, "setView:"_sel, field); })
        .registerClass();
}

objc::ClassLoader s_nsToolbarItemLoader { objc::LoadOrder::Late, &registerToolbarItemClasses };

} // namespace

bool isStandardToolbarIdentifier(const std::string& identifier) {
    return standardItem(identifier) != nullptr;
}

id makeStandardToolbarItem(id identifier) {
    const StandardItem* standard = standardItem(toStdString(identifier));
    if (!standard)
        return nil;
    id item =
        objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass("NSToolbarItem")), "alloc"_sel),
                       "initWithItemIdentifier:"_sel, identifier);
    s_item(item).label = Retained(makeNSString(standard->label));
    s_item(item).paletteLabel = s_item(item).label;
    return objc::send<id>(item, "autorelease"_sel);
}

void setToolbarOfItem(id item, id toolbar) {
    s_item(item).toolbar = toolbar;
}

bool performToolbarItemAction(id item) {
    const ItemIvars& data = s_item(item);
    if (!data.enabled || !data.action)
        return false;
    id application =
        objc::send<id>(reinterpret_cast<id>(objc_getClass("NSApplication")), "sharedApplication"_sel);
    return objc::send<BOOL>(application, "sendAction:to:from:"_sel, data.action, data.target, item);
}

} // namespace cocoa::appkit
