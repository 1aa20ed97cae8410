// The cursor well: its label from the method's name, its image in the well, and an image that waits
// for the well's native view (released with the well if it never opens).

#include "demo/pages/services/VqCursorWell.h"
#include "tests/demo/DemoPageTest.h"

namespace kivo::test {

using CursorWellTest = DemoPageTest;

TEST_F(CursorWellTest, TheLabelIsTheNameLessItsFirstCursor) {
    const std::pair<const char*, const char*> cases[] = {
        { "arrowCursor", "arrow" },
        { "IBeamCursorForVerticalLayout", "IBeamForVerticalLayout" },
        { "CURSORcursor", "cursor" },
        { "pointer", "pointer" },
    };
    for (const auto& [name, label] : cases)
        EXPECT_EQ(VqCursorWell::labelFor(name).str(), label) << name;
    auto well = rendo::New<VqCursorWell>();
    EXPECT_EQ(well->Label1()->Text(), "operationNotAllowed");
    well->setCursor("dragCopyCursor");
    EXPECT_EQ(well->Label1()->Text(), "dragCopy");
    EXPECT_EQ(well->cursorName(), "dragCopyCursor");
}

TEST_F(CursorWellTest, TheWellShowsTheCursorsImageOnceEmbedded) {
    auto window = makeFrameworkWindow();
    auto well = rendo::New<VqCursorWell>();
    well->setCursor("IBeamCursor");
    well->EmbedWithin(window, 0, 0, 150, 69);
    window->Show();
    processEvents();
    EXPECT_EQ(well->image(), nil) << "nothing waits once the well has opened";
    EXPECT_NE(objc::send<id>(well->ImageWell1()->nativeView(), "image"_sel), nil);
}

TEST_F(CursorWellTest, ANameNSCursorDoesNotAnswerChangesNothing) {
    auto well = rendo::New<VqCursorWell>();
    well->setCursor("openHandCursor");
    const id shown = well->cursor();
    EXPECT_THROW(well->setCursor("sparklingCursor"), objc::Exception);
    EXPECT_EQ(well->cursor(), shown);
    EXPECT_EQ(well->Label1()->Text(), "openHand");
}

} // namespace kivo::test
