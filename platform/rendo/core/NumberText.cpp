#include "platform/rendo/core/NumberText.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace rendo {

namespace {

template <typename Number> String shortest(Number value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0)
        return "0"; // no "-0"
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return String(std::string(buffer, result.ptr));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "&h", "&o" and "&b" literals, wrapping at 64 bits.
double radixValue(std::string_view digits, int radix) {
    std::uint64_t value = 0;
    for (char c : digits) {
        int digit;
        if (isDigit(c))
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        if (digit >= radix)
            break;
        value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
    }
    return static_cast<double>(value);
}

// The length of the decimal number at the start of `text` (digits, fraction, exponent); 0 for none.
std::size_t numberLength(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    const std::size_t integerDigits = i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
    }
    if (integerDigits == 0 && i <= 1)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (exponent < text.size() && isDigit(text[exponent])) {
            while (exponent < text.size() && isDigit(text[exponent]))
                ++exponent;
            i = exponent;
        }
    }
    return i;
}

double decimalValue(std::string_view number) {
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        const bool tiny =
            number.find("e-") != std::string_view::npos || number.find("E-") != std::string_view::npos;
        return tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return value;
}

// --- Format ---

struct NumberSpec {
    int integerZeros = 0; // "0" placeholders before the point
    int fractionZeros = 0;
    int fractionPlaces = 0; // "0" and "#" placeholders after the point
    bool grouping = false;
    bool percent = false;
    bool hasNumber = false;
};

struct Token {
    enum class Kind { Literal, Sign, Number } kind;
    std::string text; // the literal, or "+"/"-" for a sign
};

struct Section {
    NumberSpec number;
    std::vector<Token> tokens;
};

std::vector<std::string> splitSections(std::string_view pattern) {
    std::vector<std::string> sections(1);
    char quote = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote == 0 && c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
        if (quote == 0 && c == '\\' && i + 1 < pattern.size())
            sections.back() += pattern[++i];
        else if (c == '"' || c == '\'')
            quote = quote == 0 ? c : (quote == c ? 0 : quote);
    }
    return sections;
}

class SectionParser {
public:
    Section parse(std::string_view pattern) {
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const char c = pattern[i];
            if (c == '\\' && i + 1 < pattern.size()) {
                literal(std::string(1, pattern[++i]));
            } else if (c == '"' || c == '\'') {
                const auto close = pattern.find(c, i + 1);
                const auto end = close == std::string_view::npos ? pattern.size() : close;
                literal(std::string(pattern.substr(i + 1, end - i - 1)));
                i = end;
            } else if (c == '0' || c == '#') {
                placeholder(c == '0');
            } else if (c == '.' && !m_inFraction) {
                startNumber();
                m_inFraction = true;
            } else if (c == ',' && m_section.number.hasNumber && !m_inFraction) {
                m_section.number.grouping = true;
            } else if (c == '+' || c == '-') {
                m_section.tokens.push_back({ Token::Kind::Sign, std::string(1, c) });
            } else {
                m_section.number.percent |= c == '%';
                literal(std::string(1, c));
            }
        }
        return m_section;
    }

private:
    void startNumber() {
        if (m_section.number.hasNumber)
            return;
        m_section.number.hasNumber = true;
        m_section.tokens.push_back({ Token::Kind::Number, {} });
    }

    void placeholder(bool zero) {
        startNumber();
        if (m_inFraction) {
            ++m_section.number.fractionPlaces;
            m_section.number.fractionZeros += zero;
        } else {
            m_section.number.integerZeros += zero;
        }
    }

    void literal(std::string text) { m_section.tokens.push_back({ Token::Kind::Literal, std::move(text) }); }

    Section m_section;
    bool m_inFraction = false;
};

struct Digits {
    std::string integer;
    std::string fraction;
};

// The magnitude rounded half away from zero to `places` decimals. The twenty extra digits come from
// the exact binary value, so the first dropped digit is exact.
Digits roundedDigits(double magnitude, int places) {
    std::string buffer(static_cast<std::size_t>(places) + 400, '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, places + 20);
    const std::string text(buffer.data(), result.ptr);
    const auto point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1, static_cast<std::size_t>(places));
    if (text[point + 1 + static_cast<std::size_t>(places)] >= '5') {
        auto i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const auto integerLength = digits.size() - static_cast<std::size_t>(places);
    return { digits.substr(0, integerLength), digits.substr(integerLength) };
}

std::string grouped(const std::string& digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string numberText(const NumberSpec& spec, const Digits& digits) {
    std::string integer = digits.integer;
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (integer.size() < static_cast<std::size_t>(spec.integerZeros))
        integer.insert(0, static_cast<std::size_t>(spec.integerZeros) - integer.size(), '0');
    std::string fraction = digits.fraction;
    while (fraction.size() > static_cast<std::size_t>(spec.fractionZeros) && fraction.back() == '0')
        fraction.pop_back();
    std::string text = spec.grouping ? grouped(integer) : integer;
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}

std::string formatSection(const Section& section, double value) {
    const double scaled = section.number.percent ? value * 100 : value;
    const Digits digits = roundedDigits(std::fabs(scaled), section.number.fractionPlaces);
    const bool negative =
        scaled < 0 && (digits.integer + digits.fraction).find_first_not_of('0') != std::string::npos;
    std::string out;
    for (const Token& token : section.tokens) {
        switch (token.kind) {
        case Token::Kind::Literal:
            out += token.text;
            break;
        case Token::Kind::Sign:
            out += negative ? "-" : (token.text == "+" ? "+" : "");
            break;
        case Token::Kind::Number:
            out += numberText(section.number, digits);
            break;
        }
    }
    return out;
}

} // namespace

String Str(double value) {
    return shortest(value);
}

String Str(float value) {
    return shortest(value);
}

String Str(std::int64_t value) {
    return String(std::to_string(value));
}

String Str(std::uint64_t value) {
    return String(std::to_string(value));
}

String Str(bool value) {
    return value ? "True" : "False";
}

double Val(const String& text) {
    const std::string bytes = text.str();
    std::string_view rest(bytes);
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t\r\n"), rest.size()));
    if (rest.size() > 1 && rest[0] == '&') {
        const char radix = static_cast<char>(rest[1] | 0x20);
        const int base = radix == 'h' ? 16 : (radix == 'o' ? 8 : (radix == 'b' ? 2 : 0));
        return base == 0 ? 0.0 : radixValue(rest.substr(2), base);
    }
    double sign = 1;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        sign = rest[0] == '-' ? -1 : 1;
        rest.remove_prefix(1);
    }
    const std::size_t length = numberLength(rest);
    return length == 0 ? 0.0 : sign * decimalValue(rest.substr(0, length));
}

double CDbl(const String& text) {
    const QLocale locale;
    QString local = QString::fromStdString(text.str()).trimmed();
    local.remove(locale.groupSeparator());
    local.replace(locale.decimalPoint(), QStringLiteral("."));
    return Val(String(local.toStdString()));
}

String Format(double value, const String& pattern) {
    if (pattern.IsEmpty() || !std::isfinite(value))
        return Str(value);
    const std::vector<std::string> sections = splitSections(pattern.str());
    std::size_t chosen = 0;
    if (value < 0 && sections.size() > 1)
        chosen = 1;
    else if (value == 0 && sections.size() > 2)
        chosen = 2;
    if (sections[chosen].empty()) // "#;" leaves negative values to the first section
        chosen = 0;
    return String(formatSection(SectionParser().parse(sections[chosen]), value));
}

} // namespace rendo
