// The font selector: names without a font, a name chosen before the list is built, picks by the
// mouse raising changed once, the show-all toggle reaching every selector, and families of one
// member or none.

#include "kit/controls/VqFontSelector.h"
#include "tests/kit/controls/ControlsTest.h"
#include "tests/support/RenderWindow.h"

namespace kivo::test {

namespace {

struct FamilyFacts {
    rendo::String family;
    std::vector<rendo::String> postScriptNames;
};

// The installed families as the font manager lists them, with their members' PostScript names.
std::vector<FamilyFacts> installedFamilies() {
    id manager =
        objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSFontManager")), "sharedFontManager"_sel);
    id families = objc::send<id>(manager, "availableFontFamilies"_sel);
    std::vector<FamilyFacts> facts;
    for (NSUInteger i = 0; i < objc::send<NSUInteger>(families, "count"_sel); ++i) {
        id family = objc::send<id>(families, "objectAtIndex:"_sel, i);
        id members = objc::send<id>(manager, "availableMembersOfFontFamily:"_sel, family);
        FamilyFacts fact { Foundation::textOf(family), {} };
        for (NSUInteger m = 0; m < objc::send<NSUInteger>(members, "count"_sel); ++m)
            fact.postScriptNames.push_back(Foundation::textOf(objc::send<id>(
                objc::send<id>(members, "objectAtIndex:"_sel, m), "objectAtIndex:"_sel, NSUInteger(0))));
        facts.push_back(std::move(fact));
    }
    return facts;
}

const FamilyFacts* familyWith(const std::vector<FamilyFacts>& all, auto&& wanted) {
    auto found = std::ranges::find_if(all, wanted);
    return found == all.end() ? nullptr : &*found;
}

class FontSelectorTest : public ControlsTest {
protected:
    FontSelectorTest() {
        selector->changed = [this] { ++changes; };
        selector->fontNotFound = [this](rendo::String name) { missing.push_back(name.str()); };
    }
    ~FontSelectorTest() override {
        vqNotificationCenter::resetForTesting();
        objc::send<void>(Foundation::NSUserDefaults_standard(), "removeObjectForKey:"_sel,
                         Foundation::NSString("VqFontMenu.showAllFonts"));
    }

    // Opens the pop-up of `owner` with a click, as a person does, and clicks the row in the menu
    // that opens. The pop-up's Left and Top count from its selector.
    void choose(const rendo::Ref<VqFontSelector>& owner, const rendo::Ref<rendo::PopupMenu>& popup, int row) {
        activate(window);
        clickAt(window, QPoint(owner->Left() + popup->Left() + popup->Width() / 2,
                               owner->Top() + popup->Top() + popup->Height() / 2));
        ASSERT_TRUE(clickRowOfOpenMenu(row));
        processEvents();
    }

    static id styledTitle(const rendo::Ref<rendo::PopupMenu>& popup, std::int64_t row) {
        id item = objc::send<id>(objc::toId(popup->Handle()), "itemAtIndex:"_sel, NSInteger(row));
        return objc::send<id>(item, "attributedTitle"_sel);
    }
    static bool hasStyledTitle(const rendo::Ref<rendo::PopupMenu>& popup, std::int64_t row) {
        return styledTitle(popup, row) != nil;
    }

    rendo::Ref<VqFontSelector> selector = add<VqFontSelector>(10, 10, 280, 52);
    std::vector<FamilyFacts> families = installedFamilies();
    int changes = 0;
    std::vector<std::string> missing;
};

} // namespace

TEST_F(FontSelectorTest, NamesWithoutAFontChangeNothing) {
    show();
    selector->setFontName("");
    selector->setFontName("NoSuchFace-Heavy");
    EXPECT_EQ(missing, (std::vector<std::string> { "NoSuchFace-Heavy" }));
    EXPECT_EQ(selector->fontFamily()->ListCount(), 0);
    EXPECT_EQ(selector->fontName(), "");
    EXPECT_EQ(changes, 0);
}

TEST_F(FontSelectorTest, ANameSetBeforeTheListIsBuiltShowsItsFamilyAloneInItsOwnFace) {
    const FamilyFacts* several =
        familyWith(families, [](const FamilyFacts& f) { return f.postScriptNames.size() >= 2; });
    ASSERT_NE(several, nullptr);
    show();
    const rendo::String name = several->postScriptNames[1];
    selector->setFontName(name);
    EXPECT_EQ(selector->fontName(), name);
    ASSERT_EQ(selector->fontFamily()->ListCount(), 1);
    EXPECT_EQ(selector->fontFamily()->Text(), several->family);
    EXPECT_TRUE(hasStyledTitle(selector->fontFamily(), 0));
    EXPECT_EQ(selector->fontVariation()->ListCount(), std::int64_t(several->postScriptNames.size()));
    EXPECT_TRUE(selector->fontVariation()->Enabled());
    EXPECT_EQ(changes, 0) << "code never raises changed";
}

// A text area tells its selector the font at the insertion point at every keystroke: the name shown
// already neither styles its family's row again nor moves either list.
TEST_F(FontSelectorTest, TheNameShownSetAgainChangesNothing) {
    show();
    const rendo::String name = families.front().postScriptNames.front();
    selector->setFontName(name);
    const id styled = styledTitle(selector->fontFamily(), 0);
    ASSERT_NE(styled, nil);
    selector->setFontName(name);
    EXPECT_EQ(styledTitle(selector->fontFamily(), 0), styled);
    EXPECT_EQ(selector->fontName(), name);
    EXPECT_EQ(selector->fontFamily()->ListCount(), 1);
    EXPECT_EQ(changes, 0);
}

// The closed pop-ups show the chosen family and face, as text drawn on their faces.
TEST_F(FontSelectorTest, TheClosedPopupsShowTheChosenFamilyAndFace) {
    show();
    selector->setFontName(families.front().postScriptNames.front());
    const QImage picture = renderWindow(window);
    for (const auto& popup : { selector->fontFamily(), selector->fontVariation() }) {
        const QWidget* face = widgetOf(objc::toId(popup->Handle()));
        ASSERT_NE(face, nullptr);
        const QRect text(8, 4, face->width() / 2, face->height() - 8);
        EXPECT_GT(inkAgainst(picture, *face, text, QPoint(face->width() / 2 + 20, face->height() / 2)), 10)
            << popup->Name().str();
    }
}

TEST_F(FontSelectorTest, APickByTheMouseRaisesChangedOnce) {
    show();
    choose(selector, selector->fontFamily(), 2);
    ASSERT_FALSE(selector->menuNeedsBuilding());
    EXPECT_EQ(selector->fontFamily()->List(0), "Show More Fonts");
    EXPECT_EQ(selector->fontFamily()->RowTag(0).StringValue(), "toggleFontMenu");
    EXPECT_EQ(selector->fontFamily()->ListIndex(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(selector->fontName().IsEmpty());
    EXPECT_EQ(selector->fontName(), selector->fontVariation()->RowTag(0).StringValue());
    if (selector->fontVariation()->ListCount() >= 2) {
        choose(selector, selector->fontVariation(), 1);
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(selector->fontName(), selector->fontVariation()->RowTag(1).StringValue());
    }
}

TEST_F(FontSelectorTest, TheToggleRowFlipsTheListOfEverySelectorAndKeepsTheFont) {
    auto other = add<VqFontSelector>(10, 100, 280, 52);
    show();
    const rendo::String name = families.front().postScriptNames.front();
    selector->setFontName(name);
    choose(selector, selector->fontFamily(), 0);
    EXPECT_TRUE(VqFontSelector::showAllFonts());
    EXPECT_TRUE(objc::send<BOOL>(Foundation::NSUserDefaults_standard(), "boolForKey:"_sel,
                                 Foundation::NSString("VqFontMenu.showAllFonts")));
    EXPECT_EQ(selector->fontName(), name) << "the font selected at the press comes back";
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(runUntil([&] { return selector->menuNeedsBuilding() && other->menuNeedsBuilding(); }));

    choose(other, other->fontFamily(), 0);
    EXPECT_EQ(other->fontFamily()->List(0), "Show Less Fonts") << "rebuilt for every family at the press";
    EXPECT_FALSE(VqFontSelector::showAllFonts()) << "and the choice flips the preference back";
    EXPECT_EQ(other->fontFamily()->ListCount(), std::int64_t(families.size()) + 2);
}

TEST_F(FontSelectorTest, AFamilyOfOneMemberOrNoneLeavesTheFacesDisabled) {
    const FamilyFacts* single =
        familyWith(families, [](const FamilyFacts& f) { return f.postScriptNames.size() == 1; });
    show();
    if (single) {
        selector->setFontName(single->postScriptNames.front());
        EXPECT_EQ(selector->fontVariation()->ListCount(), 1);
        EXPECT_FALSE(selector->fontVariation()->Enabled());
        EXPECT_EQ(selector->fontName(), single->postScriptNames.front());
    }
    selector->fontFamily()->AddRow("No Such Family");
    selector->fontFamily()->setListIndex(selector->fontFamily()->ListCount() - 1);
    EXPECT_EQ(selector->fontVariation()->ListCount(), 0);
    EXPECT_FALSE(selector->fontVariation()->Enabled());
    EXPECT_EQ(selector->fontName(), "");
}

} // namespace kivo::test
