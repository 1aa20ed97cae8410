#include "platform/rendo/menus/MenuItem.h"

#include "platform/objc/Types.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/menus/StandardEditCommands.h"
#include "platform/rendo/menus/StandardWindowCommands.h"
#include "platform/rendo/menus/detail/MenuItemNative.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <string>

namespace rendo {

namespace {

[[noreturn]] void raiseOutOfBounds(std::int64_t index, std::int64_t count) {
    throw OutOfBoundsException("The menu item index " + std::to_string(index) +
                               " is out of bounds (the menu has " + std::to_string(count) + " items).");
}

} // namespace

MenuItem::MenuItem() = default;

MenuItem::MenuItem(const String& text, Variant tag)
    : m_text(text)
    , m_tag(std::move(tag)) {}

MenuItem::MenuItem(Role role)
    : m_role(role) {}

MenuItem::~MenuItem() {
    for (const auto& child : m_children)
        child->m_parent = nullptr;
    m_native.reset();
}

void MenuItem::setText(String text) {
    m_text = std::move(text);
    if (m_native)
        m_native->syncText();
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (m_native)
        m_native->syncEnabled();
}

void MenuItem::setVisible(bool visible) {
    m_visible = visible;
    if (m_native)
        m_native->syncVisible();
}

void MenuItem::setShortcut(const String& text) {
    m_shortcut = ParseShortcut(text);
    m_shortcutText = text;
    if (m_native)
        m_native->syncShortcut();
}

void MenuItem::setNativeState(std::int64_t state) {
    if (state < -1 || state > 1)
        throw InvalidArgumentException("A menu item's state is -1 (mixed), 0 (off) or 1 (on), not " +
                                       std::to_string(state) + ".");
    m_state = state;
    if (m_native)
        m_native->syncState();
}

void MenuItem::setToolTip(String toolTip) {
    m_toolTip = std::move(toolTip);
    if (m_native)
        m_native->syncToolTip();
}

Ref<MenuItem> MenuItem::Item(std::int64_t index) const {
    if (index < 0 || index >= Count())
        raiseOutOfBounds(index, Count());
    return m_children[static_cast<std::size_t>(index)];
}

Ref<MenuItem> MenuItem::Child(const String& name) const {
    auto found =
        std::ranges::find_if(m_children, [&](const Ref<MenuItem>& child) { return child->m_name == name; });
    return found == m_children.end() ? nullptr : *found;
}

Ref<MenuItem> MenuItem::FindItem(const String& name) const {
    for (const auto& child : m_children) {
        if (child->m_name == name)
            return child;
        if (auto found = child->FindItem(name))
            return found;
    }
    return nullptr;
}

void MenuItem::checkInsertable(const Ref<MenuItem>& item) const {
    if (!item)
        throw NilObjectException("A Nil menu item cannot be added to a menu.");
    if (item->isMenuBar())
        throw InvalidArgumentException("A menu bar cannot be added to a menu.");
    for (const MenuItem* ancestor = this; ancestor; ancestor = ancestor->m_parent)
        if (ancestor == item.get())
            throw InvalidArgumentException("The menu item \"" + item->m_name.str() +
                                           "\" cannot be added to itself or to one of its own items.");
}

void MenuItem::Insert(std::int64_t index, const Ref<MenuItem>& item) {
    checkInsertable(item);
    if (index < 0 || index > Count())
        raiseOutOfBounds(index, Count());
    if (MenuItem* previous = item->m_parent) {
        auto& siblings = previous->m_children;
        const auto oldIndex = std::ranges::find(siblings, item) - siblings.begin();
        previous->detachChild(static_cast<std::size_t>(oldIndex));
        if (previous == this && oldIndex < index)
            --index;
    }
    const auto position = static_cast<std::size_t>(index);
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(position), item);
    item->m_parent = this;
    const auto containers = childContainers();
    if (containers.empty())
        return;
    if (isMenuBar())
        item->ensureQMenu();
    QAction* before = position + 1 < m_children.size() ? m_children[position + 1]->qaction() : nullptr;
    for (QWidget* container : containers)
        container->insertAction(before, item->qaction());
}

void MenuItem::detachChild(std::size_t index) {
    Ref<MenuItem> child = m_children[index];
    if (child->m_native)
        for (QWidget* container : childContainers())
            container->removeAction(child->qaction());
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->m_parent = nullptr;
}

void MenuItem::Remove(std::int64_t index) {
    if (index < 0 || index >= Count())
        raiseOutOfBounds(index, Count());
    detachChild(static_cast<std::size_t>(index));
}

void MenuItem::Remove(const Ref<MenuItem>& item) {
    auto found = std::ranges::find(m_children, item);
    if (found == m_children.end())
        throw InvalidArgumentException("The menu item is not an item of the menu \"" + m_name.str() + "\".");
    detachChild(static_cast<std::size_t>(found - m_children.begin()));
}

void MenuItem::Close() {
    if (m_parent)
        m_parent->Remove(std::static_pointer_cast<MenuItem>(shared_from_this()));
}

Ref<MenuItem> MenuItem::Parent() const {
    if (!m_parent)
        return nullptr;
    return std::static_pointer_cast<MenuItem>(m_parent->weak_from_this().lock());
}

std::int64_t MenuItem::Handle(int type) const {
    if (type != 0)
        throw InvalidArgumentException("A menu item has only the handle type 0 (its NSMenuItem), not " +
                                       std::to_string(type) + ".");
    return objc::toInteger(native().nativeItem());
}

MenuItem::Native& MenuItem::native() const {
    if (!m_native)
        m_native = std::make_unique<Native>(const_cast<MenuItem&>(*this));
    return *m_native;
}

QAction* MenuItem::qaction() const {
    return native().action();
}

QMenu* MenuItem::ensureQMenu() {
    return native().ensureMenu();
}

QAction* MenuItem::popUpContextual(const QPoint& globalPosition, id view) {
    return native().exec(nullptr, globalPosition, view);
}

void MenuItem::showInQt(bool visible) {
    qaction()->setVisible(visible);
}

std::vector<QWidget*> MenuItem::childContainers() {
    if (!m_native)
        return {};
    return { m_native->ensureMenu() };
}

bool MenuItem::hasDefaultCommand() const {
    return StandardEditCommands::canPerform(m_name) || StandardWindowCommands::canPerform(m_name);
}

bool MenuItem::performDefaultCommand() {
    return StandardEditCommands::perform(m_name) || StandardWindowCommands::perform(m_name);
}

} // namespace rendo
