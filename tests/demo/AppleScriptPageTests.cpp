// The AppleScript page: the failure every script meets here ("Error:" and the dictionary), a result
// descriptor's report and the -1743 order (message, privacy pane, report) through a replaced
// executeAndReturnError:, Reset's failure with nothing run, the splitter dividing the areas, and
// "FileClose" closing the page alone.

#include "demo/pages/services/pageAppleScript.h"
#include "kit/util/ViewHelpers.h"
#include "platform/cocoa/foundation/system/NSAppleEventDescriptor.h"
#include "platform/rendo/menus/MenuBar.h"
#include "platform/rendo/menus/MenuItem.h"
#include "platform/rendo/system/ShowURL.h"
#include "tests/demo/DemoPageTest.h"

namespace kivo::test {

namespace {

// What the replaced executeAndReturnError: answers: a descriptor, else this error dictionary.
id s_result = nil;
id s_error = nil;

id descriptorOfText(const char* text) {
    return objc::send<id>(classNamed("NSAppleEventDescriptor"), "descriptorWithString:"_sel, ns(text));
}

id listOf(const std::vector<id>& items) {
    id list = objc::send<id>(classNamed("NSAppleEventDescriptor"), "listDescriptor"_sel);
    for (std::size_t index = 0; index < items.size(); ++index)
        objc::send<void>(list, "insertDescriptor:atIndex:"_sel, items[index], NSInteger(index + 1));
    return list;
}

class AppleScriptPageTest : public DemoPageTest {
protected:
    AppleScriptPageTest() {
        rendo::setURLOpener([this](const rendo::String& url) {
            events.push_back("url " + url.str());
            return true;
        });
        dialogAnswer = [this](const rendo::DialogRequest& request) {
            events.push_back("message " + request.message.str());
            return rendo::DialogAnswer { .button = rendo::DialogButton::Action };
        };
        window->setWidth(600);
        window->setHeight(400);
        page->EmbedWithin(window, 0, 0, 600, 400);
        window->Show();
        processEvents();
    }
    ~AppleScriptPageTest() override {
        rendo::setURLOpener(nullptr);
        s_result = nil;
        s_error = nil;
    }

    // Scripts answer s_result or fail with s_error from now on.
    ReplacedMethod replaceExecution() {
        return ReplacedMethod(
            "NSAppleScript", "executeAndReturnError:",
            [](id, SEL, id* error) -> id {
                if (!s_result && error)
                    *error = s_error;
                return s_result;
            },
            "@@:^@");
    }

    static id errorNumbered(NSInteger number) {
        id keys[] = { ns("NSAppleScriptErrorNumber"), ns("NSAppleScriptErrorMessage") };
        id values[] = { objc::send<id>(classNamed("NSNumber"), "numberWithInteger:"_sel, number),
                        ns("not allowed") };
        return objc::send<id>(classNamed("NSDictionary"), "dictionaryWithObjects:forKeys:count:"_sel, values,
                              keys, NSUInteger(2));
    }

    std::vector<std::string> events;
    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<pageAppleScript> page = rendo::New<pageAppleScript>();
};

} // namespace

TEST_F(AppleScriptPageTest, EveryScriptFailsHereAndReportsItsErrorDictionary) {
    EXPECT_EQ(page->TextArea1()->Text(),
              "tell application \"DropDMG\"\n   get name of every configuration\nend tell");
    clickInside(page->executeButton());
    processEvents();
    const std::string report = page->TextArea2()->Text().str();
    EXPECT_EQ(report.rfind("Error:\n", 0), 0u) << report;
    EXPECT_NE(report.find("-1750"), std::string::npos) << report;
    EXPECT_TRUE(events.empty()) << "no message box, no pane";
}

TEST_F(AppleScriptPageTest, AResultDescriptorIsReportedByTypeAndItems) {
    const ReplacedMethod execution = replaceExecution();
    std::vector<id> thousand;
    for (int index = 0; index < 1000; ++index)
        thousand.push_back(descriptorOfText("x"));
    struct Case {
        id result;
        std::string report;
    };
    const Case cases[] = {
        // The count is what the descriptor reports: a single value counts no items here.
        { descriptorOfText("hello"), "Type: \"utxt\" count: 0\n\nhello" },
        { listOf({ descriptorOfText("a"), descriptorOfText("b"), descriptorOfText("c") }),
          "Type: \"list\" count: 3\n\n001 \"a\" type: \"utxt\".\n002 \"b\" type: \"utxt\".\n003 \"c\" type: "
          "\"utxt\".\n" },
        { listOf({}), "Type: \"list\" count: 0\n\n" },
        { listOf({ listOf({ descriptorOfText("inner") }) }),
          "Type: \"list\" count: 1\n\n001 \"\" type: \"list\".\n" },
    };
    for (const Case& c : cases) {
        s_result = c.result;
        page->executeButton_Action();
        EXPECT_EQ(page->TextArea2()->Text().str(), c.report);
    }
    s_result = listOf(thousand);
    page->executeButton_Action();
    const std::string report = page->TextArea2()->Text().str();
    EXPECT_NE(report.find("\n1000 \"x\" type: \"utxt\".\n"), std::string::npos);
    EXPECT_NE(report.find("\n999 \"x\""), std::string::npos);
}

// The message first, then the pane, then the report.
TEST_F(AppleScriptPageTest, AppleEventsNotPermittedExplainOpenThePaneThenReport) {
    const ReplacedMethod execution = replaceExecution();
    s_error = errorNumbered(-1743);
    page->executeButton_Action();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].rfind("message This application is not approved", 0), 0u);
    EXPECT_EQ(events[1], std::string("url ") + pageAppleScript::kPrivacyURL);
    EXPECT_EQ(page->TextArea2()->Text().str().rfind("Error:\n", 0), 0u);
    events.clear();
    s_error = errorNumbered(-2740);
    page->executeButton_Action();
    EXPECT_TRUE(events.empty());
}

TEST_F(AppleScriptPageTest, ResetShowsItsFailureAndKeepsTheResult) {
    page->TextArea2()->setText("kept");
    clickInside(page->resetButton());
    processEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("message There was error resetting the TCC settings.\n\n", 0), 0u) << events[0];
    EXPECT_EQ(page->TextArea2()->Text(), "kept");
    events.clear();
    clickInside(page->showPrivacyButton());
    processEvents();
    EXPECT_EQ(events, (std::vector<std::string> { std::string("url ") + pageAppleScript::kPrivacyURL }));
}

// A desktop with no handler for the settings link: the person is told, not left with a dead button.
TEST_F(AppleScriptPageTest, ShowPrivacyWithoutAHandlerSaysSo) {
    rendo::setURLOpener([this](const rendo::String& url) {
        events.push_back("url " + url.str());
        return false;
    });
    clickInside(page->showPrivacyButton());
    processEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1],
              std::string("message The Privacy settings could not be shown: no application on this "
                          "desktop opens \"") +
                  pageAppleScript::kPrivacyURL + "\".");
}

TEST_F(AppleScriptPageTest, TheAreasFollowTheBar) {
    struct Case {
        std::int64_t centre;
        std::int64_t barTop;
        std::int64_t scriptHeight;
        std::int64_t resultTop;
        std::int64_t resultHeight;
    };
    const Case cases[] = {
        { 300, 286, 266, 314, 66 },
        { 210, 196, 176, 224, 156 },
        { 500, 486, 466, 514, 0 },
    };
    const double resultBottom = KIVO::bottom(page->TextArea2());
    for (const Case& c : cases) {
        page->VqSplitter1()->setCenterY(c.centre);
        EXPECT_EQ(page->VqSplitter1()->Top(), c.barTop);
        EXPECT_EQ(page->TextArea1()->Height(), c.scriptHeight) << c.centre;
        EXPECT_EQ(page->TextArea2()->Top(), c.resultTop) << c.centre;
        EXPECT_EQ(page->TextArea2()->Height(), c.resultHeight) << c.centre;
        if (c.resultHeight > 0) {
            EXPECT_EQ(KIVO::bottom(page->TextArea2()), resultBottom);
        }
    }
    page->VqSplitter1()->setCenterY(300);
    page->VqSplitter1_reset();
    EXPECT_EQ(page->VqSplitter1()->Top(), 196);
    EXPECT_EQ(objc::send<NSInteger>(objc::send<id>(classNamed("NSUserDefaults"), "standardUserDefaults"_sel),
                                    "integerForKey:"_sel,
                                    ns("VqSplitter-appleScriptTesterSplitter-northSouth")),
              210);
}

TEST_F(AppleScriptPageTest, FileCloseClosesThePageNotTheWindow) {
    auto bar = rendo::New<rendo::MenuBar>();
    auto file = rendo::New<rendo::MenuItem>("&File");
    auto close = rendo::New<rendo::MenuItem>();
    close->setName("FileClose");
    file->Append(close);
    bar->AddMenu(file);
    app->setMenuBar(bar);
    activate(window);
    page->TextArea1()->SetFocus();
    close->qaction()->trigger();
    processEvents();
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(page->Window(), nullptr);
}

} // namespace kivo::test
