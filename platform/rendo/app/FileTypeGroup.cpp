#include "platform/rendo/app/FileTypeGroup.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/TextFunctions.h"

#include <algorithm>
#include <mutex>

namespace rendo {

namespace {

std::mutex s_knownLock;
// Every type appended to a group, while it lives.
std::vector<std::weak_ptr<FileType>> s_knownTypes;

Ref<FileType> named(const std::vector<Ref<FileType>>& types, const String& name) {
    auto found = std::ranges::find_if(types, [&](const Ref<FileType>& type) { return type->Name() == name; });
    return found == types.end() ? nullptr : *found;
}

} // namespace

void FileTypeGroup::Append(const Ref<FileType>& type) {
    if (!type)
        throw NilObjectException("A Nil file type cannot be added to a file type group.");
    m_types.push_back(type);
    std::lock_guard lock(s_knownLock);
    std::erase_if(s_knownTypes, [](const std::weak_ptr<FileType>& known) { return known.expired(); });
    s_knownTypes.push_back(type);
}

Ref<FileType> FileTypeGroup::Item(std::int64_t index) const {
    if (index < 0 || index >= Count())
        throw OutOfBoundsException("The file type index " + std::to_string(index) +
                                   " is out of bounds (the group has " + std::to_string(Count()) +
                                   " types).");
    return m_types[static_cast<std::size_t>(index)];
}

Ref<FileType> FileTypeGroup::Lookup(const String& name) const {
    return named(m_types, name);
}

String FileTypeGroup::All() const {
    std::vector<String> names;
    for (const auto& type : m_types)
        names.push_back(type->Name());
    return Join(names, ";");
}

Ref<FileType> FileTypeGroup::find(const String& name) {
    std::vector<Ref<FileType>> live;
    {
        std::lock_guard lock(s_knownLock);
        for (const auto& known : s_knownTypes)
            if (auto type = known.lock())
                live.push_back(type);
    }
    return named(live, name);
}

std::vector<String> FileTypeGroup::nameFilters(const String& filter) {
    std::vector<String> filters;
    for (const auto& name : Split(filter, ";")) {
        if (Trim(name).IsEmpty())
            continue;
        auto type = find(Trim(name));
        if (!type)
            throw InvalidArgumentException("The file type \"" + Trim(name).str() + "\" of the filter \"" +
                                           filter.str() + "\" is not defined.");
        std::vector<String> patterns;
        for (const auto& extension : type->extensionList())
            patterns.push_back("*" + extension);
        filters.push_back(type->Name() + " (" + Join(patterns, " ") + ")");
    }
    return filters;
}

} // namespace rendo
