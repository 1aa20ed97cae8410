#include "platform/cocoa/foundation/system/PlatformModule.h"

#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace cocoa {

namespace {

// One module: loaded once, under its own lock, whatever thread asks first.
struct LoadedModule {
    std::once_flag loading;
    void* handle = nullptr;
    QString error;
};

std::atomic<PlatformModuleOpener> s_moduleOpener { &dlopen };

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

void loadModule(const char* name, LoadedModule& module) {
    const std::string file = std::string("lib") + name + ".so";
    for (const std::filesystem::path& folder :
         { folderOfPlatform(), std::filesystem::path(KIVO_MODULE_FOLDER) }) {
        const std::filesystem::path path = folder / file;
        if (folder.empty() || !std::filesystem::exists(path))
            continue;
        // Local: the module's names stay its own; it finds the platform's through the program.
        if ((module.handle = s_moduleOpener.load()(path.c_str(), RTLD_NOW | RTLD_LOCAL)))
            return;
        module.error = QString::fromLocal8Bit(dlerror());
        return;
    }
    module.error = QStringLiteral("The module %1 is not installed").arg(QString::fromLatin1(file));
}

// The module's record, made on its first request; records are never removed.
LoadedModule& moduleNamed(const char* name) {
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<LoadedModule>, std::less<>> modules;
    std::lock_guard guard(lock);
    std::unique_ptr<LoadedModule>& module = modules[name];
    if (!module)
        module = std::make_unique<LoadedModule>();
    return *module;
}

} // namespace

void* platformModuleEntry(const char* name, const char* symbol, QString& error) {
    LoadedModule& module = moduleNamed(name);
    std::call_once(module.loading, [&] { loadModule(name, module); });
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

void setPlatformModuleOpener(PlatformModuleOpener opener) {
    s_moduleOpener = opener ? opener : &dlopen;
}

} // namespace cocoa
