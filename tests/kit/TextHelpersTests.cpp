#include "kit/util/TextHelpers.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "tests/kit/KitTest.h"

namespace kivo::test {
namespace {

class TextHelpersTest : public KitTest {
protected:
    TextHelpersTest() { window->setTitle("Measures"); }

    rendo::Ref<rendo::Label> label(const char* text, int width, int height) {
        auto made = rendo::New<rendo::Label>();
        made->setText(text);
        made->setWidth(width);
        made->setHeight(height);
        window->AddControl(made);
        return made;
    }
    rendo::Ref<rendo::TextArea> textArea(const char* text) {
        auto made = rendo::New<rendo::TextArea>();
        made->setWidth(300);
        made->setHeight(200);
        made->setText(text);
        window->AddControl(made);
        return made;
    }
    // A Graphics in the label's font, to measure the expected values with.
    static rendo::Ref<rendo::Graphics> measuring(const rendo::Label& label) {
        static auto picture = rendo::New<rendo::Picture>(10, 10);
        auto g = picture->Graphics();
        g->setTextFont(label.FontName());
        g->setTextSize(label.FontSize());
        return g;
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
};

TEST_F(TextHelpersTest, ALabelNotYetInAnOpenedWindowAnswersItsOwnSize) {
    auto unplaced = label("Hello", 120, 22);
    EXPECT_EQ(KIVO::contentWidth(unplaced), 120);
    EXPECT_TRUE(logLines().empty()) << "the width logs nothing";
    EXPECT_EQ(KIVO::contentHeight(unplaced), 22);
    EXPECT_EQ(
        logLines(),
        (std::vector<std::string> {
            "KIVO.contentHeight the label \"Measures.Hello\" has not been placed onto a window yet." }));
}

TEST_F(TextHelpersTest, APlacedLabelIsMeasuredInItsFont) {
    auto shortText = label("Hello", 200, 22);
    auto longText =
        label("A label whose text is far too long to fit on one line of this narrow width", 80, 22);
    window->Show();
    const auto g = measuring(*shortText);
    EXPECT_DOUBLE_EQ(KIVO::contentWidth(shortText), g->StringWidth("Hello"));
    EXPECT_DOUBLE_EQ(KIVO::contentHeight(shortText), g->TextHeight() + 6);
    EXPECT_GT(KIVO::contentHeight(longText), 2 * g->TextHeight() + 6) << "wrapped at Width - 4";
    EXPECT_TRUE(logLines().empty());
}

TEST_F(TextHelpersTest, TheTextAreasViewAndTheSizeOfItsText) {
    auto area = textArea("one\ntwo\nthree");
    EXPECT_EQ(KIVO::NSTextView(area), objc::send<id>(objc::toId(area->Handle()), "documentView"_sel));
    const Foundation::NSSize before = KIVO::contentSize(area);
    EXPECT_EQ(before.width, 0);
    EXPECT_EQ(before.height, 0);
    EXPECT_EQ(logLines(),
              (std::vector<std::string> { "KIVO.contentSize class hasn't been added to a window yet" }));
    window->Show();
    const Foundation::NSSize laidOut = KIVO::contentSize(area);
    EXPECT_GT(laidOut.width, 0);
    EXPECT_GT(laidOut.height, 0);
}

TEST_F(TextHelpersTest, LinksAreMadeWithoutChangingReadOnlyOrTheCheckingTypes) {
    auto area = textArea("See https://example.org/docs. Or www.example.com");
    window->Show();
    area->setReadOnly(true);
    id view = KIVO::NSTextView(area);
    objc::send<void>(view, "setEnabledTextCheckingTypes:"_sel, std::uint64_t(4));
    KIVO::updateLinks(area);
    EXPECT_TRUE(area->ReadOnly());
    EXPECT_EQ(objc::send<std::uint64_t>(view, "enabledTextCheckingTypes"_sel), 4u);
    id storage = objc::send<id>(view, "textStorage"_sel);
    const auto linkAt = [&](NSUInteger index) {
        NSRange* noRange = nullptr;
        id link = objc::send<id>(storage, "attribute:atIndex:effectiveRange:"_sel,
                                 Foundation::NSString("NSLink"), index, noRange);
        return Foundation::textOf(objc::send<id>(link, "absoluteString"_sel)).str();
    };
    EXPECT_EQ(linkAt(6), "https://example.org/docs") << "the full stop after it is not part of it";
    EXPECT_EQ(linkAt(0), "");
    EXPECT_EQ(linkAt(40), "http://www.example.com");
}

TEST_F(TextHelpersTest, TheSelectionFontComesFromTheTextOrTheFramework) {
    auto area = textArea("Some text");
    window->Show();
    area->setFontName("DejaVu Sans");
    area->setSelStart(9);
    EXPECT_EQ(KIVO::selectionFontPostScriptName(area).str().rfind("DejaVuSans", 0), 0u)
        << KIVO::selectionFontPostScriptName(area).str();
    auto empty = textArea("");
    EXPECT_EQ(KIVO::selectionFontPostScriptName(empty), empty->SelTextFont());
}

} // namespace
} // namespace kivo::test
