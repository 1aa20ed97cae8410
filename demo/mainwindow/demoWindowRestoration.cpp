// The main window's record in the window-restoration file: its document's state and autosave file.
// Keys are written in a fixed order, each only under its condition:
//
// | key        | written                          | read back                                     |
// |------------|----------------------------------|-----------------------------------------------|
// | "state"    | always, after an autosave        | required; sets state and ContentsChanged      |
// | "autoSave" | while the window has an autosave | adopted only for a file in the autosave       |
// |            | file: its native path            | folder (links resolved), read when it exists  |

#include "demo/mainwindow/demoWindow.h"

#include "demo/mainwindow/AutosaveFiles.h"
#include "kit/util/AppFolders.h"
#include "platform/rendo/system/System.h"

rendo::Ref<rendo::JSONItem> demoWindow::storeData() {
    rendo::String ignored;
    autoSave(ignored);
    auto record = rendo::New<rendo::JSONItem>();
    record->setValue("state", static_cast<std::int64_t>(m_state));
    if (m_autoSaveFile)
        record->setValue("autoSave", m_autoSaveFile->NativePath());
    return record;
}

void demoWindow::restoreData(const rendo::Ref<rendo::JSONItem>& data, bool&) {
    if (!data)
        return;
    setState(static_cast<documentState>(data->Value("state").IntegerValue()));
    if (data->HasName("autoSave"))
        adoptAutoSaveFile(data->Value("autoSave").StringValue());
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
