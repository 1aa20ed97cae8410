#pragma once

// The main window's image export: the export options (the window's control, parked out of sight
// until a save sheet borrows it as its accessory view), the image being exported and the settings of
// the last confirmed export. The options are made when first asked for, mostly by the first export:
// their two dozen controls and the format list are of no use to a window that never exports.

#include "platform/objc/Types.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

class NSSavePanel;
class demoWindow;
class iconExporterPanel;
namespace bridge {
class NSImage;
}
namespace rendo {
class FolderItem;
class JSONItem;
} // namespace rendo

class demoExportPanel {
public:
    explicit demoExportPanel(demoWindow& window);
    demoExportPanel(const demoExportPanel&) = delete;
    demoExportPanel& operator=(const demoExportPanel&) = delete;

    // The export options; the first call makes them and adds them to the window after its other
    // controls, opened at once when the window is.
    const rendo::Ref<iconExporterPanel>& iconExporterPanel1();

    // Opens the export sheet on the window for the NSImage, suggesting `name`, and returns at once.
    // The sheet calls the window back, weakly: a sheet outliving its window ends without it.
    void exportIconAsImage(id image, const rendo::String& name);
    // The sheet's callback: keeps the settings, renders and writes the file, sets its extension
    // visibility and tags, and reveals it. Sizes or resolutions it cannot draw are named in a message
    // and nothing is written.
    void exportPanelCompleted(NSInteger response, const rendo::Ref<NSSavePanel>& panel);
    // The settings of the last confirmed export: Nil until the first export opens its sheet.
    const rendo::Ref<rendo::JSONItem>& exportIconLastSettings() const { return m_exportIconLastSettings; }
    void setExportIconLastSettings(const rendo::Ref<rendo::JSONItem>& settings) {
        m_exportIconLastSettings = settings;
    }

private:
    void writeExportedIcon(const rendo::Ref<rendo::FolderItem>& file,
                           const rendo::Ref<rendo::JSONItem>& settings);

    demoWindow& m_window;
    rendo::Ref<iconExporterPanel> m_iconExporterPanel1;
    // The image being exported, from the sheet's opening until a confirmed export ends.
    rendo::Ref<bridge::NSImage> m_exportIcon;
    rendo::Ref<rendo::JSONItem> m_exportIconLastSettings;
};
