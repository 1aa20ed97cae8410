#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/drawing/FontObjects.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "tests/cocoa/appkit_drawing/DrawingTest.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <dlfcn.h>

#include <set>
#include <thread>
#include <vector>

namespace {
// The font faces opened on this thread: Qt's font engines open each face through FreeType, whose
// calls from the program this definition sees on their way to the library.
thread_local int t_facesOpened = 0;
} // namespace

extern "C" int FT_New_Face(void* library, const char* path, long index, void** face) {
    using Open = int (*)(void*, const char*, long, void**);
    static const auto next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "FT_New_Face"));
    ++t_facesOpened;
    return next(library, path, index, face);
}

namespace kivo::test {

namespace {

using FontTest = GraphicsTest;

id fontClass() {
    return classNamed("NSFont");
}

std::string nameOf(id font) {
    return cocoa::toStdString(objc::send<id>(font, "fontName"_sel));
}

} // namespace

TEST_F(FontTest, SystemSizesAreMacOSs) {
    EXPECT_EQ(objc::send<CGFloat>(fontClass(), "systemFontSize"_sel), 13);
    EXPECT_EQ(objc::send<CGFloat>(fontClass(), "smallSystemFontSize"_sel), 11);
    EXPECT_EQ(objc::send<CGFloat>(fontClass(), "labelFontSize"_sel), 10);
    EXPECT_EQ(objc::send<CGFloat>(fontClass(), "systemFontSizeForControlSize:"_sel, NSUInteger(1)), 11);
    struct Case {
        const char* selector;
        CGFloat size;
        CGFloat expected;
    } cases[] = {
        { "systemFontOfSize:", 0, 13 },         { "systemFontOfSize:", 20, 20 },
        { "labelFontOfSize:", 0, 10 },          { "userFontOfSize:", -1, 12 },
        { "menuBarFontOfSize:", 0, 14 },        { "boldSystemFontOfSize:", 9, 9 },
        { "userFixedPitchFontOfSize:", 0, 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        EXPECT_EQ(objc::send<CGFloat>(objc::send<id>(fontClass(), c.selector, c.size), "pointSize"_sel),
                  c.expected);
    }
}

TEST_F(FontTest, NamesFindTheirFontsAgain) {
    id regular =
        objc::send<id>(fontClass(), "systemFontOfSize:weight:"_sel, CGFloat(13), NSFontWeightRegular);
    id bold = objc::send<id>(fontClass(), "systemFontOfSize:weight:"_sel, CGFloat(13), NSFontWeightBold);
    const std::string family = cocoa::toStdString(objc::send<id>(regular, "familyName"_sel));
    EXPECT_EQ(family, cocoa::drawing::kSystemFamily);
    for (id font : { regular, bold }) {
        id again = objc::send<id>(fontClass(), "fontWithName:size:"_sel, objc::send<id>(font, "fontName"_sel),
                                  CGFloat(13));
        ASSERT_NE(again, nil) << nameOf(font);
        EXPECT_EQ(nameOf(again), nameOf(font));
        EXPECT_TRUE(objc::send<BOOL>(again, "isEqual:"_sel, font));
    }
    EXPECT_EQ(
        objc::send<id>(fontClass(), "fontWithName:size:"_sel, nsString("No Such Font Family"), CGFloat(12)),
        nil);
    EXPECT_NE(objc::send<id>(fontClass(), "fontWithName:size:"_sel, cocoa::makeNSString(family), CGFloat(12)),
              nil);
}

// The system family is Inter whatever the desktop's font, so the design's frames hold their text; a
// family that is not installed gives way to the desktop's general font, and Qt's application font
// follows the system family once the application is made.
TEST_F(FontTest, TheSystemFamilyIsInterOrTheDesktopsFont) {
    EXPECT_EQ(cocoa::drawing::systemFamily(), "Inter");
    EXPECT_EQ(cocoa::drawing::installedFamilyOr("No Such Font Family"),
              QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    objc::send<id>(classNamed("NSApplication"), "sharedApplication"_sel);
    EXPECT_EQ(QFontInfo(QGuiApplication::font()).family(), "Inter");
    EXPECT_EQ(QFontInfo(cocoa::drawing::monospacedSystemFont(NSFontWeightRegular)).family(),
              QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family());
}

// The application lists the desktop's family behind Inter until its first window, which settles on
// the one installed: with a second family listed, Qt sorted every installed font for it at its first
// font load.
TEST_F(FontTest, TheFirstWindowLeavesTheApplicationFontOneInstalledFamily) {
    objc::send<id>(classNamed("NSApplication"), "sharedApplication"_sel);
    cocoa::drawing::useSystemFamilyForApplication();
    EXPECT_EQ(QGuiApplication::font().families().size(), 2);
    id window = objc::send<id>(objc::send<id>(classNamed("NSWindow"), "alloc"_sel),
                               "initWithContentRect:styleMask:backing:defer:"_sel, NSMakeRect(0, 0, 100, 100),
                               NSUInteger(1), NSUInteger(2), NO);
    EXPECT_EQ(QGuiApplication::font().families(), QStringList { "Inter" });
    objc::send<void>(window, "close"_sel);
}

// Each of AppKit's nine named weights draws in a face of its own at display sizes, heavier as the
// weight grows. At text sizes the hairline face gives way to Thin's, whose strokes show their colour.
TEST_F(FontTest, EveryNamedWeightHasAFaceOfItsOwn) {
    std::vector<std::string> names;
    int previous = 0;
    for (CGFloat weight : { NSFontWeightUltraLight, NSFontWeightThin, NSFontWeightLight, NSFontWeightRegular,
                            NSFontWeightMedium, NSFontWeightSemibold, NSFontWeightBold, NSFontWeightHeavy,
                            NSFontWeightBlack }) {
        id font = objc::send<id>(fontClass(), "systemFontOfSize:weight:"_sel, CGFloat(20), weight);
        names.push_back(nameOf(font));
        const int drawn = QFontInfo(cocoa::drawing::systemFont(weight)).weight();
        EXPECT_GT(drawn, previous) << names.back();
        previous = drawn;
    }
    EXPECT_EQ(names.front(), "Inter-Thin");
    EXPECT_EQ(names.back(), "Inter-Black");
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (CGFloat size : { 0.0, 13.0 })
        EXPECT_EQ(
            nameOf(objc::send<id>(fontClass(), "systemFontOfSize:weight:"_sel, size, NSFontWeightUltraLight)),
            names[1]);
}

TEST_F(FontTest, WeightsAndTraitsConvert) {
    id manager = objc::send<id>(classNamed("NSFontManager"), "sharedFontManager"_sel);
    id regular = objc::send<id>(fontClass(), "systemFontOfSize:"_sel, CGFloat(13));
    id bold = objc::send<id>(manager, "convertFont:toHaveTrait:"_sel, regular, NSBoldFontMask);
    EXPECT_TRUE(objc::send<NSUInteger>(manager, "traitsOfFont:"_sel, bold) & NSBoldFontMask);
    EXPECT_FALSE(objc::send<NSUInteger>(manager, "traitsOfFont:"_sel, regular) & NSBoldFontMask);
    EXPECT_GT(objc::send<NSInteger>(manager, "weightOfFont:"_sel, bold),
              objc::send<NSInteger>(manager, "weightOfFont:"_sel, regular));
    id unbold = objc::send<id>(manager, "convertFont:toNotHaveTrait:"_sel, bold, NSBoldFontMask);
    EXPECT_FALSE(objc::send<NSUInteger>(manager, "traitsOfFont:"_sel, unbold) & NSBoldFontMask);
    EXPECT_EQ(objc::send<CGFloat>(bold, "pointSize"_sel), 13);

    id families = objc::send<id>(manager, "availableFontFamilies"_sel);
    ASSERT_GT(objc::send<NSUInteger>(families, "count"_sel), 0u);
    id family = objc::send<id>(objc::send<id>(regular, "familyName"_sel), "self"_sel);
    id members = objc::send<id>(manager, "availableMembersOfFontFamily:"_sel, family);
    ASSERT_GT(objc::send<NSUInteger>(members, "count"_sel), 0u);
    id member = objc::send<id>(members, "objectAtIndex:"_sel, NSUInteger(0));
    EXPECT_NE(objc::send<id>(fontClass(), "fontWithName:size:"_sel,
                             objc::send<id>(member, "objectAtIndex:"_sel, NSUInteger(0)), CGFloat(12)),
              nil);
    objc::send<void>(manager, "setSelectedFont:isMultiple:"_sel, bold, NO);
    EXPECT_EQ(objc::send<id>(manager, "selectedFont"_sel), bold);
}

// Every installed face, listed by family, is named so that its name finds that face again, and bears
// its traits (the listing reads the font database; here each face is opened to compare).
TEST_F(FontTest, EachMemberOfAFamilyNamesItsFace) {
    id manager = objc::send<id>(classNamed("NSFontManager"), "sharedFontManager"_sel);
    std::set<std::string> listed;
    for (const QString& family : QFontDatabase::families()) {
        objc::AutoreleasePool pool;
        id members = objc::send<id>(manager, "availableMembersOfFontFamily:"_sel, cocoa::fromQString(family));
        const NSUInteger count = objc::send<NSUInteger>(members, "count"_sel);
        ASSERT_EQ(count, NSUInteger(QFontDatabase::styles(family).size())) << family.toStdString();
        for (NSUInteger i = 0; i < count; ++i) {
            id member = objc::send<id>(members, "objectAtIndex:"_sel, i);
            const QString style =
                cocoa::toQString(objc::send<id>(member, "objectAtIndex:"_sel, NSUInteger(1)));
            const QFont face = QFontDatabase::font(family, style, 12);
            id name = objc::send<id>(member, "objectAtIndex:"_sel, NSUInteger(0));
            id named = objc::send<id>(fontClass(), "fontWithName:size:"_sel, name, CGFloat(12));
            ASSERT_NE(named, nil) << cocoa::toStdString(name);
            // Names are matched without regard to case, so a family of two foundries that differ only
            // in case ("[urw]", "[URW ]") finds either.
            EXPECT_EQ(cocoa::drawing::fontNameOf(cocoa::drawing::qFontOf(named)).toLower().toStdString(),
                      cocoa::drawing::fontNameOf(face).toLower().toStdString());
            id traits = objc::send<id>(member, "objectAtIndex:"_sel, NSUInteger(3));
            EXPECT_EQ(objc::send<NSUInteger>(traits, "unsignedIntegerValue"_sel),
                      objc::send<NSUInteger>(manager, "traitsOfFont:"_sel, cocoa::drawing::newFont(face, 12)))
                << cocoa::toStdString(name);
            listed.insert(cocoa::toStdString(name));
        }
    }
    id fonts = objc::send<id>(manager, "availableFonts"_sel);
    std::set<std::string> available;
    for (NSUInteger i = 0; i < objc::send<NSUInteger>(fonts, "count"_sel); ++i)
        available.insert(cocoa::toStdString(objc::send<id>(fonts, "objectAtIndex:"_sel, i)));
    EXPECT_EQ(available, listed);
}

// A font selector lists a family's faces at its first showing: the list opens none of them.
TEST_F(FontTest, AFamilysMembersAreListedWithoutOpeningTheirFaces) {
    id manager = objc::send<id>(classNamed("NSFontManager"), "sharedFontManager"_sel);
    const QString family = cocoa::drawing::systemFamily();
    NSUInteger count = 0;
    int opened = -1;
    // A thread of its own has no font engine yet: each face asked for would be opened there.
    std::thread([&] {
        objc::AutoreleasePool pool;
        id members = objc::send<id>(manager, "availableMembersOfFontFamily:"_sel, cocoa::fromQString(family));
        count = objc::send<NSUInteger>(members, "count"_sel);
        opened = t_facesOpened;
    }).join();
    EXPECT_GT(count, 0u);
    EXPECT_EQ(opened, 0);
}

// A font's names, asked as a page sets its labels' faces or two fonts are compared, are read from the
// font database where it tells them: one face of the family is opened to check that it names its faces
// as Qt does, not a face for each weight at a size nothing draws in.
TEST_F(FontTest, TheSystemFontsNamesAtEveryWeightOpenOneFaceAtMost) {
    std::vector<std::string> names;
    int opened = -1;
    std::thread([&] {
        objc::AutoreleasePool pool;
        for (CGFloat weight :
             { NSFontWeightThin, NSFontWeightLight, NSFontWeightRegular, NSFontWeightMedium,
               NSFontWeightSemibold, NSFontWeightBold, NSFontWeightHeavy, NSFontWeightBlack }) {
            id font = objc::send<id>(fontClass(), "systemFontOfSize:weight:"_sel, CGFloat(12), weight);
            names.push_back(nameOf(font) + " " + cocoa::toStdString(objc::send<id>(font, "displayName"_sel)));
            id named = objc::send<id>(fontClass(), "fontWithName:size:"_sel,
                                      objc::send<id>(font, "fontName"_sel), CGFloat(13));
            EXPECT_TRUE(objc::send<BOOL>(named, "isEqual:"_sel,
                                         objc::send<id>(font, "fontWithSize:"_sel, CGFloat(13))));
        }
        opened = t_facesOpened;
    }).join();
    EXPECT_EQ(names,
              (std::vector<std::string> { "Inter-ExtraLight Inter Extra Light", "Inter-Light Inter Light",
                                          "Inter Inter", "Inter-Medium Inter Medium",
                                          "Inter-SemiBold Inter Semi Bold", "Inter-Bold Inter Bold",
                                          "Inter-ExtraBold Inter Extra Bold", "Inter-Black Inter Black" }));
    EXPECT_LE(opened, 1);
}

// Where the database names a face, it is the face Qt matches: every installed family asked for by each
// of its style names and by each weight upright and italic.
TEST_F(FontTest, AFaceReadFromTheDatabaseIsTheOneQtMatches) {
    for (const QString& family : QFontDatabase::families()) {
        std::vector<QFont> asked;
        for (const QString& style : QFontDatabase::styles(family)) {
            asked.emplace_back(family, 12);
            asked.back().setStyleName(style);
        }
        for (int weight = 100; weight <= 900; weight += 100)
            for (const bool italic : { false, true }) {
                asked.emplace_back(family.toLower(), 12, weight, italic);
                asked.back().setStyleName({});
            }
        for (const QFont& font : asked) {
            const cocoa::drawing::FontFace face = cocoa::drawing::faceOf(font);
            const QFontInfo matched(font);
            EXPECT_EQ(face.family, matched.family()) << font.toString().toStdString();
            EXPECT_EQ(face.style, matched.styleName()) << font.toString().toStdString();
        }
    }
}

// The families whose styles are kept for naming fonts stay within their bound, however many are asked.
TEST_F(FontTest, TheStylesKeptForNamingStayWithinTheirBound) {
    for (int index = 0; index < 200; ++index)
        cocoa::drawing::fontNameOf(QFont(QStringLiteral("No Such Family %1").arg(index)));
    EXPECT_LE(cocoa::drawing::keptFamilyStylesCount(), 64u);
    EXPECT_GT(cocoa::drawing::keptFamilyStylesCount(), 0u);
}

TEST_F(FontTest, MetricsGrowWithTheSize) {
    id small = objc::send<id>(fontClass(), "systemFontOfSize:"_sel, CGFloat(10));
    id large = objc::send<id>(fontClass(), "systemFontOfSize:"_sel, CGFloat(20));
    EXPECT_GT(objc::send<CGFloat>(small, "ascender"_sel), 0);
    EXPECT_LT(objc::send<CGFloat>(small, "descender"_sel), 0);
    EXPECT_NEAR(objc::send<CGFloat>(large, "ascender"_sel), 2 * objc::send<CGFloat>(small, "ascender"_sel),
                1);
    EXPECT_GT(objc::send<CGFloat>(large, "capHeight"_sel), objc::send<CGFloat>(large, "xHeight"_sel));
    EXPECT_GT(objc::send<NSRect>(large, "boundingRectForFont"_sel).size.height, 20);
}

TEST_F(FontTest, TextStylesAndWeightConstants) {
    const auto* style = static_cast<const id*>(appKitDataSymbol("NSFontTextStyleHeadline"));
    ASSERT_NE(style, nullptr);
    id headline = objc::send<id>(fontClass(), "preferredFontForTextStyle:options:"_sel, *style, nil);
    ASSERT_NE(headline, nil);
    EXPECT_EQ(objc::send<CGFloat>(headline, "pointSize"_sel), 13);
    EXPECT_EQ(*static_cast<const CGFloat*>(appKitDataSymbol("NSFontWeightBold")), NSFontWeightBold);
    EXPECT_EQ(appKitDataSymbol("NSFontWeightEnormous"), nullptr);
    EXPECT_EQ(cocoa::toStdString(*static_cast<const id*>(appKitDataSymbol("NSImageNameFolder"))), "NSFolder");
    EXPECT_EQ(cocoa::toStdString(*static_cast<const id*>(appKitDataSymbol("NSFontAttributeName"))), "NSFont");
    SEL preferred = "preferredFontForTextStyle:options:"_sel;
    cocoa::setReportedOSVersion(10, 15);
    EXPECT_FALSE(objc::send<BOOL>(fontClass(), "respondsToSelector:"_sel, preferred));
    cocoa::resetReportedOSVersion();
}

} // namespace kivo::test
