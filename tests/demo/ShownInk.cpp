#include "tests/demo/ShownInk.h"

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "tests/demo/EveryPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>
#include <map>

namespace kivo::test {

namespace {

// Changes a Qt widget without telling its owner, as nobody changed it; the change undone later. The
// widget keeps its size meanwhile: a window that fits itself to its texts (the About panel) shrank
// round the emptied ones and moved all it holds, so no pixel of the two pictures met its own.
giveBack quietly(QWidget* widget, const std::function<void()>& change, std::function<void()> undo) {
    const QSize least = widget->minimumSize();
    const QSize most = widget->maximumSize();
    widget->setFixedSize(widget->size());
    {
        const QSignalBlocker quiet(widget);
        change();
    }
    return [shown = QPointer<QWidget>(widget), undo, least, most] {
        if (!shown)
            return;
        {
            const QSignalBlocker quiet(shown.data());
            undo();
        }
        shown->setMinimumSize(least);
        shown->setMaximumSize(most);
    };
}

// A clear picture of the size an icon shows at: the control keeps its layout, so nothing but the
// icon's own pixels changes.
QIcon clearIcon(QSize size) {
    QPixmap clear(size.isValid() ? size : QSize(1, 1));
    clear.fill(Qt::transparent);
    return QIcon(clear);
}

} // namespace

giveBack takeAwayFromWidget(QWidget* widget, bool symbol) {
    if (auto* label = qobject_cast<QLabel*>(widget); label && !symbol)
        return quietly(
            label, [label] { label->setText({}); }, [label, text = label->text()] { label->setText(text); });
    // An empty field shows its placeholder.
    if (auto* field = qobject_cast<QLineEdit*>(widget); field && !symbol && field->text().isEmpty())
        return quietly(
            field, [field] { field->setPlaceholderText({}); },
            [field, text = field->placeholderText()] { field->setPlaceholderText(text); });
    if (auto* field = qobject_cast<QLineEdit*>(widget); field && !symbol)
        return quietly(
            field, [field] { field->setText({}); }, [field, text = field->text()] { field->setText(text); });
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && symbol)
        return quietly(
            button, [button] { button->setIcon(clearIcon(button->iconSize())); },
            [button, icon = button->icon()] { button->setIcon(icon); });
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return quietly(
            button, [button] { button->setText({}); },
            [button, text = button->text()] { button->setText(text); });
    auto* popup = qobject_cast<QComboBox*>(widget);
    if (!popup || popup->currentIndex() < 0)
        return {};
    const int index = popup->currentIndex();
    if (symbol)
        return quietly(
            popup, [=] { popup->setItemIcon(index, clearIcon(popup->iconSize())); },
            [=, icon = popup->itemIcon(index)] { popup->setItemIcon(index, icon); });
    return quietly(
        popup, [=] { popup->setItemText(index, {}); },
        [=, text = popup->itemText(index)] { popup->setItemText(index, text); });
}

inkMeasure inkOfWidgetText(QWidget& widget, QWidget& window) {
    const QImage drawn = window.grab().toImage();
    const giveBack back = takeAwayFromWidget(&widget, false);
    const QImage bare = window.grab().toImage();
    if (back)
        back();
    return measureInk(drawn, bare, QRect(widget.mapTo(&window, QPoint()), widget.size()));
}

namespace {

// Sends the setter with nil or an empty string, and the getter's object back later.
giveBack swapObject(id view, SEL getter, SEL setter, id empty) {
    cocoa::Retained saved(objc::send<id>(view, getter));
    objc::send<void>(view, setter, empty);
    return [view, setter, saved] { objc::send<void>(view, setter, saved.get()); };
}

} // namespace

giveBack takeAwayFromView(id view, bool symbol) {
    if (giveBack back = takeAwayFromWidget(cocoa::hostedWidgetOfView(view), symbol))
        return back;
    if (symbol)
        return swapObject(view, "image"_sel, "setImage:"_sel, nil);
    objc::send<void>(view, "setHidden:"_sel, YES);
    return [view] { objc::send<void>(view, "setHidden:"_sel, NO); };
}

giveBack takeAwayTextColours(QWidget& widget) {
    const QPalette shown = widget.palette();
    QPalette blank = shown;
    for (const auto role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text,
                             QPalette::HighlightedText, QPalette::BrightText })
        blank.setColor(role, Qt::transparent);
    widget.setPalette(blank);
    return [texts = QPointer<QWidget>(&widget), shown] {
        if (texts)
            texts->setPalette(shown);
    };
}

QRgb commonestColour(const QImage& picture, QRect area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000];
    return std::max_element(counts.begin(), counts.end(),
                            [](auto& a, auto& b) { return a.second < b.second; })
        ->first;
}

QImage withoutText(const QImage& picture, QRect area) {
    area &= picture.rect();
    QImage bare = picture.convertToFormat(QImage::Format_ARGB32);
    if (area.isEmpty())
        return bare;
    const QRgb commonest = commonestColour(picture, area);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            bare.setPixel(x, y, commonest);
    return bare;
}

std::vector<std::vector<std::size_t>> roundsOf(const std::vector<QRect>& areas) {
    std::vector<std::vector<std::size_t>> rounds;
    for (std::size_t index = 0; index < areas.size(); ++index) {
        auto free = std::find_if(rounds.begin(), rounds.end(), [&](const std::vector<std::size_t>& round) {
            return std::none_of(round.begin(), round.end(),
                                [&](std::size_t other) { return areas[other].intersects(areas[index]); });
        });
        if (free == rounds.end())
            rounds.push_back({ index });
        else
            free->push_back(index);
    }
    return rounds;
}

} // namespace kivo::test
