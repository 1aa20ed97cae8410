#pragma once

// The kit's wrapper of one AppKit save panel shown as a sheet on a window. It adds a completion
// callback that runs 2 ms after the sheet ends, a class-wide waiting area that keeps every wrapper
// alive while its sheet is up, and lends a framework container (NSSavePanel_accessoryView.h) to the
// panel as its accessory view, putting it back where it came from afterwards.
//
// | state     | held by                       | entered by      | left by                           |
// |-----------|-------------------------------|-----------------|-----------------------------------|
// | made      | its creator                   | construction    | showWithin                        |
// | sheet up  | waitingArea, AppKit's block   | showWithin      | the sheet's end                   |
// | delivery  | waitingArea, the 2 ms timer   | the sheet's end | the callback's return             |
// | completed | whoever still refers to it    | the callback    | the last reference                |
//
// After the callback the accessory is given back, the wrapper leaves waitingArea and is closed (its
// handle 0, so its messages go to nil), also when the callback raises; the exception then goes on to
// the unhandled-exception handling. Main thread only.

#include "bridge/panels/FilePanel.h"
#include "demo/export/NSSavePanel_accessoryView.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/rendo/core/Delegate.h"

#include <optional>
#include <vector>

class NSSavePanel : public bridge::FilePanel {
public:
    // response: 1 when the user confirmed a location, 0 when the sheet was cancelled.
    using savePanelCallBack = rendo::Delegate<void(NSInteger response, const rendo::Ref<NSSavePanel>& panel)>;

    NSSavePanel();
    ~NSSavePanel() override;

    // Shows the sheet on the window that holds `window` and returns at once. NilObjectException for
    // a Nil callback or a window that is in none, before anything changes.
    void showWithin(const rendo::Ref<rendo::ControlParent>& window, savePanelCallBack callback);
    // Orders the panel out and lets it go; again does nothing.
    void close();
    void completionHandler(NSInteger response) override;

    const rendo::Ref<NSSavePanel_accessoryView>& accessoryView() const { return maccessoryView; }
    // Gives back any container lent before, then lends `view` (Nil: none). The view's panel link is
    // set, so its attachedToPanel handler runs, before its native view goes into the panel.
    void setAccessoryView(const rendo::Ref<NSSavePanel_accessoryView>& view);
    // Puts the lent container back into the superview and frame it had; nothing when none is lent.
    void removeAccessoryView();

    // The chosen location (the panel's URL), read in the callback before close; Nil without one.
    rendo::Ref<rendo::FolderItem> folderitemValue() const;

    rendo::String suggestedFileName() const;
    void setSuggestedFileName(const rendo::String& name);
    bool canCreateDirectories() const;
    void setCanCreateDirectories(bool value);
    bool canSelectHiddenExtension() const;
    void setCanSelectHiddenExtension(bool value);
    bool extensionHidden() const;
    void setExtensionHidden(bool value);
    bool allowsOtherFileTypes() const;
    void setAllowsOtherFileTypes(bool value);
    bool showsTagField() const;
    void setShowsTagField(bool value);

    // Type identifiers or extensions; read as content types where the panel has them.
    std::vector<rendo::String> allowedFileTypes() const;
    void setAllowedFileTypes(const std::vector<rendo::String>& types);
    std::vector<rendo::String> tagNames() const;
    void setTagNames(const std::vector<rendo::String>& names);
    id allowedFileTypesNSArray() const;
    void setAllowedFileTypesNSArray(id types);
    id tagNamesNSArray() const;
    void setTagNamesNSArray(id names);

    static const std::vector<rendo::Ref<NSSavePanel>>& waitingArea();

protected:
    const char* panelClassName() const override { return "NSSavePanel"; }

private:
    struct AccessoryPlace {
        id superView;
        NSRect frame;
    };

    void completionDelayedCallBack(const rendo::Variant& value);
    // Gives the accessory back, leaves the waiting area and closes.
    void finishCompletion();

    savePanelCallBack cDelegate;
    rendo::Ref<NSSavePanel_accessoryView> maccessoryView;
    // Where the lent container came from; none while nothing is lent.
    std::optional<AccessoryPlace> accessoryViewOptions;
};
