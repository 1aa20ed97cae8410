#include "platform/cocoa/appkit/toolbar/ToolbarStrip.h"

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/drawing/ImageFitting.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <utility>
#include <vector>

namespace cocoa::appkit {

namespace {

// An item's template image as it came, its own black shape, kept on its action to be tinted anew.
constexpr const char* kTemplateShape = "kivoTemplateShape";
// Marks the overflow menu's entries the rooms gave, taken out again before the next filling.
constexpr const char* kRoomEntry = "kivoRoomEntry";
// The most rooms one filling lists: each entry is laid out as the menu opens, and a menu of thousands
// took minutes to open. Past them, the window must be widened to reach an item.
constexpr qsizetype kMostRoomEntries = 50;
// The colour and scale the overflow chevron was last drawn in.
constexpr const char* kChevronTint = "kivoChevronTint";
constexpr const char* kChevronRatio = "kivoChevronRatio";

// The empty room an item's view takes in the strip: it tells the view where to be, and an empty
// rectangle while it is not shown (the strip hides what does not fit).
class ItemRoom final : public QWidget {
public:
    ItemRoom(QWidget* strip, std::function<void(QRect)> follow, ToolbarStrip::OverflowEntry entry)
        : m_strip(strip)
        , m_follow(std::move(follow))
        , m_entry(std::move(entry)) {}

    void addEntryTo(QMenu& menu, const ToolbarStrip::ShowInPlace& showInPlace) const {
        if (m_entry)
            m_entry(menu, showInPlace);
    }

    void showAt(QRect place) { m_follow(place); }
    // Back to where the room is: nowhere while it is left out.
    void putBack() { report(); }

    // A room the strip leaves out before it ever showed hears no hide event: its view, still at the
    // frame it came with, lay over the title bar's corner.
    void setVisible(bool visible) override {
        QWidget::setVisible(visible);
        if (!visible)
            m_follow(QRect());
    }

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
    ToolbarStrip::OverflowEntry m_entry;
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

void ToolbarStrip::addRoom(std::function<void(QRect)> follow, int minWidth, int maxWidth, int height,
                           OverflowEntry entry) {
    auto* room = new ItemRoom(this, std::move(follow), std::move(entry));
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
    const bool handled = QToolBar::event(event);
    // Qt lays the strip out (and fills its overflow menu anew) before the strip hears of these.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::LayoutRequest:
    case QEvent::PaletteChange:
        fillOverflow();
        break;
    default:
        break;
    }
    return handled;
}

QToolButton* ToolbarStrip::overflowButton() const {
    return findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
}

// Qt's menu holds the left-out buttons only, and Qt disables a chevron with nothing else behind it.
// Its chevron is black at the style's smallest size, blurred and scaled when drawn: it is drawn at
// that size in the strip's text colour, so that it reads on a dark bar too.
void ToolbarStrip::fillOverflow() {
    QToolButton* chevron = overflowButton();
    if (!chevron || !chevron->isVisible())
        return;
    if (QMenu* menu = chevron->menu()) {
        connect(menu, &QMenu::aboutToShow, this, &ToolbarStrip::overflowShows, Qt::UniqueConnection);
        addRoomEntries(*menu);
        chevron->setEnabled(!menu->isEmpty());
    }
    tintChevron(*chevron);
}

// A new icon lays the strip out again: the chevron gets one only when its colour or scale changes.
void ToolbarStrip::tintChevron(QToolButton& chevron) {
    const QColor tint = palette().color(QPalette::Active, QPalette::ButtonText);
    const qreal ratio = devicePixelRatioF();
    if (chevron.property(kChevronTint).value<QColor>() == tint &&
        chevron.property(kChevronRatio).toReal() == ratio)
        return;
    const QIcon shape = style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, &chevron);
    const QList<QSize> sizes = shape.availableSizes();
    if (sizes.isEmpty())
        return;
    chevron.setProperty(kChevronTint, tint);
    chevron.setProperty(kChevronRatio, ratio);
    chevron.setIcon(tintedIcon(shape, sizes.constFirst(), ratio, tint));
}

// The entries of the rooms left out now, in place of those of the last filling.
void ToolbarStrip::addRoomEntries(QMenu& menu) {
    for (QAction* entry : menu.actions())
        if (entry->property(kRoomEntry).toBool())
            delete entry;
    // A room is no QObject of its own kind, which findChildren would tell from the other widgets.
    const qsizetype first = menu.actions().size();
    for (QObject* child : children()) {
        auto* room = dynamic_cast<ItemRoom*>(child);
        if (!room || !room->isHidden())
            continue;
        if (menu.actions().size() - first >= kMostRoomEntries)
            break;
        room->addEntryTo(menu, [this, room = QPointer<ItemRoom>(room)] {
            if (room)
                room->showAt(chevronsPlace(*room));
        });
    }
    for (QAction* entry : menu.actions().mid(first))
        entry->setProperty(kRoomEntry, true);
}

QRect ToolbarStrip::chevronsPlace(const QWidget& room) const {
    const QToolButton* chevron = overflowButton();
    QRect place(0, (height() - room.minimumHeight()) / 2, std::min(room.minimumWidth(), width()),
                room.minimumHeight());
    place.moveRight(chevron ? chevron->geometry().right() : width() - 1);
    if (place.left() < 0)
        place.moveLeft(0);
    return place.translated(pos());
}

void ToolbarStrip::putBackViews() {
    for (QObject* child : children())
        if (auto* room = dynamic_cast<ItemRoom*>(child))
            room->putBack();
}

// The menu opens with the rooms left out as it opens, in the appearance of the strip's window.
void ToolbarStrip::overflowShows() {
    QToolButton* chevron = overflowButton();
    QMenu* menu = chevron ? chevron->menu() : nullptr;
    if (!menu)
        return;
    addRoomEntries(*menu);
    runReporting([&] { applyMenuAppearance(menu, windowOfWidget(window())); });
}

void ToolbarStrip::fit() {
    const int width = parentWidget()->width();
    setGeometry(m_row.left, m_row.top, std::max(0, width - m_row.left), m_row.height);
}

} // namespace cocoa::appkit
