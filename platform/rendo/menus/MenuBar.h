#pragma once

// The framework's menu bar: a menu item whose children are the menus of the bar. The application
// and each window name one (usually the same) as their MenuBar; a window shows it through a Qt
// menu bar made by qmenuBar, which stays live: menus added to or removed from the bar later appear
// in every Qt menu bar made from it.

#include "platform/rendo/menus/MenuItem.h"

#include <vector>

class QMenuBar;

namespace rendo {

class MenuBar : public MenuItem {
public:
    MenuBar() = default;

    bool isMenuBar() const override { return true; }

    // A new Qt menu bar showing this bar's menus; `parent` (the window) owns it.
    QMenuBar* qmenuBar(QWidget* parent = nullptr);
    // The bar a Qt menu bar was made from; Nil for one made otherwise or a bar that is gone.
    static Ref<MenuBar> shownIn(const QMenuBar* qmenuBar);

protected:
    std::vector<QWidget*> childContainers() override;

private:
    std::vector<QMenuBar*> m_qmenuBars;
};

} // namespace rendo
