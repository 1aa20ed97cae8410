#include "platform/rendo/core/JSONElementCounts.h"

namespace rendo {

namespace {

// The place of the quotation mark that closes the string opening at `at`, or the text's end.
std::size_t endOfString(std::string_view text, std::size_t at) {
    for (at = text.find_first_of("\"\\", at + 1); at != std::string_view::npos;
         at = text.find_first_of("\"\\", at + 2)) {
        if (text[at] == '"')
            return at;
    }
    return text.size();
}

struct OpenContainer {
    std::size_t counted; // its place in the counts
    bool started;        // whether its current element has begun
};

} // namespace

std::vector<std::uint32_t> jsonElementCounts(std::string_view text) {
    std::vector<std::uint32_t> counts;
    std::vector<OpenContainer> open;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char character = text[at];
        switch (character) {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
        case ':':
            continue;
        case ',':
            if (!open.empty())
                open.back().started = false;
            continue;
        case ']':
        case '}':
            if (!open.empty())
                open.pop_back();
            continue;
        default:
            break;
        }
        if (!open.empty() && !open.back().started) {
            open.back().started = true;
            ++counts[open.back().counted];
        }
        if (character == '[' || character == '{') {
            open.push_back({ counts.size(), false });
            counts.push_back(0);
        } else if (character == '"') {
            at = endOfString(text, at);
        }
    }
    return counts;
}

} // namespace rendo
