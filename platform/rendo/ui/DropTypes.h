#pragma once

// The kinds of drops a control or window takes (AcceptFileDrop, AcceptTextDrop,
// AcceptRawDataDrop), and whether a drag carries one of them.

#include "platform/objc/Types.h"
#include "platform/rendo/core/String.h"

#include <vector>

namespace rendo {

class DragItem;

class DropTypes {
public:
    // A FileType's name, "special/any" or "special/folder".
    void addFileType(const String& fileType) { m_fileTypes.push_back(fileType); }
    void addText() { m_text = true; }
    // A uniform type identifier.
    void addRawType(const String& type) { m_rawTypes.push_back(type); }

    bool accepts(const DragItem& item) const;
    // Registers the types with the view, so that drags over it reach it.
    void registerWith(id view) const;

private:
    bool acceptsFile(const DragItem& item) const;

    std::vector<String> m_fileTypes;
    std::vector<String> m_rawTypes;
    bool m_text { false };
};

} // namespace rendo
