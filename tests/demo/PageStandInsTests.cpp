// What page switching relies on of the pages it creates: the text areas page keeps its settings
// object, a cursor well shows the cursor it is given, and the toolbar playground is one window at a time.

#include "demo/pages/services/VqCursorWell.h"
#include "demo/pages/text/pageTextArea.h"
#include "demo/windows/toolbarPlayground.h"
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

TEST_F(PageStandInsTest, ToolbarPlaygroundIsOneWindowUntilItCloses) {
    auto first = toolbarPlayground();
    windows.push_back(first);
    EXPECT_EQ(toolbarPlayground(), first);
    first->Show();
    EXPECT_EQ(toolbarPlayground(), first);
    first->close();
    auto second = toolbarPlayground();
    windows.push_back(second);
    EXPECT_NE(second, first);
}

} // namespace
} // namespace kivo::test
