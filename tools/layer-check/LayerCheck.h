#pragma once

// The check that keeps the folders a layer graph: a file may include its own layer and the layers
// below it, never one above. Only the platform (the layers under the bridge) uses Qt, and it keeps Qt
// out of the headers the layers above include: a header that a bridge, kit, app or demo file
// reaches, directly or through other headers, includes no Qt header.

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivo::layers {

// The position of the layer that `path` (relative to the source root, '/'-separated) lies in,
// counted from the bottom; none for a path outside every layer (tests, tools, system headers).
std::optional<std::size_t> layerOf(std::string_view path);

struct UpwardInclude {
    std::string file; // relative to the source root
    int line = 0;
    std::string included; // relative to the source root
    std::string_view fileLayer;
    std::string_view includedLayer;
};

// Every include below `root` that names a file in a layer above the including file's own, in the
// order of the files' paths.
std::vector<UpwardInclude> findUpwardIncludes(const std::filesystem::path& root);

struct QtInclude {
    std::string file; // relative to the source root
    int line = 0;
    std::string included; // as written
    // A file above the platform whose includes lead to `file`; `file` itself when it lies there.
    std::string reachedFrom;
};

// Every Qt include in a file above the platform or in a platform header that such a file reaches,
// directly or through other headers, in the order of the files' paths.
std::vector<QtInclude> findQtAboveThePlatform(const std::filesystem::path& root);

// Reports each upward include and each Qt include of findQtAboveThePlatform to `out` as
// "file:line: ..." and answers the process's exit status: 0 for a clean tree, 1 for any of either,
// 2 for a root that is no folder.
int checkTree(const std::filesystem::path& root, std::ostream& out);

} // namespace kivo::layers
