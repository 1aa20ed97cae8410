// The open panel shows as a sheet and hands the confirmed choice to its callback through the deferred
// delivery, in order, once, whoever still holds the panel.

#include "bridge/core/AppKitShared.h"
#include "bridge/foundation/Foundation.h"
#include "bridge/panels/NSOpenPanel.h"
#include "tests/support/KeyInput.h"
#include "tests/ui/FrameworkTest.h"

#include "platform/cocoa/appkit/panels/PanelDriver.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/system/Timer.h"
#include "platform/rendo/system/UnhandledException.h"
#include "platform/rendo/ui/ContainerControl.h"

#include <QApplication>
#include <QFileDialog>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace kivo::test {

namespace {

using bridge::NSOpenPanel;
using rendo::New;
using rendo::Ref;

// What one callback received, and how many answers were still queued behind it.
struct Delivery {
    std::vector<std::string> paths;
    std::vector<bool> folders;
    Ref<NSOpenPanel> panel;
    std::size_t queuedBehind { 0 };
};

class Recorder : public rendo::Object {
public:
    void receive(const NSOpenPanel::Items& items, const Ref<NSOpenPanel>& panel) {
        Delivery delivery { {}, {}, panel, NSOpenPanel::responses().size() };
        for (const auto& item : items) {
            delivery.paths.push_back(item->NativePath().str());
            delivery.folders.push_back(item->IsFolder());
        }
        deliveries.push_back(delivery);
        if (std::exchange(raiseOnce, false))
            throw rendo::RuntimeException("the callback failed");
    }

    NSOpenPanel::openPanelCallBack callback() {
        return NSOpenPanel::openPanelCallBack::Bind(std::static_pointer_cast<Recorder>(shared_from_this()),
                                                    &Recorder::receive);
    }

    std::vector<Delivery> deliveries;
    bool raiseOnce { false };
};

class OpenPanelTest : public FrameworkTest {
protected:
    OpenPanelTest() {
        Foundation::init();
        AppKit::init();
        rendo::System::clearDebugLog();
        std::filesystem::create_directories(m_folder / "sub");
        for (const char* name : { "a.txt", "b.txt" })
            std::ofstream(m_folder / name) << name;
        m_previousHandler = rendo::setUnhandledExceptionHandler(
            [this](std::exception_ptr error) { unhandled.push_back(rendo::describeException(error)); });
    }
    ~OpenPanelTest() override {
        cocoa::setPanelDriverForTesting({});
        NSOpenPanel::setResponses({});
        NSOpenPanel::setWaitingArea({});
        rendo::setUnhandledExceptionHandler(m_previousHandler);
        std::filesystem::remove_all(m_folder);
    }

    // Every panel is answered OK with the next choice in `choices`, or Cancel when none is left.
    void answerWith(std::deque<std::vector<std::filesystem::path>> choices) {
        m_choices = std::move(choices);
        cocoa::setPanelDriverForTesting([this](const cocoa::PanelRequest& request) {
            requests.push_back(request);
            if (m_choices.empty())
                return cocoa::PanelAnswer { .response = 0 };
            auto paths = m_choices.front();
            m_choices.pop_front();
            return cocoa::PanelAnswer { .response = 1, .paths = paths };
        });
    }

    // Runs the loop until every deferred call made so far has run.
    static void runDeferredCalls() {
        bool done = false;
        rendo::Timer::CallLater(5, [&done] { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }));
    }

    static QFileDialog* waitForFileDialog() {
        QFileDialog* found = nullptr;
        runUntil([&] {
            return (found = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) != nullptr;
        });
        return found;
    }

    std::string path(const char* name) const { return (m_folder / name).string(); }

    static std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        for (const rendo::String& line : rendo::System::debugLogLines())
            lines.push_back(line.str());
        return lines;
    }

    std::filesystem::path m_folder = sandboxHome() / "open-panel";
    Ref<Recorder> recorder = New<Recorder>();
    std::vector<cocoa::PanelRequest> requests;
    std::vector<std::string> unhandled;

private:
    std::deque<std::vector<std::filesystem::path>> m_choices;
    rendo::UnhandledExceptionHandler m_previousHandler;
};

// The caller lets the panel go at once; the sheet, the waiting list and the callback carry it.
TEST_F(OpenPanelTest, TwoFilesConfirmedInTheSheetReachTheCallbackOnceAfterTheSheetEnds) {
    auto window = makeFrameworkWindow();
    window->Show();
    const NSOpenPanel* shown = nullptr;
    {
        auto panel = New<NSOpenPanel>();
        panel->setAllowsMultipleSelection(true);
        panel->setInitialDirectory(New<rendo::FolderItem>(m_folder.string()));
        panel->showWithin(window, recorder->callback());
        shown = panel.get();
        ASSERT_EQ(NSOpenPanel::waitingArea().size(), 1u);
        EXPECT_EQ(NSOpenPanel::waitingArea().front(), panel);
    }
    QFileDialog* dialog = waitForFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    type(dialog->windowHandle(), "\"a.txt\" \"b.txt\"");
    pressAlone(dialog->windowHandle(), Qt::Key_Return);

    EXPECT_TRUE(NSOpenPanel::waitingArea().empty());
    EXPECT_EQ(NSOpenPanel::responses().size(), 1u);
    EXPECT_TRUE(recorder->deliveries.empty()) << "delivered inside the sheet's completion";
    ASSERT_TRUE(runUntil([&] { return !recorder->deliveries.empty(); }));
    runDeferredCalls();
    ASSERT_EQ(recorder->deliveries.size(), 1u);
    EXPECT_EQ(recorder->deliveries[0].paths, (std::vector<std::string> { path("a.txt"), path("b.txt") }));
    EXPECT_EQ(recorder->deliveries[0].panel.get(), shown);
    EXPECT_TRUE(NSOpenPanel::responses().empty());
}

TEST_F(OpenPanelTest, ACancelledSheetNeverCallsBack) {
    auto window = makeFrameworkWindow();
    window->Show();
    auto cancelled = New<NSOpenPanel>();
    cancelled->showWithin(window, recorder->callback());
    ASSERT_NE(waitForFileDialog(), nullptr);
    objc::send<void>(cancelled->Handle(), "cancel:"_sel, id(nil));
    EXPECT_TRUE(NSOpenPanel::waitingArea().empty());
    EXPECT_TRUE(NSOpenPanel::responses().empty());

    // A panel confirmed afterwards is the only one delivered.
    answerWith({ { m_folder / "a.txt" } });
    auto confirmed = New<NSOpenPanel>();
    confirmed->showWithin(window, recorder->callback());
    ASSERT_TRUE(runUntil([&] { return !recorder->deliveries.empty(); }));
    runDeferredCalls();
    ASSERT_EQ(recorder->deliveries.size(), 1u);
    EXPECT_EQ(recorder->deliveries[0].panel, confirmed);
}

// The first deferred call delivers both answers, in the order confirmed; the second finds nothing.
TEST_F(OpenPanelTest, TwoPanelsConfirmedBeforeTheFirstDeliveryArriveInOrder) {
    answerWith({ { m_folder / "a.txt", m_folder / "b.txt" }, { m_folder / "sub" } });
    auto first = New<NSOpenPanel>();
    auto second = New<NSOpenPanel>();
    second->setCanChooseDirectories(true);
    first->showWithin(makeFrameworkWindow(), recorder->callback());
    second->showWithin(makeFrameworkWindow(), recorder->callback());
    EXPECT_EQ(NSOpenPanel::waitingArea().size(), 2u);
    ASSERT_TRUE(runUntil([&] { return recorder->deliveries.size() == 2; }));
    runDeferredCalls();

    ASSERT_EQ(recorder->deliveries.size(), 2u);
    EXPECT_EQ(recorder->deliveries[0].panel, first);
    EXPECT_EQ(recorder->deliveries[0].queuedBehind, 1u);
    EXPECT_EQ(recorder->deliveries[1].panel, second);
    EXPECT_EQ(recorder->deliveries[1].paths, std::vector<std::string> { path("sub") });
    EXPECT_EQ(recorder->deliveries[1].folders, std::vector<bool> { true });
    EXPECT_TRUE(requests.at(0).sheet);
    EXPECT_TRUE(NSOpenPanel::waitingArea().empty());
}

// A callback that raises is not delivered again and does not hold back the answers behind it.
TEST_F(OpenPanelTest, ARaisingCallbackIsDeliveredOnceAndLaterAnswersStillArrive) {
    answerWith({ { m_folder / "a.txt" }, { m_folder / "b.txt" } });
    recorder->raiseOnce = true;
    auto first = New<NSOpenPanel>();
    auto second = New<NSOpenPanel>();
    first->showWithin(makeFrameworkWindow(), recorder->callback());
    second->showWithin(makeFrameworkWindow(), recorder->callback());
    ASSERT_TRUE(runUntil([&] { return recorder->deliveries.size() == 2; }));
    runDeferredCalls();

    ASSERT_EQ(recorder->deliveries.size(), 2u);
    EXPECT_EQ(recorder->deliveries[0].panel, first);
    EXPECT_EQ(recorder->deliveries[1].panel, second);
    EXPECT_EQ(unhandled, std::vector<std::string> { "RuntimeException: the callback failed" });
    EXPECT_TRUE(NSOpenPanel::responses().empty());
}

TEST_F(OpenPanelTest, OptionsRoundTripAndTheSheetShowsThem) {
    auto panel = New<NSOpenPanel>();
    using Getter = bool (NSOpenPanel::*)() const;
    using Setter = void (NSOpenPanel::*)(bool);
    const std::pair<Getter, Setter> flags[] = {
        { &NSOpenPanel::canChooseDirectories, &NSOpenPanel::setCanChooseDirectories },
        { &NSOpenPanel::canChooseFiles, &NSOpenPanel::setCanChooseFiles },
        { &NSOpenPanel::resolvesAliases, &NSOpenPanel::setResolvesAliases },
        { &NSOpenPanel::allowsMultipleSelection, &NSOpenPanel::setAllowsMultipleSelection },
        { &NSOpenPanel::canDownloadUbiquitousContents, &NSOpenPanel::setCanDownloadUbiquitousContents },
        { &NSOpenPanel::showsHiddenFiles, &NSOpenPanel::setShowsHiddenFiles },
    };
    for (bool value : { true, false, true }) {
        for (std::size_t index = 0; index < std::size(flags); ++index) {
            ((*panel).*flags[index].second)(value);
            EXPECT_EQ(((*panel).*flags[index].first)(), value) << "flag " << index;
        }
    }
    panel->setActionButtonCaption("Import");
    panel->setPromptText("Select files or folders to import");
    panel->setTitle("Import");
    EXPECT_EQ(panel->ActionButtonCaption().str(), "Import");
    EXPECT_EQ(panel->PromptText().str(), "Select files or folders to import");
    EXPECT_EQ(panel->Title().str(), "Import");

    answerWith({});
    panel->showWithin(makeFrameworkWindow(), recorder->callback());
    ASSERT_TRUE(runUntil([&] { return NSOpenPanel::waitingArea().empty(); }));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].buttons, std::vector<std::string> { "Import" });
    EXPECT_EQ(requests[0].message, "Select files or folders to import");
    EXPECT_TRUE(requests[0].allowsMultipleSelection);
}

TEST_F(OpenPanelTest, InitialDirectoryIgnoresNilAndMissingFoldersSilently) {
    auto panel = New<NSOpenPanel>();
    EXPECT_EQ(panel->InitialDirectory(), nullptr);
    panel->setInitialDirectory(New<rendo::FolderItem>(m_folder.string()));
    ASSERT_NE(panel->InitialDirectory(), nullptr);
    EXPECT_EQ(panel->InitialDirectory()->NativePath().str(), m_folder.string());
    for (const auto& ignored :
         { Ref<rendo::FolderItem>(), New<rendo::FolderItem>((m_folder / "missing").string()) }) {
        panel->setInitialDirectory(ignored);
        EXPECT_EQ(panel->InitialDirectory()->NativePath().str(), m_folder.string());
    }
    EXPECT_TRUE(logLines().empty());
}

TEST_F(OpenPanelTest, ShowingWithoutAWindowOrCallbackRaisesAndLeavesNothingWaiting) {
    auto panel = New<NSOpenPanel>();
    auto unplaced = New<rendo::ContainerControl>();
    auto window = makeFrameworkWindow();
    EXPECT_THROW(panel->showWithin(nullptr, recorder->callback()), rendo::NilObjectException);
    EXPECT_THROW(panel->showWithin(unplaced, recorder->callback()), rendo::NilObjectException);
    EXPECT_THROW(panel->showWithin(window, NSOpenPanel::openPanelCallBack()), rendo::NilObjectException);
    EXPECT_TRUE(NSOpenPanel::waitingArea().empty());
}

} // namespace

} // namespace kivo::test
