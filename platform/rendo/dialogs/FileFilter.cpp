#include "platform/rendo/dialogs/FileFilter.h"

#include "platform/cocoa/coreservices/TypeIdentifiers.h"
#include "platform/rendo/app/FileTypeGroup.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/StringQt.h"

#include <mutex>
#include <string_view>
#include <utility>

namespace rendo {

namespace {

// The document types of the application's file type groups, else a type identifier with the
// extensions of the types that conform to it.
std::optional<FileTypeFilter> groupedType(const String& name) {
    if (auto type = FileTypeGroup::find(name))
        return FileTypeFilter { type->Name(), type->extensionList() };
    const QString identifier = detail::toQString(name);
    if (!cocoa::uti::isDeclared(identifier))
        return std::nullopt;
    std::vector<String> extensions;
    for (const QString& extension : cocoa::uti::extensionsConformingTo(identifier))
        extensions.push_back(detail::fromQString(extension));
    if (extensions.empty())
        return std::nullopt;
    return FileTypeFilter { detail::fromQString(cocoa::uti::descriptionOf(identifier)), extensions };
}

std::mutex s_resolverLock;
FileTypeResolver s_resolver = groupedType;

std::optional<FileTypeFilter> resolve(std::string_view name) {
    FileTypeResolver resolver;
    {
        std::lock_guard lock(s_resolverLock);
        resolver = s_resolver;
    }
    return resolver ? resolver(String(name)) : std::nullopt;
}

std::string_view trimmedPattern(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

class FilterReader {
public:
    explicit FilterReader(std::string text)
        : m_text(std::move(text)) {}

    std::vector<FileTypeFilter> types() {
        std::string_view rest = m_text;
        while (!rest.empty()) {
            const auto end = std::min(rest.find(';'), rest.size());
            read(trimmedPattern(rest.substr(0, end)));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        if (!m_types.front().extensions.empty())
            return std::move(m_types);
        return { std::make_move_iterator(m_types.begin() + 1), std::make_move_iterator(m_types.end()) };
    }

private:
    void read(std::string_view item) {
        if (item.empty())
            return;
        if (item.ends_with(')') && item.find('(') != std::string_view::npos)
            m_types.push_back(namedType(item));
        else if (auto type = item.starts_with('.') ? std::nullopt : resolve(item))
            m_types.push_back(checked(std::move(*type), item));
        else
            m_types.front().extensions.push_back(extension(item));
    }

    // "Name (.a .b)" → name and extensions.
    FileTypeFilter namedType(std::string_view item) const {
        const auto open = item.find('(');
        FileTypeFilter type { String(trimmedPattern(item.substr(0, open))), {} };
        std::string_view list = item.substr(open + 1, item.size() - open - 2);
        while (!(list = trimmedPattern(list)).empty()) {
            const auto end = std::min(list.find_first_of(" \t"), list.size());
            type.extensions.emplace_back(list.substr(0, end));
            list.remove_prefix(end);
        }
        return checked(std::move(type), item);
    }

    FileTypeFilter checked(FileTypeFilter type, std::string_view item) const {
        if (type.name.IsEmpty() || type.extensions.empty())
            throw InvalidArgumentException("The file filter \"" + m_text + "\" holds an incomplete type \"" +
                                           std::string(item) + "\".");
        for (String& each : type.extensions)
            each = extension(each.str());
        return type;
    }

    String extension(std::string_view item) const {
        if (item.starts_with('.'))
            item.remove_prefix(1);
        if (item.empty() || item.find_first_of(" \t/;()*?[]") != std::string_view::npos)
            throw InvalidArgumentException("The file filter \"" + m_text +
                                           "\" holds an invalid extension \"" + std::string(item) + "\".");
        return String(item);
    }

    std::string m_text;
    // The unnamed type first.
    std::vector<FileTypeFilter> m_types { FileTypeFilter {} };
};

} // namespace

std::vector<FileTypeFilter> parseFileFilter(const String& filter) {
    return FilterReader(filter.str()).types();
}

FileTypeResolver setFileTypeResolver(FileTypeResolver resolver) {
    std::lock_guard lock(s_resolverLock);
    return std::exchange(s_resolver, std::move(resolver));
}

} // namespace rendo
