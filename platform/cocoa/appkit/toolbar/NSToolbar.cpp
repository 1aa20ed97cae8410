// NSToolbar: the items the delegate names by identifier, loaded in its default order the first
// time anybody asks for them, each announced with toolbarWillAddItem: before it shows.

#include "platform/cocoa/appkit/toolbar/Toolbar.h"

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/application/Notifications.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/drawing/ImageObjects.h"
#include "platform/cocoa/appkit/drawing/PixmapIcon.h"
#include "platform/cocoa/appkit/toolbar/ToolbarItems.h"
#include "platform/cocoa/appkit/toolbar/ToolbarStrip.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/appkit/windows/Titlebar.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSDictionary.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cocoa::appkit {

namespace {

constexpr int kSpaceWidth = 16;
// The longest title an overflow menu entry shows, in characters and in pixels.
constexpr qsizetype kMostEntryCharacters = 256;
constexpr int kMostEntryWidth = 360;

struct ToolbarIvars {
    Retained identifier;
    id delegate { nil };
    std::vector<Retained> items;
    bool loaded { false };
    NSUInteger displayMode { 0 };
    NSUInteger sizeMode { 0 };
    bool visible { true };
    Retained selected;
    bool allowsUserCustomization { false };
    bool autosavesConfiguration { false };
    bool showsBaselineSeparator { true };
    QPointer<ToolbarStrip> strip;
    // The row its window's title bar gives it; none while in no window.
    std::optional<ToolbarRow> row;
    // The title bar view the toolbar shows in (nil while in none), and the item views it holds.
    id titlebar { nil };
    std::vector<Retained> shownViews;
};

objc::Ivars<ToolbarIvars> s_toolbar;

std::vector<id> arrayItems(id array) {
    std::vector<id> objects;
    const NSUInteger count = array ? objc::send<NSUInteger>(array, "count"_sel) : 0;
    for (NSUInteger i = 0; i < count; ++i)
        objects.push_back(objc::send<id>(array, "objectAtIndex:"_sel, i));
    return objects;
}

bool isSelectable(id self, id identifier) {
    if (!objc::responds(s_toolbar(self).delegate, "toolbarSelectableItemIdentifiers:"))
        return false;
    id selectable = objc::send<id>(s_toolbar(self).delegate, "toolbarSelectableItemIdentifiers:"_sel, self);
    return selectable && objc::send<BOOL>(selectable, "containsObject:"_sel, identifier);
}

// Raises unless 0 <= index < end.
void checkIndex(id self, NSInteger index, std::size_t end) {
    if (index < 0 || std::size_t(index) >= end)
        objc::raise("NSRangeException", "toolbar index " + std::to_string(index) + " beyond " +
                                            std::to_string(s_toolbar(self).items.size()) + " items");
}

void loadItems(id self);

void clickItem(id self, id item) {
    id identifier = objc::send<id>(item, "itemIdentifier"_sel);
    if (isSelectable(self, identifier))
        objc::send<void>(self, "setSelectedItemIdentifier:"_sel, identifier);
    performToolbarItemAction(item);
}

// Centred items keep together: a flexible space between them is a plain one.
void addStandardWidget(ToolbarStrip& bar, const std::string& identifier, bool centred) {
    if (identifier == "NSToolbarSeparatorItem")
        bar.addSeparator();
    else if (identifier == "NSToolbarFlexibleSpaceItem" && !centred)
        bar.addFlexibleSpace();
    else if (identifier == "NSToolbarSpaceItem" || identifier == "NSToolbarFlexibleSpaceItem")
        bar.addSpace(kSpaceWidth);
}

double tallestView(const ToolbarIvars& data) {
    double tallest = 0;
    for (const Retained& item : data.items)
        if (id view = objc::send<id>(item.get(), "view"_sel))
            tallest = std::max(tallest, objc::send<NSRect>(view, "frame"_sel).size.height);
    return tallest;
}

// The row the toolbar shows in: its window's, else the one a unified title bar would give it.
ToolbarRow rowOf(const ToolbarIvars& data) {
    if (data.row)
        return *data.row;
    return titlebarLayout(NSWindowStyleMaskTitled, ToolbarLook { .sizeMode = data.sizeMode,
                                                                 .displayMode = data.displayMode,
                                                                 .viewHeight = tallestView(data) })
        .toolbar;
}

ToolbarStrip::Row stripRow(const ToolbarRow& row) {
    return { int(std::lround(row.left)), int(std::lround(row.top)), int(std::lround(row.height)),
             row.sharesTitleRow };
}

Qt::ToolButtonStyle buttonStyle(ToolbarDisplayMode mode) {
    switch (mode) {
    case ToolbarDisplayMode::IconOnly:
        return Qt::ToolButtonIconOnly;
    case ToolbarDisplayMode::LabelOnly:
        return Qt::ToolButtonTextOnly;
    default:
        return Qt::ToolButtonTextUnderIcon;
    }
}

// The image's first representation, rendered at the toolbar's icon size.
QIcon iconOf(id image, QSize size) {
    id reps = image ? objc::send<id>(image, "representations"_sel) : nil;
    if (!reps || objc::send<NSUInteger>(reps, "count"_sel) == 0)
        return QIcon();
    return drawing::pixmapIcon(QPixmap::fromImage(
        drawing::renderRep(objc::send<id>(reps, "objectAtIndex:"_sel, NSUInteger(0)), size)));
}

void addButton(id self, ToolbarStrip& bar, id item) {
    QAction* action = bar.addAction(toQString(objc::send<id>(item, "label"_sel)));
    id image = objc::send<id>(item, "image"_sel);
    const QIcon icon = iconOf(image, bar.iconSize());
    if (!icon.isNull() && objc::send<BOOL>(image, "isTemplate"_sel))
        bar.setTemplateIcon(*action, icon);
    else
        action->setIcon(icon);
    id tip = objc::send<id>(item, "toolTip"_sel);
    action->setToolTip(tip ? toQString(tip) : QString());
    action->setEnabled(objc::send<BOOL>(item, "isEnabled"_sel));
    id identifier = objc::send<id>(item, "itemIdentifier"_sel);
    action->setCheckable(isSelectable(self, identifier));
    id selected = s_toolbar(self).selected.get();
    action->setChecked(selected && objc::send<BOOL>(selected, "isEqualToString:"_sel, identifier));
    QObject::connect(action, &QAction::triggered,
                     [self, item] { runReporting([&] { clickItem(self, item); }); });
    // A bordered item shows its bezel at rest, not only under the pointer.
    if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action)))
        button->setAutoRaise(!objc::send<BOOL>(item, "isBordered"_sel));
}

// The view follows its room in the strip; while the room is not shown, neither is the view.
void followRoom(id view, QRect room) {
    objc::send<void>(view, "setHidden:"_sel, BOOL(room.isEmpty()));
    if (!room.isEmpty())
        objc::send<void>(view, "setFrame:"_sel, NSMakeRect(room.x(), room.y(), room.width(), room.height()));
}

// A menu form's title as its entry shows it: cut to its first characters and elided to a menu's width
// (a title of 100,000 characters took the menu 43 s and 645 MB to lay out), an ampersand shown as
// one (alone, Qt reads it as a mnemonic mark).
QString entryText(id title, const QFont& font) {
    QString text = toQString(title);
    if (text.size() > kMostEntryCharacters) {
        const qsizetype cut =
            kMostEntryCharacters - (text[kMostEntryCharacters - 1].isHighSurrogate() ? 1 : 0);
        text = text.left(cut) + QChar(0x2026);
    }
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, kMostEntryWidth).replace('&', "&&");
}

// Whether the view, or a view inside it, is its window's first responder.
bool holdsFocus(id view) {
    id window = objc::send<id>(view, "window"_sel);
    id responder = window ? objc::send<id>(window, "firstResponder"_sel) : nil;
    return responder == view ||
           (isView(responder) && objc::send<BOOL>(responder, "isDescendantOf:"_sel, view));
}

// Puts the views shown in the chevron's place back once the view shown last is no longer its
// window's first responder, as a person's keys or clicks move it (Tab, a click elsewhere). It looks
// after each of them, once they are handled: Qt's focus is no guide, since an inactive window has
// none.
class ShownViewWatch final : public QObject {
public:
    ShownViewWatch(ToolbarStrip& strip, id view)
        : QObject(&strip)
        , m_strip(strip)
        , m_view(view) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::FocusIn)
            QMetaObject::invokeMethod(
                this, [this] { check(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void check() {
        if (holdsFocus(m_view.get()))
            return;
        m_strip.putBackViews();
        deleteLater();
    }

    ToolbarStrip& m_strip;
    Retained m_view;
};

// A left-out view chosen in the overflow menu shows in the chevron's place, above the strip, with the
// keyboard when it takes it: a search field where a person types. It goes back behind the chevron
// once the focus leaves it.
void showLeftOutView(ToolbarStrip& strip, id view, const ToolbarStrip::ShowInPlace& showInPlace) {
    showInPlace();
    if (QWidget* widget = widgetOfView(view))
        widget->raise();
    id window = objc::send<id>(view, "window"_sel);
    if (window && objc::send<BOOL>(window, "makeFirstResponder:"_sel, view))
        new ShownViewWatch(strip, view);
}

// Choosing a left-out item's entry gives what the item gives: a view that takes the keyboard, or one
// whose item sends nothing, shows where a person can use it; another item's action is sent, as a
// click on it sends it. The menu is gone first, and with it the focus it held.
void chooseLeftOut(id self, ToolbarStrip& strip, id item, const ToolbarStrip::ShowInPlace& showInPlace) {
    id view = objc::send<id>(item, "view"_sel);
    const bool sends = objc::send<SEL>(item, "action"_sel) != nullptr;
    if (!view || (sends && !objc::send<BOOL>(view, "acceptsFirstResponder"_sel)))
        return clickItem(self, item);
    showLeftOutView(strip, view, showInPlace);
}

// A left-out item's entry in the overflow menu: its menu form, unless hidden.
void addMenuForm(QMenu& menu, id self, id item, const ToolbarStrip::ShowInPlace& showInPlace) {
    id form = objc::send<id>(item, "menuFormRepresentation"_sel);
    if (!form || objc::send<BOOL>(form, "isHidden"_sel))
        return;
    QAction* entry = menu.addAction(entryText(objc::send<id>(form, "title"_sel), menu.font()));
    entry->setEnabled(objc::send<BOOL>(form, "isEnabled"_sel) && objc::send<BOOL>(item, "isEnabled"_sel));
    // The strip goes with its toolbar, and a choice it outlives goes with it.
    ToolbarStrip* strip = s_toolbar(self).strip;
    QObject::connect(entry, &QAction::triggered, strip, [self, strip, kept = Retained(item), showInPlace] {
        QMetaObject::invokeMethod(
            strip,
            [self, strip, kept, showInPlace] {
                runReporting([&] { chooseLeftOut(self, *strip, kept.get(), showInPlace); });
            },
            Qt::QueuedConnection);
    });
}

// A view item is as wide as its view's frame, within its min and max sizes where they are set, and
// as tall as the frame.
void addViewRoom(id self, ToolbarStrip& strip, id item, id view) {
    const NSSize frame = objc::send<NSRect>(view, "frame"_sel).size;
    const double minWidth = objc::send<NSSize>(item, "minSize"_sel).width;
    const double maxWidth = objc::send<NSSize>(item, "maxSize"_sel).width;
    const int least = int(std::lround(minWidth > 0 ? minWidth : frame.width));
    const int most = int(std::lround(maxWidth > 0 ? maxWidth : frame.width));
    strip.addRoom([kept = Retained(view)](QRect room) { followRoom(kept.get(), room); }, least,
                  std::max(least, most), int(std::lround(frame.height)),
                  [self, kept = Retained(item)](QMenu& menu, const ToolbarStrip::ShowInPlace& showInPlace) {
                      addMenuForm(menu, self, kept.get(), showInPlace);
                  });
}

// Item views no longer shown leave the title bar.
void takeOutViews(id titlebar, const std::vector<Retained>& views) {
    for (const Retained& view : views)
        if (titlebar && objc::send<id>(view.get(), "superview"_sel) == titlebar)
            objc::send<void>(view.get(), "removeFromSuperview"_sel);
}

// Navigational items lead, beside the window's buttons, as in AppKit's unified toolbar.
std::vector<Retained> itemsInShownOrder(const ToolbarIvars& data) {
    std::vector<Retained> shown = data.items;
    std::stable_partition(shown.begin(), shown.end(), [](const Retained& item) {
        return objc::send<BOOL>(item.get(), "isNavigational"_sel);
    });
    return shown;
}

// The items' views move into the title bar's view tree at once, in the items' order, as AppKit moves
// an item's view into its toolbar (the title bar is flipped, as the strip counts), so that clicks
// find them where they show; views no longer shown leave it.
void adoptViews(ToolbarIvars& data) {
    std::vector<Retained> shownBefore = std::exchange(data.shownViews, {});
    for (const Retained& item : itemsInShownOrder(data)) {
        id view = objc::send<id>(item.get(), "view"_sel);
        if (!view)
            continue;
        data.shownViews.emplace_back(view);
        if (data.titlebar && objc::send<id>(view, "superview"_sel) != data.titlebar)
            objc::send<void>(data.titlebar, "addSubview:"_sel, view);
    }
    std::erase_if(shownBefore, [&](const Retained& view) {
        return std::ranges::any_of(data.shownViews,
                                   [&](const Retained& shown) { return shown.get() == view.get(); });
    });
    takeOutViews(data.titlebar, shownBefore);
}

// Lays the items into the strip: a room for each view, the standard spaces, a button for the rest.
void fillStrip(id self) {
    ToolbarIvars& data = s_toolbar(self);
    ToolbarStrip& strip = *data.strip;
    strip.clearItems();
    const ToolbarRow row = rowOf(data);
    const int icon = int(std::lround(row.iconSize));
    strip.setIconSize(QSize(icon, icon));
    strip.setToolButtonStyle(buttonStyle(row.displayMode));
    if (row.centred)
        strip.addCentringSpace();
    for (const Retained& item : itemsInShownOrder(data)) {
        const std::string identifier = toStdString(objc::send<id>(item.get(), "itemIdentifier"_sel));
        if (id view = objc::send<id>(item.get(), "view"_sel))
            addViewRoom(self, strip, item.get(), view);
        else if (isStandardToolbarIdentifier(identifier) && identifier != "NSToolbarToggleSidebarItem")
            addStandardWidget(strip, identifier, row.centred);
        else
            addButton(self, strip, item.get());
    }
    if (row.centred)
        strip.addCentringSpace();
}

void rebuild(id self) {
    ToolbarIvars& data = s_toolbar(self);
    if (!data.strip)
        return;
    adoptViews(data);
    data.strip->invalidate();
    data.strip->setVisible(data.visible && data.strip->parentWidget());
}

// Made, with the items loaded, when missing; the items are laid into it once it shows or is asked
// for (toolbarWidget).
ToolbarStrip& stripOf(id self) {
    ToolbarIvars& data = s_toolbar(self);
    if (!data.strip) {
        loadItems(self);
        data.strip = new ToolbarStrip([self] { fillStrip(self); });
        data.strip->setRow(stripRow(rowOf(data)));
    }
    return *data.strip;
}

// Its window lays the title bar out again (its height, the toolbar's row); the items show anew.
void lookChanged(id self) {
    id titlebar = s_toolbar(self).titlebar;
    if (id window = titlebar ? viewData(titlebar).window : nil)
        layoutChrome(window);
    rebuild(self);
}

id itemFor(id self, id identifier) {
    if (id standard = makeStandardToolbarItem(identifier))
        return standard;
    if (!objc::responds(s_toolbar(self).delegate, "toolbar:itemForItemIdentifier:willBeInsertedIntoToolbar:"))
        return nil;
    return objc::send<id>(s_toolbar(self).delegate,
                          "toolbar:itemForItemIdentifier:willBeInsertedIntoToolbar:"_sel, self, identifier,
                          BOOL(YES));
}

void insertItem(id self, SEL, id identifier, NSInteger index) {
    loadItems(self);
    checkIndex(self, index, s_toolbar(self).items.size() + 1);
    id item = itemFor(self, identifier);
    if (!item)
        return;
    setToolbarOfItem(item, self);
    id note = makeNotification("NSToolbarWillAddItemNotification", self,
                               makeNSDictionary({ { makeNSString("item"), item } }));
    if (objc::responds(s_toolbar(self).delegate, "toolbarWillAddItem:"))
        objc::send<void>(s_toolbar(self).delegate, "toolbarWillAddItem:"_sel, note);
    postNotification(note);
    auto& items = s_toolbar(self).items;
    items.insert(items.begin() + index, Retained(item));
    rebuild(self);
}

void removeItem(id self, SEL, NSInteger index) {
    loadItems(self);
    auto& items = s_toolbar(self).items;
    checkIndex(self, index, items.size());
    const Retained item = items[std::size_t(index)];
    items.erase(items.begin() + index);
    setToolbarOfItem(item.get(), nil);
    id note = makeNotification("NSToolbarDidRemoveItemNotification", self,
                               makeNSDictionary({ { makeNSString("item"), item.get() } }));
    if (objc::responds(s_toolbar(self).delegate, "toolbarDidRemoveItem:"))
        objc::send<void>(s_toolbar(self).delegate, "toolbarDidRemoveItem:"_sel, note);
    postNotification(note);
    rebuild(self);
}

void loadItems(id self) {
    ToolbarIvars& data = s_toolbar(self);
    if (data.loaded || !data.delegate)
        return;
    data.loaded = true;
    id identifiers = objc::send<id>(data.delegate, "toolbarDefaultItemIdentifiers:"_sel, self);
    for (id identifier : arrayItems(identifiers))
        insertItem(self, nullptr, identifier, NSInteger(data.items.size()));
}

id items(id self, SEL) {
    loadItems(self);
    std::vector<id> objects;
    for (const Retained& item : s_toolbar(self).items)
        objects.push_back(item.get());
    return makeNSArray(objects);
}

void deallocToolbar(id self, SEL cmd) {
    delete s_toolbar(self).strip.data();
    for (const Retained& item : s_toolbar(self).items)
        setToolbarOfItem(item.get(), nil);
    objc_super super { self, objc_getClass("NSObject") };
    objc_msgSendSuper<void>(&super, cmd);
}

template <bool ToolbarIvars::*Member>
void addFlag(objc::ClassBuilder& builder, const char* getter, const char* setter) {
    builder.method(getter, [](id self, SEL) -> BOOL { return s_toolbar(self).*Member; })
        .method(setter, [](id self, SEL, BOOL value) { s_toolbar(self).*Member = value; });
}

void addToolbarItemMethods(objc::ClassBuilder& builder) {
    builder.method("items", &items)
        .method("visibleItems",
                [](id self, SEL) { return s_toolbar(self).visible ? items(self, nullptr) : makeNSArray({}); })
        .method("insertItemWithItemIdentifier:atIndex:", &insertItem)
        .method("removeItemAtIndex:", &removeItem)
        .method("validateVisibleItems", [](id self, SEL) { rebuild(self); })
        .method("selectedItemIdentifier", [](id self, SEL) { return s_toolbar(self).selected.get(); })
        .method("setSelectedItemIdentifier:", [](id self, SEL, id identifier) {
            s_toolbar(self).selected = Retained(identifier);
            rebuild(self);
        });
}

void addSettingMethods(objc::ClassBuilder& builder) {
    builder.method("identifier", [](id self, SEL) { return s_toolbar(self).identifier.get(); })
        .method("delegate", [](id self, SEL) { return s_toolbar(self).delegate; })
        .method("setDelegate:", [](id self, SEL, id delegate) { s_toolbar(self).delegate = delegate; })
        .method("displayMode", [](id self, SEL) { return s_toolbar(self).displayMode; })
        .method("setDisplayMode:",
                [](id self, SEL, NSUInteger mode) {
                    s_toolbar(self).displayMode = mode;
                    lookChanged(self);
                })
        .method("sizeMode", [](id self, SEL) { return s_toolbar(self).sizeMode; })
        .method("setSizeMode:",
                [](id self, SEL, NSUInteger mode) {
                    s_toolbar(self).sizeMode = mode;
                    lookChanged(self);
                })
        .method("isVisible", [](id self, SEL) -> BOOL { return s_toolbar(self).visible; })
        .method("setVisible:",
                [](id self, SEL, BOOL visible) {
                    s_toolbar(self).visible = visible;
                    lookChanged(self);
                })
        .method("showsBaselineSeparator",
                [](id self, SEL) -> BOOL { return s_toolbar(self).showsBaselineSeparator; })
        .method("setShowsBaselineSeparator:", [](id self, SEL, BOOL shows) {
            s_toolbar(self).showsBaselineSeparator = shows;
            lookChanged(self);
        });
    addFlag<&ToolbarIvars::allowsUserCustomization>(builder, "allowsUserCustomization",
                                                    "setAllowsUserCustomization:");
    addFlag<&ToolbarIvars::autosavesConfiguration>(builder, "autosavesConfiguration",
                                                   "setAutosavesConfiguration:");
}

id initWithIdentifier(id self, SEL, id identifier) {
    if (!isNSString(identifier))
        objc::raise("NSInvalidArgumentException", "a toolbar's identifier must be a string");
    s_toolbar(self).identifier = Retained::copyOf(identifier);
    return self;
}

void registerToolbarClass() {
    objc::ClassBuilder builder("NSToolbar", "NSObject");
    builder.storage(s_toolbar)
        .method("initWithIdentifier:", &initWithIdentifier)
        .method("dealloc", &deallocToolbar);
    addToolbarItemMethods(builder);
    addSettingMethods(builder);
    builder.registerClass();
}

objc::ClassLoader s_nsToolbarLoader { objc::LoadOrder::Late, &registerToolbarClass };

} // namespace

// An item's view may change what the row needs.
void refreshToolbar(id toolbar) {
    lookChanged(toolbar);
}

double tallestToolbarView(id toolbar) {
    return tallestView(s_toolbar(toolbar));
}

QToolBar* toolbarWidget(id toolbar) {
    ToolbarStrip& strip = stripOf(toolbar);
    strip.ensureBuilt();
    return &strip;
}

void layInToolbarChanges(id toolbar) {
    if (ToolbarStrip* strip = s_toolbar(toolbar).strip)
        strip->ensureBuilt();
}

void showToolbarInWindow(id toolbar, id window) {
    id close = objc::send<id>(window, "standardWindowButton:"_sel, NSInteger(0));
    if (!close)
        objc::raise("NSInvalidArgumentException", "the window has no title bar to hold a toolbar");
    ToolbarStrip& strip = stripOf(toolbar);
    ToolbarIvars& data = s_toolbar(toolbar);
    data.titlebar = objc::send<id>(close, "superview"_sel);
    strip.placeIn(widgetOfView(data.titlebar));
    rebuild(toolbar);
}

void placeToolbar(id toolbar, const ToolbarRow& row) {
    ToolbarIvars& data = s_toolbar(toolbar);
    const std::optional<ToolbarRow> before = std::exchange(data.row, row);
    if (!data.strip)
        return;
    data.strip->setRow(stripRow(row));
    if (!before || before->iconSize != row.iconSize || before->displayMode != row.displayMode ||
        before->centred != row.centred)
        rebuild(toolbar);
}

void takeToolbarFromWindow(id toolbar) {
    ToolbarIvars& data = s_toolbar(toolbar);
    takeOutViews(data.titlebar, data.shownViews);
    data.titlebar = nil;
    data.row.reset();
    if (data.strip)
        data.strip->placeIn(nullptr);
}

} // namespace cocoa::appkit
