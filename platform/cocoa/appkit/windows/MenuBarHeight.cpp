#include "platform/cocoa/appkit/windows/MenuBarHeight.h"

#include <QAction>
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

bool measuresFromMetrics(const QMenuBar& bar) {
    return !bar.isNativeMenuBar() && !bar.cornerWidget(Qt::TopLeftCorner) &&
           !bar.cornerWidget(Qt::TopRightCorner) && !bar.style()->inherits("QStyleSheetStyle") &&
           holdsOnlyOneLineTitles(bar);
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

} // namespace

int menuBarHeight(const QMenuBar& bar) {
    bar.ensurePolished();
    return measuresFromMetrics(bar) ? heightFromMetrics(bar) : bar.sizeHint().height();
}

int accessoryHeight(const QWidget& accessory) {
    if (const auto* bar = qobject_cast<const QMenuBar*>(&accessory))
        return menuBarHeight(*bar);
    return accessory.sizeHint().height();
}

} // namespace cocoa::appkit
