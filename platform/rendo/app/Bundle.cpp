#include "platform/rendo/app/Bundle.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/system/System.h"

#include <cstdlib>
#include <mutex>

namespace rendo {

namespace {

std::mutex s_mainLock;
Ref<Bundle> s_main;
std::filesystem::path s_mainFolder;

std::filesystem::path executablePath() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

std::filesystem::path findMainFolder() {
    if (!s_mainFolder.empty())
        return s_mainFolder;
    if (auto folder = Bundle::folderOfExecutable(executablePath()))
        return *folder;
    const char* named = std::getenv("KIVO_BUNDLE");
    if (!named || !*named)
        return {};
    std::error_code error;
    if (!std::filesystem::is_directory(named, error)) {
        System::DebugLog(String("Bundle KIVO_BUNDLE names no folder: ") + named);
        return {};
    }
    return std::filesystem::absolute(named);
}

} // namespace

Bundle::Bundle(std::filesystem::path folder)
    : m_folder(std::move(folder)) {
    if (m_folder.empty() || !std::filesystem::exists(infoPlistPath()))
        return;
    try {
        m_info = InfoPlist::read(infoPlistPath());
    } catch (const IOException& error) {
        System::DebugLog("Bundle " + error.Message());
    }
}

Ref<Bundle> Bundle::Main() {
    std::lock_guard lock(s_mainLock);
    if (!s_main)
        s_main = New<Bundle>(findMainFolder());
    return s_main;
}

void Bundle::setMainFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(s_mainLock);
    s_mainFolder = folder;
    s_main.reset();
}

std::optional<std::filesystem::path> Bundle::folderOfExecutable(const std::filesystem::path& executable) {
    const auto macOS = executable.parent_path();
    const auto contents = macOS.parent_path();
    const auto bundle = contents.parent_path();
    if (macOS.filename() != "MacOS" || contents.filename() != "Contents" || bundle.extension() != ".app" ||
        bundle.stem().empty())
        return std::nullopt;
    return bundle;
}

std::filesystem::path Bundle::infoPlistPath() const {
    return m_folder.empty() ? std::filesystem::path() : m_folder / "Contents" / "Info.plist";
}

std::filesystem::path Bundle::resourcesPath() const {
    return m_folder.empty() ? std::filesystem::path() : m_folder / "Contents" / "Resources";
}

Ref<FolderItem> Bundle::ResourcesFolder() const {
    return m_folder.empty() ? nullptr : New<FolderItem>(resourcesPath().string());
}

String Bundle::identity() const {
    for (const char* key : { "CFBundleIdentifier", "CFBundleName" })
        if (m_info.Value(key).Type() == Variant::Kind::String && !m_info.StringValue(key).IsEmpty())
            return m_info.StringValue(key);
    if (!m_folder.empty())
        return m_folder.stem().string();
    return executablePath().filename().string();
}

} // namespace rendo
