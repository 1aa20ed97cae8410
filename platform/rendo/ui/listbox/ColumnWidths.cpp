#include "platform/rendo/ui/listbox/ColumnWidths.h"

#include "platform/rendo/core/Exceptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace rendo::detail {

namespace {

enum class WidthKind { Points, Percent, Share };

struct WidthEntry {
    WidthKind kind { WidthKind::Share };
    double value { 1 };
};

std::string_view trimmedEntry(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

double entryNumber(std::string_view number, std::string_view whole) {
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || value < 0 || !std::isfinite(value))
        throw InvalidArgumentException("\"" + std::string(whole) + "\" is no column width.");
    return value;
}

WidthEntry parseWidthEntry(std::string_view text) {
    const std::string_view entry = trimmedEntry(text);
    if (entry.empty() || entry == "*")
        return {};
    if (entry.back() == '*')
        return { WidthKind::Share, entryNumber(entry.substr(0, entry.size() - 1), entry) };
    if (entry.back() == '%')
        return { WidthKind::Percent, entryNumber(entry.substr(0, entry.size() - 1), entry) };
    return { WidthKind::Points, entryNumber(entry, entry) };
}

std::vector<WidthEntry> parseWidthEntries(const String& widths, std::size_t count) {
    std::vector<WidthEntry> entries;
    const std::string text = widths.str();
    std::string_view rest = text;
    while (!rest.empty() && entries.size() < count) {
        const auto comma = rest.find(',');
        entries.push_back(parseWidthEntry(rest.substr(0, comma)));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    entries.resize(count);
    return entries;
}

} // namespace

std::vector<int> columnWidthsActual(const String& widths, std::int64_t columnCount, int totalWidth) {
    const auto count = std::size_t(std::max<std::int64_t>(columnCount, 0));
    const std::vector<WidthEntry> entries = parseWidthEntries(widths, count);
    double fixed = 0;
    double shares = 0;
    for (const WidthEntry& entry : entries) {
        if (entry.kind == WidthKind::Points)
            fixed += entry.value;
        else if (entry.kind == WidthKind::Percent)
            fixed += totalWidth * entry.value / 100;
        else
            shares += entry.value;
    }
    const double perShare = shares > 0 ? std::max(totalWidth - fixed, 0.0) / shares : 0;
    std::vector<int> actual;
    for (const WidthEntry& entry : entries) {
        switch (entry.kind) {
        case WidthKind::Points:
            actual.push_back(int(entry.value));
            break;
        case WidthKind::Percent:
            actual.push_back(int(totalWidth * entry.value / 100));
            break;
        case WidthKind::Share:
            actual.push_back(int(perShare * entry.value));
            break;
        }
    }
    // Rounding down leaves a few points, which the last share column takes.
    const auto lastShare = std::find_if(entries.rbegin(), entries.rend(), [](const WidthEntry& entry) {
        return entry.kind == WidthKind::Share;
    });
    if (shares > 0 && lastShare != entries.rend()) {
        int used = 0;
        for (int width : actual)
            used += width;
        int& taker = actual[std::size_t(entries.rend() - lastShare - 1)];
        taker = std::max(taker + totalWidth - used, 0);
    }
    return actual;
}

} // namespace rendo::detail
