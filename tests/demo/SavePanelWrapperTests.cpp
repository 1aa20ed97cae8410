// The save panel wrapper: its sheet, the 2 ms callback, the accessory lent and given back, and the
// accessory base's panel link, settings transfers and lock.

#include "demo/export/NSSavePanel.h"
#include "demo/export/NSSavePanel_accessoryView.h"
#include "tests/kit/KitTest.h"

#include "platform/cocoa/appkit/panels/PanelDriver.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/UnhandledException.h"
#include "platform/rendo/ui/controls/CheckBox.h"

#include <utility>

namespace kivo::test {

namespace {

using rendo::New;
using rendo::Ref;

class SavePanelCallbacks : public rendo::Object {
public:
    void receive(NSInteger response, const Ref<NSSavePanel>& panel) {
        responses.push_back(response);
        const auto chosenFile = panel->folderitemValue();
        chosen.push_back(chosenFile ? chosenFile->NativePath().str() : "");
        accessoryInPanel.push_back(objc::send<id>(panel->Handle(), "accessoryView"_sel) != nil);
        if (closeInCallback)
            panel->close();
        if (std::exchange(raiseOnce, false))
            throw rendo::RuntimeException("the export failed");
    }
    NSSavePanel::savePanelCallBack callback() {
        return NSSavePanel::savePanelCallBack::Bind(
            std::static_pointer_cast<SavePanelCallbacks>(shared_from_this()), &SavePanelCallbacks::receive);
    }

    std::vector<NSInteger> responses;
    std::vector<std::string> chosen;
    std::vector<bool> accessoryInPanel;
    bool raiseOnce { false };
    bool closeInCallback { false };
};

class PlainAccessory : public NSSavePanel_accessoryView {};

class SavePanelWrapperTest : public KitTest {
protected:
    SavePanelWrapperTest() {
        m_previous = rendo::setUnhandledExceptionHandler(
            [this](std::exception_ptr error) { unhandled.push_back(rendo::describeException(error)); });
        accessory->EmbedWithin(window, 5, 7, 120, 40);
        window->Show();
    }
    ~SavePanelWrapperTest() override {
        cocoa::setPanelDriverForTesting({});
        rendo::setUnhandledExceptionHandler(m_previous);
    }

    void answer(NSInteger response) {
        cocoa::setPanelDriverForTesting([response](const cocoa::PanelRequest&) {
            if (response == 0)
                return cocoa::PanelAnswer {};
            return cocoa::PanelAnswer { .response = 1, .paths = { sandboxHome() / "icon.png" } };
        });
    }

    // Shows a new wrapper lending the accessory and runs the loop until its callback has run and the
    // wrapper has left the waiting area.
    void showAndAnswer(NSInteger response) {
        answer(response);
        const std::size_t before = callbacks->responses.size();
        {
            auto panel = New<NSSavePanel>();
            panel->setAccessoryView(accessory);
            panel->showWithin(window, callbacks->callback());
            EXPECT_EQ(NSSavePanel::waitingArea().size(), 1u);
            weakPanel = panel;
        }
        ASSERT_TRUE(runUntil(
            [&] { return callbacks->responses.size() > before && NSSavePanel::waitingArea().empty(); }));
    }

    id nativeAccessory() const { return accessory->nativeView(); }

    Ref<rendo::Window> window = makeFrameworkWindow();
    Ref<PlainAccessory> accessory = New<PlainAccessory>();
    Ref<SavePanelCallbacks> callbacks = New<SavePanelCallbacks>();
    std::weak_ptr<NSSavePanel> weakPanel;
    std::vector<std::string> unhandled;

private:
    rendo::UnhandledExceptionHandler m_previous;
};

TEST_F(SavePanelWrapperTest, OkAndCancelRunTheCallbackThenGiveTheAccessoryBackAndClose) {
    id superview = objc::send<id>(nativeAccessory(), "superview"_sel);
    const NSRect frame = objc::send<NSRect>(nativeAccessory(), "frame"_sel);
    for (NSInteger response : { NSInteger(1), NSInteger(0) }) {
        showAndAnswer(response);
        EXPECT_EQ(callbacks->responses.back(), response);
        EXPECT_TRUE(callbacks->accessoryInPanel.back()) << "the callback reads the accessory in the panel";
        EXPECT_EQ(callbacks->chosen.back(), response ? (sandboxHome() / "icon.png").string() : "");
        EXPECT_EQ(objc::send<id>(nativeAccessory(), "superview"_sel), superview);
        EXPECT_TRUE(NSEqualRects(objc::send<NSRect>(nativeAccessory(), "frame"_sel), frame));
        EXPECT_TRUE(weakPanel.expired()) << "closed and let go";
    }
    EXPECT_TRUE(unhandled.empty());
}

// A raising callback used to leave the accessory in the dead panel for the next export to find.
TEST_F(SavePanelWrapperTest, ARaisingCallbackStillGivesTheAccessoryBackAndCloses) {
    id superview = objc::send<id>(nativeAccessory(), "superview"_sel);
    callbacks->raiseOnce = true;
    showAndAnswer(1);
    ASSERT_EQ(unhandled.size(), 1u);
    EXPECT_NE(unhandled.front().find("the export failed"), std::string::npos);
    EXPECT_EQ(objc::send<id>(nativeAccessory(), "superview"_sel), superview);
    EXPECT_TRUE(weakPanel.expired());
    showAndAnswer(1);
    EXPECT_TRUE(callbacks->accessoryInPanel.back());
    EXPECT_EQ(unhandled.size(), 1u);
}

TEST_F(SavePanelWrapperTest, ACallbackMayCloseThePanelItself) {
    callbacks->closeInCallback = true;
    showAndAnswer(1);
    EXPECT_EQ(objc::send<id>(nativeAccessory(), "superview"_sel), window->controlsView());
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(SavePanelWrapperTest, LendingTwiceGivesTheFirstBackAndCloseTwiceIsHarmless) {
    auto second = New<PlainAccessory>();
    second->EmbedWithin(window, 200, 7, 50, 40);
    id superview = objc::send<id>(nativeAccessory(), "superview"_sel);
    const NSRect frame = objc::send<NSRect>(nativeAccessory(), "frame"_sel);
    auto panel = New<NSSavePanel>();
    panel->setAccessoryView(accessory);
    panel->setAccessoryView(second);
    EXPECT_EQ(objc::send<id>(nativeAccessory(), "superview"_sel), superview);
    EXPECT_TRUE(NSEqualRects(objc::send<NSRect>(nativeAccessory(), "frame"_sel), frame));
    EXPECT_EQ(objc::send<id>(panel->Handle(), "accessoryView"_sel), second->nativeView());
    panel->setAccessoryView(nullptr);
    EXPECT_EQ(objc::send<id>(panel->Handle(), "accessoryView"_sel), nil);
    EXPECT_EQ(panel->accessoryView(), nullptr);
    EXPECT_EQ(second->panel(), panel) << "giving back keeps the link";

    panel->setTagNames({ "Red", "Work" });
    panel->setAllowedFileTypes({ "public.jpeg", "png" });
    EXPECT_EQ(panel->tagNames(), (std::vector<rendo::String> { "Red", "Work" }));
    EXPECT_EQ(panel->allowedFileTypes(), (std::vector<rendo::String> { "public.jpeg", "public.png" }));
    panel->setShowsTagField(true);
    panel->setCanSelectHiddenExtension(true);
    panel->setSuggestedFileName("icon");
    EXPECT_TRUE(panel->showsTagField());
    EXPECT_TRUE(panel->canSelectHiddenExtension());
    EXPECT_EQ(panel->suggestedFileName(), "icon");
    const auto before = panel->InitialDirectory();
    panel->setInitialDirectory(New<rendo::FolderItem>("/no/such/folder", rendo::PathModes::Native, false));
    panel->setInitialDirectory(nullptr);
    EXPECT_EQ(panel->InitialDirectory() ? panel->InitialDirectory()->NativePath() : "",
              before ? before->NativePath() : "");
    panel->close();
    panel->close();
    EXPECT_EQ(panel->Handle(), nil);
    EXPECT_FALSE(panel->showsTagField()) << "a closed wrapper talks to nil";
    EXPECT_THROW(panel->showWithin(window, {}), rendo::NilObjectException);
    EXPECT_THROW(New<NSSavePanel>()->showWithin(nullptr, callbacks->callback()), rendo::NilObjectException);
    EXPECT_TRUE(NSSavePanel::waitingArea().empty());
}

TEST_F(SavePanelWrapperTest, TheAccessoryBaseLinksWeaklyAndTransfersThroughItsEvents) {
    int attached = 0;
    accessory->attachedToPanel = [&] { ++attached; };
    EXPECT_EQ(accessory->panel(), nullptr);
    {
        auto panel = New<NSSavePanel>();
        panel->setAccessoryView(accessory);
        EXPECT_EQ(accessory->panel(), panel);
    }
    EXPECT_EQ(accessory->panel(), nullptr) << "the released panel is gone";
    accessory->setPanel(nullptr);
    EXPECT_EQ(attached, 2);
    EXPECT_EQ(accessory->panel(), nullptr);

    EXPECT_EQ(accessory->JSONItemValue(), nullptr);
    accessory->setJSONItemValue(New<rendo::JSONItem>());
    EXPECT_EQ(accessory->dictionaryValue()->Count(), 0);
    accessory->dataGet = [](Ref<rendo::Dictionary>& settings) { settings = nullptr; };
    EXPECT_THROW(accessory->dictionaryValue(), rendo::NilObjectException);

    auto record = New<rendo::JSONItem>();
    Ref<rendo::JSONItem> received;
    accessory->dataSetFromJSONItem = [&](Ref<rendo::JSONItem> settings) { received = settings; };
    accessory->dataGetAsJSONItem = [&] { return record; };
    accessory->setJSONItemValue(record);
    EXPECT_EQ(received, record);
    EXPECT_EQ(accessory->JSONItemValue(), record);
}

TEST_F(SavePanelWrapperTest, LockViewDisablesEveryControlAndTheAccessory) {
    auto empty = New<PlainAccessory>();
    empty->lockView();
    EXPECT_FALSE(empty->Enabled());

    auto disabled = placed<rendo::CheckBox>(0, 0, 50, 20);
    disabled->setEnabled(false);
    auto enabled = placed<rendo::CheckBox>(0, 20, 50, 20);
    accessory->AddControl(disabled);
    accessory->AddControl(enabled);
    accessory->lockView("any");
    EXPECT_FALSE(accessory->Enabled());
    EXPECT_FALSE(disabled->Enabled());
    EXPECT_FALSE(enabled->Enabled());
}

} // namespace

} // namespace kivo::test
