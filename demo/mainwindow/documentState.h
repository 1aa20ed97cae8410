#pragma once

// Whether the main window's document has changes that are not in its file, and where they are.
//
// | value | member    | meaning                                                   | ContentsChanged |
// |-------|-----------|-----------------------------------------------------------|-----------------|
// | 0     | saved     | nothing to save                                           | False           |
// | 1     | modified  | unsaved changes                                           | True            |
// | 2     | autosaved | the changes are in the autosave file, not in the document | True            |
//
// A restored record may carry any other number; it is kept as it is.

#include <cstdint>

enum class documentState : std::int64_t {
    saved = 0,
    modified = 1,
    autosaved = 2,
};
