#pragma once

// The application bundle, laid out as on a Mac (cmake/KivoBundle.cmake builds it):
//
//     <Name>.app/Contents/MacOS/<program>
//     <Name>.app/Contents/Info.plist
//     <Name>.app/Contents/Resources/
//
// The main bundle is, in this order: the folder given to setMainFolder; the bundle the running
// program lies in; the folder named by the environment variable KIVO_BUNDLE (for programs run
// outside a bundle, such as tests). A program in none of these has an empty bundle: no folder, no
// Info.plist values. The environment is read only when the program lies in no bundle, so it
// cannot redirect an installed application to other resources.

#include "platform/rendo/app/InfoPlist.h"
#include "platform/rendo/core/Object.h"

#include <filesystem>
#include <optional>

namespace rendo {

class FolderItem;

class Bundle : public Object {
public:
    // Reads the folder's Info.plist; a missing or unreadable one leaves the values empty and logs a
    // line naming it. An empty folder makes the empty bundle.
    explicit Bundle(std::filesystem::path folder);

    static Ref<Bundle> Main();
    // Replaces the main bundle; an empty path returns to finding it as above.
    static void setMainFolder(const std::filesystem::path& folder);
    // The bundle that holds the program at `executable` (…/<Name>.app/Contents/MacOS/<program>).
    static std::optional<std::filesystem::path> folderOfExecutable(const std::filesystem::path& executable);

    bool isEmpty() const { return m_folder.empty(); }
    // The <Name>.app folder.
    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path infoPlistPath() const;
    std::filesystem::path resourcesPath() const;
    Ref<FolderItem> ResourcesFolder() const;

    const InfoPlist& Info() const { return m_info; }
    // CFBundleIdentifier; else CFBundleName; else the folder's name without ".app"; else the
    // program's file name.
    String identity() const;

private:
    std::filesystem::path m_folder;
    InfoPlist m_info;
};

} // namespace rendo
