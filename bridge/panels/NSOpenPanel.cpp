#include "bridge/panels/NSOpenPanel.h"

#include "bridge/core/CooperativeYield.h"
#include "bridge/core/FoundationText.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/Timer.h"

#include <utility>

namespace bridge {

namespace {

constexpr NSInteger kNSModalResponseOK = 1;
constexpr std::int64_t kDeliveryDelayMilliseconds = 2;

std::vector<rendo::Ref<NSOpenPanel>> s_waitingArea;
std::deque<NSOpenPanel::Response> s_responses;

} // namespace

NSOpenPanel::NSOpenPanel()
    : FilePanel(objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSOpenPanel")), "openPanel"_sel)) {}

NSOpenPanel::NSOpenPanel(id handle)
    : FilePanel(handle) {}

void NSOpenPanel::showWithin(const rendo::Ref<rendo::ControlParent>& window, openPanelCallBack callback) {
    const auto sheetWindow = sheetWindowFor(window, bool(callback));
    s_waitingArea.push_back(std::static_pointer_cast<NSOpenPanel>(shared_from_this()));
    m_cDelegate = std::move(callback);
    try {
        beginSheet(sheetWindow);
    } catch (...) {
        leave(s_waitingArea);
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
    leave(s_waitingArea);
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
