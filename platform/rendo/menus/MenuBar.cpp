#include "platform/rendo/menus/MenuBar.h"

#include "platform/rendo/menus/MenuSystem.h"

#include <QAction>
#include <QMenuBar>

#include <algorithm>
#include <unordered_map>

namespace rendo {

namespace {

std::unordered_map<const QMenuBar*, std::weak_ptr<MenuBar>> s_shownBars;

} // namespace

QMenuBar* MenuBar::qmenuBar(QWidget* parent) {
    auto* qmenuBar = new QMenuBar(parent);
    for (std::int64_t i = 0; i < Count(); ++i) {
        auto menu = Item(i);
        menu->ensureQMenu();
        qmenuBar->addAction(menu->qaction());
    }
    m_qmenuBars.push_back(qmenuBar);
    auto self = std::static_pointer_cast<MenuBar>(shared_from_this());
    s_shownBars[qmenuBar] = self;
    QObject::connect(qmenuBar, &QObject::destroyed, [weak = std::weak_ptr<MenuBar>(self), qmenuBar] {
        s_shownBars.erase(qmenuBar);
        if (auto bar = weak.lock())
            std::erase(bar->m_qmenuBars, qmenuBar);
    });
    MenuSystem::watchShortcuts();
    return qmenuBar;
}

Ref<MenuBar> MenuBar::shownIn(const QMenuBar* qmenuBar) {
    auto found = s_shownBars.find(qmenuBar);
    return found == s_shownBars.end() ? nullptr : found->second.lock();
}

std::vector<QWidget*> MenuBar::childContainers() {
    return { m_qmenuBars.begin(), m_qmenuBars.end() };
}

} // namespace rendo
