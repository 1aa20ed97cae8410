#include "tools/layer-check/LayerCheck.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <ostream>
#include <regex>

namespace kivo::layers {

namespace {

// The layers from the bottom up: a file may include its own layer and those before it in this table.
constexpr std::array<std::string_view, 7> kLayers {
    "platform/objc", "platform/cocoa", "platform/rendo", "bridge", "kit", "app", "demo",
};

constexpr std::array<std::string_view, 6> kSourceExtensions { ".h", ".hpp", ".inl", ".cpp", ".cc", ".cxx" };

bool isSource(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return std::find(kSourceExtensions.begin(), kSourceExtensions.end(), extension) !=
           kSourceExtensions.end();
}

std::string rootRelative(const std::filesystem::path& path, const std::filesystem::path& root) {
    return path.lexically_normal().lexically_relative(root.lexically_normal()).generic_string();
}

// The include's path as the source root names it: the project includes from the root, and a
// path relative to the including file's folder is resolved against that folder.
std::string resolve(const std::string& included, const std::filesystem::path& fileFolder,
                    const std::filesystem::path& root) {
    if (layerOf(included) || !included.starts_with('.'))
        return included;
    return rootRelative(fileFolder / included, root);
}

void scanFile(const std::filesystem::path& file, const std::filesystem::path& root, std::size_t fileLayer,
              std::vector<UpwardInclude>& found) {
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::ifstream in(file);
    std::string text;
    std::smatch match;
    for (int line = 1; std::getline(in, text); ++line) {
        if (!std::regex_search(text, match, include))
            continue;
        const std::string included = resolve(match[1].str(), file.parent_path(), root);
        const std::optional<std::size_t> includedLayer = layerOf(included);
        if (includedLayer && *includedLayer > fileLayer)
            found.push_back(
                { rootRelative(file, root), line, included, kLayers[fileLayer], kLayers[*includedLayer] });
    }
}

} // namespace

std::optional<std::size_t> layerOf(std::string_view path) {
    for (std::size_t layer = 0; layer < kLayers.size(); ++layer) {
        const std::string_view folder = kLayers[layer];
        if (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/')
            return layer;
    }
    return std::nullopt;
}

std::vector<UpwardInclude> findUpwardIncludes(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    for (const std::string_view folder : kLayers) {
        const std::filesystem::path top = root / folder;
        if (!std::filesystem::is_directory(top))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top))
            if (entry.is_regular_file() && isSource(entry.path()))
                files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<UpwardInclude> found;
    for (const std::filesystem::path& file : files)
        scanFile(file, root, *layerOf(rootRelative(file, root)), found);
    return found;
}

int checkTree(const std::filesystem::path& root, std::ostream& out) {
    if (!std::filesystem::is_directory(root)) {
        out << root.string() << ": no such folder\n";
        return 2;
    }
    const std::vector<UpwardInclude> found = findUpwardIncludes(root);
    for (const UpwardInclude& include : found)
        out << include.file << ':' << include.line << ": includes " << include.included << ", but "
            << include.includedLayer << " lies above " << include.fileLayer << '\n';
    if (!found.empty()) {
        out << found.size() << " upward include(s); the layers from the bottom up:";
        for (const std::string_view layer : kLayers)
            out << ' ' << layer;
        out << '\n';
        return 1;
    }
    return 0;
}

} // namespace kivo::layers
