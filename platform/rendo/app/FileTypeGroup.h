#pragma once

// A group of document types. Its All text (the types' names joined by ";") is the filter an open
// or save dialog takes; nameFilters turns such a filter into the dialog's list of name patterns,
// finding each type by name among the types of every group.

#include "platform/rendo/app/FileType.h"

#include <cstdint>
#include <vector>

namespace rendo {

class FileTypeGroup : public Object {
public:
    // NilObjectException for Nil.
    void Append(const Ref<FileType>& type);
    std::int64_t Count() const { return static_cast<std::int64_t>(m_types.size()); }
    // OutOfBoundsException outside 0 ..< Count.
    Ref<FileType> Item(std::int64_t index) const;
    // The group's type of that name (letter case ignored); Nil when none.
    Ref<FileType> Lookup(const String& name) const;
    String All() const;

    // The type of that name in any group; Nil when none.
    static Ref<FileType> find(const String& name);
    // "Text (*.text *.txt)" for each name of a filter ("Text;Movie"). InvalidArgumentException
    // names a type no group knows.
    static std::vector<String> nameFilters(const String& filter);

private:
    std::vector<Ref<FileType>> m_types;
};

} // namespace rendo
