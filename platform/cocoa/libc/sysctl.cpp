#include "platform/cocoa/libc/sysctl.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace {

// CPU type numbers of the BSD kernel's machine header.
constexpr std::int32_t kCPUTypeX86 = 7;
constexpr std::int32_t kCPUTypeARM = 12;
constexpr std::int32_t kCPUTypePowerPC = 18;

std::mutex s_rootLock;
std::filesystem::path s_root = "/";

std::filesystem::path systemPath(std::string_view path) {
    std::lock_guard guard(s_rootLock);
    return s_root / path;
}

std::string firstLine(std::string_view path) {
    std::ifstream file(systemPath(path));
    std::string line;
    std::getline(file, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\n'))
        line.pop_back();
    return line;
}

// The value of the first "key : value" line of /proc/cpuinfo whose key is `key`.
std::string cpuInfo(std::string_view key) {
    std::ifstream file(systemPath("proc/cpuinfo"));
    for (std::string line; std::getline(file, line);) {
        auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string_view name(line.data(), colon);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.remove_suffix(1);
        if (name == key) {
            auto start = line.find_first_not_of(' ', colon + 1);
            return start == std::string::npos ? std::string() : line.substr(start);
        }
    }
    return {};
}

std::string machine() {
    utsname names {};
    return uname(&names) == 0 ? names.machine : "";
}

std::int32_t cpuType() {
    std::string arch = machine();
    if (arch == "x86_64" || (arch.starts_with("i") && arch.ends_with("86")))
        return kCPUTypeX86;
    if (arch.starts_with("arm") || arch == "aarch64")
        return kCPUTypeARM;
    if (arch.starts_with("ppc"))
        return kCPUTypePowerPC;
    return 0;
}

std::string model() {
    std::string product = firstLine("sys/devices/virtual/dmi/id/product_name");
    return product.empty() ? firstLine("proc/device-tree/model") : product;
}

std::uint64_t memorySize() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? std::uint64_t(pages) * std::uint64_t(pageSize) : 0;
}

// The highest frequency the kernel reports for the first CPU, in hertz, else the current one from
// /proc/cpuinfo; 0 when neither is there.
std::uint64_t cpuFrequency() {
    std::string kilohertz = firstLine("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    if (!kilohertz.empty())
        return std::strtoull(kilohertz.c_str(), nullptr, 10) * 1000;
    std::string megahertz = cpuInfo("cpu MHz");
    return megahertz.empty() ? 0 : std::uint64_t(std::strtod(megahertz.c_str(), nullptr) * 1e6);
}

std::int32_t cpuCount() {
    long count = sysconf(_SC_NPROCESSORS_CONF);
    return count > 0 ? std::int32_t(count) : 0;
}

std::string release() {
    utsname names {};
    return uname(&names) == 0 ? names.release : "";
}

std::string nodeName() {
    utsname names {};
    return uname(&names) == 0 ? names.nodename : "";
}

using Value = std::variant<std::int32_t, std::uint64_t, std::string>;

const std::unordered_map<std::string_view, std::function<Value()>>& table() {
    static const std::unordered_map<std::string_view, std::function<Value()>> names {
        { "hw.model", [] { return Value(model()); } },
        { "hw.machine", [] { return Value(machine()); } },
        { "hw.memsize", [] { return Value(memorySize()); } },
        { "hw.cpufrequency", [] { return Value(cpuFrequency()); } },
        { "hw.cpufrequency_max", [] { return Value(cpuFrequency()); } },
        // The clock the system's timers run on counts nanoseconds.
        { "hw.tbfrequency", [] { return Value(std::uint64_t(1'000'000'000)); } },
        { "hw.cputype", [] { return Value(cpuType()); } },
        { "hw.cpu64bit_capable", [] { return Value(std::int32_t(sizeof(void*) == 8)); } },
        { "hw.ncpu", [] { return Value(cpuCount()); } },
        { "hw.logicalcpu", [] { return Value(cpuCount()); } },
        { "hw.pagesize", [] { return Value(std::uint64_t(sysconf(_SC_PAGESIZE))); } },
        { "machdep.cpu.brand_string", [] { return Value(cpuInfo("model name")); } },
        { "kern.ostype", [] { return Value(std::string("Linux")); } },
        { "kern.osrelease", [] { return Value(release()); } },
        { "kern.hostname", [] { return Value(nodeName()); } },
    };
    return names;
}

// The bytes of a value as the kernel hands them out: integers in machine order, texts with their
// terminating zero.
std::string bytesOf(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                return std::string(v.c_str(), v.size() + 1);
            else
                return std::string(reinterpret_cast<const char*>(&v), sizeof v);
        },
        value);
}

int fail(int error) {
    errno = error;
    return -1;
}

} // namespace

int sysctlbyname(const char* name, void* oldp, std::size_t* oldlenp, void* newp, std::size_t newlen) {
    if (!name)
        return fail(EINVAL);
    auto entry = table().find(name);
    if (entry == table().end())
        return fail(ENOENT);
    if (newp || newlen)
        return fail(EPERM);
    if (!oldlenp)
        return fail(EINVAL);
    std::string bytes = bytesOf(entry->second());
    if (!oldp) {
        *oldlenp = bytes.size();
        return 0;
    }
    if (*oldlenp < bytes.size()) {
        *oldlenp = 0;
        return fail(ENOMEM);
    }
    std::memcpy(oldp, bytes.data(), bytes.size());
    *oldlenp = bytes.size();
    return 0;
}

namespace cocoa {

void setSystemRootForTesting(const std::filesystem::path& root) {
    std::lock_guard guard(s_rootLock);
    s_root = root.empty() ? std::filesystem::path("/") : root;
}

} // namespace cocoa
