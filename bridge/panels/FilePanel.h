#pragma once

// What the system's open and save panels share as wrappers: their common options, each a pair of
// AppKit messages, and showing the panel as a sheet whose completion comes back to the wrapper's
// completionHandler. Each kind keeps its own waiting area and decides what a completion does.
//
// Main thread only; no locks.

#include "bridge/core/CooperativeYield.h"
#include "bridge/wrappers/OSObject.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/ui/ControlParent.h"
#include "platform/rendo/ui/Window.h"

#include <cstddef>
#include <vector>

namespace bridge {

class FilePanel : public OSObject {
public:
    using OSObject::OSObject;

    // The sheet's completion; AppKit calls it through the block beginSheet made.
    virtual void completionHandler(NSInteger response) = 0;

    // The default button's caption.
    rendo::String ActionButtonCaption() const;
    void setActionButtonCaption(const rendo::String& caption);
    // The line of text above the file list.
    rendo::String PromptText() const;
    void setPromptText(const rendo::String& text);
    rendo::String Title() const;
    void setTitle(const rendo::String& title);
    bool showsHiddenFiles() const;
    void setShowsHiddenFiles(bool value);
    // Nil when the panel has no directory.
    rendo::Ref<rendo::FolderItem> InitialDirectory() const;
    // A Nil or missing folder changes nothing.
    void setInitialDirectory(const rendo::Ref<rendo::FolderItem>& folder);

protected:
    // The class name the wrapper's messages and log lines start with.
    virtual const char* panelClassName() const = 0;

    // The window that holds `window` (a window or a container), for showWithin. NilObjectException
    // for a missing callback or a window that is in none, before anything changes.
    rendo::Ref<rendo::Window> sheetWindowFor(const rendo::Ref<rendo::ControlParent>& window,
                                             bool hasCallback) const;
    // Begins the sheet on the window; its end calls completionHandler.
    void beginSheet(const rendo::Ref<rendo::Window>& window);

    // Removes every entry that is this panel, last first.
    template <class Panel> void leave(std::vector<rendo::Ref<Panel>>& waitingArea) const {
        for (auto index = waitingArea.size(); index-- > 0;) {
            if (waitingArea[index].get() == this)
                waitingArea.erase(waitingArea.begin() + std::ptrdiff_t(index));
            yieldToOtherThreads();
        }
    }

    bool flag(const char* getter) const;
    void setFlag(const char* setter, bool value);
    rendo::String text(const char* getter) const;
    void setText(const char* setter, const rendo::String& value);
};

} // namespace bridge
