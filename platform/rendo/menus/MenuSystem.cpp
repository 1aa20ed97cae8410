#include "platform/rendo/menus/MenuSystem.h"

#include "platform/rendo/app/Application.h"
#include "platform/rendo/menus/MenuBar.h"
#include "platform/rendo/menus/MenuItem.h"
#include "platform/rendo/system/Keyboard.h"
#include "platform/rendo/system/UnhandledException.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <unordered_map>

namespace rendo::MenuSystem {

namespace {

int s_dispatching = 0;

struct DispatchScope {
    DispatchScope() { ++s_dispatching; }
    ~DispatchScope() { --s_dispatching; }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

std::vector<std::shared_ptr<MenuCommandTarget>> commandTargets() {
    auto application = Application::instance();
    return application ? application->menuTargets() : std::vector<std::shared_ptr<MenuCommandTarget>> {};
}

// Every item below `root`, taken before program code runs, which may add or remove items.
void collect(const MenuItem& root, std::vector<Ref<MenuItem>>& items) {
    for (std::int64_t i = 0; i < root.Count(); ++i) {
        items.push_back(root.Item(i));
        collect(*items.back(), items);
    }
}

bool isMenu(const MenuItem& item) {
    auto parent = item.Parent();
    return item.Count() > 0 || (parent && parent->isMenuBar());
}

// The framework's rule for AutoEnabled items: enabled when choosing the item will do something.
bool willBeAnswered(const MenuItem& item, const std::vector<std::shared_ptr<MenuCommandTarget>>& targets) {
    if (isMenu(item) || item.Action.isHandled())
        return true;
    for (const auto& target : targets)
        if (target->hasMenuHandler(item.Name()))
            return true;
    return item.hasDefaultCommand();
}

MenuItem& rootOf(MenuItem& item) {
    MenuItem* root = &item;
    while (auto parent = root->Parent())
        root = parent.get();
    return *root;
}

// Shows each alternate in place of the item before it while Option is held.
void showAlternates(MenuItem& menu, bool optionHeld) {
    const auto count = menu.Count();
    for (std::int64_t i = 0; i < count; ++i) {
        auto item = menu.Item(i);
        bool shown = item->Visible();
        if (item->isAlternate() && i > 0 && !menu.Item(i - 1)->isAlternate())
            shown = shown && optionHeld;
        else if (!item->isAlternate() && i + 1 < count && menu.Item(i + 1)->isAlternate())
            shown = shown && !(optionHeld && menu.Item(i + 1)->Visible());
        item->showInQt(shown);
    }
}

std::unordered_map<const QMenu*, std::weak_ptr<MenuItem>> s_openMenus;

// Swaps alternates while Alt goes down and up in an open menu. The key is consumed: some styles
// close a menu on Alt, and Option never closes a menu on a Mac.
class AlternateKeyWatcher final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Alt)
            return false;
        auto found = s_openMenus.find(static_cast<QMenu*>(watched));
        auto menu = found == s_openMenus.end() ? nullptr : found->second.lock();
        if (!menu)
            return false;
        showAlternates(*menu, event->type() == QEvent::KeyPress);
        return true;
    }
};

AlternateKeyWatcher& alternateKeyWatcher() {
    static QPointer<AlternateKeyWatcher> watcher;
    if (!watcher)
        watcher = new AlternateKeyWatcher(QCoreApplication::instance());
    return *watcher;
}

bool hasShortcut(const MenuItem& root, const QKeySequence& pressed) {
    for (std::int64_t i = 0; i < root.Count(); ++i) {
        auto item = root.Item(i);
        const KeyShortcut& shortcut = item->keyShortcut();
        if (!shortcut.isEmpty() &&
            QKeySequence(shortcut.qtKeyCombination()).matches(pressed) == QKeySequence::ExactMatch)
            return true;
        if (hasShortcut(*item, pressed))
            return true;
    }
    return false;
}

// Qt asks the focus widget whether it wants a key (ShortcutOverride) before it looks the key up
// among the shortcuts, so updating the bars whose keys the window answers (shown in it, or answered
// without one) decides, in time, whether the shortcut's item is enabled. The question travels on to
// the focus widget's parents; it is answered once.
class ShortcutWatcher final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride || !receiver->isWidgetType() ||
            receiver != QGuiApplication::focusObject())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        QWidget* window = static_cast<QWidget*>(receiver)->window();
        std::vector<const QWidget*> containers { window };
        for (const QMenuBar* qmenuBar : window->findChildren<QMenuBar*>())
            containers.push_back(qmenuBar);
        for (const QWidget* container : containers) {
            auto bar = MenuBar::shownIn(container);
            if (bar && hasShortcut(*bar, pressed))
                runReportingExceptions([&] { updateEnabling(*bar); });
        }
        return false;
    }
};

void dispatch(const Ref<MenuItem>& item) {
    if (item->raiseAction())
        return;
    for (const auto& target : commandTargets())
        if (target->handleMenuItem(item->Name()))
            return;
    if (item->hasDefaultCommand())
        item->performDefaultCommand();
}

} // namespace

void updateEnabling(MenuItem& root) {
    std::vector<Ref<MenuItem>> items;
    collect(root, items);
    const auto targets = commandTargets();
    for (const auto& item : items)
        if (!item->isSeparator())
            item->setEnabled(item->AutoEnabled() && willBeAnswered(*item, targets));
    for (const auto& target : targets)
        target->enableMenuItems();
    for (const auto& item : items)
        item->raiseEnableMenu();
}

void choose(const std::weak_ptr<MenuItem>& chosen) {
    DispatchScope scope;
    // Released before the scope ends, so that an item closed by its own handler goes later.
    auto item = chosen.lock();
    if (!item)
        return;
    runReportingExceptions([&] {
        // Qt toggles a checkable action as it triggers; the check mark is the program's to set.
        item->setNativeState(item->nativeState());
        dispatch(item);
    });
}

bool isDispatching() {
    return s_dispatching > 0;
}

// Only a menu bar's items follow the rule for AutoEnabled items: a contextual menu's stay as their
// maker left them, since its control's ContextualMenuAction answers whichever is chosen.
void menuWillShow(MenuItem& menu, QMenu& qmenu) {
    if (MenuItem& root = rootOf(menu); root.isMenuBar())
        runReportingExceptions([&] { updateEnabling(root); });
    s_openMenus[&qmenu] = std::static_pointer_cast<MenuItem>(menu.shared_from_this());
    qmenu.installEventFilter(&alternateKeyWatcher());
    showAlternates(menu, Keyboard::AsyncOptionKey());
}

void menuDidHide(MenuItem& menu, QMenu& qmenu) {
    s_openMenus.erase(&qmenu);
    for (std::int64_t i = 0; i < menu.Count(); ++i) {
        auto item = menu.Item(i);
        item->showInQt(item->Visible());
    }
}

void watchShortcuts() {
    static QPointer<ShortcutWatcher> watcher;
    if (watcher)
        return;
    watcher = new ShortcutWatcher(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
}

} // namespace rendo::MenuSystem
