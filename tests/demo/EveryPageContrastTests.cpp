// Every page, in the light and the dark appearance, rendered as the screen shows it: the text of each
// control that shows text, and each template symbol, stand out from what lies beneath them by the
// WCAG contrast ratio (4.5:1 for text, 3:1 for symbols; text in a deliberately faint role at least
// 1.5:1, on the side of its appearance). The pictures are written beside the test for a reviewer.

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/EveryPage.h"
#include "tests/support/RenderWindow.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <map>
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
        return objc::send<NSInteger>(view, "numberOfItems"_sel) > 0 ? "pop-up" : "";
    if (isKind(view, "NSButton"))
        return cocoa::toQString(objc::send<id>(view, "title"_sel));
    if (isKind(view, "NSTextField") && answers(view, "stringValue"_sel))
        return cocoa::toQString(objc::send<id>(view, "stringValue"_sel));
    return {};
}

// The shown template image of an image view or a button.
bool showsTemplateImage(id view) {
    if (!isKind(view, "NSImageView") && !isKind(view, "NSButton"))
        return false;
    id image = objc::send<id>(view, "image"_sel);
    return image && objc::send<BOOL>(image, "isTemplate"_sel);
}

// Text drawn in a role meant to be faint: disabled controls and the faint label colours.
bool isFaint(id view) {
    if (QWidget* drawing = cocoa::drawingWidgetOfView(view); drawing && !drawing->isEnabled())
        return true;
    if (!answers(view, "textColor"_sel))
        return false;
    id colour = objc::send<id>(view, "textColor"_sel);
    if (!colour || objc::send<NSInteger>(colour, "type"_sel) != 2)
        return false;
    const QString name = cocoa::toQString(objc::send<id>(colour, "colorNameComponent"_sel));
    return name == "tertiaryLabelColor" || name == "quaternaryLabelColor" || name == "placeholderTextColor" ||
           name == "disabledControlTextColor";
}

struct measure {
    QRgb background;
    QRgb ink;
};

// The area's most common colour is what lies beneath; the ink is the pixel that stands out from it
// most, among those lighter than it when `side` is 1, darker when -1, any when 0.
measure measureArea(const QImage& picture, QRect area, int side) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000];
    const QRgb background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                return a.second < b.second;
                            })->first;
    QRgb ink = background;
    for (const auto& [colour, count] : counts)
        if ((qGray(colour) - qGray(background)) * side >= 0 &&
            contrastRatio(colour, background) > contrastRatio(ink, background))
            ink = colour;
    return { background, ink };
}

class EveryPageContrastTest : public DemoWindowTest,
                              public ::testing::WithParamInterface<std::tuple<pageRow, appearance>> {
protected:
    // Chosen as a person does, in the window's theme pop-up: "Aqua" or "Dark Aqua".
    void chooseAppearance(appearance look) const {
        window->tbThemeSelector()->setListIndex(look == appearance::dark ? 3 : 2);
    }

    // Each shown text and template symbol of the window against what lies beneath it.
    void expectReadable(const rendo::Ref<rendo::Window>& shown, const QImage& picture,
                        appearance look) const {
        for (id view : viewTree(objc::send<id>(objc::send<id>(objc::toId(shown->Handle()), "contentView"_sel),
                                               "superview"_sel))) {
            const QString text = shownText(view).trimmed();
            const bool symbol = text.isEmpty() && showsTemplateImage(view);
            if (text.isEmpty() && !symbol)
                continue;
            const QRect area = shownRect(view, picture).adjusted(1, 1, -1, -1);
            if (area.width() < 6 || area.height() < 6)
                continue;
            // Faint text counts only on its appearance's side: lighter than the ground in the dark.
            const bool faint = !symbol && isFaint(view);
            const measure found = measureArea(picture, area, faint ? (look == appearance::dark ? 1 : -1) : 0);
            const double ratio = contrastRatio(found.ink, found.background);
            const QString what = QString("%1 \"%2\" at %3,%4 %5x%6: ink %7 on %8")
                                     .arg(object_getClassName(view), text.left(30))
                                     .arg(area.x())
                                     .arg(area.y())
                                     .arg(area.width())
                                     .arg(area.height())
                                     .arg(QColor(found.ink).name(), QColor(found.background).name());
            if (symbol) {
                EXPECT_GE(ratio, 3.0) << what.toStdString();
            } else if (faint) {
                EXPECT_GE(ratio, 1.5) << what.toStdString();
            } else {
                EXPECT_GE(ratio, 4.5) << what.toStdString();
            }
        }
    }

    rendo::Ref<demoWindow> window = openWindow(true);
};

TEST_P(EveryPageContrastTest, TextAndSymbolsAreReadable) {
    const auto& [row, look] = GetParam();
    chooseAppearance(look);
    showPage(*window, row.page);
    QTest::qWait(300);
    const QImage picture = renderWindow(window);
    const char* wanted = std::getenv("KIVO_DEMO_PICTURES");
    const auto pictures = wanted ? std::filesystem::path(wanted) : folder();
    EXPECT_TRUE(
        picture.save(QString::fromStdString((pictures / (caseName(row.name, look) + ".png")).string())));
    expectReadable(window, picture, look);
}

INSTANTIATE_TEST_SUITE_P(EveryPage, EveryPageContrastTest,
                         ::testing::Combine(::testing::ValuesIn(kEveryPage),
                                            ::testing::Values(appearance::light, appearance::dark)),
                         [](const auto& info) {
                             return caseName(std::get<0>(info.param).name, std::get<1>(info.param));
                         });

} // namespace
} // namespace kivo::test
