// Every page and every tool window, in each named appearance and in "System" on a dark desktop,
// rendered as the screen shows it: the text of each control that shows text, the text drawn in each
// list's cells (where the list says it drew it, selected rows too), the labels of toolbar items, each
// picture drawn in the label colour (template and symbol images on views, pop-up rows, toolbar items
// and the icons page's canvas; cursor pictures), and the boundary of each control a person must see
// (check box and radio frames, text field borders, button, pop-up and segment bezels, slider tracks,
// image wells, a level indicator's empty track, the popover's edge) stand out from what lies beneath
// them by the WCAG contrast ratio (4.5:1 for text, 3:1 for symbols and boundaries; a field's
// placeholder as far as the light one stands, 4:1; text in a deliberately faint role at least 1.5:1,
// on the side of its appearance). A text or symbol is
// measured by its own ink (ShownInk.h): the window pictured with it and without it. A case that
// measured nothing fails. The pictures are written beside the test for a reviewer.

#include "demo/mainwindow/titleLabel.h"
#include "demo/pages/files/pageListboxDemo.h"
#include "demo/pages/icons/pageIcons.h"
#include "demo/pages/information/rpxCertificateRow.h"
#include "demo/pages/information/rpxHeaderRow.h"
#include "kit/animation/VqControlAnimator.h"
#include "platform/cocoa/appkit/drawing/ColorValue.h"
#include "platform/cocoa/appkit/drawing/CursorImages.h"
#include "platform/cocoa/appkit/toolbar/Toolbar.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/EveryPage.h"
#include "tests/demo/ReportedSystemVersion.h"
#include "tests/demo/ShownInk.h"
#include "tests/support/Harness.h"
#include "tests/support/ObjCTestHelpers.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/WindowInput.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyleOption>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kivo::test {
namespace {

bool answers(id object, SEL selector) {
    return objc::send<BOOL>(object, "respondsToSelector:"_sel, selector);
}

// The text a view shows, as a person reads it; empty for views that show none of their own.
QString shownText(id view) {
    if (isKind(view, "NSTextView"))
        return cocoa::toQString(objc::send<id>(view, "string"_sel));
    if (isKind(view, "NSPopUpButton"))
        return cocoa::toQString(objc::send<id>(view, "titleOfSelectedItem"_sel));
    if (isKind(view, "NSButton"))
        return cocoa::toQString(objc::send<id>(view, "title"_sel));
    if (isKind(view, "NSBox") && objc::send<NSInteger>(view, "titlePosition"_sel) != 0)
        return cocoa::toQString(objc::send<id>(view, "title"_sel));
    if (isKind(view, "NSTextField") && answers(view, "stringValue"_sel))
        return cocoa::toQString(objc::send<id>(view, "stringValue"_sel));
    return {};
}

// Whether the image is the picture of one of the system's cursors.
bool isCursorPicture(id image) {
    id cursors = classNamed("NSCursor");
    return std::ranges::any_of(
        cocoa::drawing::standardCursors(), [&](const cocoa::drawing::StandardCursor& cursor) {
            return objc::send<id>(objc::send<id>(cursors, sel_registerName(cursor.selector)), "image"_sel) ==
                   image;
        });
}

// Whether a person reads the image as a symbol, drawn in the label colour of its appearance: a template
// image (a symbol image is one) or a cursor's picture. Coloured artwork (an application icon, a photo)
// is not such a picture.
bool isLabelPicture(id image) {
    return image && (objc::send<BOOL>(image, "isTemplate"_sel) || isCursorPicture(image));
}

// The label-coloured picture an image view, a button or a pop-up shows; nil for none.
id shownLabelPicture(id view) {
    id image = nil;
    if (isKind(view, "NSPopUpButton"))
        image = objc::send<id>(objc::send<id>(view, "selectedItem"_sel), "image"_sel);
    else if (isKind(view, "NSImageView") || isKind(view, "NSButton"))
        image = objc::send<id>(view, "image"_sel);
    return isLabelPicture(image) ? image : nil;
}

bool isDisabled(id view) {
    const QWidget* drawing = cocoa::drawingWidgetOfView(view);
    return drawing && !drawing->isEnabled();
}

// Text drawn in a role meant to be faint: disabled controls and the faint label colours. A label in
// the placeholder colour is no field's placeholder: it is read as text.
bool isFaint(id view) {
    if (isDisabled(view))
        return true;
    id colour = answers(view, "textColor"_sel) ? objc::send<id>(view, "textColor"_sel) : nil;
    if (!colour || objc::send<NSInteger>(colour, "type"_sel) != 2)
        return false;
    const QString name = cocoa::toQString(objc::send<id>(colour, "colorNameComponent"_sel));
    return name == "tertiaryLabelColor" || name == "quaternaryLabelColor" ||
           name == "disabledControlTextColor";
}

// The placeholder an empty field shows; empty for views that show none.
QString shownPlaceholder(id view) {
    const auto* field = qobject_cast<const QLineEdit*>(cocoa::hostedWidgetOfView(view));
    return field && field->isVisible() && field->text().isEmpty() ? field->placeholderText().trimmed()
                                                                  : QString();
}

// What a shown item is to a person, which sets how far it must stand from its ground.
enum class role { text, symbol, placeholder, faint };

double leastContrast(role shown) {
    switch (shown) {
    case role::text:
        return 4.5;
    case role::symbol:
        return 3.0;
    // As far as the light placeholder stands: #7F7F7F on white, 4:1, which its antialiased glyphs in
    // the toolbar's small field show as #848484 (3.7:1).
    case role::placeholder:
        return 3.6;
    case role::faint:
        return 1.5;
    }
    return 4.5;
}

struct measure {
    QRgb background;
    QRgb ink;
};

double contrastRatio(QRgb one, QRgb other) {
    return cocoa::drawing::contrastRatio(QColor(one), QColor(other));
}

// Something a window shows that must be readable: a text or a template symbol, where it shows.
struct shownItem {
    QString kind;
    QString text;
    QRect area;
    role shown = role::text;
    // Takes the text or symbol away from the window until given back; none for a list's cell, whose
    // text only the list draws.
    std::function<giveBack()> takeAway;
    // The least height of it that shows a whole line of its text: a line of its font, or all of a
    // shorter view; none for a symbol, a list's cell or a menu title.
    double leastShown = 0;
};

std::vector<id> viewsOf(id window) {
    return viewTree(objc::send<id>(objc::send<id>(window, "contentView"_sel), "superview"_sel));
}

// The room a pop-up's bezel leaves its title.
int titleRoom(const QComboBox& popup) {
    QStyleOptionComboBox option;
    option.initFrom(&popup);
    option.editable = popup.isEditable();
    return popup.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &popup)
        .width();
}

// A pop-up in sight shows the whole title of its choice before anyone opens it.
void expectPopupsShowTitles(id window, const QImage& picture) {
    for (id view : viewsOf(window)) {
        if (!isKind(view, "NSPopUpButton") || objc::send<BOOL>(view, "pullsDown"_sel) ||
            shownRect(view, picture).isEmpty())
            continue;
        const QString title = shownText(view).trimmed();
        const QString where =
            QString("a pop-up at %1,%2").arg(shownRect(view, picture).x()).arg(shownRect(view, picture).y());
        EXPECT_FALSE(title.isEmpty()) << where.toStdString();
        if (const auto* popup = qobject_cast<const QComboBox*>(cocoa::hostedWidgetOfView(view))) {
            EXPECT_LE(QFontMetrics(popup->font()).horizontalAdvance(title), titleRoom(*popup))
                << where.toStdString() << ": \"" << title.toStdString() << "\"";
        }
    }
}

// A line of the view's font, or the whole part when it is shorter.
double leastShown(id view, NSRect part) {
    const QWidget* widget = cocoa::widgetOfView(view);
    return widget ? std::min(double(part.size.height), QFontMetricsF(widget->font()).height()) : 0;
}

// The texts of a framework window's views.
std::vector<shownItem> shownByViews(id window, const QImage& picture) {
    std::vector<shownItem> items;
    for (id view : viewsOf(window)) {
        QString text = shownText(view).trimmed();
        role shown = isFaint(view) ? role::faint : role::text;
        if (text.isEmpty()) {
            text = shownPlaceholder(view);
            shown = role::placeholder;
        }
        if (text.isEmpty())
            continue;
        // A box's title is only the strip above its panel.
        const NSRect part = isKind(view, "NSBox") ? objc::send<NSRect>(view, "titleRect"_sel)
                                                  : objc::send<NSRect>(view, "bounds"_sel);
        const QRect area = shownRect(view, part, picture);
        // A box's title breaks its border, and a text view hidden takes its page along: their pictures
        // without the text are made from the picture itself.
        std::function<giveBack()> takeAway;
        if (!isKind(view, "NSBox") && !isKind(view, "NSTextView"))
            takeAway = [view] { return takeAwayFromView(view, false); };
        items.push_back({ object_getClassName(view), text, area, shown, takeAway, leastShown(view, part) });
    }
    return items;
}

// The label-coloured pictures of a framework window's views (beside their titles, if any), each
// measured alone. A disabled control's may be as faint as it likes (WCAG exempts inactive controls).
std::vector<shownItem> shownPicturesOfViews(id window, const QImage& picture) {
    std::vector<shownItem> items;
    for (id view : viewsOf(window))
        if (shownLabelPicture(view) && !isDisabled(view))
            items.push_back({ QString("%1 picture").arg(object_getClassName(view)), shownText(view).trimmed(),
                              shownRect(view, picture), role::symbol,
                              [view] { return takeAwayFromView(view, true); } });
    return items;
}

// The labels of the window's toolbar items, and the pictures of those whose image is label-coloured,
// where their buttons show.
std::vector<shownItem> shownByToolbar(id window, const QWidget& shown) {
    id toolbar = objc::send<id>(window, "toolbar"_sel);
    QToolBar* bar = toolbar ? cocoa::appkit::toolbarWidget(toolbar) : nullptr;
    std::vector<shownItem> items;
    if (!bar || !bar->isVisible())
        return items;
    std::map<QString, id> images;
    id all = objc::send<id>(toolbar, "items"_sel);
    for (NSUInteger index = 0; index < objc::send<NSUInteger>(all, "count"_sel); ++index) {
        id item = objc::send<id>(all, "objectAtIndex:"_sel, index);
        images[cocoa::toQString(objc::send<id>(item, "label"_sel))] = objc::send<id>(item, "image"_sel);
    }
    // The chevron the toolbar shows while it leaves items out, which opens the menu of those items.
    if (auto* chevron = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
        chevron && chevron->isVisible() && chevron->isEnabled())
        items.push_back({ "toolbar overflow chevron", "",
                          QRect(chevron->mapTo(&shown, QPoint()), chevron->size()), role::symbol,
                          [chevron] { return takeAwayFromWidget(chevron, true); } });
    for (QToolButton* button : bar->findChildren<QToolButton*>()) {
        const QString label = button->text();
        if (!button->isVisible() || !images.contains(label))
            continue;
        const QRect area = QRect(button->mapTo(&shown, QPoint()), button->size()) & shown.rect();
        if (button->toolButtonStyle() != Qt::ToolButtonIconOnly && !label.isEmpty())
            items.push_back({ "toolbar item", label, area, button->isEnabled() ? role::text : role::faint,
                              [button] { return takeAwayTextColours(*button); } });
        if (button->toolButtonStyle() != Qt::ToolButtonTextOnly && isLabelPicture(images[label]) &&
            button->isEnabled())
            items.push_back({ "toolbar item picture", label, area, role::symbol,
                              [button] { return takeAwayFromWidget(button, true); } });
    }
    return items;
}

// The pictures the pages draw themselves in the label colour: the icons page's canvas draws its
// symbol. Each is taken away with its canvas.
std::vector<shownItem> shownByPageCanvases(const demoWindow& window, const QImage& picture) {
    std::vector<shownItem> items;
    for (const auto& item : demoWindowTesting::VqFlexView1(window)->items)
        if (const auto page = std::dynamic_pointer_cast<pageIcons>(item)) {
            id canvas = page->Canvas1()->nativeView();
            if (!shownRect(canvas, picture).isEmpty())
                items.push_back({ "canvas picture", "the icons page's symbol", shownRect(canvas, picture),
                                  role::symbol, [canvas] { return takeAwayFromView(canvas, false); } });
        }
    return items;
}

// The window's subtitle, under its title in the title bar: text while the window is key, faint while
// another window is (the Toolbars page's playground), as its title is. It is taken away as a blank
// subtitle, which keeps the title where it is.
std::vector<shownItem> shownByTitleBar(id window, const QImage& picture) {
    const QString subtitle = cocoa::toQString(objc::send<id>(window, "subtitle"_sel)).trimmed();
    if (subtitle.isEmpty())
        return {};
    for (id view : viewsOf(window))
        if (isKind(view, "NSTitlebarContainerView"))
            return { { "window subtitle", subtitle, shownRect(view, picture),
                       objc::send<BOOL>(window, "isKeyWindow"_sel) ? role::text : role::faint, [window] {
                           cocoa::Retained saved(objc::send<id>(window, "subtitle"_sel));
                           objc::send<void>(window, "setSubtitle:"_sel, cocoa::makeNSString(" "));
                           return giveBack([window, saved] {
                               objc::send<void>(window, "setSubtitle:"_sel, saved.get());
                           });
                       } } };
    ADD_FAILURE() << "the window shows its subtitle in no title bar";
    return {};
}

// Takes away the titles of the bar once while any of them is away: they go and come back together.
std::function<giveBack()> menuTitlesAway(QMenuBar* bar) {
    auto away = std::make_shared<std::pair<int, giveBack>>(0, giveBack {});
    return [bar, away]() -> giveBack {
        if (away->first++ == 0)
            away->second = takeAwayTextColours(*bar);
        return [away] {
            if (--away->first == 0)
                away->second();
        };
    };
}

// The titles of the window's menu bar, where they show.
std::vector<shownItem> shownByMenuBars(const QWidget& window) {
    std::vector<shownItem> items;
    for (QMenuBar* bar : window.findChildren<QMenuBar*>()) {
        if (!bar->isVisible())
            continue;
        const auto takeAway = menuTitlesAway(bar);
        for (QAction* action : bar->actions())
            if (!action->text().isEmpty() && action->isVisible())
                items.push_back({ "menu", action->text(),
                                  QRect(bar->mapTo(&window, bar->actionGeometry(action).topLeft()),
                                        bar->actionGeometry(action).size()) &
                                      window.rect(),
                                  role::text, takeAway });
    }
    return items;
}

// The texts of a window made of plain Qt widgets (the standard panels).
std::vector<shownItem> shownByWidgets(const QWidget& window) {
    std::vector<shownItem> items;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            text = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text();
        if (text.trimmed().isEmpty() || !widget->isVisible())
            continue;
        items.push_back({ widget->metaObject()->className(), text.trimmed(),
                          QRect(widget->mapTo(&window, QPoint()), widget->size()) & window.rect(),
                          widget->isEnabled() ? role::text : role::faint,
                          [widget] { return takeAwayFromWidget(widget, false); } });
    }
    return items;
}

// The lists of the window: the sidebar and those of the page.
std::vector<id> listsOf(id window) {
    std::vector<id> lists;
    for (id view : viewsOf(window))
        if (isKind(view, "RDOListboxView"))
            lists.push_back(view);
    return lists;
}

// The texts drawn in the lists' cells, each where its list says the cell drew it.
std::vector<shownItem> shownByLists(id window, const QImage& picture) {
    std::vector<shownItem> items;
    for (id list : listsOf(window)) {
        const auto rows = objc::send<NSInteger>(list, "numberOfRows"_sel);
        const auto columns = objc::send<NSInteger>(list, "numberOfColumns"_sel);
        for (NSInteger row = 0; row < rows; ++row)
            for (NSInteger column = 0; column < columns; ++column) {
                const auto text = objc::send<NSRect>(list, "textFrameOfCellAtColumn:row:"_sel, column, row);
                if (text.size.width > 0 && text.size.height > 0)
                    items.push_back({ "list cell",
                                      QString("row %1, column %2").arg(row).arg(column),
                                      shownRect(list, text, picture),
                                      role::text,
                                      {} });
            }
    }
    return items;
}

// The picture of the window without each item (by index): a picture per round of items that do not
// overlap, taken away together and given back before the next.
std::vector<QImage> picturesWithout(const std::vector<shownItem>& items, const QImage& picture,
                                    const std::function<QImage()>& render) {
    std::vector<QImage> without(items.size());
    std::vector<QRect> areas;
    for (const shownItem& item : items)
        areas.push_back(item.takeAway ? item.area : QRect());
    for (const auto& round : roundsOf(areas)) {
        std::vector<giveBack> away;
        for (std::size_t index : round)
            if (items[index].takeAway)
                away.push_back(items[index].takeAway());
        const QImage bare = away.empty() ? QImage() : render();
        for (auto back = away.rbegin(); back != away.rend(); ++back)
            if (*back)
                (*back)();
        for (std::size_t index : round)
            without[index] = items[index].takeAway ? bare : withoutText(picture, items[index].area);
    }
    return without;
}

// Each shown text and template symbol against what lies right beneath its ink; how many were
// measured. A text cut by an edge to less than a line shows at most the tips of its letters, too few
// pixels to judge; it is judged where it scrolls into sight.
int expectReadable(const std::vector<shownItem>& items, const QImage& picture, appearance look,
                   const std::function<QImage()>& render) {
    std::vector<shownItem> sized;
    for (const shownItem& item : items)
        if (item.area.width() >= 6 && item.area.height() >= 6 && item.area.height() + 1 >= item.leastShown)
            sized.push_back(item);
    const std::vector<QImage> without = picturesWithout(sized, picture, render);
    for (std::size_t index = 0; index < sized.size(); ++index) {
        const shownItem& item = sized[index];
        // Faint text and placeholders count only on their appearance's side: lighter than the ground in
        // the dark.
        const bool sided = item.shown == role::faint || item.shown == role::placeholder;
        const inkMeasure found =
            measureInk(picture, without[index], item.area, sided ? (isDark(look) ? 1 : -1) : 0);
        const QString what = QString("%1 \"%2\" at %3,%4 %5x%6: ink %7 on %8")
                                 .arg(item.kind, item.text.left(30))
                                 .arg(item.area.x())
                                 .arg(item.area.y())
                                 .arg(item.area.width())
                                 .arg(item.area.height())
                                 .arg(QColor(found.ink).name(), QColor(found.ground).name());
        EXPECT_GE(found.ratio, leastContrast(item.shown)) << what.toStdString();
    }
    return int(sized.size());
}

// The edge a person must see of a control, in the window's picture.
struct shownBoundary {
    QString kind;
    QRect area;
};

QStyleOptionSlider sliderOption(const QSlider& slider) {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = option.sliderValue = slider.value();
    option.tickPosition = slider.tickPosition();
    option.subControls = QStyle::SC_All;
    return option;
}

// A piece of the slider's track away from its knob: the longer side of it, inset from both ends.
QRect trackPiece(const QSlider& slider) {
    const QStyleOptionSlider option = sliderOption(slider);
    const QRect track =
        slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &slider);
    const QRect knob =
        slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    constexpr int kPiece = 12;
    if (slider.orientation() == Qt::Horizontal) {
        const bool right = track.right() - knob.right() > knob.left() - track.left();
        const int x = right ? track.right() - 3 - kPiece : track.left() + 3;
        return { x, track.top(), kPiece, track.height() };
    }
    const bool below = track.bottom() - knob.bottom() > knob.top() - track.top();
    const int y = below ? track.bottom() - 3 - kPiece : track.top() + 3;
    return { track.left(), y, track.width(), kPiece };
}

// The strips beside the slider's track where its tick marks stand, along the longer side of the track
// away from its knob.
std::vector<QRect> tickStrips(const QSlider& slider) {
    const QStyleOptionSlider option = sliderOption(slider);
    const QRect track =
        slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &slider);
    const QRect knob =
        slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    const bool before = slider.tickPosition() & QSlider::TicksAbove;
    const bool after = slider.tickPosition() & QSlider::TicksBelow;
    std::vector<QRect> strips;
    if (slider.orientation() == Qt::Horizontal) {
        const bool right = track.right() - knob.right() > knob.left() - track.left();
        const int left = right ? knob.right() + 2 : track.left();
        const int width = right ? track.right() - left : knob.left() - 2 - track.left();
        if (before)
            strips.emplace_back(left, 0, width, track.top());
        if (after)
            strips.emplace_back(left, track.bottom() + 1, width, slider.height() - track.bottom() - 1);
        return strips;
    }
    const bool below = track.bottom() - knob.bottom() > knob.top() - track.top();
    const int top = below ? knob.bottom() + 2 : track.top();
    const int height = below ? track.bottom() - top : knob.top() - 2 - track.top();
    if (before)
        strips.emplace_back(0, top, track.left(), height);
    if (after)
        strips.emplace_back(track.right() + 1, top, slider.width() - track.right() - 1, height);
    return strips;
}

// The tick marks of the enabled sliders wholly in sight, symbols measured against the strip they stand
// in: only the slider draws them.
std::vector<shownItem> shownByTickMarks(const QWidget& window) {
    std::vector<shownItem> items;
    for (const QSlider* slider : window.findChildren<QSlider*>()) {
        if (!slider->isVisible() || !slider->isEnabled() || slider->tickPosition() == QSlider::NoTicks ||
            !QRegion(slider->rect()).subtracted(slider->visibleRegion()).isEmpty())
            continue;
        for (const QRect& strip : tickStrips(*slider))
            items.push_back({ "slider tick marks",
                              slider->objectName(),
                              QRect(slider->mapTo(&window, strip.topLeft()), strip.size()),
                              role::symbol,
                              {} });
    }
    return items;
}

QRect indicatorOf(const QAbstractButton& button, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(&button);
    return button.style()->subElementRect(element, &option, &button);
}

// Where the control's boundary is, in its own coordinates, and what it is; empty for a widget that
// draws none (a flat button, a field without a frame, a part of a larger control).
std::pair<QString, QRect> boundaryOf(const QWidget& widget) {
    const QWidget* parent = widget.parentWidget();
    if (qobject_cast<const QLineEdit*>(parent) || qobject_cast<const QComboBox*>(parent))
        return {};
    if (const auto* box = qobject_cast<const QCheckBox*>(&widget))
        return { "check box", indicatorOf(*box, QStyle::SE_CheckBoxIndicator) };
    if (const auto* radio = qobject_cast<const QRadioButton*>(&widget))
        return { "radio button", indicatorOf(*radio, QStyle::SE_RadioButtonIndicator) };
    if (const auto* push = qobject_cast<const QPushButton*>(&widget); push && !push->isFlat())
        return { "button bezel", widget.rect() };
    if (const auto* tool = qobject_cast<const QToolButton*>(&widget); tool && !tool->autoRaise())
        return { "segment or bevel", widget.rect() };
    if (qobject_cast<const QComboBox*>(&widget))
        return { "pop-up bezel", widget.rect() };
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget); field && field->hasFrame())
        return { "text field border", widget.rect() };
    if (const auto* slider = qobject_cast<const QSlider*>(&widget))
        return { "slider track", trackPiece(*slider) };
    return {};
}

// The boundaries of the enabled controls wholly in sight in the window (a disabled control may be
// faint, as WCAG allows).
std::vector<shownBoundary> boundariesIn(const QWidget& window) {
    std::vector<shownBoundary> found;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled())
            continue;
        const auto [kind, area] = boundaryOf(*widget);
        if (area.width() < 4 || area.height() < 4 ||
            !QRegion(area).subtracted(widget->visibleRegion()).isEmpty())
            continue;
        found.push_back({ kind, QRect(widget->mapTo(&window, area.topLeft()), area.size()) });
    }
    return found;
}

// An enabled control view, drawn wholly in sight: its rectangle in the picture, else empty.
QRect wholeControl(id view, NSRect part, const QImage& picture) {
    if (!objc::send<BOOL>(view, "isEnabled"_sel) || isDisabled(view))
        return {};
    const QRect shown = shownRect(view, part, picture);
    return shown.size() == QSize(int(part.size.width), int(part.size.height)) ? shown : QRect();
}

// The empty piece of a continuous capacity indicator's track, right of its level and clear of the
// fill's edge; empty for the other styles and a full track.
NSRect emptyTrackOf(id indicator) {
    constexpr NSInteger kContinuousCapacity = 1;
    if (objc::send<NSInteger>(indicator, "levelIndicatorStyle"_sel) != kContinuousCapacity)
        return {};
    const double low = objc::send<double>(indicator, "minValue"_sel);
    const double span = objc::send<double>(indicator, "maxValue"_sel) - low;
    const double level =
        span > 0 ? std::clamp((objc::send<double>(indicator, "doubleValue"_sel) - low) / span, 0.0, 1.0) : 0;
    NSRect track = objc::send<NSRect>(indicator, "bounds"_sel);
    const double filled = std::ceil(track.size.width * level) + 3;
    track.origin.x += filled;
    track.size.width = std::max(0.0, track.size.width - filled);
    return track;
}

// The boundaries that framework views draw themselves, without a Qt widget of their own: framed image
// wells (a file well's bezel and a cursor's tile among them) and the empty track of a level indicator.
std::vector<shownBoundary> boundariesOfViews(id window, const QImage& picture) {
    std::vector<shownBoundary> found;
    for (id view : viewsOf(window)) {
        std::pair<QString, QRect> boundary;
        if (isKind(view, "NSImageView") && objc::send<NSUInteger>(view, "imageFrameStyle"_sel) != 0)
            boundary = { "image well", wholeControl(view, objc::send<NSRect>(view, "bounds"_sel), picture) };
        else if (isKind(view, "NSLevelIndicator"))
            boundary = { "level indicator track", wholeControl(view, emptyTrackOf(view), picture) };
        if (boundary.second.width() >= 4 && boundary.second.height() >= 4)
            found.push_back({ boundary.first, boundary.second });
    }
    return found;
}

// The ground is the most common colour of a ring just outside the area (two pixels wide, a pixel
// off, for the antialiased edge); the boundary is the pixel of the area's outer two pixels that
// stands out from it most.
measure edgeOf(const QImage& picture, QRect area) {
    std::map<QRgb, int> ground;
    const QRect ring = area.adjusted(-3, -3, 3, 3);
    const QRect inside = area.adjusted(-1, -1, 1, 1);
    for (int y = ring.top(); y <= ring.bottom(); ++y)
        for (int x = ring.left(); x <= ring.right(); ++x)
            if (!inside.contains(x, y) && picture.rect().contains(x, y))
                ++ground[picture.pixel(x, y) | 0xFF000000];
    const QRgb background = std::max_element(ground.begin(), ground.end(), [](auto& a, auto& b) {
                                return a.second < b.second;
                            })->first;
    QRgb edge = background;
    const QRect core = area.adjusted(2, 2, -2, -2);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!core.contains(x, y) &&
                contrastRatio(picture.pixel(x, y), background) > contrastRatio(edge, background))
                edge = picture.pixel(x, y) | 0xFF000000;
    return { background, edge };
}

// Each control's boundary against what lies beneath it; how many were measured.
int expectBoundariesShow(const QWidget& window, const QImage& picture) {
    std::vector<shownBoundary> boundaries = boundariesIn(window);
    if (id native = cocoa::windowOfWidget(&window))
        std::ranges::move(boundariesOfViews(native, picture), std::back_inserter(boundaries));
    for (const shownBoundary& boundary : boundaries) {
        const measure found = edgeOf(picture, boundary.area);
        EXPECT_GE(contrastRatio(found.ink, found.background), 3.0)
            << QString("%1 at %2,%3 %4x%5: edge %6 on %7")
                   .arg(boundary.kind)
                   .arg(boundary.area.x())
                   .arg(boundary.area.y())
                   .arg(boundary.area.width())
                   .arg(boundary.area.height())
                   .arg(QColor(found.ink).name(), QColor(found.background).name())
                   .toStdString();
    }
    return int(boundaries.size());
}

// The window's ground, its most common colour, is on its appearance's side: dark in the dark.
void expectGroundOf(const QImage& picture, appearance look) {
    const QRgb ground = commonestColour(picture, picture.rect());
    if (isDark(look)) {
        EXPECT_LT(qGray(ground), 100) << QColor(ground).name().toStdString();
    } else {
        EXPECT_GT(qGray(ground), 155) << QColor(ground).name().toStdString();
    }
}

// The window answers the appearance it draws in, and so does each text that names one.
void expectAnswersItsAppearance(id window, bool dark) {
    const QString name =
        cocoa::toQString(objc::send<id>(objc::send<id>(window, "effectiveAppearance"_sel), "name"_sel));
    EXPECT_EQ(name.contains("Dark"), dark) << name.toStdString();
    for (id view : viewsOf(window))
        if (const QString text = shownText(view); text.startsWith("NSAppearanceName")) {
            EXPECT_EQ(text.contains("Dark"), dark) << text.toStdString();
        }
}

// The program as it starts on the system it reports unless told otherwise (macOS 11): the pages and
// toolbars show symbols where they have them. A base of its own, so that it comes before the window,
// which takes its icons as it opens.
struct reportedAsItRuns {
    reportedAsItRuns() { version.report(11, 7); }
    ReportedSystemVersion version;
};

// One page in every appearance, the cases named as the every-page ones are.
auto inEveryAppearance(pageRow page) {
    return ::testing::Combine(::testing::Values(page), ::testing::ValuesIn(kEveryAppearance));
}

// A case's name for a page or a tool window in an appearance.
constexpr auto caseNameOf = [](const auto& info) {
    return caseName(std::get<0>(info.param).name, std::get<1>(info.param));
};

class EveryPageContrastTest : private reportedAsItRuns, public EveryPageTest {
protected:
    // Renders the window as it shows now, saves the picture under `name` and checks it; how many texts
    // and boundaries it measured.
    std::pair<int, int> expectShownReadable(const std::string& name) const {
        const appearance look = std::get<1>(GetParam());
        const QImage picture = renderWindow(window);
        EXPECT_TRUE(saveScreenshot(picture, name));
        id native = objc::toId(window->Handle());
        const QWidget& shown = *cocoa::widgetOfWindow(native);
        expectPopupsShowTitles(native, picture);
        std::vector<shownItem> items = shownByViews(native, picture);
        std::ranges::move(shownPicturesOfViews(native, picture), std::back_inserter(items));
        std::ranges::move(shownByPageCanvases(*window, picture), std::back_inserter(items));
        std::ranges::move(shownByToolbar(native, shown), std::back_inserter(items));
        std::ranges::move(shownByLists(native, picture), std::back_inserter(items));
        std::ranges::move(shownByMenuBars(shown), std::back_inserter(items));
        std::ranges::move(shownByTitleBar(native, picture), std::back_inserter(items));
        std::ranges::move(shownByTickMarks(shown), std::back_inserter(items));
        const int texts = expectReadable(items, picture, look, [this] { return renderWindow(window); });
        return { texts, expectBoundariesShow(shown, picture) };
    }
};

// The page as the window opens, then all of it: the window grown, as a person drags its corner, by
// as much as the page scrolls, so the controls below the first screen are seen too.
TEST_P(EveryPageContrastTest, TextAndSymbolsAreReadable) {
    const auto& [row, look] = GetParam();
    showCase();
    expectAnswersItsAppearance(objc::toId(window->Handle()), isDark(look));
    const auto [texts, boundaries] = expectShownReadable(caseName(row.name, look));
    EXPECT_GT(texts, 0);
    EXPECT_GT(boundaries, 0);
    const auto& document = window->scrollDocument();
    const QSize grown = qtWindow(window)->size() + QSize(int(document->Width()), int(document->Height()));
    ASSERT_TRUE(resizeWindow(window, grown));
    const auto [allTexts, allBoundaries] = expectShownReadable(caseName(row.name, look) + "_whole");
    EXPECT_GE(allTexts + allBoundaries, texts + boundaries);
}

INSTANTIATE_TEST_SUITE_P(EveryPage, EveryPageContrastTest,
                         ::testing::Combine(::testing::ValuesIn(kEveryPage),
                                            ::testing::ValuesIn(kEveryAppearance)),
                         caseNameOf);

// The window with a rounded push button laid over its content, titled "Readable".
class InkMeasureTest : public DemoWindowTest {
protected:
    InkMeasureTest() {
        button = objc::send<id>(objc::send<id>(classNamed("NSButton"), "alloc"_sel), "initWithFrame:"_sel,
                                NSMakeRect(20, 20, 160, 32));
        objc::send<void>(button, "setBezelStyle:"_sel, NSInteger(1));
        objc::send<void>(button, "setTitle:"_sel, cocoa::makeNSString("Readable"));
        objc::send<void>(objc::send<id>(objc::toId(window->Handle()), "contentView"_sel), "addSubview:"_sel,
                         button);
        objc_release(button);
        EXPECT_TRUE(waitUntilSettled(cocoa::widgetOfWindow(objc::toId(window->Handle()))));
    }

    // The title as every text is measured: the window pictured with it and without it.
    inkMeasure title() const {
        const QImage drawn = renderWindow(window);
        const giveBack back = takeAwayFromView(button, false);
        const QImage bare = renderWindow(window);
        back();
        return measureInk(drawn, bare, shownRect(button, drawn));
    }

    void setTitleColour(QRgb colour) const {
        id color = objc::send<id>(classNamed("NSColor"), "colorWithSRGBRed:green:blue:alpha:"_sel,
                                  qRed(colour) / 255.0, qGreen(colour) / 255.0, qBlue(colour) / 255.0, 1.0);
        id attributes = objc::send<id>(classNamed("NSDictionary"), "dictionaryWithObject:forKey:"_sel, color,
                                       cocoa::makeNSString("NSColor"));
        id text =
            objc::send<id>(objc::send<id>(classNamed("NSAttributedString"), "alloc"_sel),
                           "initWithString:attributes:"_sel, cocoa::makeNSString("Readable"), attributes);
        objc::send<void>(button, "setAttributedTitle:"_sel, text);
        objc_release(text);
    }

    rendo::Ref<demoWindow> window = openWindow(true);
    id button = nil;
};

// The measure cannot be fooled by a bordered control: a title in the bezel's own colour reads as
// unreadable, though the border round it stands out, and the same title in the text colour reads.
TEST_F(InkMeasureTest, ATitleInTheBezelsColourFailsWhileItsBorderPasses) {
    const inkMeasure readable = title();
    EXPECT_GE(readable.ratio, 4.5) << QColor(readable.ink).name().toStdString();
    const QImage drawn = renderWindow(window);
    const QRect bezel = shownRect(button, drawn);
    setTitleColour(drawn.pixel(bezel.center().x(), bezel.top() + 4));
    const inkMeasure hidden = title();
    EXPECT_LT(hidden.ratio, 1.5) << "ink " << QColor(hidden.ink).name().toStdString() << " on "
                                 << QColor(hidden.ground).name().toStdString();
    const QWidget* shown = cocoa::hostedWidgetOfView(button);
    ASSERT_NE(shown, nullptr);
    const QWidget& whole = *cocoa::widgetOfWindow(objc::toId(window->Handle()));
    const measure border = edgeOf(renderWindow(window), QRect(shown->mapTo(&whole, QPoint()), shown->size()));
    EXPECT_GE(contrastRatio(border.ink, border.background), 3.0);
}

// At rest is after every kit animation: an ended scope's views stand at their start until its timer
// plays them 1 ms later, and a pass of the loop before then may have nothing to deliver (the moved
// view is hidden here; on an X display the information rows, put above the page to drop in, were
// pictured so, and then half dropped once the window was grown).
class SettleTest : public DemoWindowTest {};

TEST_F(SettleTest, AnAnimationWaitingToPlayIsNoRest) {
    const auto window = openWindow(true);
    QWidget* shown = cocoa::widgetOfWindow(objc::toId(window->Handle()));
    const auto& label = window->splashLabel();
    label->setVisible(false);
    ASSERT_TRUE(waitUntilSettled(shown));
    const int top = label->Top();
    {
        const auto scope = rendo::New<VqControlAnimator>("settle check");
        scope->registerView(rendo::Ref<rendo::RectControl>(label), 0);
        label->setTop(top + 40);
    }
    ASSERT_TRUE(waitUntilSettled(shown));
    EXPECT_EQ(label->Top(), top + 40);
}

// The popover a framework window shows, once it is wholly faded in; nullptr before.
QWidget* shownPopover() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        id popoverWindow = cocoa::windowOfWidget(widget);
        if (widget->isVisible() && widget->windowType() == Qt::Popup && popoverWindow &&
            objc::send<CGFloat>(popoverWindow, "alphaValue"_sel) >= 1)
            return widget;
    }
    return nullptr;
}

// The lines of the popover's edge along the bubble's sides, in the popup's coordinates: each side but
// the one whose arrow points at `anchor` (given in the same coordinates), short of the corners.
std::vector<QRect> popoverEdges(QSize popup, QRect anchor) {
    constexpr int kArrow = 10;
    constexpr int kCorner = 10;
    QRect bubble(QPoint(), popup);
    const bool arrowBelow = anchor.top() > bubble.bottom();
    const bool arrowAbove = anchor.bottom() < bubble.top();
    const bool arrowRight = !arrowBelow && !arrowAbove && anchor.left() > bubble.right();
    const bool arrowLeft = !arrowBelow && !arrowAbove && !arrowRight;
    bubble.adjust(arrowLeft ? kArrow : 0, arrowAbove ? kArrow : 0, arrowRight ? -kArrow : 0,
                  arrowBelow ? -kArrow : 0);
    const int wide = bubble.width() - 2 * kCorner;
    const int high = bubble.height() - 2 * kCorner;
    std::vector<QRect> edges;
    if (!arrowAbove)
        edges.emplace_back(bubble.left() + kCorner, bubble.top(), wide, 1);
    if (!arrowBelow)
        edges.emplace_back(bubble.left() + kCorner, bubble.bottom(), wide, 1);
    if (!arrowLeft)
        edges.emplace_back(bubble.left(), bubble.top() + kCorner, 1, high);
    if (!arrowRight)
        edges.emplace_back(bubble.right(), bubble.top() + kCorner, 1, high);
    return edges;
}

class EveryPagePopoverContrastTest : public EveryPageTest {};

// The popover of the Popover & HUD page, opened with "Show" as a person does: its bubble has the
// colour of the window it points into, so only its edge shows where it ends, and that edge stands out
// 3:1 from the window beneath it, measured by its own pixels (the window pictured with the popover
// over it and without).
TEST_P(EveryPagePopoverContrastTest, ThePopoversEdgeStandsOut) {
    const auto& [row, look] = GetParam();
    showCase();
    id native = objc::toId(window->Handle());
    const auto views = viewsOf(native);
    const auto show = std::ranges::find_if(views, [](id view) {
        const auto* button = qobject_cast<const QPushButton*>(cocoa::hostedWidgetOfView(view));
        return button && button->text() == "Show";
    });
    ASSERT_NE(show, views.end());
    const QRect button = shownRect(*show, renderWindow(window));
    QTest::mouseClick(qtWindow(window), Qt::LeftButton, {}, button.center());
    QWidget* popup = nullptr;
    ASSERT_TRUE(runUntil([&] { return (popup = shownPopover()) != nullptr; })) << "the popover fades in";
    ASSERT_TRUE(waitUntilSettled(popup));
    const QWidget& shown = *cocoa::widgetOfWindow(native);
    const QPoint place = shown.mapFromGlobal(popup->mapToGlobal(QPoint()));
    const QImage bare = renderWindow(window);
    QImage drawn = bare.copy();
    QPainter(&drawn).drawImage(place, popup->grab().toImage());
    EXPECT_TRUE(saveScreenshot(drawn, caseName(row.name, look) + "_popover"));
    const std::vector<QRect> edges = popoverEdges(popup->size(), button.translated(-place));
    EXPECT_EQ(edges.size(), 3u);
    for (const QRect& edge : edges) {
        const QRect area = edge.translated(place);
        const inkMeasure found = measureInk(drawn, bare, area);
        EXPECT_GE(found.ratio, 3.0) << QString("the popover's edge at %1,%2 %3x%4: %5 on %6")
                                           .arg(area.x())
                                           .arg(area.y())
                                           .arg(area.width())
                                           .arg(area.height())
                                           .arg(QColor(found.ink).name(), QColor(found.ground).name())
                                           .toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, EveryPagePopoverContrastTest,
                         inEveryAppearance({ "Popover & HUD Window", demoPageID::popoverAndHUDWindow }),
                         caseNameOf);

class SelectedRowContrastTest : public EveryPageContrastTest {};

// A row chosen with a click draws in the selection's colours while its list has the keyboard, and in
// the quiet ones once another list has it; either way its text stays readable. The Listboxes page
// has two lists beside the sidebar.
TEST_P(SelectedRowContrastTest, SelectedRowsAreReadableWithAndWithoutTheKeyboard) {
    const auto& [row, look] = GetParam();
    showCase();
    id native = objc::toId(window->Handle());
    id sidebar = window->sourceList()->nativeView();
    // The page's lists first, the third row of each, then the sidebar's own row, which keeps the page.
    std::vector<id> lists = listsOf(native);
    std::erase(lists, sidebar);
    ASSERT_EQ(lists.size(), 2u);
    lists.push_back(sidebar);
    for (std::size_t step = 0; step < lists.size(); ++step) {
        id list = lists[step];
        const NSInteger chosen = list == sidebar ? sidebarRowOf(row.page) : 2;
        const QRect place =
            shownRect(list, objc::send<NSRect>(list, "rectOfRow:"_sel, chosen), renderWindow(window));
        ASSERT_FALSE(place.isEmpty());
        QTest::mouseClick(qtWindow(window), Qt::LeftButton, {}, place.center());
        ASSERT_TRUE(waitUntilSettled(cocoa::widgetOfWindow(native))) << "the window comes to rest";
        const QImage picture = renderWindow(window);
        EXPECT_TRUE(saveScreenshot(picture, caseName(row.name, look) + "_row_" + std::to_string(step)));
        SCOPED_TRACE(testing::Message() << "after a click on row " << chosen << " of list " << step);
        expectReadable(shownByLists(native, picture), picture, look, [this] { return renderWindow(window); });
    }
}

INSTANTIATE_TEST_SUITE_P(Listboxes, SelectedRowContrastTest,
                         ::testing::Combine(::testing::Values(pageRow { "Listboxes", demoPageID::listboxes }),
                                            ::testing::Values(appearance::light, appearance::dark)),
                         caseNameOf);

class CertificateMarkContrastTest : public EveryPageContrastTest {};

// The certificate rows share one check mark, coloured as the rows were made: it reads 3:1 on both
// grounds of the alternating rows in every appearance, whichever the page was made in (either
// appearance's system green read under 2:1 on the light rows).
TEST_P(CertificateMarkContrastTest, TheCertificateMarksReadOnTheirRows) {
    const auto& [row, look] = GetParam();
    showCase();
    const QImage picture = renderWindow(window);
    EXPECT_TRUE(saveScreenshot(picture, caseName(row.name, look) + "_marks"));
    for (std::int64_t index : { 1, 2 }) {
        auto certificate = std::dynamic_pointer_cast<rpxCertificateRow>(window->VqStackView2()->item(index));
        ASSERT_TRUE(certificate);
        id well = certificate->iconWell()->nativeView();
        const QRect area = shownRect(well, picture);
        ASSERT_FALSE(area.isEmpty());
        const giveBack back = takeAwayFromView(well, true);
        const QImage bare = renderWindow(window);
        back();
        const inkMeasure found = measureInk(picture, bare, area);
        EXPECT_GE(found.ratio, 3.0) << "row " << index << ": " << QColor(found.ink).name().toStdString()
                                    << " on " << QColor(found.ground).name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(StackViews, CertificateMarkContrastTest,
                         inEveryAppearance({ "Stack Views", demoPageID::stackViews }), caseNameOf);

class ListSquareContrastTest : public EveryPageContrastTest {};

// The square in the kit's list's "Lead designer" row is drawn on its appearance's side, its edge
// standing out from the list: white with a black edge in a light list, and no white square in a dark
// one, where it shone out of the list as designed for the light.
TEST_P(ListSquareContrastTest, TheListsSquareTakesItsAppearance) {
    const auto& [row, look] = GetParam();
    showCase();
    const QImage picture = renderWindow(window);
    const auto page = std::dynamic_pointer_cast<pageListboxDemo>(window->currentContainer);
    ASSERT_TRUE(page);
    const QRect area = shownRect(page->Rectangle1()->nativeView(), picture);
    ASSERT_EQ(area.size(), QSize(16, 16));
    const QRgb fill = commonestColour(picture, area.adjusted(2, 2, -2, -2));
    EXPECT_EQ(qGray(fill) < 128, isDark(look)) << QColor(fill).name().toStdString();
    const measure edge = edgeOf(picture, area);
    EXPECT_GE(contrastRatio(edge.ink, edge.background), 3.0)
        << QColor(edge.ink).name().toStdString() << " on " << QColor(edge.background).name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Listboxes, ListSquareContrastTest,
                         inEveryAppearance({ "Listboxes", demoPageID::listboxes }), caseNameOf);

class StepperContrastTest : public EveryPageContrastTest {};

// A disabled stepper's arrows are faint, as a disabled control's title is on its bezel, yet part from
// it as such a title does, by 1.6:1 (in the dark they read 1.3:1 where the titles read 2.2:1), and
// its outline stands out no more than an enabled one's (in the dark it was the brighter, #AAAAAA
// against #949494, and looked the more enabled). An arrow's ground is its bezel, the commonest colour
// round it in the upper half; a stepper cut by the page's edge is left out.
TEST_P(StepperContrastTest, ADisabledSteppersArrowsAreFaintAndItsOutlineQuiet) {
    showCase();
    const QImage picture = renderWindow(window);
    std::map<bool, std::pair<double, double>> arrowAndEdge;
    for (id view : viewsOf(objc::toId(window->Handle()))) {
        const QRect area = isKind(view, "NSStepper") ? shownRect(view, picture) : QRect();
        if (area.height() < 20)
            continue;
        const QRect upArrow(area.left() + 3, area.top() + 3, area.width() - 6, area.height() / 2 - 5);
        const measure edge = edgeOf(picture, area);
        arrowAndEdge[isDisabled(view)] = { measureInk(picture, withoutText(picture, upArrow), upArrow).ratio,
                                           contrastRatio(edge.ink, edge.background) };
    }
    ASSERT_EQ(arrowAndEdge.size(), 2u) << "an enabled and a disabled stepper";
    const auto [enabledArrow, enabledEdge] = arrowAndEdge[false];
    const auto [disabledArrow, disabledEdge] = arrowAndEdge[true];
    EXPECT_GE(enabledArrow, 3.0);
    EXPECT_GE(disabledArrow, 1.6);
    EXPECT_LT(disabledArrow, enabledArrow);
    EXPECT_LE(disabledEdge, enabledEdge + 0.01);
}

INSTANTIATE_TEST_SUITE_P(Controls, StepperContrastTest,
                         inEveryAppearance({ "Controls", demoPageID::controls }), caseNameOf);

class ToolbarOverflowContrastTest : private reportedAsItRuns, public EveryPageTest {};

// The window narrowed, as a person drags its edge, until its toolbar leaves items out: the chevron that
// stands for them reads as a symbol (it showed disabled at 2.7:1, and Qt's black on a dark bar).
TEST_P(ToolbarOverflowContrastTest, TheOverflowChevronReads) {
    const appearance look = std::get<1>(GetParam());
    showCase();
    QWidget* shown = cocoa::widgetOfWindow(objc::toId(window->Handle()));
    ASSERT_TRUE(resizeWindow(window, QSize(521, qtWindow(window)->height())));
    ASSERT_TRUE(waitUntilSettled(shown));
    const QImage picture = renderWindow(window);
    EXPECT_TRUE(saveScreenshot(picture, caseName("ToolbarOverflow", look)));
    const std::vector<shownItem> items = shownByToolbar(objc::toId(window->Handle()), *shown);
    EXPECT_TRUE(std::ranges::any_of(items, [](const shownItem& item) {
        return item.kind == "toolbar overflow chevron";
    })) << "the narrowed toolbar shows an enabled overflow chevron";
    EXPECT_GT(expectReadable(items, picture, look, [this] { return renderWindow(window); }), 0);
}

INSTANTIATE_TEST_SUITE_P(Controls, ToolbarOverflowContrastTest,
                         inEveryAppearance({ "Controls", demoPageID::controls }), caseNameOf);

class EveryToolWindowContrastTest : private reportedAsItRuns, public EveryToolWindowTest {};

TEST_P(EveryToolWindowContrastTest, TextAndSymbolsAreReadable) {
    const auto& [row, look] = GetParam();
    QWidget* shown = openInItsAppearance();
    ASSERT_NE(shown, nullptr);
    const QImage picture = shown->grab().toImage();
    EXPECT_TRUE(saveScreenshot(picture, caseName(row.name, look)));
    expectGroundOf(picture, row.alwaysDark ? appearance::dark : look);
    id native = cocoa::windowOfWidget(shown);
    if (native) {
        expectPopupsShowTitles(native, picture);
        expectAnswersItsAppearance(native, row.alwaysDark || isDark(look));
    }
    std::vector<shownItem> items = native ? shownByViews(native, picture) : shownByWidgets(*shown);
    if (native) {
        std::ranges::move(shownPicturesOfViews(native, picture), std::back_inserter(items));
        std::ranges::move(shownByToolbar(native, *shown), std::back_inserter(items));
    }
    std::ranges::move(shownByMenuBars(*shown), std::back_inserter(items));
    const int texts = expectReadable(items, picture, look, [shown] {
        processEvents();
        return shown->grab().toImage();
    });
    const int boundaries = expectBoundariesShow(*shown, picture);
    EXPECT_GT(texts + boundaries, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryToolWindow, EveryToolWindowContrastTest,
                         ::testing::Combine(::testing::ValuesIn(kEveryToolWindow),
                                            ::testing::ValuesIn(kEveryAppearance)),
                         caseNameOf);

} // namespace
} // namespace kivo::test
