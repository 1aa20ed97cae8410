#include "tools/layer-check/LayerCheck.h"

#include <algorithm>
#include <array>
#include <deque>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>

namespace kivo::layers {

namespace {

// The layers from the bottom up: a file may include its own layer and those before it in this table.
constexpr std::array<std::string_view, 7> kLayers {
    "platform/objc", "platform/cocoa", "platform/rendo", "bridge", "kit", "app", "demo",
};

// The platform: the layers below this one may include Qt, in their .cpp files and in headers that no
// file above them reaches.
constexpr std::size_t kFirstLayerWithoutQt = 3;

constexpr std::array<std::string_view, 6> kSourceExtensions { ".h", ".hpp", ".inl", ".cpp", ".cc", ".cxx" };

struct Include {
    int line = 0;
    // Relative to the source root for the project's files; as written for the others.
    std::string path;
};

// Every source file of the layers, by its path from the source root, with what it includes.
using IncludeTable = std::map<std::string, std::vector<Include>>;

bool isSource(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return std::find(kSourceExtensions.begin(), kSourceExtensions.end(), extension) !=
           kSourceExtensions.end();
}

// Qt's headers: <QWidget>, <QtCore/QString>, <QtGlobal>, <qwidget.h>.
bool isQtHeader(const std::string& included) {
    static const std::regex qt(R"(^(Qt[A-Za-z]*/.*|Q[A-Za-z0-9_]+|q[a-z0-9_]+\.h)$)");
    return std::regex_match(included, qt);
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

std::vector<Include> readIncludes(const std::filesystem::path& file, const std::filesystem::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::ifstream in(file);
    std::string text;
    std::smatch match;
    std::vector<Include> found;
    for (int line = 1; std::getline(in, text); ++line)
        if (std::regex_search(text, match, include))
            found.push_back({ line, resolve(match[1].str(), file.parent_path(), root) });
    return found;
}

IncludeTable readTree(const std::filesystem::path& root) {
    IncludeTable table;
    for (const std::string_view folder : kLayers) {
        const std::filesystem::path top = root / folder;
        if (!std::filesystem::is_directory(top))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top))
            if (entry.is_regular_file() && isSource(entry.path()))
                table.emplace(rootRelative(entry.path(), root), readIncludes(entry.path(), root));
    }
    return table;
}

bool isPlatform(const std::string& path) {
    const std::optional<std::size_t> layer = layerOf(path);
    return layer && *layer < kFirstLayerWithoutQt;
}

// The files that must include no Qt header, each with a file above the Qt-using layers that leads to
// it: the files above those layers, and the headers of those layers that they reach, directly or
// through other headers.
std::map<std::string, std::string> filesKeptFreeOfQt(const IncludeTable& table) {
    std::map<std::string, std::string> reachedFrom;
    std::deque<std::string> toVisit;
    auto reach = [&](const std::string& header, const std::string& from) {
        if (isPlatform(header) && table.contains(header) && reachedFrom.emplace(header, from).second)
            toVisit.push_back(header);
    };
    for (const auto& [file, includes] : table)
        if (!isPlatform(file)) {
            reachedFrom.emplace(file, file);
            for (const Include& include : includes)
                reach(include.path, file);
        }
    for (; !toVisit.empty(); toVisit.pop_front())
        for (const Include& include : table.at(toVisit.front()))
            reach(include.path, reachedFrom.at(toVisit.front()));
    return reachedFrom;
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
    std::vector<UpwardInclude> found;
    for (const auto& [file, includes] : readTree(root)) {
        const std::size_t fileLayer = *layerOf(file);
        for (const Include& include : includes)
            if (const std::optional<std::size_t> includedLayer = layerOf(include.path);
                includedLayer && *includedLayer > fileLayer)
                found.push_back(
                    { file, include.line, include.path, kLayers[fileLayer], kLayers[*includedLayer] });
    }
    return found;
}

std::vector<QtInclude> findQtAboveThePlatform(const std::filesystem::path& root) {
    const IncludeTable table = readTree(root);
    std::vector<QtInclude> found;
    for (const auto& [file, reachedFrom] : filesKeptFreeOfQt(table))
        for (const Include& include : table.at(file))
            if (isQtHeader(include.path))
                found.push_back({ file, include.line, include.path, reachedFrom });
    return found;
}

int checkTree(const std::filesystem::path& root, std::ostream& out) {
    if (!std::filesystem::is_directory(root)) {
        out << root.string() << ": no such folder\n";
        return 2;
    }
    const std::vector<UpwardInclude> upward = findUpwardIncludes(root);
    for (const UpwardInclude& include : upward)
        out << include.file << ':' << include.line << ": includes " << include.included << ", but "
            << include.includedLayer << " lies above " << include.fileLayer << '\n';
    if (!upward.empty()) {
        out << upward.size() << " upward include(s); the layers from the bottom up:";
        for (const std::string_view layer : kLayers)
            out << ' ' << layer;
        out << '\n';
    }
    const std::vector<QtInclude> qt = findQtAboveThePlatform(root);
    for (const QtInclude& include : qt) {
        out << include.file << ':' << include.line << ": includes " << include.included << ", a Qt header, ";
        if (include.reachedFrom == include.file)
            out << "above the platform\n";
        else
            out << "in a header that " << include.reachedFrom
                << " reaches: keep Qt in .cpp files and headers only the platform includes\n";
    }
    return upward.empty() && qt.empty() ? 0 : 1;
}

} // namespace kivo::layers
