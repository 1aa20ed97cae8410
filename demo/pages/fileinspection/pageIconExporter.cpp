#include "demo/pages/fileinspection/pageIconExporter.h"

#include "bridge/appkit/AppKitImages.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationText.h"
#include "demo/pages/demoPageHost.h"
#include "kit/util/ClipboardFiles.h"
#include "kit/util/FileTypes.h"
#include "kit/util/ViewHelpers.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/graphics/DragItem.h"

namespace {
constexpr int kIconExporterCardWidth = 300;
constexpr int kIconExporterCardHeight = 232;
} // namespace

pageIconExporter::pageIconExporter() {
    setWidth(kIconExporterCardWidth);
    setHeight(kIconExporterCardHeight);
    setTransparent(true);
    CreateControls();
}

void pageIconExporter::CreateControls() {
    m_GroupBox1 = KIVO::makeNamedChild<rendo::GroupBox>("GroupBox1", 0, 0, kIconExporterCardWidth,
                                                        kIconExporterCardHeight);
    m_GroupBox1->setCaption("File Icon Exporter");
    KIVO::setLocks(*m_GroupBox1, true, true, true, true);
    AddControl(m_GroupBox1);

    m_VqFileWell1 = KIVO::makeNamedChild<VqFileWell>("VqFileWell1", 20, 32, 260, 150);
    m_VqFileWell1->setHint("Drag and Drop a file here to export the icon");
    m_VqFileWell1->allowDragFrom = false;
    m_VqFileWell1->setHasActionButton(false);
    m_VqFileWell1->setHasBackground(true);
    m_VqFileWell1->setVerticalOrientation(true);
    m_VqFileWell1->setTransparent(true);
    m_VqFileWell1->setAllowFocus(true);
    m_VqFileWell1->setAllowFocusRing(true);
    KIVO::setLocks(*m_VqFileWell1, true, true, false, false);
    AddControl(m_VqFileWell1);
    m_VqFileWell1->setParent(m_GroupBox1);

    m_tryToReadContents = KIVO::makeNamedChild<rendo::CheckBox>("tryToReadContents", 20, 194, 179, 20);
    m_tryToReadContents->setCaption("Try to read contents");
    m_tryToReadContents->setState(rendo::CheckBox::VisualStates::Checked);
    KIVO::setLocks(*m_tryToReadContents, true, true, false, false);
    AddControl(m_tryToReadContents);
    m_tryToReadContents->setParent(m_GroupBox1);

    m_VqFileWell1->Open = [this] { VqFileWell1_Open(); };
    m_VqFileWell1->DropObject = [this](rendo::Ref<rendo::DragItem> item, int action) {
        VqFileWell1_DropObject(item, action);
    };
}

pageIconExporter::ExportImage pageIconExporter::imageToExport(const rendo::Ref<rendo::FolderItem>& file,
                                                              bool tryContents) {
    if (tryContents) {
        if (id image = AppKit::NSImage_withPath(file->NativePath()))
            return { image, file->DisplayName() };
    }
    id icon = objc::send<id>(AppKit::NSWorkspace_sharedWorkspace, "iconForFile:"_sel,
                             Foundation::NSString(file->NativePath()));
    return { icon, rendo::ReplaceAll(KIVO::UTI(file), ".", "_") };
}

void pageIconExporter::VqFileWell1_Open() {
    m_VqFileWell1->AcceptFileDrop("????");
}

void pageIconExporter::VqFileWell1_DropObject(const rendo::Ref<rendo::DragItem>& item, int) {
    const auto files = KIVO::folderitems(item, false);
    if (files.empty())
        return;
    const ExportImage choice = imageToExport(files.front(), m_tryToReadContents->Value());
    if (!choice.image)
        return;
    auto window = std::dynamic_pointer_cast<demoPageHost>(m_VqFileWell1->TrueWindow());
    if (!window)
        throw rendo::IllegalCastException("The icon exporter lies in no main window.");
    window->exportIconAsImage(choice.image, choice.name);
}
