// NSByteCountFormatter's class method, with Foundation's default settings: file and decimal styles
// count in thousands, memory and binary styles in 1024s; below one unit the count is written in bytes
// ("1 byte", "999 bytes"), zero is "Zero KB"; KB has no fraction digits, MB one, GB and above two,
// without trailing zeros; a value that rounds up to a whole next unit is written in that unit
// (999,999 bytes is "1 MB"). Numbers follow the default locale's separators.

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/system/detail/SystemRegistration.h"

#include <QLocale>

#include <cmath>

namespace cocoa::detail {

namespace {

enum CountStyle : NSInteger { File = 0, Memory = 1, Decimal = 2, Binary = 3 };

struct Unit {
    const char16_t* name;
    int fractionDigits;
};

constexpr Unit kUnits[] = {
    { u"KB", 0 }, { u"MB", 1 }, { u"GB", 2 }, { u"TB", 2 }, { u"PB", 2 }, { u"EB", 2 }
};
constexpr int kLastUnit = std::size(kUnits) - 1;

double roundedTo(double value, int digits) {
    double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

QString number(double value, int digits) {
    QString text = QLocale().toString(value, 'f', digits);
    QString point = QLocale().decimalPoint();
    if (digits > 0) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

QString format(long long count, NSInteger style) {
    if (count == 0)
        return QStringLiteral("Zero KB");
    double base = style == Memory || style == Binary ? 1024.0 : 1000.0;
    QString sign = count < 0 ? QStringLiteral("-") : QString();
    double magnitude = std::fabs(static_cast<double>(count));
    if (magnitude < base)
        return sign + QLocale().toString(static_cast<qlonglong>(magnitude)) +
               (magnitude == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
    int unit = 0;
    double value = magnitude / base;
    while (value >= base && unit < kLastUnit) {
        value /= base;
        ++unit;
    }
    if (roundedTo(value, kUnits[unit].fractionDigits) >= base && unit < kLastUnit) {
        value /= base;
        ++unit;
    }
    const Unit& chosen = kUnits[unit];
    return sign + number(roundedTo(value, chosen.fractionDigits), chosen.fractionDigits) + u' ' +
           QString::fromUtf16(chosen.name);
}

} // namespace

void registerByteCountFormatter() {
    objc::ClassBuilder("NSByteCountFormatter", "NSObject")
        .classMethod(
            "stringFromByteCount:countStyle:",
            [](id, SEL, long long count, NSInteger style) { return fromQString(format(count, style)); })
        .registerClass();
}

} // namespace cocoa::detail
