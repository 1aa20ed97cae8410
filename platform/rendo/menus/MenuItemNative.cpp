#include "platform/rendo/menus/detail/MenuItemNative.h"

#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/menus/MenuSystem.h"
#include "platform/rendo/system/UnhandledException.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>

#include <utility>

namespace rendo {

namespace {

// The caption as AppKit shows it: without the mnemonic mark, "&&" read as "&".
std::string withoutMnemonic(const std::string& text) {
    std::string title;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        title += text[i];
    }
    return title;
}

std::string escapingAmpersands(const std::string& title) {
    std::string text;
    for (char c : title) {
        if (c == '&')
            text += '&';
        text += c;
    }
    return text;
}

// A QObject deleted while Qt is still inside one of its signals (a handler closing its own menu)
// must outlive that signal.
void dispose(QObject* object) {
    if (!object)
        return;
    if (MenuSystem::isDispatching())
        object->deleteLater();
    else
        delete object;
}

} // namespace

MenuItem::Native::Native(MenuItem& item)
    : m_item(item) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw UnsupportedOperationException("Menus need the application to be running.");
    m_action = new QAction();
    m_action->setMenuRole(qtRole(item.m_role));
    syncText();
    syncEnabled();
    syncVisible();
    syncState();
    syncShortcut();
    syncToolTip();
    QObject::connect(m_action, &QAction::triggered, m_action,
                     [item = std::weak_ptr<MenuItem>(std::static_pointer_cast<MenuItem>(
                          item.shared_from_this()))] { MenuSystem::choose(item); });
    if (isMenu())
        ensureMenu();
}

QAction::MenuRole MenuItem::Native::qtRole(Role role) {
    switch (role) {
    case Role::Quit:
        return QAction::QuitRole;
    case Role::Preferences:
        return QAction::PreferencesRole;
    case Role::Application:
        return QAction::ApplicationSpecificRole;
    case Role::Plain:
        break;
    }
    // Qt would otherwise guess a role from the caption.
    return QAction::NoRole;
}

MenuItem::Native::~Native() {
    cocoa::unbindMenuItem(m_nativeItem);
    cocoa::unbindMenu(m_nativeMenu);
    objc_release(m_nativeItem);
    objc_release(m_nativeMenu);
    dispose(m_menu);
    dispose(m_action);
}

bool MenuItem::Native::isMenu() const {
    return !m_item.m_children.empty() || (m_item.m_parent && m_item.m_parent->isMenuBar());
}

QMenu* MenuItem::Native::ensureMenu() {
    if (m_menu)
        return m_menu;
    m_menu = new QMenu();
    m_menu->setTitle(m_action->text());
    for (const auto& child : m_item.m_children)
        m_menu->addAction(child->qaction());
    QObject::connect(m_menu, &QMenu::aboutToShow, m_menu, [this] {
        cocoa::appkit::applyMenuAppearance(m_menu, shownAt());
        m_highlighted.reset();
        listWindows();
        MenuSystem::menuWillShow(m_item, *m_menu);
    });
    QObject::connect(m_menu, &QMenu::aboutToHide, m_menu,
                     [this] { MenuSystem::menuDidHide(m_item, *m_menu); });
    const auto highlight = [this](QAction* action) {
        for (const auto& child : m_item.m_children)
            if (child->m_native && child->m_native->m_action == action)
                m_highlighted = child;
    };
    QObject::connect(m_menu, &QMenu::hovered, m_menu, highlight);
    QObject::connect(m_menu, &QMenu::triggered, m_menu, highlight);
    m_action->setMenu(m_menu);
    return m_menu;
}

void MenuItem::Native::listWindows() {
    for (QAction* action : m_windowActions) {
        m_menu->removeAction(action);
        dispose(action);
    }
    m_windowActions.clear();
    if (!cocoa::isWindowsMenu(m_nativeMenu))
        return;
    for (const cocoa::WindowsMenuEntry& entry : cocoa::windowsMenuEntries()) {
        auto* action = new QAction(QString::fromStdString(escapingAmpersands(entry.title)), m_menu);
        action->setCheckable(entry.isMain);
        action->setChecked(entry.isMain);
        QObject::connect(action, &QAction::triggered, action, [window = entry.window] {
            runReportingExceptions([window] { cocoa::chooseFromWindowsMenu(window); });
        });
        m_menu->addAction(action);
        m_windowActions.push_back(action);
    }
}

void MenuItem::Native::syncText() {
    m_action->setSeparator(m_item.isSeparator());
    m_action->setText(m_item.isSeparator() ? QString() : QString::fromStdString(m_item.m_text.str()));
    if (m_menu)
        m_menu->setTitle(m_action->text());
}

void MenuItem::Native::syncEnabled() {
    m_action->setEnabled(m_item.m_enabled);
}

void MenuItem::Native::syncVisible() {
    m_action->setVisible(m_item.m_visible);
}

void MenuItem::Native::syncState() {
    // Qt shows a check mark only on a checkable action; a mixed state has no mark of its own in Qt.
    m_action->setCheckable(m_item.m_state != 0);
    m_action->setChecked(m_item.m_state == 1);
}

void MenuItem::Native::syncShortcut() {
    m_action->setShortcut(QKeySequence(m_item.m_shortcut.qtKeyCombination()));
}

void MenuItem::Native::syncToolTip() {
    m_action->setToolTip(QString::fromStdString(m_item.m_toolTip.str()));
}

id MenuItem::Native::nativeItem() {
    if (!m_nativeItem)
        m_nativeItem = cocoa::newMenuItem(*this);
    return m_nativeItem;
}

id MenuItem::Native::nativeMenu() {
    if (!m_nativeMenu)
        m_nativeMenu = cocoa::newMenu(*this);
    return m_nativeMenu;
}

std::string MenuItem::Native::title() const {
    return m_item.isSeparator() ? std::string() : withoutMnemonic(m_item.m_text.str());
}

void MenuItem::Native::setTitle(const std::string& title) {
    m_item.setText(escapingAmpersands(title));
}

id MenuItem::Native::submenu() {
    return isMenu() ? nativeMenu() : nil;
}

id MenuItem::Native::menu() {
    MenuItem* parent = m_item.m_parent;
    return parent ? parent->native().nativeMenu() : nil;
}

id MenuItem::Native::itemAtIndex(NSInteger index) {
    return m_item.m_children[static_cast<std::size_t>(index)]->native().nativeItem();
}

id MenuItem::Native::highlightedItem() {
    auto highlighted = m_highlighted.lock();
    return highlighted && highlighted->m_parent == &m_item ? highlighted->native().nativeItem() : nil;
}

bool MenuItem::Native::popUp(id positioningItem, const QPoint& globalPosition, id view) {
    QAction* under = nullptr;
    for (const auto& child : m_item.m_children)
        if (positioningItem && child->m_native && child->m_native->m_nativeItem == positioningItem)
            under = child->m_native->m_action;
    return exec(under, globalPosition, view) != nullptr;
}

QAction* MenuItem::Native::exec(QAction* under, const QPoint& globalPosition, id view) {
    const id shownBefore = std::exchange(m_shownAt, view);
    QAction* chosen = ensureMenu()->exec(globalPosition, under);
    m_shownAt = shownBefore;
    return chosen;
}

id MenuItem::Native::shownAt() const {
    for (const MenuItem* item = &m_item; item; item = item->m_parent)
        if (item->m_native && item->m_native->m_shownAt)
            return item->m_native->m_shownAt;
    return nil;
}

} // namespace rendo
