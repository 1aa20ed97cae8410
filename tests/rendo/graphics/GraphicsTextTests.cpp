#include "tests/rendo/graphics/GraphicsFixture.h"

#include "platform/rendo/graphics/detail/TextBlock.h"
#include "tests/support/HeapInUse.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

using kivo::test::kClear;
using rendo::New;
using rendo::Picture;

class Text : public ::testing::Test {
protected:
    rendo::Ref<Picture> picture = New<Picture>(120, 60);
    rendo::Ref<rendo::Graphics> g = picture->Graphics();

    // Whether anything was drawn in the rectangle.
    bool inked(int left, int top, int right, int bottom) const {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (kivo::test::pixel(picture, x, y) != kClear)
                    return true;
        return false;
    }
};

TEST_F(Text, MeasuresGrowWithTextSizeAndWrapping) {
    EXPECT_EQ(g->TextWidth(""), 0);
    EXPECT_GT(g->TextWidth("Hello"), 0);
    EXPECT_GT(g->TextWidth("Hello world"), g->TextWidth("Hello"));
    EXPECT_GT(g->TextAscent(), 0);
    EXPECT_GT(g->TextHeight(), g->TextAscent());

    const rendo::String sentence = "Several words that cannot fit on one short line";
    EXPECT_EQ(g->TextHeight(sentence, 0), g->TextHeight());
    EXPECT_GE(g->TextHeight(sentence, 60), 3 * g->TextHeight());
    EXPECT_EQ(g->TextHeight("one\ntwo", 0), 2 * g->TextHeight());
    EXPECT_EQ(g->TextWidth("a\nwide line"), g->TextWidth("wide line"));
}

TEST_F(Text, FontNameSizeAndStyleChangeTheMeasures) {
    const double systemHeight = g->TextHeight();
    g->setFontName("SmallSystem");
    EXPECT_LT(g->TextHeight(), systemHeight);
    g->setFontName("System");
    g->setFontSize(26);
    EXPECT_NEAR(g->TextHeight(), 2 * systemHeight, 2);
    g->setFontSize(13);
    EXPECT_NEAR(g->TextHeight(), systemHeight, 0.01);
    g->setFontUnit(rendo::FontUnits::Inch);
    g->setFontSize(13.0 / 72);
    EXPECT_NEAR(g->TextHeight(), systemHeight, 0.01);
}

// Dumps and listings ask for these by name: every character costs the width of "#".
TEST_F(Text, MenloAndMonacoAreTheFixedPitchFont) {
    for (const char* name : { "Menlo", "Monaco" }) {
        SCOPED_TRACE(name);
        g->setTextFont(name);
        g->setTextSize(13);
        const double hash = g->StringWidth("#");
        EXPECT_GT(hash, 0);
        EXPECT_DOUBLE_EQ(g->StringWidth("i"), hash);
        EXPECT_DOUBLE_EQ(g->StringWidth("W"), hash);
        EXPECT_NEAR(g->StringWidth("0123456789"), 10 * hash, 0.01);
    }
}

// A view measures its strings and draws them at every paint: each is laid out once, and a change of
// text, font or wrap width lays it out anew.
TEST_F(Text, AStringMeasuredAndDrawnAgainIsLaidOutOnce) {
    const rendo::String text = "Kept for the next paint";
    struct Step {
        const char* what;
        std::function<void(rendo::Graphics&)> step;
        std::uint64_t layouts;
    };
    const Step steps[] = {
        { "measured", [&](rendo::Graphics& on) { on.TextWidth(text); }, 1 },
        { "drawn", [&](rendo::Graphics& on) { on.DrawText(text, 4, 30); }, 0 },
        { "measured and drawn in the next paint",
          [&](rendo::Graphics& on) {
              on.TextWidth(text);
              on.DrawText(text, 4, 30);
          },
          0 },
        { "another text", [&](rendo::Graphics& on) { on.TextWidth(text + "!"); }, 1 },
        { "bold",
          [&](rendo::Graphics& on) {
              on.setBold(true);
              on.TextWidth(text);
          },
          1 },
        { "wrapped", [&](rendo::Graphics& on) { on.TextHeight(text, 50); }, 1 },
    };
    std::vector<rendo::Ref<Picture>> paints;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        paints.push_back(New<Picture>(120, 60));
        const std::uint64_t before = rendo::detail::TextBlock::layoutCount();
        step.step(*paints.back()->Graphics());
        EXPECT_EQ(rendo::detail::TextBlock::layoutCount() - before, step.layouts);
    }
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(kivo::test::pixel(paints[2], x, y), kivo::test::pixel(paints[1], x, y))
                << x << ", " << y;
    EXPECT_GT(New<Picture>(120, 60)->Graphics()->TextHeight(text, 50), g->TextHeight(text, 0));
}

// Long texts measured one after the other (a label given a hostile file's text) keep no more than the
// bound: the blocks kept are counted by their bytes, not only their number. The newest that fits stays
// kept; one larger than the whole bound is never kept.
TEST_F(Text, KeptLayoutsOfLongTextsStayWithinTheirBytes) {
    const auto bound = double(rendo::detail::TextBlock::keptBytesBound());
    const auto before = double(kivo::test::heapBytesInUse());
    rendo::String last;
    for (char letter = 'a'; letter < 'k'; ++letter) {
        last = rendo::String(std::string(200'000, letter) + " end");
        g->TextWidth(last);
        EXPECT_LE(double(rendo::detail::TextBlock::keptBytes()), bound);
    }
    EXPECT_LT(double(kivo::test::heapBytesInUse()) - before, bound * 1.25)
        << "ten texts of 200,000 characters";
    const std::uint64_t layouts = rendo::detail::TextBlock::layoutCount();
    g->TextWidth(last);
    EXPECT_EQ(rendo::detail::TextBlock::layoutCount(), layouts) << "the newest is kept";
    const rendo::String larger(std::string(std::size_t(bound) / 40, 'z'));
    g->TextWidth(larger);
    g->TextWidth(larger);
    EXPECT_EQ(rendo::detail::TextBlock::layoutCount(), layouts + 2) << "larger than the bound";
    EXPECT_LE(double(rendo::detail::TextBlock::keptBytes()), bound);
}

TEST_F(Text, DrawsAboveTheBaselineAndNothingForEmptyText) {
    g->DrawText("", 0, 30);
    EXPECT_FALSE(inked(0, 0, 120, 60));
    g->DrawText("HHH", 10, 30);
    EXPECT_TRUE(inked(10, 30 - int(g->TextAscent()), 60, 30));
    EXPECT_FALSE(inked(0, 32, 120, 60));
    EXPECT_FALSE(inked(0, 0, 9, 60));
}

TEST_F(Text, CondenseCutsToTheWidthAndWrapBreaksLines) {
    const rendo::String words = "Many words that go on and on";
    const int firstBaseline = int(g->TextAscent()) + 1;
    g->DrawText(words, 0, firstBaseline, 40, true);
    EXPECT_TRUE(inked(0, 0, 40, firstBaseline));
    EXPECT_FALSE(inked(42, 0, 120, 60));

    picture = New<Picture>(120, 60);
    g = picture->Graphics();
    g->DrawText(words, 0, firstBaseline, 40, false);
    EXPECT_FALSE(inked(42, 0, 120, 60));
    EXPECT_TRUE(inked(0, firstBaseline + 2, 40, 60)) << "the second line goes below the first";
}

TEST_F(Text, CondenseLeavesLinesThatFitWholeAndCutsOnlyTheWideOne) {
    const int firstBaseline = int(g->TextAscent()) + 1;
    // The canvas's pixels in rows above `bottom`.
    const auto pixels = [](const rendo::Ref<Picture>& canvas, int bottom) {
        std::vector<rendo::Color> colors;
        for (int y = 0; y < bottom; ++y)
            for (int x = 0; x < canvas->Width(); ++x)
                colors.push_back(kivo::test::pixel(canvas, x, y));
        return colors;
    };
    const auto drawn = [&](const rendo::String& text, double width, bool condense) {
        const rendo::Ref<Picture> canvas = New<Picture>(120, 60);
        canvas->Graphics()->DrawText(text, 0, firstBaseline, width, condense);
        return canvas;
    };
    for (const rendo::String text : { "Hi there", "Hi\nthere" })
        EXPECT_EQ(pixels(drawn(text, 100, true), 60), pixels(drawn(text, 0, false), 60))
            << text.str() << ": lines that fit are drawn whole";

    g->DrawText("Hi\nMany words that go on and on", 0, firstBaseline, 40, true);
    EXPECT_EQ(pixels(picture, firstBaseline + 2), pixels(drawn("Hi", 0, false), firstBaseline + 2))
        << "the short line is not cut";
    EXPECT_TRUE(inked(0, firstBaseline + 2, 40, 60)) << "the wide line is drawn, cut";
    EXPECT_FALSE(inked(42, 0, 120, 60));
}

} // namespace
