#include "platform/cocoa/appkit/toolbar/ToolbarStrip.h"

#include <QEvent>
#include <QHBoxLayout>

#include <algorithm>

namespace cocoa::appkit {

namespace {

// Room for the close, minimise and zoom buttons at the left of the title bar.
constexpr int kWindowButtonsWidth = 78;
constexpr const char* kHolderName = "NSToolbarItemViewHolder";
constexpr const char* kFlexibleSpaceName = "NSToolbarFlexibleSpace";

} // namespace

ToolbarStrip::ToolbarStrip() {
    setMovable(false);
    setFloatable(false);
}

ToolbarStrip::~ToolbarStrip() {
    releaseViews();
}

// The holder stands between the strip and the view's widget, so clearing the strip deletes only it.
void ToolbarStrip::addView(QWidget* widget, int minWidth, int maxWidth, int height) {
    auto* holder = new QWidget;
    holder->setObjectName(kHolderName);
    // As tall as the view, centred in the strip's row.
    holder->setFixedHeight(height);
    holder->setMinimumWidth(minWidth);
    holder->setMaximumWidth(maxWidth);
    // An item that may grow takes a share of the room left, as flexible spaces do.
    if (maxWidth > minWidth)
        holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
    widget->show();
    addWidget(holder);
}

void ToolbarStrip::addSpace(int width) {
    auto* space = new QWidget;
    space->setFixedWidth(width);
    addWidget(space);
}

void ToolbarStrip::addFlexibleSpace() {
    auto* space = new QWidget;
    space->setObjectName(kFlexibleSpaceName);
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(space);
}

QRect ToolbarStrip::titleRoom() const {
    const QWidget* space = findChild<QWidget*>(kFlexibleSpaceName);
    if (!space || !space->isVisible())
        return {};
    return QRect(mapToParent(space->geometry().topLeft()), space->size());
}

void ToolbarStrip::releaseViews() {
    for (QWidget* holder : findChildren<QWidget*>(kHolderName))
        for (QWidget* widget : holder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            widget->setParent(nullptr);
}

void ToolbarStrip::placeIn(QWidget* titlebar) {
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    setParent(titlebar);
    if (!titlebar)
        return;
    titlebar->installEventFilter(this);
    fit();
    show();
    raise();
}

bool ToolbarStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fit();
    return QToolBar::eventFilter(watched, event);
}

void ToolbarStrip::fit() {
    const QRect strip = parentWidget()->rect();
    setGeometry(kWindowButtonsWidth, 0, std::max(0, strip.width() - kWindowButtonsWidth), strip.height());
}

} // namespace cocoa::appkit
