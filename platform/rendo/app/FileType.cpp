#include "platform/rendo/app/FileType.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/TextFunctions.h"

#include <algorithm>

namespace rendo {

namespace {

String normalisedExtension(const String& extension, const String& whole) {
    const std::string text = Trim(extension).str();
    if (text.find_first_of(std::string("/*?;\0", 5)) != std::string::npos || text == ".")
        throw InvalidArgumentException("The file extensions \"" + whole.str() + "\" are not valid: \"" +
                                       text + "\" is no extension.");
    return text.starts_with('.') ? String(text) : String("." + text);
}

} // namespace

void FileType::setExtensions(const String& extensions) {
    std::vector<String> normalised;
    if (!Trim(extensions).IsEmpty())
        for (const auto& extension : Split(extensions, ";"))
            if (!Trim(extension).IsEmpty())
                normalised.push_back(normalisedExtension(extension, extensions));
    m_extensions = Join(normalised, ";");
}

std::vector<String> FileType::extensionList() const {
    if (m_extensions.IsEmpty())
        return {};
    return Split(m_extensions, ";");
}

bool FileType::matches(const String& fileName) const {
    const auto extensions = extensionList();
    return std::ranges::any_of(extensions, [&](const String& extension) {
        return Len(fileName) > Len(extension) && Right(fileName, Len(extension)) == extension;
    });
}

} // namespace rendo
