// A semantic colour in a text view's text draws as it reads in the view's appearance, as AppKit's
// text does: here the window's, while the application stays light.

#include "tests/ui/textarea/TextAreaTest.h"

#include "platform/cocoa/appkit/drawing/SystemColors.h"
#include "tests/support/RenderWindow.h"

#include <algorithm>
#include <cstdlib>

namespace kivo::test {

namespace {

// The colour the system colour shows in over `paper`, in that appearance.
QRgb shownOver(QRgb paper, const char* colorName, bool dark) {
    const auto color = cocoa::drawing::systemColorFor(colorName, dark);
    const auto mix = [&](double component, int under) {
        return int(std::lround(255 * component * color->alpha + under * (1 - color->alpha)));
    };
    return qRgb(mix(color->red, qRed(paper)), mix(color->green, qGreen(paper)),
                mix(color->blue, qBlue(paper)));
}

bool inkIsNear(QRgb one, QRgb other) {
    return std::max({ std::abs(qRed(one) - qRed(other)), std::abs(qGreen(one) - qGreen(other)),
                      std::abs(qBlue(one) - qBlue(other)) }) <= 8;
}

class TextColourTest : public TextAreaTest {
protected:
    TextColourTest() {
        area->setWidth(240);
        area->setHeight(80);
        window->Show();
        setWindowAppearance("NSAppearanceNameDarkAqua");
    }

    void setWindowAppearance(const char* name) const {
        objc::send<void>(
            objc::toId(window->Handle()), "setAppearance:"_sel,
            objc::send<id>(classNamed("NSAppearance"), "appearanceNamed:"_sel, cocoa::makeNSString(name)));
    }

    // Large bold capitals in the colour, through the text storage or as the text view's colour.
    void writeIn(id color, bool throughStorage) const {
        id font = objc::send<id>(classNamed("NSFont"), "boldSystemFontOfSize:"_sel, CGFloat(30));
        if (!throughStorage) {
            area->setText("MMMM");
            objc::send<void>(view(), "setFont:"_sel, font);
            objc::send<void>(view(), "setSelectedRange:"_sel, NSMakeRange(0, 4));
            objc::send<void>(view(), "setTextColor:"_sel, color);
            return;
        }
        id attributes = objc::send<id>(classNamed("NSMutableDictionary"), "dictionary"_sel);
        objc::send<void>(attributes, "setObject:forKey:"_sel, font, cocoa::makeNSString("NSFont"));
        objc::send<void>(attributes, "setObject:forKey:"_sel, color, cocoa::makeNSString("NSColor"));
        id text = objc::send<id>(objc::send<id>(classNamed("NSAttributedString"), "alloc"_sel),
                                 "initWithString:attributes:"_sel, cocoa::makeNSString("MMMM"), attributes);
        objc::send<void>(objc::send<id>(view(), "textStorage"_sel), "setAttributedString:"_sel, text);
        objc_release(text);
    }

    // The text's strongest pixel and the background around it, as the window shows them.
    std::pair<QRgb, QRgb> shownText() const {
        const QImage picture = renderWindow(window);
        const QWidget& shown = *editor();
        const QPoint paper(shown.width() - 3, shown.height() - 3);
        return { strongestInk(picture, shown, shown.rect().adjusted(2, 2, -2, -2), paper),
                 picture.pixel(shown.mapTo(shown.window(), paper)) };
    }

    // Whether the window comes to show the text in the colour as it reads in that appearance.
    bool showsIn(const char* colorName, bool dark) const {
        return runUntil([&] {
            const auto [ink, paper] = shownText();
            return inkIsNear(ink, shownOver(paper, colorName, dark));
        });
    }
};

// Text given the colour in a dark window reads light on dark (the colour was fixed as the light
// application has it: near-black on dark grey), and each change of the window's appearance draws it
// again in the new one's colour. The text view answers the colour itself.
TEST_F(TextColourTest, ASemanticColourDrawsInTheViewsAppearanceAndFollowsIt) {
    for (const char* colorName : { "labelColor", "secondaryLabelColor" })
        for (const bool throughStorage : { true, false }) {
            SCOPED_TRACE(testing::Message()
                         << colorName << (throughStorage ? " in the text storage" : " as the text colour"));
            setWindowAppearance("NSAppearanceNameDarkAqua");
            id color = objc::send<id>(classNamed("NSColor"), sel_registerName(colorName));
            writeIn(color, throughStorage);
            ASSERT_TRUE(showsIn(colorName, true)) << "ink " << std::hex << shownText().first;
            EXPECT_GT(qGray(shownText().first), qGray(shownText().second) + 80) << "light on dark";
            setWindowAppearance("NSAppearanceNameAqua");
            ASSERT_TRUE(showsIn(colorName, false)) << "ink " << std::hex << shownText().first;
            setWindowAppearance("NSAppearanceNameDarkAqua");
            ASSERT_TRUE(showsIn(colorName, true)) << "ink " << std::hex << shownText().first;
            id answered = throughStorage ? objc::send<id>(objc::send<id>(view(), "textStorage"_sel),
                                                          "attribute:atIndex:effectiveRange:"_sel,
                                                          cocoa::makeNSString("NSColor"), NSUInteger(1),
                                                          static_cast<NSRange*>(nullptr))
                                         : objc::send<id>(view(), "textColor"_sel);
            EXPECT_EQ(answered, color);
        }
}

// A fixed colour given over text of a semantic colour takes its place in every appearance, as a
// link's colour does.
TEST_F(TextColourTest, AFixedColourGivenOverASemanticOneReplacesIt) {
    writeIn(objc::send<id>(classNamed("NSColor"), "labelColor"_sel), true);
    id storage = objc::send<id>(view(), "textStorage"_sel);
    objc::send<void>(storage, "addAttribute:value:range:"_sel, cocoa::makeNSString("NSColor"),
                     objc::send<id>(classNamed("NSColor"), "redColor"_sel), NSMakeRange(0, 4));
    for (const char* appearance : { "NSAppearanceNameDarkAqua", "NSAppearanceNameAqua" }) {
        setWindowAppearance(appearance);
        EXPECT_TRUE(runUntil([&] { return inkIsNear(shownText().first, qRgb(255, 0, 0)); }))
            << appearance << ": ink " << std::hex << shownText().first;
    }
    id answered =
        objc::send<id>(storage, "attribute:atIndex:effectiveRange:"_sel, cocoa::makeNSString("NSColor"),
                       NSUInteger(1), static_cast<NSRange*>(nullptr));
    EXPECT_EQ(objc::send<CGFloat>(answered, "redComponent"_sel), 1);
    EXPECT_EQ(objc::send<CGFloat>(answered, "greenComponent"_sel), 0);
}

} // namespace

} // namespace kivo::test
