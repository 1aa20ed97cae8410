#include "platform/cocoa/foundation/system/PlatformModule.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace cocoa {

namespace {

struct LoadedModule {
    void* handle = nullptr;
    QString error;
};

// The folder of the program or library this code is part of. The loader names the program by the
// argv[0] it was started with, perhaps relative or found through PATH, so the program's own path is
// asked of the system.
std::filesystem::path folderOfPlatform() {
    Dl_info info {};
    if (!dladdr(reinterpret_cast<void*>(&platformModuleEntry), &info) || !info.dli_fname)
        return {};
    std::error_code error;
    if (std::strcmp(info.dli_fname, program_invocation_name) == 0)
        return std::filesystem::canonical("/proc/self/exe", error).parent_path();
    return std::filesystem::path(info.dli_fname).parent_path();
}

LoadedModule loadModule(const char* name) {
    const std::string file = std::string("lib") + name + ".so";
    LoadedModule module;
    for (const std::filesystem::path& folder :
         { folderOfPlatform(), std::filesystem::path(KIVO_MODULE_FOLDER) }) {
        const std::filesystem::path path = folder / file;
        if (folder.empty() || !std::filesystem::exists(path))
            continue;
        // Local: the module's names stay its own; it finds the platform's through the program.
        if ((module.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)))
            return module;
        module.error = QString::fromLocal8Bit(dlerror());
        return module;
    }
    module.error = QStringLiteral("The module %1 is not installed").arg(QString::fromLatin1(file));
    return module;
}

} // namespace

void* platformModuleEntry(const char* name, const char* symbol, QString& error) {
    static std::mutex lock;
    static std::map<std::string, LoadedModule> modules;
    std::lock_guard guard(lock);
    auto found = modules.find(name);
    if (found == modules.end())
        found = modules.emplace(name, loadModule(name)).first;
    const LoadedModule& module = found->second;
    if (!module.handle) {
        error = module.error;
        return nullptr;
    }
    void* entry = dlsym(module.handle, symbol);
    if (!entry)
        error = QStringLiteral("The module %1 has no %2")
                    .arg(QString::fromLatin1(name), QString::fromLatin1(symbol));
    return entry;
}

} // namespace cocoa
