// The main window's record in the window-restoration file. Keys are written in this order, each only
// under its condition; reading applies every key present, "state" (required) first.
//
// "state"               always, after an autosave: the document's state.
// "autoSave"            while there is an autosave file: its native path. Read back, it is adopted only
//                       for a file in the autosave folder, and read when it exists.
// "lastPageID"          while the selected sidebar row has a tag: the tag. Read back, the first row of
//                       that tag is selected, which shows its page.
// "svBorder"            while "Draws Border" is off: false.
// "svAnimates"          while "Use Animation" is off: false.
// "svBackground"        unless the background pop-up shows row 1 (Alternating Rows): its row.
// "svAnimationTiming"   unless the timing pop-up shows row 0 (default timing): its row.
// "svInsertAnimation"   always: the insert-animation pop-up's row.
// "taSettings"          while the window holds text-page settings: them, nested unchanged. Read back,
//                       they also go to a text page shown at that moment.
// "exportIconLastSettings" while the window holds export settings: them, nested unchanged.

#include "demo/mainwindow/demoWindow.h"

#include "demo/mainwindow/AutosaveFiles.h"
#include "demo/mainwindow/demoSidebarPanel.h"
#include "demo/mainwindow/demoStackViewPanel.h"
#include "demo/pages/text/pageTextArea.h"
#include "kit/util/AppFolders.h"
#include "kit/util/TemporaryValue.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/JSONItem.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/system/System.h"

namespace {

// A nested record; the framework's cast exception for anything but a JSON object.
rendo::Ref<rendo::JSONItem> recordObject(const rendo::JSONItem& data, const rendo::String& key) {
    const rendo::Variant value = data.Value(key);
    auto item = value.Type() == rendo::Variant::Kind::Object
                    ? std::dynamic_pointer_cast<rendo::JSONItem>(value.ObjectValue())
                    : nullptr;
    if (!item || item->IsArray())
        throw rendo::IllegalCastException("\"" + key + "\" holds no JSON object.");
    return item;
}

} // namespace

rendo::Ref<rendo::JSONItem> demoWindow::storeData() {
    rendo::String ignored;
    autoSave(ignored);
    auto record = rendo::New<rendo::JSONItem>();
    record->setValue("state", static_cast<std::int64_t>(m_state));
    if (m_autoSaveFile)
        record->setValue("autoSave", m_autoSaveFile->NativePath());
    storePanelSettings(*record);
    if (taSettings)
        record->setValue("taSettings", taSettings);
    if (exportIconLastSettings())
        record->setValue("exportIconLastSettings", exportIconLastSettings());
    return record;
}

void demoWindow::storePanelSettings(rendo::JSONItem& record) const {
    m_sidebarPanel->storeSelectedPage(record);
    m_stackViewPanel->storeSettings(record);
}

// Controls are set as a person would set them, so their change handlers show the page and hand the
// panel's settings to its stack view, in this order; `updating` keeps pages from animating in
// meanwhile and is put back however the record ends. A window made for the record at launch is not
// open yet: it opens first, so the sidebar has its rows and the pop-ups their tags, and its Open
// does not choose the first page after the record chose one.
void demoWindow::restoreData(const rendo::Ref<rendo::JSONItem>& data, bool&) {
    if (!data)
        return;
    openWithoutShowing();
    KIVO::TemporaryValue<bool> applying(updating, true);
    setState(static_cast<documentState>(data->Value("state").IntegerValue()));
    if (data->HasName("autoSave"))
        adoptAutoSaveFile(data->Value("autoSave").StringValue());
    restorePanelSettings(*data);
    if (data->HasName("taSettings")) {
        taSettings = recordObject(*data, "taSettings");
        if (auto page = std::dynamic_pointer_cast<pageTextArea>(currentContainer))
            page->setSettings(taSettings);
    }
    if (data->HasName("exportIconLastSettings"))
        setExportIconLastSettings(recordObject(*data, "exportIconLastSettings"));
}

void demoWindow::restorePanelSettings(const rendo::JSONItem& data) {
    if (data.HasName("lastPageID"))
        m_sidebarPanel->selectPageRow(data.Value("lastPageID").IntegerValue());
    m_stackViewPanel->restoreSettings(data);
}

// A record is a file anyone can edit: a path outside the autosave folder, or to something that is no
// regular file, would later be removed or read as if it were the window's own.
void demoWindow::adoptAutoSaveFile(const rendo::String& nativePath) {
    rendo::String reason;
    auto folder = KIVO::folderAutoSave(rendo::App(), reason);
    auto adopted = folder ? demo::adoptableAutosaveFile(nativePath, folder) : nullptr;
    if (!adopted) {
        rendo::System::DebugLog("demoWindow.restoreData ignores the autosave file \"" + nativePath +
                                "\": not a file in the autosave folder");
        return;
    }
    m_autoSaveFile = adopted;
    if (m_autoSaveFile->Exists()) {
        rendo::String ignored;
        openFile(m_autoSaveFile, ignored);
    }
}
