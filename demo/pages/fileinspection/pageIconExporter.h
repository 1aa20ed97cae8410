#pragma once

// pageIconExporter: the "File Icon Exporter" card of the Icons page, a flex-view item of 300 x 232
// points. A file dropped on its well is exported through the main window's image export: read as an
// image under its display name when "Try to read contents" is on and the file is an image, else its
// icon under its type identifier with every "." made "_" (public.jpeg gives public_jpeg). The well
// keeps showing its hint; of several files only the first is exported. Main thread only.

#include "kit/controls/VqFileWell.h"
#include "kit/flexview/VqFlexViewItem.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/GroupBox.h"

class pageIconExporter : public VqFlexViewItem {
public:
    // What a dropped file gives the export: an autoreleased image (nil for none) and the name offered.
    struct ExportImage {
        id image;
        rendo::String name;
    };

    pageIconExporter();

    const rendo::Ref<rendo::GroupBox>& GroupBox1() const { return m_GroupBox1; }
    const rendo::Ref<VqFileWell>& VqFileWell1() const { return m_VqFileWell1; }
    const rendo::Ref<rendo::CheckBox>& tryToReadContents() const { return m_tryToReadContents; }

    // The file's contents as an image when asked and readable, else its icon.
    static ExportImage imageToExport(const rendo::Ref<rendo::FolderItem>& file, bool tryContents);

protected:
    void VqFileWell1_Open();
    void VqFileWell1_DropObject(const rendo::Ref<rendo::DragItem>& item, int action);

private:
    void CreateControls();

    rendo::Ref<rendo::GroupBox> m_GroupBox1;
    rendo::Ref<VqFileWell> m_VqFileWell1;
    rendo::Ref<rendo::CheckBox> m_tryToReadContents;
};
