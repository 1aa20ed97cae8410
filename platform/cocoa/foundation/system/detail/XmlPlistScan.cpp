#include "platform/cocoa/foundation/system/detail/XmlPlistScan.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace cocoa::detail {

namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::array<std::string_view, 2> kContainers { "array", "dict" };

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == ':';
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowercase) {
    return std::ranges::equal(
        text, lowercase, [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

class XmlScan {
public:
    explicit XmlScan(std::string_view text)
        : m_text(text) {}

    // The deepest nesting reached, stopping as soon as it passes `maximumDepth`.
    int deepestNesting(int maximumDepth) const {
        int depth = 0;
        int deepest = 0;
        std::size_t markupFrom = 0;
        for (std::size_t at = m_text.find('<'); at != npos && deepest <= maximumDepth;
             at = m_text.find('<', at + 1)) {
            if (mayOpenContainer(at))
                deepest = std::max(deepest, ++depth);
            if (at < markupFrom)
                continue;
            if (closesContainer(at))
                depth = std::max(depth - 1, 0);
            markupFrom = markupEnd(at);
        }
        return deepest;
    }

private:
    bool startsWith(std::size_t at, std::string_view prefix) const {
        return m_text.substr(at, prefix.size()) == prefix;
    }

    std::size_t skipSpaces(std::size_t at) const {
        while (at < m_text.size() && isSpace(m_text[at]))
            ++at;
        return at;
    }

    // "<array" or "<dict" in any letter case, spaces allowed after '<', unless it is empty ("<array/>").
    bool mayOpenContainer(std::size_t at) const {
        std::size_t name = skipSpaces(at + 1);
        for (std::string_view container : kContainers) {
            std::size_t after = name + container.size();
            if (!equalsIgnoringCase(m_text.substr(name, container.size()), container) ||
                (after < m_text.size() && isNameCharacter(m_text[after])))
                continue;
            return !startsWith(skipSpaces(after), "/>");
        }
        return false;
    }

    // Exactly "</array" or "</dict" followed by a character libplist ends a tag name with.
    bool closesContainer(std::size_t at) const {
        for (std::string_view container : kContainers) {
            std::size_t after = at + 2 + container.size();
            if (startsWith(at, "</") && startsWith(at + 2, container) && after < m_text.size() &&
                (isSpace(m_text[after]) || m_text[after] == '>'))
                return true;
        }
        return false;
    }

    // Where the next markup may start after the one at `at` (the end of the text when it is not closed).
    std::size_t markupEnd(std::size_t at) const {
        if (startsWith(at, "<!--"))
            return past(m_text.find("-->", at + 4), 3);
        if (startsWith(at, "<![CDATA["))
            return past(m_text.find("]]>", at + 9), 3);
        if (startsWith(at, "<?"))
            return past(findOutsideQuotes(at + 2, "?>"), 2);
        if (startsWith(at, "<!"))
            return declarationEnd(at + 2);
        std::size_t name = at + 1;
        while (name < m_text.size() && !isSpace(m_text[name]) && m_text[name] != '<' && m_text[name] != '>')
            ++name;
        return past(findOutsideQuotes(name, ">"), 1);
    }

    // A document type ends at '>', or after "]>" when it has an internal subset ('[' comes first).
    std::size_t declarationEnd(std::size_t from) const {
        std::size_t at = from;
        for (; at < m_text.size() && m_text[at] != '[' && m_text[at] != '>'; ++at)
            if (m_text[at] == '"' && (at = m_text.find('"', at + 1)) == npos)
                return m_text.size();
        if (at >= m_text.size() || m_text[at] == '>')
            return past(at, 1);
        return past(findOutsideQuotes(at + 1, "]>"), 2);
    }

    // The first `what` at or after `from` that is not between double quotes.
    std::size_t findOutsideQuotes(std::size_t from, std::string_view what) const {
        for (std::size_t at = from; at < m_text.size(); ++at) {
            if (m_text[at] == '"' && (at = m_text.find('"', at + 1)) == npos)
                return npos;
            if (startsWith(at, what))
                return at;
        }
        return npos;
    }

    std::size_t past(std::size_t at, std::size_t length) const {
        return at == npos || at >= m_text.size() ? m_text.size() : at + length;
    }

    std::string_view m_text;
};

} // namespace

bool isXmlWithinLimits(const QByteArray& bytes, int maximumDepth, std::string& reason) {
    std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (text.find('\0') != npos) {
        reason = "the XML property list holds a NUL character";
        return false;
    }
    if (XmlScan(text).deepestNesting(maximumDepth) > maximumDepth) {
        reason = "the property list nests more than " + std::to_string(maximumDepth) + " levels deep";
        return false;
    }
    return true;
}

} // namespace cocoa::detail
