#include "platform/rendo/menus/MenuBar.h"

#include "platform/rendo/menus/MenuSystem.h"

#include <QAction>
#include <QMenuBar>

#include <algorithm>
#include <unordered_map>

namespace rendo {

namespace {

struct Attachment {
    std::weak_ptr<MenuBar> bar;
    QMetaObject::Connection gone;
};

std::unordered_map<const QWidget*, Attachment> s_attachments;

} // namespace

QMenuBar* MenuBar::qmenuBar(QWidget* parent) {
    auto* qmenuBar = new QMenuBar(parent);
    attach(qmenuBar);
    return qmenuBar;
}

void MenuBar::answerKeysIn(QWidget* window) {
    if (!s_attachments.contains(window))
        attach(window);
}

void MenuBar::stopAnsweringKeysIn(QWidget* window) {
    if (auto bar = shownIn(window))
        bar->detach(window);
}

Ref<MenuBar> MenuBar::shownIn(const QWidget* widget) {
    auto found = s_attachments.find(widget);
    return found == s_attachments.end() ? nullptr : found->second.bar.lock();
}

void MenuBar::attach(QWidget* container) {
    for (std::int64_t i = 0; i < Count(); ++i) {
        auto menu = Item(i);
        menu->ensureQMenu();
        container->addAction(menu->qaction());
    }
    m_containers.push_back(container);
    auto self = std::static_pointer_cast<MenuBar>(shared_from_this());
    s_attachments[container] = { self, QObject::connect(container, &QObject::destroyed,
                                                        [weak = std::weak_ptr<MenuBar>(self), container] {
                                                            s_attachments.erase(container);
                                                            if (auto bar = weak.lock())
                                                                std::erase(bar->m_containers, container);
                                                        }) };
    MenuSystem::watchShortcuts();
}

void MenuBar::detach(QWidget* container) {
    for (std::int64_t i = 0; i < Count(); ++i)
        container->removeAction(Item(i)->qaction());
    QObject::disconnect(s_attachments[container].gone);
    s_attachments.erase(container);
    std::erase(m_containers, container);
}

std::vector<QWidget*> MenuBar::childContainers() {
    return m_containers;
}

} // namespace rendo
