#include "bridge/panels/NSOpenPanel.h"

#include "bridge/core/CooperativeYield.h"
#include "bridge/core/FoundationText.h"
#include "kit/util/FileNames.h"
#include "kit/util/ObjCValues.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/ObjCBlock.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/system/Timer.h"
#include "platform/rendo/ui/Window.h"

#include <cstddef>
#include <utility>

namespace bridge {

namespace {

constexpr NSInteger kNSModalResponseOK = 1;
constexpr std::int64_t kDeliveryDelayMilliseconds = 2;

std::vector<rendo::Ref<NSOpenPanel>> s_waitingArea;
std::deque<NSOpenPanel::Response> s_responses;

} // namespace

NSOpenPanel::NSOpenPanel()
    : OSObject(objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSOpenPanel")), "openPanel"_sel)) {}

NSOpenPanel::NSOpenPanel(id handle)
    : OSObject(handle) {}

void NSOpenPanel::showWithin(const rendo::Ref<rendo::ControlParent>& window, openPanelCallBack callback) {
    if (!callback)
        throw rendo::NilObjectException("NSOpenPanel.showWithin needs a callback.");
    const auto trueWindow = window ? window->TrueWindow() : nullptr;
    if (!trueWindow)
        throw rendo::NilObjectException("NSOpenPanel.showWithin needs a window to show the sheet on.");
    auto self = std::static_pointer_cast<NSOpenPanel>(shared_from_this());
    s_waitingArea.push_back(self);
    m_cDelegate = std::move(callback);
    // AppKit copies the block and keeps it until it has called it once; ours goes with this scope.
    const rendo::ObjCBlock completion(
        rendo::Delegate<void(NSInteger)>::Bind(self, &NSOpenPanel::completionHandler));
    try {
        objc::send<void>(Handle(), "beginSheetModalForWindow:completionHandler:"_sel,
                         objc::toId(trueWindow->Handle()), completion.Handle());
    } catch (...) {
        leaveWaitingArea();
        throw;
    }
}

void NSOpenPanel::completionHandler(NSInteger response) {
    // Leaving the waiting area may drop the last reference to this panel.
    auto self = std::static_pointer_cast<NSOpenPanel>(shared_from_this());
    // The callback goes with the answer: a callback that keeps the panel must not be kept by it.
    openPanelCallBack callback = std::exchange(m_cDelegate, {});
    if (response == kNSModalResponseOK) {
        s_responses.push_back(Response { std::move(callback), chosenItems(), self });
        scheduleDelivery();
    }
    leaveWaitingArea();
}

NSOpenPanel::Items NSOpenPanel::chosenItems() const {
    id urls = objc::send<id>(Handle(), "URLs"_sel);
    const auto count = objc::send<NSUInteger>(urls, "count"_sel);
    Items items;
    for (NSUInteger index = 0; index < count; ++index) {
        id url = objc::send<id>(urls, "objectAtIndex:"_sel, index);
        items.push_back(rendo::New<rendo::FolderItem>(Foundation::textOf(objc::send<id>(url, "path"_sel)),
                                                      rendo::PathModes::Native, false));
        yieldToOtherThreads();
    }
    return items;
}

void NSOpenPanel::leaveWaitingArea() {
    for (auto index = s_waitingArea.size(); index-- > 0;) {
        if (s_waitingArea[index].get() == this)
            s_waitingArea.erase(s_waitingArea.begin() + std::ptrdiff_t(index));
        yieldToOtherThreads();
    }
}

void NSOpenPanel::scheduleDelivery() {
    rendo::Timer::CallLater(kDeliveryDelayMilliseconds, &NSOpenPanel::distributeResponses);
}

void NSOpenPanel::distributeResponses() {
    while (!s_responses.empty()) {
        // Off the queue before it runs, so a callback that raises or runs the event loop again is
        // never handed the same answer twice.
        const Response answer = std::move(s_responses.front());
        s_responses.pop_front();
        try {
            answer.callback(answer.items, answer.panel);
        } catch (...) {
            if (!s_responses.empty())
                scheduleDelivery();
            throw;
        }
        yieldToOtherThreads();
    }
}

bool NSOpenPanel::flag(const char* getter) const {
    return objc::send<BOOL>(Handle(), getter) != NO;
}

void NSOpenPanel::setFlag(const char* setter, bool value) {
    objc::send<void>(Handle(), setter, value ? YES : NO);
}

rendo::String NSOpenPanel::text(const char* getter) const {
    return Foundation::textOf(objc::send<id>(Handle(), getter));
}

void NSOpenPanel::setText(const char* setter, const rendo::String& value) {
    objc::send<void>(Handle(), setter, Foundation::NSString(value));
}

bool NSOpenPanel::canChooseDirectories() const {
    return flag("canChooseDirectories");
}

void NSOpenPanel::setCanChooseDirectories(bool value) {
    setFlag("setCanChooseDirectories:", value);
}

bool NSOpenPanel::canChooseFiles() const {
    return flag("canChooseFiles");
}

void NSOpenPanel::setCanChooseFiles(bool value) {
    setFlag("setCanChooseFiles:", value);
}

bool NSOpenPanel::resolvesAliases() const {
    return flag("resolvesAliases");
}

void NSOpenPanel::setResolvesAliases(bool value) {
    setFlag("setResolvesAliases:", value);
}

bool NSOpenPanel::allowsMultipleSelection() const {
    return flag("allowsMultipleSelection");
}

void NSOpenPanel::setAllowsMultipleSelection(bool value) {
    setFlag("setAllowsMultipleSelection:", value);
}

bool NSOpenPanel::canDownloadUbiquitousContents() const {
    return flag("canDownloadUbiquitousContents");
}

void NSOpenPanel::setCanDownloadUbiquitousContents(bool value) {
    setFlag("setCanDownloadUbiquitousContents:", value);
}

bool NSOpenPanel::showsHiddenFiles() const {
    return flag("showsHiddenFiles");
}

void NSOpenPanel::setShowsHiddenFiles(bool value) {
    setFlag("setShowsHiddenFiles:", value);
}

rendo::String NSOpenPanel::ActionButtonCaption() const {
    return text("prompt");
}

void NSOpenPanel::setActionButtonCaption(const rendo::String& caption) {
    setText("setPrompt:", caption);
}

rendo::String NSOpenPanel::PromptText() const {
    return text("message");
}

void NSOpenPanel::setPromptText(const rendo::String& text) {
    setText("setMessage:", text);
}

rendo::String NSOpenPanel::Title() const {
    return text("title");
}

void NSOpenPanel::setTitle(const rendo::String& title) {
    setText("setTitle:", title);
}

rendo::Ref<rendo::FolderItem> NSOpenPanel::InitialDirectory() const {
    id url = objc::send<id>(Handle(), "directoryURL"_sel);
    return url ? rendo::Cast<rendo::FolderItem>(KIVO::RendoValue(url)) : nullptr;
}

void NSOpenPanel::setInitialDirectory(const rendo::Ref<rendo::FolderItem>& folder) {
    if (!folder || !folder->Exists())
        return;
    try {
        objc::send<void>(Handle(), "setDirectoryURL:"_sel, KIVO::NSURL(folder));
    } catch (const rendo::NilObjectException&) {
        rendo::System::DebugLog("NSOpenPanel.InitialDirectory.Set failed to restore the initial directory. ");
    }
}

const std::vector<rendo::Ref<NSOpenPanel>>& NSOpenPanel::waitingArea() {
    return s_waitingArea;
}

void NSOpenPanel::setWaitingArea(std::vector<rendo::Ref<NSOpenPanel>> panels) {
    s_waitingArea = std::move(panels);
}

const std::deque<NSOpenPanel::Response>& NSOpenPanel::responses() {
    return s_responses;
}

void NSOpenPanel::setResponses(std::deque<Response> answers) {
    s_responses = std::move(answers);
}

} // namespace bridge
