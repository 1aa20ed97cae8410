#include "platform/cocoa/metal/GpuName.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>

namespace cocoa::metal {

namespace {

std::optional<unsigned> hexFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string text;
    if (!(file >> text))
        return std::nullopt;
    try {
        return static_cast<unsigned>(std::stoul(text, nullptr, 16));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// "Navi 14 [Radeon RX 5500M]" gives "Radeon RX 5500M".
std::string shortName(const std::string& name) {
    std::size_t open = name.find('[');
    std::size_t close = name.rfind(']');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return name;
    return name.substr(open + 1, close - open - 1);
}

// "8086  Intel Corporation" at `indent` tabs: the id and the name, when the line is such an entry.
std::optional<std::pair<unsigned, std::string>> entry(const std::string& line, std::size_t indent) {
    if (line.size() < indent + 6 || line.find_first_not_of('\t') != indent ||
        line.compare(indent + 4, 2, "  ") != 0)
        return std::nullopt;
    try {
        return std::make_pair(static_cast<unsigned>(std::stoul(line.substr(indent, 4), nullptr, 16)),
                              line.substr(indent + 6));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// "card0", not a connector such as "card0-HDMI-A-1".
bool isCardName(const std::string& name) {
    return name.size() > 4 && name.starts_with("card") &&
           std::all_of(name.begin() + 4, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::filesystem::path> cards(const std::filesystem::path& drmRoot) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(drmRoot, error)) {
        if (isCardName(item.path().filename().string()))
            found.push_back(item.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool headlessPlatform() {
    QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

} // namespace

std::string pciDeviceName(std::istream& database, unsigned vendor, unsigned device) {
    std::string line;
    std::string vendorName;
    bool inVendor = false;
    while (std::getline(database, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (auto top = entry(line, 0)) {
            if (inVendor)
                return {};
            inVendor = top->first == vendor;
            vendorName = top->second;
        } else if (auto sub = entry(line, 1); sub && inVendor && sub->first == device) {
            return shortName(vendorName) + " " + shortName(sub->second);
        }
    }
    return {};
}

std::string drmGpuName(const std::filesystem::path& drmRoot,
                       const std::vector<std::filesystem::path>& pciIds) {
    for (const std::filesystem::path& card : cards(drmRoot)) {
        std::optional<unsigned> vendor = hexFile(card / "device" / "vendor");
        std::optional<unsigned> device = hexFile(card / "device" / "device");
        if (!vendor || !device)
            continue;
        for (const std::filesystem::path& path : pciIds) {
            std::ifstream database(path);
            if (!database)
                continue;
            std::string name = pciDeviceName(database, *vendor, *device);
            if (!name.empty())
                return name;
            break;
        }
        char fallback[32];
        std::snprintf(fallback, sizeof fallback, "GPU %04x:%04x", *vendor, *device);
        return fallback;
    }
    return {};
}

std::string openGLRendererName() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || headlessPlatform() ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return {};
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return {};
    auto renderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    std::string name = renderer ? renderer : "";
    context.doneCurrent();
    return name;
}

std::string systemGpuName() {
    std::string name = openGLRendererName();
    if (!name.empty())
        return name;
    return drmGpuName("/sys/class/drm", { "/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids" });
}

} // namespace cocoa::metal
