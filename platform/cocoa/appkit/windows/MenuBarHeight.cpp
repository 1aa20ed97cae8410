#include "platform/cocoa/appkit/windows/MenuBarHeight.h"

#include <QAction>
#include <QEvent>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QRawFont>
#include <QStyle>
#include <QStyleOptionMenuItem>

#include <cmath>

namespace cocoa::appkit {

namespace {

bool breaksLine(char32_t c) {
    return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029;
}

// Laid out from the font's own face alone: a character of another script, or one the face lacks,
// comes from another face whose line may be taller.
bool fitsFontsLine(const QString& title, const QRawFont& face) {
    for (char32_t c : title.toUcs4())
        if (breaksLine(c) || QChar::script(c) > QChar::Script_Latin || !face.supportsCharacter(c))
            return false;
    return !title.isEmpty();
}

// Each shown item a title that fits the font's line, and at least one; separators take no room.
bool holdsOnlyOneLineTitles(const QMenuBar& bar) {
    const QRawFont face = QRawFont::fromFont(bar.font());
    bool any = false;
    for (const QAction* action : bar.actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        if (!action->icon().isNull() || !fitsFontsLine(action->text(), face))
            return false;
        any = true;
    }
    return any;
}

QStyleOptionMenuItem barOption(const QMenuBar& bar) {
    QStyleOptionMenuItem option;
    option.initFrom(&bar);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.checkType = QStyleOptionMenuItem::NotCheckable;
    return option;
}

// As QMenuBar stacks it: an item is a title's line with the style's padding (its width, not measured
// here, has no bearing on the height); the bar's frame and margin lie above the items, and its frame
// twice and the margin again below; then the style has its say on the whole.
int heightFromMetrics(const QMenuBar& bar) {
    const QStyle* style = bar.style();
    const int frame = style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, &bar);
    const int margin = style->pixelMetric(QStyle::PM_MenuBarVMargin, nullptr, &bar);
    // A laid-out line reaches from its top to the next whole pixel below its descent.
    const int line = int(std::ceil(QFontMetricsF(bar.font()).height()));
    const QStyleOptionMenuItem option = barOption(bar);
    const int item = style->sizeFromContents(QStyle::CT_MenuBarItem, &option, QSize(1, line), &bar).height();
    return style->sizeFromContents(QStyle::CT_MenuBar, &option, QSize(1, 3 * frame + 2 * margin + item), &bar)
        .height();
}

// The chrome asks for the height at each of its layouts; the bar's titles, font and style change
// rarely, and each change reaches the bar as one of these events.
bool changesHeight(QEvent::Type type) {
    switch (type) {
    case QEvent::ActionAdded:
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::ParentChange:
    case QEvent::StyleChange:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::DynamicPropertyChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ScreenChangeInternal:
        return true;
    default:
        return false;
    }
}

// The height last measured for its bar, its parent; forgotten at any event that may change it.
// Found by its name, as classes here have no meta-object of their own to be found by.
class MeasuredHeight final : public QObject {
public:
    static constexpr int kLaidOut = -2;

    explicit MeasuredHeight(QMenuBar& bar)
        : QObject(&bar) {
        setObjectName(name());
        bar.installEventFilter(this);
    }

    static MeasuredHeight& of(const QMenuBar& bar) {
        auto* found = bar.findChild<QObject*>(name(), Qt::FindDirectChildrenOnly);
        return found ? *static_cast<MeasuredHeight*>(found) : *new MeasuredHeight(const_cast<QMenuBar&>(bar));
    }

    // The height from the metrics, or kLaidOut where only the bar's own layout gives it.
    int height(const QMenuBar& bar) {
        if (m_height == kUnknown)
            m_height = holdsOnlyOneLineTitles(bar) ? heightFromMetrics(bar) : kLaidOut;
        return m_height;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (changesHeight(event->type()))
            m_height = kUnknown;
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int kUnknown = -1;

    static QString name() { return QStringLiteral("kivo-measured-menu-bar-height"); }

    int m_height { kUnknown };
};

} // namespace

int menuBarHeight(const QMenuBar& bar) {
    bar.ensurePolished();
    if (bar.isNativeMenuBar() || bar.cornerWidget(Qt::TopLeftCorner) ||
        bar.cornerWidget(Qt::TopRightCorner) || bar.style()->inherits("QStyleSheetStyle"))
        return bar.sizeHint().height();
    const int height = MeasuredHeight::of(bar).height(bar);
    return height == MeasuredHeight::kLaidOut ? bar.sizeHint().height() : height;
}

int accessoryHeight(const QWidget& accessory) {
    if (const auto* bar = qobject_cast<const QMenuBar*>(&accessory))
        return menuBarHeight(*bar);
    return accessory.sizeHint().height();
}

} // namespace cocoa::appkit
