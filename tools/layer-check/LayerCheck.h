#pragma once

// The check that keeps the folders a layer graph: a file may include its own layer and the layers
// below it, never one above.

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

// Reports each upward include to `out` as "file:line: ..." and answers the process's exit status:
// 0 for a clean tree, 1 for any upward include, 2 for a root that is no folder.
int checkTree(const std::filesystem::path& root, std::ostream& out);

} // namespace kivo::layers
