#include "platform/cocoa/Foundation.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/menus/MenuBar.h"
#include "platform/rendo/menus/MenuItem.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <memory>

namespace rendo {
namespace {

Ref<MenuItem> item(const char* name, const char* text = "") {
    auto made = New<MenuItem>(text);
    made->setName(name);
    return made;
}

std::vector<std::string> namesIn(const MenuItem& menu) {
    std::vector<std::string> names;
    for (std::int64_t i = 0; i < menu.Count(); ++i)
        names.push_back(menu.Item(i)->Name().str());
    return names;
}

std::vector<QAction*> actionsOf(const MenuItem& menu) {
    std::vector<QAction*> actions;
    for (std::int64_t i = 0; i < menu.Count(); ++i)
        actions.push_back(menu.Item(i)->qaction());
    return actions;
}

std::vector<QAction*> qtActions(QWidget* widget) {
    auto list = widget->actions();
    return { list.begin(), list.end() };
}

TEST(MenuItemTree, FindsItemsByNameWithoutRegardToCase) {
    auto bar = New<MenuBar>();
    auto file = item("FileMenu");
    bar->AddMenu(file);
    file->AddMenu(item("FileShowInFinder"));
    EXPECT_EQ(bar->Child("filemenu"), file);
    EXPECT_EQ(bar->Child("FileShowInFinder"), nullptr) << "Child looks at direct children only";
    EXPECT_EQ(bar->FindItem("fileShowInFinder"), file->Item(0));
    EXPECT_EQ(bar->FindItem("nothing"), nullptr);
}

TEST(MenuItemTree, InsertRemoveAndCloseKeepTheOrder) {
    auto menu = item("Menu");
    auto a = item("A"), b = item("B"), c = item("C");
    menu->Append(a);
    menu->Append(c);
    menu->Insert(1, b);
    EXPECT_EQ(namesIn(*menu), (std::vector<std::string> { "A", "B", "C" }));
    menu->Insert(3, a);
    EXPECT_EQ(namesIn(*menu), (std::vector<std::string> { "B", "C", "A" })) << "an item added again moves";
    b->Close();
    EXPECT_EQ(namesIn(*menu), (std::vector<std::string> { "C", "A" }));
    EXPECT_EQ(b->Parent(), nullptr);
    menu->Remove(a);
    menu->Remove(0);
    EXPECT_EQ(menu->Count(), 0);
}

TEST(MenuItemTree, AddingToAnotherMenuTakesTheItemOut) {
    auto first = item("First"), second = item("Second"), moved = item("Moved");
    first->Append(moved);
    second->Append(moved);
    EXPECT_EQ(first->Count(), 0);
    EXPECT_EQ(moved->Parent(), second);
}

TEST(MenuItemTree, RefusesWhatWouldBreakTheTree) {
    auto menu = item("Menu"), child = item("Child"), stranger = item("Stranger");
    menu->Append(child);
    EXPECT_THROW(menu->Append(nullptr), NilObjectException);
    EXPECT_THROW(menu->Append(menu), InvalidArgumentException);
    EXPECT_THROW(child->Append(menu), InvalidArgumentException);
    EXPECT_THROW(menu->Append(New<MenuBar>()), InvalidArgumentException);
    EXPECT_THROW(menu->Insert(3, stranger), OutOfBoundsException);
    EXPECT_THROW(menu->Insert(-1, stranger), OutOfBoundsException);
    EXPECT_THROW(menu->Item(1), OutOfBoundsException);
    EXPECT_THROW(menu->Remove(1), OutOfBoundsException);
    EXPECT_THROW(menu->Remove(stranger), InvalidArgumentException);
    EXPECT_THROW(menu->setShortcut("Cmd+Nothing"), InvalidArgumentException);
    EXPECT_EQ(menu->Shortcut(), "") << "a refused shortcut leaves the old one";
}

TEST(MenuItemQt, TheActionShowsTheItemsState) {
    auto edit = item("EditCut", "Cu&t");
    edit->setShortcut("Cmd+X");
    edit->setEnabled(false);
    edit->setChecked(true);
    QAction* action = edit->qaction();
    EXPECT_EQ(action->text().toStdString(), "Cu&t");
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_FALSE(action->isEnabled());
    EXPECT_TRUE(action->isChecked());
    edit->setVisible(false);
    edit->setText("-");
    EXPECT_FALSE(action->isVisible());
    EXPECT_TRUE(action->isSeparator());
}

TEST(MenuItemQt, MenusAndBarsFollowLaterChanges) {
    auto bar = New<MenuBar>();
    auto file = item("FileMenu", "&File");
    bar->AddMenu(file);
    std::unique_ptr<QMenuBar> qbar(bar->qmenuBar());
    file->Append(item("FileNew", "New"));
    file->Insert(0, item("FileFirst", "First"));
    EXPECT_EQ(qtActions(file->ensureQMenu()), actionsOf(*file));
    auto window = item("WindowMenu", "Window");
    bar->AddMenu(window);
    EXPECT_EQ(qtActions(qbar.get()), actionsOf(*bar));
    ASSERT_NE(window->qaction()->menu(), nullptr) << "a menu of the bar is a menu even while empty";
    file->Remove(0);
    EXPECT_EQ(qtActions(file->ensureQMenu()), actionsOf(*file));
    EXPECT_EQ(MenuBar::shownIn(qbar.get()), bar);
}

class NativeMenuItem : public ::testing::Test {
protected:
    template <typename R = id, typename... Args>
    static R send(const Ref<MenuItem>& target, const char* selector, Args... args) {
        return objc::send<R>(objc::toId(target->Handle()), selector, args...);
    }

    Ref<MenuItem> menu = item("WindowMenu", "Window");
    Ref<MenuItem> zoom = item("WindowZoom", "Zoom");
    Ref<MenuItem> center = item("windowCenter", "Center");
};

TEST_F(NativeMenuItem, AnswersFromTheFrameworkItem) {
    menu->Append(zoom);
    menu->Append(center);
    center->setShortcut("alt-shift-command-M");
    send<void>(center, "setAlternate:", YES);
    EXPECT_TRUE(center->isAlternate());
    send<void>(center, "setTag:", NSInteger { 2 });
    EXPECT_EQ(send<NSInteger>(center, "tag"), 2);
    send<void>(center, "setEnabled:", NO);
    EXPECT_FALSE(center->Enabled());
    center->Enable();
    EXPECT_EQ(send<BOOL>(center, "isEnabled"), YES);
    send<void>(center, "setState:", NSInteger { 1 });
    EXPECT_TRUE(center->Checked());
    send<void>(center, "setHidden:", YES);
    EXPECT_FALSE(center->Visible());
    EXPECT_EQ(send<NSUInteger>(center, "keyEquivalentModifierMask"), (1UL << 17) | (1UL << 19) | (1UL << 20));
}

TEST_F(NativeMenuItem, MenusListTheirItems) {
    menu->Append(zoom);
    menu->Append(center);
    id submenu = send(menu, "submenu");
    ASSERT_NE(submenu, nil);
    EXPECT_EQ(send(center, "menu"), submenu);
    EXPECT_EQ(send(zoom, "submenu"), nil) << "an item without children has no submenu";
    EXPECT_EQ(objc::send<NSInteger>(submenu, "numberOfItems"_sel), 2);
    EXPECT_EQ(objc::send<id>(submenu, "itemAtIndex:"_sel, NSInteger { 1 }), objc::toId(center->Handle()));
    EXPECT_EQ(objc::send<NSInteger>(submenu, "indexOfItem:"_sel, objc::toId(zoom->Handle())), 0);
    EXPECT_THROW(objc::send<id>(submenu, "itemAtIndex:"_sel, NSInteger { 2 }), ObjCException);
}

TEST_F(NativeMenuItem, RaisesOnceItsFrameworkItemIsGone) {
    id native = objc_retain(objc::toId(zoom->Handle()));
    zoom.reset();
    try {
        objc::send<BOOL>(native, "isEnabled"_sel);
        ADD_FAILURE() << "no exception";
    } catch (const ObjCException& error) {
        EXPECT_EQ(error.Name(), objc::kInternalInconsistencyException);
    }
    objc_release(native);
    EXPECT_THROW(menu->Handle(1), InvalidArgumentException);
}

TEST_F(NativeMenuItem, TitlesTravelAsNSStringWithoutTheMnemonic) {
    auto undo = item("EditUndo", "&Undo && Redo");
    EXPECT_EQ(cocoa::toStdString(send(undo, "title")), "Undo & Redo");
    send<void>(undo, "setTitle:", cocoa::makeNSString("Save & Quit"));
    EXPECT_EQ(undo->Text(), "Save && Quit");
    undo->setShortcut("Cmd+Z");
    EXPECT_EQ(cocoa::toStdString(send(undo, "keyEquivalent")), "z");
}

} // namespace
} // namespace rendo
