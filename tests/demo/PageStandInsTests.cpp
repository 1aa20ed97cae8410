// What page switching relies on of the pages it creates: the text areas page keeps its settings
// object, and a cursor well shows the cursor it is given.

#include "demo/pages/services/VqCursorWell.h"
#include "demo/pages/text/pageTextArea.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "tests/kit/KitTest.h"

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

using PageStandInsTest = KitTest;

TEST_F(PageStandInsTest, TextAreaPageKeepsTheSettingsObjectItself) {
    auto settings = rendo::New<rendo::JSONItem>(R"({"font":"Menlo"})");
    auto page = rendo::New<pageTextArea>();
    page->setSettings(settings);
    EXPECT_EQ(page->settings(), settings);
    page->settings()->setValue("size", rendo::Variant(14));
    EXPECT_EQ(settings->Value("size").IntegerValue(), 14);
    EXPECT_EQ(logLines(), std::vector<std::string>({ R"(pageTextArea.settings.Set {"font":"Menlo"})" }));
    EXPECT_THROW(page->setSettings(nullptr), rendo::NilObjectException);
    EXPECT_EQ(page->settings(), settings);
}

TEST_F(PageStandInsTest, CursorWellShowsTheNamedSystemCursor) {
    id cursorClass = reinterpret_cast<id>(NSClassFromString("NSCursor"));
    for (const char* name : { "arrowCursor", "disappearingItemCursor", "IBeamCursorForVerticalLayout" }) {
        auto well = rendo::New<VqCursorWell>();
        EXPECT_EQ(well->cursor(), nil);
        well->setCursor(name);
        EXPECT_EQ(well->cursor(), objc::send<id>(cursorClass, NSSelectorFromString(name))) << name;
        EXPECT_EQ(well->cursorName(), rendo::String(name));
    }
}

} // namespace
} // namespace kivo::test
