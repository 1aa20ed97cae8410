#pragma once

// The system's open panel shown as a sheet, handing the chosen files or folders to a callback once the
// sheet has closed.
//
// The caller needs no reference after showWithin: a panel whose sheet is open waits in
// `waitingArea`, a confirmed answer in `responses`, until its callback has run. Each panel goes
//
// | state         | held by                        | entered by         | left by                |
// |---------------|--------------------------------|--------------------|------------------------|
// | configured    | its creator                    | construction       | showWithin             |
// | sheet open    | waitingArea and AppKit's block | showWithin         | the sheet's completion |
// | answer queued | responses                      | completion with OK | delivery               |
// | done          | whoever still refers to it     | delivery, Cancel   | the last reference     |
//
// Answers are delivered first in, first out, by a deferred call 2 ms after each confirmation, so a
// callback never runs inside AppKit's completion. An answer leaves the queue before its callback
// runs: a callback that raises is never delivered again, its exception reaches the unhandled-
// exception handling, and a new delivery is scheduled for the answers behind it.
//
// Main thread only; no locks.

#include "bridge/panels/FilePanel.h"
#include "platform/rendo/core/Delegate.h"

#include <deque>
#include <vector>

namespace bridge {

class NSOpenPanel : public FilePanel {
public:
    using Items = std::vector<rendo::Ref<rendo::FolderItem>>;
    // Gets the chosen items, in the panel's order, and the panel that was shown.
    using openPanelCallBack = rendo::Delegate<void(const Items& items, const rendo::Ref<NSOpenPanel>& panel)>;

    // One confirmed answer waiting for delivery.
    struct Response {
        openPanelCallBack callback;
        Items items;
        rendo::Ref<NSOpenPanel> panel;
    };

    // A new system panel.
    NSOpenPanel();
    explicit NSOpenPanel(id handle);

    // Shows the panel as a sheet on the window that holds `window` (a window or a container) and
    // returns at once; `callback` runs later, once, if the user confirms. NilObjectException for a Nil
    // callback or a window that is not in one, before anything changes.
    void showWithin(const rendo::Ref<rendo::ControlParent>& window, openPanelCallBack callback);
    void completionHandler(NSInteger response) override;

    bool canChooseDirectories() const;
    void setCanChooseDirectories(bool value);
    bool canChooseFiles() const;
    void setCanChooseFiles(bool value);
    bool resolvesAliases() const;
    void setResolvesAliases(bool value);
    bool allowsMultipleSelection() const;
    void setAllowsMultipleSelection(bool value);
    bool canDownloadUbiquitousContents() const;
    void setCanDownloadUbiquitousContents(bool value);

    static const std::vector<rendo::Ref<NSOpenPanel>>& waitingArea();
    static void setWaitingArea(std::vector<rendo::Ref<NSOpenPanel>> panels);
    static const std::deque<Response>& responses();
    static void setResponses(std::deque<Response> answers);

protected:
    const char* panelClassName() const override { return "NSOpenPanel"; }

private:
    static void distributeResponses();
    static void scheduleDelivery();

    Items chosenItems() const;

    // The callback of the open sheet; handed to the answer (or dropped on Cancel) when it ends.
    openPanelCallBack m_cDelegate;
};

} // namespace bridge
