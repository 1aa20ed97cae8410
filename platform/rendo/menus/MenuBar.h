#pragma once

// The framework's menu bar: a menu item whose children are the menus of the bar. The application
// and each window name one (usually the same) as their MenuBar; a window shows it through a Qt
// menu bar made by qmenuBar, which stays live: menus added to or removed from the bar later appear
// in every Qt menu bar made from it. A window that shows no bar (a palette) answers the keys of the
// application's bar all the same (answerKeysIn), as the platform's one menu bar answers them for
// whichever window is key.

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
    // The bar's shortcuts act while `window` (a top-level widget) is the active window, with no Qt
    // menu bar there; until the widget goes or stopAnsweringKeysIn.
    void answerKeysIn(QWidget* window);
    static void stopAnsweringKeysIn(QWidget* window);
    // The bar a Qt menu bar was made from, or whose keys a window answers; Nil for any other widget
    // or a bar that is gone.
    static Ref<MenuBar> shownIn(const QWidget* widget);

protected:
    std::vector<QWidget*> childContainers() override;

private:
    // Takes in the bar's menus and follows its later changes.
    void attach(QWidget* container);
    void detach(QWidget* container);

    // The Qt menu bars and the windows that answer the bar's keys.
    std::vector<QWidget*> m_containers;
};

} // namespace rendo
