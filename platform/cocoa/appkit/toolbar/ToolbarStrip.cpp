#include "platform/cocoa/appkit/toolbar/ToolbarStrip.h"

#include "platform/cocoa/appkit/drawing/ImageFitting.h"

#include <QAction>
#include <QEvent>
#include <QPointer>

#include <algorithm>
#include <utility>
#include <vector>

namespace cocoa::appkit {

namespace {

// An item's template image as it came, its own black shape, kept on its action to be tinted anew.
constexpr const char* kTemplateShape = "kivoTemplateShape";

// The empty room an item's view takes in the strip: it tells the view where to be, and an empty
// rectangle while it is not shown (the strip hides what does not fit).
class ItemRoom final : public QWidget {
public:
    ItemRoom(QWidget* strip, std::function<void(QRect)> follow)
        : m_strip(strip)
        , m_follow(std::move(follow)) {}

protected:
    void moveEvent(QMoveEvent*) override { report(); }
    void resizeEvent(QResizeEvent*) override { report(); }
    void showEvent(QShowEvent*) override { report(); }
    void hideEvent(QHideEvent*) override { m_follow(QRect()); }

private:
    void report() {
        if (!isVisible() || !m_strip->isAncestorOf(this))
            return m_follow(QRect());
        m_follow(QRect(mapTo(m_strip, QPoint()) + m_strip->pos(), size()));
    }

    QWidget* m_strip;
    std::function<void(QRect)> m_follow;
};

// A flexible space: it takes what room the items leave. The first one holds the window's title in a
// unified toolbar, so it asks for the title's width before the other spaces share the rest; without
// that, spaces of equal claim cut a short title with room to spare.
class FlexibleSpace final : public QWidget {
public:
    void setPreferredWidth(int width) {
        m_width = width;
        updateGeometry();
    }
    QSize sizeHint() const override { return QSize(m_width, 0); }
    QSize minimumSizeHint() const override { return QSize(0, 0); }

private:
    int m_width { 0 };
};

} // namespace

ToolbarStrip::ToolbarStrip(std::function<void()> build)
    : m_build(std::move(build)) {
    setMovable(false);
    setFloatable(false);
}

void ToolbarStrip::invalidate() {
    m_stale = true;
    if (!parentWidget() || window()->isVisible())
        ensureBuilt();
}

void ToolbarStrip::ensureBuilt() {
    if (!std::exchange(m_stale, false))
        return;
    m_build();
}

void ToolbarStrip::clearItems() {
    m_titleSpace = nullptr;
    std::vector<QPointer<QAction>> owned;
    for (QAction* item : actions())
        if (item->parent() == this)
            owned.emplace_back(item);
    clear();
    for (const QPointer<QAction>& item : owned)
        if (item)
            item->deleteLater();
}

void ToolbarStrip::addRoom(std::function<void(QRect)> follow, int minWidth, int maxWidth, int height) {
    auto* room = new ItemRoom(this, std::move(follow));
    room->setFixedHeight(height);
    room->setMinimumWidth(minWidth);
    room->setMaximumWidth(maxWidth);
    if (maxWidth > minWidth)
        room->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(room);
}

void ToolbarStrip::addSpace(int width) {
    auto* space = new QWidget;
    space->setFixedWidth(width);
    addWidget(space);
}

void ToolbarStrip::addFlexibleSpace() {
    auto* space = new FlexibleSpace;
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (!m_titleSpace) {
        m_titleSpace = space;
        space->setPreferredWidth(m_titleWidth);
    }
    addWidget(space);
}

void ToolbarStrip::setTitleWidth(int width) {
    if (width == m_titleWidth)
        return;
    m_titleWidth = width;
    if (m_titleSpace)
        static_cast<FlexibleSpace*>(m_titleSpace.data())->setPreferredWidth(width);
}

void ToolbarStrip::addCentringSpace() {
    auto* space = new QWidget;
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(space);
}

QRect ToolbarStrip::titleRoom() const {
    if (!m_titleSpace || !m_titleSpace->isVisible())
        return {};
    return QRect(mapToParent(m_titleSpace->geometry().topLeft()), m_titleSpace->size());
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

void ToolbarStrip::setRow(Row row) {
    m_row = row;
    if (parentWidget())
        fit();
}

bool ToolbarStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fit();
    return QToolBar::eventFilter(watched, event);
}

void ToolbarStrip::setTemplateIcon(QAction& action, const QIcon& shape) {
    action.setProperty(kTemplateShape, shape);
    action.setIcon(tintedIcon(shape, iconSize(), devicePixelRatioF(),
                              palette().color(QPalette::Active, QPalette::ButtonText)));
}

// A window shown by Qt alone (its toolbar's window builds the strip before it shows it). A new
// palette (a new appearance) draws the template images in its text colour; the items stay, so that
// the views in them keep the focus.
bool ToolbarStrip::event(QEvent* event) {
    if (event->type() == QEvent::Show)
        ensureBuilt();
    else if (event->type() == QEvent::PaletteChange)
        for (QAction* action : actions())
            if (const QVariant shape = action->property(kTemplateShape); shape.isValid())
                setTemplateIcon(*action, shape.value<QIcon>());
    return QToolBar::event(event);
}

void ToolbarStrip::fit() {
    const int width = parentWidget()->width();
    setGeometry(m_row.left, m_row.top, std::max(0, width - m_row.left), m_row.height);
}

} // namespace cocoa::appkit
