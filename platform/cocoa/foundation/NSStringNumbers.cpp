// NSString's number readers. Each reads the longest number at the start of the text after leading
// white space and ignores what follows; text with no number reads as 0. Integers saturate at the
// limits of their type, as Foundation's do. Reading never depends on the process's locale.

#include "platform/cocoa/foundation/detail/StringStorage.h"
#include "platform/objc/ObjC.h"

#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace cocoa::detail {

namespace {

// The position of the first character after leading white space.
qsizetype skipSpace(const QString& text) {
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    return at;
}

bool isDigit(const QString& text, qsizetype at) {
    return at < text.size() && text[at] >= u'0' && text[at] <= u'9';
}

template <class Integer> Integer readInteger(const QString& text) {
    qsizetype at = skipSpace(text);
    bool negative = at < text.size() && text[at] == u'-';
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        ++at;
    // Accumulates towards the sign so that the most negative value is reachable.
    Integer value = 0;
    constexpr Integer kMax = std::numeric_limits<Integer>::max();
    constexpr Integer kMin = std::numeric_limits<Integer>::min();
    for (; isDigit(text, at); ++at) {
        Integer digit = text[at].unicode() - u'0';
        if (negative ? value < (kMin + digit) / 10 : value > (kMax - digit) / 10)
            return negative ? kMin : kMax;
        value = negative ? value * 10 - digit : value * 10 + digit;
    }
    return value;
}

// The decimal number at the start: [+-] digits [. digits] [e [+-] digits]. Only this syntax is
// handed to strtod, so "inf", "nan" and hexadecimal text read as 0, as in Foundation.
std::string leadingDecimal(const QString& text) {
    qsizetype at = skipSpace(text);
    std::string number;
    auto take = [&](qsizetype& position) { number += static_cast<char>(text[position++].unicode()); };
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        take(at);
    while (isDigit(text, at))
        take(at);
    if (at < text.size() && text[at] == u'.')
        for (take(at); isDigit(text, at);)
            take(at);
    qsizetype exponent = at;
    if (exponent < text.size() && (text[exponent] == u'e' || text[exponent] == u'E')) {
        std::string mark(1, static_cast<char>(text[exponent++].unicode()));
        if (exponent < text.size() && (text[exponent] == u'-' || text[exponent] == u'+'))
            mark += static_cast<char>(text[exponent++].unicode());
        if (isDigit(text, exponent)) {
            number += mark;
            while (isDigit(text, exponent))
                take(exponent);
        }
    }
    return number;
}

double readDouble(const QString& text) {
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    std::string number = leadingDecimal(text);
    return number.empty() ? 0.0 : strtod_l(number.c_str(), nullptr, cLocale);
}

// Y, y, T, t or a digit 1-9 (after a sign and leading zeros) make true.
BOOL readBool(const QString& text) {
    qsizetype at = skipSpace(text);
    if (at < text.size() && QStringView(u"YyTt").contains(text[at]))
        return YES;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        ++at;
    while (at < text.size() && text[at] == u'0')
        ++at;
    return isDigit(text, at) ? YES : NO;
}

} // namespace

void addNumberMethods(objc::ClassBuilder& builder) {
    builder.method("intValue", [](id self, SEL) { return readInteger<int>(stringText(self)); })
        .method("integerValue", [](id self, SEL) { return readInteger<NSInteger>(stringText(self)); })
        .method("longLongValue", [](id self, SEL) { return readInteger<long long>(stringText(self)); })
        .method("doubleValue", [](id self, SEL) { return readDouble(stringText(self)); })
        .method("floatValue", [](id self, SEL) { return static_cast<float>(readDouble(stringText(self))); })
        .method("boolValue", [](id self, SEL) { return readBool(stringText(self)); });
}

} // namespace cocoa::detail
