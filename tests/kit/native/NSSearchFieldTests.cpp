// The kit's search field: its run-time classes and map entries, when each search action fires as a
// person types, the text, placeholder and App Store style, and nothing after Close.

#include "kit/native/NSSearchField.h"
#include "platform/rendo/ui/controls/TextField.h"
#include "tests/kit/native/NativeTest.h"
#include "tests/ui/WindowInput.h"

namespace kivo::test {

namespace {

class SearchFieldTest : public NativeTest {
protected:
    SearchFieldTest() {
        field->textChanged = [this] { log.push_back("text " + field->stringValue().str()); };
        field->performSearchEvent = [this] { log.push_back("search " + field->stringValue().str()); };
    }

    id native() const { return field->NSSearchFieldHandle(); }
    BOOL flag(SEL getter) const { return objc::send<BOOL>(native(), getter); }
    std::size_t entries() const {
        return KIVO::NSSearchField::forwardingMap() ? KIVO::NSSearchField::forwardingMap()->map().size() : 0;
    }

    // Clicks into the field and types, as a person does.
    void typeIntoField(std::string_view text) {
        clickOn(field);
        type(window, text);
    }

    rendo::Ref<KIVO::NSSearchField> field = add<KIVO::NSSearchField>(20, 20, 200, 22);
};

} // namespace

TEST_F(SearchFieldTest, OpenMakesTheClassesOnceAndTwoEntriesPerField) {
    const std::size_t before = entries();
    auto other = add<KIVO::NSSearchField>(20, 60, 200, 22);
    show();
    EXPECT_STREQ(class_getName(object_getClass(native())), "VqSearchField");
    EXPECT_EQ(object_getClass(native()), object_getClass(other->NSSearchFieldHandle()));
    id delegate = objc::send<id>(native(), "delegate"_sel);
    EXPECT_STREQ(class_getName(object_getClass(delegate)), "VqSearchFieldDelegate");
    EXPECT_EQ(objc::send<id>(native(), "target"_sel), delegate);
    EXPECT_TRUE(
        class_conformsToProtocol(object_getClass(delegate), objc_getProtocol("NSSearchFieldDelegate")));
    EXPECT_TRUE(objc::send<BOOL>(native(), "allowsVibrancy"_sel));
    EXPECT_EQ(entries(), before + 4);
    EXPECT_TRUE(field->Transparent());
    EXPECT_FALSE(field->IsEventImplemented("Close"));

    window->close();
    EXPECT_EQ(entries(), before);
}

TEST_F(SearchFieldTest, SearchActionsSendTheirFlagPairs) {
    struct Case {
        std::int64_t action;
        BOOL whole, immediately;
    } cases[] = { { 0, NO, YES }, { 1, NO, NO }, { 2, YES, YES }, { 3, YES, YES } };
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        field->setSearchAction(c.action);
        EXPECT_EQ(field->searchAction(), c.action);
        EXPECT_EQ(flag("sendsWholeSearchString"_sel), c.whole);
        EXPECT_EQ(flag("sendsSearchStringImmediately"_sel), c.immediately);
    }
}

TEST_F(SearchFieldTest, EachActionModeSearchesAtItsMoment) {
    show();
    typeIntoField("ab");
    EXPECT_EQ(log, (std::vector<std::string> { "text a", "search a", "text ab", "search ab" }));

    log.clear();
    field->setSearchAction(2);
    type(window, "c");
    EXPECT_EQ(log, std::vector<std::string> { "text abc" });
    press(window, Qt::Key_Return);
    EXPECT_EQ(log, (std::vector<std::string> { "text abc", "search abc" }));

    log.clear();
    field->setSearchAction(1);
    type(window, "d");
    EXPECT_EQ(log, std::vector<std::string> { "text abcd" });
    EXPECT_TRUE(runUntil([&] { return log.size() == 2; }));
    EXPECT_EQ(log.back(), "search abcd");

    // Text set by code tells nobody.
    log.clear();
    field->setStringValue("code");
    processEvents();
    EXPECT_TRUE(log.empty());
}

TEST_F(SearchFieldTest, TextPlaceholderAndAppStoreStyle) {
    field->setStringValue("lost");
    field->setPlaceholder("Search");
    show();
    EXPECT_EQ(field->stringValue(), "");
    id cell = objc::send<id>(native(), "cell"_sel);
    EXPECT_EQ(Foundation::textOf(objc::send<id>(cell, "placeholderString"_sel)), "Search");
    field->setPlaceholder("");
    EXPECT_EQ(Foundation::textOf(objc::send<id>(cell, "placeholderString"_sel)), "");

    field->setStringValue(" word ");
    EXPECT_EQ(field->stringValue(), " word ");
    field->setAppStoreStyle(true);
    EXPECT_EQ(objc::send<double>(native(), "alphaValue"_sel), 1.0);
    field->setStringValue("   ");
    EXPECT_EQ(field->stringValue(), "");
    field->setAppStoreStyle(true);
    EXPECT_EQ(objc::send<double>(native(), "alphaValue"_sel), 0.0);
    field->setAppStoreStyle(false);
    EXPECT_EQ(objc::send<double>(native(), "alphaValue"_sel), 1.0);
}

// Set while empty, the App Store style hides the field until a person clicks into it; typed text
// keeps it on screen after the focus leaves, and it goes again once left empty.
TEST_F(SearchFieldTest, AnAppStoreStyleFieldShowsWithTheFocusOrText) {
    auto other = add<KIVO::NSSearchField>(20, 120, 200, 22);
    show();
    const QColor background = pixel(renderWindow(window), 250, 30);
    field->setAppStoreStyle(true);
    auto shown = [&] {
        const bool opaque = objc::send<double>(native(), "alphaValue"_sel) == 1.0;
        EXPECT_EQ(opaque, pixel(renderWindow(window), 100, 31) != background);
        return opaque;
    };
    EXPECT_FALSE(shown());
    clickOn(field);
    EXPECT_TRUE(shown()) << "the focus shows it";
    type(window, "ab");
    EXPECT_EQ(field->stringValue(), "ab");
    clickOn(other);
    EXPECT_TRUE(shown()) << "its text keeps it";
    clickOn(field);
    press(window, Qt::Key_Backspace);
    press(window, Qt::Key_Backspace);
    EXPECT_EQ(field->stringValue(), "");
    EXPECT_TRUE(shown()) << "empty, but with the focus";
    clickOn(other);
    EXPECT_FALSE(shown());
    field->setStringValue("set");
    EXPECT_TRUE(shown());
}

// The field inside the canvas is what the window's key view loop goes through: Tab and Shift-Tab
// reach the search fields where they lie, not in the order the views were added in, and typing follows.
TEST_F(SearchFieldTest, TabAndShiftTabFollowTheReadingOrder) {
    auto other = add<KIVO::NSSearchField>(20, 100, 200, 22);
    auto between = add<rendo::TextField>(20, 60, 200, 22);
    show();
    const auto responder = [&] { return objc::send<id>(objc::toId(window->Handle()), "firstResponder"_sel); };
    clickOn(between);
    press(window, Qt::Key_Tab);
    EXPECT_EQ(responder(), other->NSSearchFieldHandle());
    press(window, Qt::Key_Backtab, Qt::ShiftModifier);
    press(window, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(responder(), native());
    type(window, "b");
    EXPECT_EQ(field->stringValue(), "b");
}

TEST_F(SearchFieldTest, PerformSearchRaisesEvenBeforeOpen) {
    field->performSearch();
    EXPECT_EQ(log, std::vector<std::string> { "search " });
}

TEST_F(SearchFieldTest, AFieldThatOutlivesItsCanvasSendsNothing) {
    show();
    id kept = objc_retain(native());
    window->close();
    EXPECT_EQ(objc::send<id>(kept, "target"_sel), nil);
    EXPECT_EQ(objc::send<id>(kept, "delegate"_sel), nil);
    // A search from the field now reaches nobody.
    objc::send<BOOL>(kept, "sendAction:to:"_sel, objc::send<SEL>(kept, "action"_sel), id(nil));
    EXPECT_TRUE(log.empty());
    objc_release(kept);
}

// As when the application ends with the window open: the control goes unclosed.
TEST_F(SearchFieldTest, AFieldLetGoWhileOpenReleasesItsDelegate) {
    rendo::Application::registerInstance(nullptr);
    id kept = nil;
    id delegate = nil;
    {
        auto unlisted = rendo::New<rendo::Window>();
        auto open = placeControl<KIVO::NSSearchField>(unlisted, 20, 20, 200, 22);
        unlisted->Show();
        processEvents();
        kept = objc_retain(open->NSSearchFieldHandle());
        delegate = objc_retain(objc::send<id>(kept, "delegate"_sel));
    }
    rendo::Application::registerInstance(app);
    EXPECT_EQ(objc::send<NSUInteger>(delegate, "retainCount"_sel), 1u) << "the test's hold is the last";
    EXPECT_EQ(objc::send<id>(kept, "target"_sel), nil);
    EXPECT_EQ(objc::send<id>(kept, "delegate"_sel), nil);
    objc_release(delegate);
    objc_release(kept);
}

} // namespace kivo::test
