#pragma once

// The Qt widget behind one NSView. It draws by sending the view drawRect: and hands every input
// event to the application as an NSEvent, so views receive what happens through their AppKit
// selectors. The view owns the widget; the widget never retains the view.

#include "platform/objc/Types.h"

#include <QWidget>

namespace cocoa::appkit {

class ViewWidget final : public QWidget {
public:
    explicit ViewWidget(id view);
    ~ViewWidget() override;

    id view() const { return m_view; }
    // The view is going: the widget ignores everything until Qt deletes it.
    void detachView() { m_view = nil; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Tab reaches the views as a key; the window's key view loop moves the focus. Qt asks here
    // before a widget hosted in the view sees Tab (leavesTabToWindow).
    bool focusNextPrevChild(bool) override;

private:
    id m_view;
};

} // namespace cocoa::appkit
