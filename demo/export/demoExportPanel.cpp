// The main window's image export: the save sheet with the export options, then rendering and
// writing the file when the sheet ends with Export.

#include "demo/export/demoExportPanel.h"

#include "bridge/support/ErrorMessages.h"
#include "bridge/support/FileNames.h"
#include "bridge/wrappers/NSImage.h"
#include "demo/export/ImageExport.h"
#include "demo/export/NSSavePanel.h"
#include "demo/export/iconExporterPanel.h"
#include "demo/mainwindow/ControlPlacing.h"
#include "demo/mainwindow/demoWindow.h"
#include "kit/util/FileProperties.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/JSONItem.h"
#include "platform/rendo/files/SpecialFolder.h"

namespace {

constexpr const char* kExportPanelTag = "ExportImage";
constexpr const char* kExportLocation = "demoWindow.exportPanelCompleted";
constexpr double kDefaultLossyCompression = 0.6;

const std::vector<rendo::String> kExportTypes = { "public.jpeg", "public.png", "public.tiff", "public.heic",
                                                  "com.ilm.openexr-image" };

// The strings of a JSON array, first to last.
std::vector<rendo::String> exportTagNames(const rendo::Ref<rendo::JSONItem>& settings) {
    std::vector<rendo::String> names;
    const auto tags = settings->Child("tags");
    for (std::int64_t index = 0; tags && index < tags->Count(); ++index)
        names.push_back(tags->Value(index).StringValue());
    return names;
}

rendo::String quotedName(const rendo::Ref<rendo::FolderItem>& file) {
    return "\"" + file->DisplayName() + "\"";
}

} // namespace

demoExportPanel::demoExportPanel(demoWindow& window)
    : m_window(window) {}

const rendo::Ref<iconExporterPanel>& demoExportPanel::iconExporterPanel1() {
    if (m_iconExporterPanel1)
        return m_iconExporterPanel1;
    using namespace demo::lock;
    m_iconExporterPanel1 =
        demo::addPlaced<iconExporterPanel>(m_window, "iconExporterPanel1", { 0, -343, 430, 253, L | T, 8 });
    m_iconExporterPanel1->setTransparent(true);
    m_iconExporterPanel1->setSelectedFormat("");
    return m_iconExporterPanel1;
}

void demoExportPanel::exportIconAsImage(id image, const rendo::String& name) {
    m_exportIcon = rendo::New<bridge::NSImage>(image, true);
    auto panel = rendo::New<NSSavePanel>();
    panel->setTitle("Export as an Image");
    panel->setActionButtonCaption("Export");
    panel->setCanCreateDirectories(true);
    panel->setCanSelectHiddenExtension(true);
    panel->setShowsTagField(true);
    if (!m_exportIconLastSettings)
        m_exportIconLastSettings = rendo::New<rendo::JSONItem>();
    panel->setInitialDirectory(
        m_exportIconLastSettings->HasName("path")
            ? rendo::New<rendo::FolderItem>(m_exportIconLastSettings->Value("path").StringValue(),
                                            rendo::PathModes::Native, false)
            : rendo::SpecialFolder::Pictures());
    panel->setSuggestedFileName(name);
    panel->setAllowedFileTypes(kExportTypes);
    panel->setTag(rendo::String(kExportPanelTag));
    if (m_exportIconLastSettings->HasName("tags"))
        panel->setTagNames(exportTagNames(m_exportIconLastSettings));
    const auto& options = iconExporterPanel1();
    panel->setAccessoryView(options);
    options->setJSONItemValue(m_exportIconLastSettings);
    options->setPreview(m_exportIcon->ptrValue());
    const auto window = std::static_pointer_cast<demoWindow>(m_window.shared_from_this());
    panel->showWithin(window,
                      NSSavePanel::savePanelCallBack::WeakBind(window, &demoWindow::exportPanelCompleted));
}

void demoExportPanel::exportPanelCompleted(NSInteger response, const rendo::Ref<NSSavePanel>& panel) {
    if (response != 1)
        return;
    const auto file = panel->folderitemValue();
    if (panel->tag().StringValue() != kExportPanelTag) {
        m_exportIcon = nullptr;
        return;
    }
    if (!panel->accessoryView())
        throw rendo::NilObjectException("demoWindow.exportPanelCompleted: the export panel has no options.");
    const auto settings = panel->accessoryView()->JSONItemValue();
    settings->setValue("name", KIVO::nameWithoutExtension(file));
    settings->setValue("path", file->Parent()->NativePath());
    settings->setValue("extensionVisible", !panel->extensionHidden());
    rendo::VariantArray tags;
    for (const rendo::String& tag : panel->tagNames())
        tags.push_back(tag);
    settings->setValue("tags", tags);
    m_exportIconLastSettings = settings;
    panel->close();
    writeExportedIcon(file, settings);
    m_exportIcon = nullptr;
}

void demoExportPanel::writeExportedIcon(const rendo::Ref<rendo::FolderItem>& file,
                                        const rendo::Ref<rendo::JSONItem>& settings) {
    const auto& options = iconExporterPanel1();
    ImageExportSettings chosen;
    chosen.format = settings->Lookup("format", "").StringValue();
    chosen.colorSpaceName = options->selectedColorSpaceName();
    chosen.width = options->selectedWidth();
    chosen.height = options->selectedHeight();
    chosen.bitsPerComponent = options->selectedBitDepth();
    chosen.dpiWidth = options->selectedDPIWidth();
    chosen.dpiHeight = options->selectedDPIHeight();
    chosen.lossyCompression = settings->Lookup("lossyCompression", kDefaultLossyCompression).DoubleValue();
    chosen.progressive = settings->Lookup("progressJPEG", false).BooleanValue();

    // Unusable sizes are named before anything is drawn: a bitmap of them would raise or divide by 0.
    const rendo::String problem = imageExportProblem(chosen, m_exportIcon->ptrValue());
    if (!problem.IsEmpty()) {
        KIVO::msgBoxError("Unable to export the image " + quotedName(file), problem, kExportLocation,
                          nullptr);
        return;
    }
    CGImageRef image = nullptr;
    try {
        image = renderExportImage(m_exportIcon->ptrValue(), chosen);
    } catch (const rendo::NilObjectException& refused) {
        KIVO::msgBoxError("Unable to draw the image " + quotedName(file), refused.Message(), kExportLocation,
                          nullptr);
        return;
    }
    switch (writeExportImage(image, file, chosen)) {
    case ImageWriteResult::NoDestination:
        KIVO::msgBoxError(
            "Unable to create the image " + quotedName(file) + " at this location.",
            "Please check that the disk is not locked and that you can create files in this location. " +
                file->Parent()->NativePath(),
            kExportLocation, nullptr);
        break;
    case ImageWriteResult::NotWritten:
        KIVO::msgBoxError("Unable to write the image file to disk, no reason given as to why, sorry", "",
                          kExportLocation, nullptr);
        break;
    case ImageWriteResult::Written:
        break;
    }
    file->setExtensionVisible(settings->Lookup("extensionVisible", false).BooleanValue());
    if (settings->HasName("tags")) {
        rendo::String reason;
        if (!KIVO::tagsSet(file, exportTagNames(settings), reason))
            KIVO::msgBoxError("Unable to set the tags on the file " + quotedName(file) + ".", reason,
                              kExportLocation, nullptr);
    }
    CGImageRelease(image);
    KIVO::showInFinder(file);
}
