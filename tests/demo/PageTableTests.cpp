// The page table: each page's form, and the classes of the pages made for it, in display order.

#include "demo/mainwindow/demoPages.h"
#include "demo/pages/appearance/pageHUDTester.h"
#include "demo/pages/appearance/pagePopovertester.h"
#include "demo/pages/appearance/pageVibrancy.h"
#include "demo/pages/fileinspection/pageIconExporter.h"
#include "demo/pages/files/pageListboxDemo.h"
#include "demo/pages/icons/pageIcons.h"
#include "demo/pages/services/cursorDemoPage.h"
#include "demo/pages/services/hapticFeedbackPage.h"
#include "demo/pages/text/pageTextArea.h"
#include "demo/windows/pageQuicktime.h"
#include "platform/rendo/core/Exceptions.h"
#include "tests/kit/KitTest.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace kivo::test {
namespace {

using demo::pageForm;
using PageTableTest = KitTest;

std::vector<std::string> itemClasses(demoPageID page) {
    std::vector<std::string> names;
    for (const auto& item : demo::newItems(page))
        names.push_back(typeid(*item).name());
    return names;
}

template <class... Item> std::vector<std::string> classNames() {
    return { typeid(Item).name()... };
}

TEST_F(PageTableTest, EveryPageHasItsForm) {
    const pageForm forms[kDemoPageCount] = {
        pageForm::panel,     pageForm::container, pageForm::items,     pageForm::rows,      pageForm::panel,
        pageForm::container, pageForm::items,     pageForm::container, pageForm::gallery,   pageForm::items,
        pageForm::items,     pageForm::container, pageForm::container, pageForm::window,    pageForm::items,
        pageForm::container, pageForm::items,     pageForm::container, pageForm::container, pageForm::items,
        pageForm::items,     pageForm::container, pageForm::items,     pageForm::items,
    };
    for (std::int64_t id = 0; id < kDemoPageCount; ++id) {
        const auto page = demoPageID(id);
        EXPECT_EQ(demo::formOfPage(page), forms[id]) << id;
        const auto container = demo::newContainer(page);
        EXPECT_EQ(bool(container), forms[id] == pageForm::container) << id;
        const bool madeHere = forms[id] == pageForm::items && page != demoPageID::cursors;
        EXPECT_EQ(demo::newItems(page).empty(), !madeHere) << id;
    }
    for (std::int64_t outside : { -1, 24 })
        EXPECT_THROW(demo::formOfPage(demoPageID(outside)), rendo::InvalidArgumentException) << outside;
}

TEST_F(PageTableTest, PagesAreMadeAfreshOfTheirClasses) {
    const auto first = demo::newContainer(demoPageID::listboxes);
    EXPECT_TRUE(rendo::IsA<pageListboxDemo>(first));
    EXPECT_NE(demo::newContainer(demoPageID::listboxes), first);
    EXPECT_TRUE(rendo::IsA<pageTextArea>(demo::newContainer(demoPageID::textAreas)));
    EXPECT_TRUE(rendo::IsA<pageQuicktime>(demo::newContainer(demoPageID::quicktimePlayer)));
    EXPECT_EQ(itemClasses(demoPageID::icons), (classNames<pageIcons, pageIconExporter>()));
    EXPECT_EQ(itemClasses(demoPageID::hapticFeedback), (classNames<cursorDemoPage, hapticFeedbackPage>()));
    EXPECT_EQ(itemClasses(demoPageID::popoverAndHUDWindow), (classNames<pagePopovertester, pageHUDTester>()));
    EXPECT_EQ(itemClasses(demoPageID::vibrancy),
              (classNames<pageVibrancy, pagePopovertester, pageHUDTester>()));
    EXPECT_EQ(itemClasses(demoPageID::labels).size(), 4u);
}

} // namespace
} // namespace kivo::test
