#pragma once

// Window restoration: the application comes back with the windows it had open.
//
// Saving. When the application is deactivated (AutoSave), and when it is asked to quit while the
// system keeps windows (storeOpenWindows), every window that implements VqRestorableWindow and does
// not opt out is recorded in "VqWindowRestoration.json" in the application's Application Support
// folder: a compact JSON object keyed "0" (front-most) to "n-1", each entry holding "fileURL" (only
// for a window that represents a file), "dimensions" ("left top width height" of the outer frame in
// whole points, top-left origin), "title", "classIdentifier" and "contents" (the window's record or
// null). A quit without kept windows deletes the file.
//
// Restoring. At launch the start-up makes an appKitWindowRestora and runs its constructor(): Option
// held asks first; then the entries are restored back-most first, so "0" ends in front. An entry with
// a file goes through the application's OpenDocument, which picks the window class from the file's
// type and takes the entry back through restoreWindowData; any other entry is made by class
// identifier (the windowByClassIdentifier event), given its title and record, placed by setBounds and
// shown.
//
// | status     | set by                                           | read by                        |
// |------------|--------------------------------------------------|--------------------------------|
// | 0 idle     | start; a pass that restored none; takeRestored   | -                              |
// | 1 restoring| the pass, once the file is read                  | document windows: no Recent    |
// | 2 restored | the pass, when a window came back                | takeRestored                   |
//
// The launch either makes a new window or opens the documents it was given, and a status of 2 is
// there to stop that new window: NewDocument and the documents a launch opens use it up
// (takeRestored), so it never outlives the launch.
//
// A file whose reading raises (a key missing, a gap in the numbering, "dimensions" with fewer than four
// numbers, a value of the wrong type) is moved aside to "VqWindowRestoration.json.damaged" before the
// exception goes on, so a damaged file costs one launch, not every launch. An entry whose "fileURL"
// names no path ("" or null) is skipped with a log line, as one whose file is gone. Main thread only.

#include "platform/rendo/core/Dictionary.h"
#include "platform/rendo/core/Event.h"
#include "platform/rendo/core/JSONItem.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/ui/Window.h"

#include <cstdint>

class VqWindowRestoration : public rendo::Object {
public:
    enum statusValue : std::int64_t { idle = 0, restoring = 1, windowsRestored = 2 };
    // The restoration file's name in the application's folder.
    static constexpr const char* fileName = "VqWindowRestoration.json";

    // A new window of the named class, or Nil.
    rendo::Event<rendo::Ref<rendo::Window>(rendo::String classIdentifier), VqWindowRestoration>
        windowByClassIdentifier { this, "windowByClassIdentifier" };

    // The restoration pass; run once, by the start-up.
    void constructor();
    // Whether the pass made at least one window come back.
    bool restored() const { return m_restored; }

    static std::int64_t status();
    static void setStatus(std::int64_t status);
    // True once after a pass that brought windows back; the status is then idle.
    static bool takeRestored();
    // Entries of document files waiting for their window, keyed by the file's URL path; Nil when none.
    static rendo::Ref<rendo::Dictionary> storedWindowData();
    static void setStoredWindowData(rendo::Ref<rendo::Dictionary> data);

    // Records every window that takes part and writes the file. The first failure of the run is shown
    // to the user, later ones are logged.
    static void AutoSave();
    // Tests: the state a new run starts with (idle, no entries stored, no failure shown yet).
    static void resetForTesting();
    // At a quit: with kept windows, saves and tells the application to terminate; else deletes the file.
    // A failure is logged rather than shown, so that the quit goes on.
    static void storeOpenWindows(bool flag);
    // The file (it need not exist); Nil with the reason when the folder cannot be had or made.
    static rendo::Ref<rendo::FolderItem> windowDataFile(rendo::String& error);

    // Sets the window's frame from a "dimensions" text, fitted to the screen that suits it.
    static void setBounds(const rendo::Ref<rendo::Window>& window, const rendo::String& dimensions);
    // Applies the entry stored for the file (Nil: the window's represented file) and forgets it.
    // True when an entry was applied and the window did not ask to be closed.
    static bool restoreWindowData(const rendo::Ref<rendo::Window>& window,
                                  const rendo::Ref<rendo::FolderItem>& file);

protected:
    virtual rendo::Ref<rendo::Window> onWindowByClassIdentifier(rendo::String classIdentifier) {
        return windowByClassIdentifier.raise(std::move(classIdentifier));
    }

private:
    enum class Telling { Dialog, Log };
    static void saveWindows(Telling telling);
    void restoreEntries(const rendo::Ref<rendo::JSONItem>& root);
    void restoreFileEntry(const rendo::Ref<rendo::JSONItem>& entry);
    void restoreClassEntry(const rendo::Ref<rendo::JSONItem>& entry);

    bool m_restored { false };
};
