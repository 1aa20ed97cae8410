#include "platform/rendo/core/Date.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace rendo {

namespace {

constexpr double kSecondsFrom1904To1970 = 2082844800;
constexpr long long kSecondsPerDay = 86400;

// Days from 1970-01-01 to a civil date of the proleptic Gregorian calendar (H. Hinnant's algorithm).
long long daysFromCivil(long long year, long long month, long long day) {
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(long long days, int& year, int& month, int& day) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

// Wall-clock seconds from 1970 of a date and time, months out of range carried into years first.
double wallSecondsOf(int year, int month, int day, int hour, int minute, int second) {
    const long long monthIndex = month - 1LL;
    const long long years = year + (monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12);
    const long long normalisedMonth = monthIndex - (years - year) * 12 + 1;
    const long long days = daysFromCivil(years, normalisedMonth, 1) + day - 1;
    return static_cast<double>(days * kSecondsPerDay + hour * 3600LL + minute * 60LL + second);
}

// The local zone's offset from GMT at an instant, in hours. tzset() follows changes of TZ.
double localOffsetAt(double secondsFrom1970) {
    tzset();
    const auto instant = static_cast<std::time_t>(std::floor(secondsFrom1970));
    std::tm local {};
    localtime_r(&instant, &local);
    return static_cast<double>(local.tm_gmtoff) / 3600;
}

// The instant of a local wall-clock time; when the clocks skip or repeat it, the C library chooses.
double localInstantOf(double wallSeconds) {
    const double offset = localOffsetAt(wallSeconds);
    const double guess = wallSeconds - offset * 3600;
    return wallSeconds - localOffsetAt(guess) * 3600;
}

double nowFrom1970() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

QString withoutTimeZone(QString format) {
    return format.remove(QRegularExpression(QStringLiteral("\\s*t+"))).trimmed();
}

QString abbreviated(QString longFormat) {
    longFormat.remove(QRegularExpression(QStringLiteral("d{4}[,.]?\\s*")));
    return longFormat.replace(QStringLiteral("MMMM"), QStringLiteral("MMM")).trimmed();
}

} // namespace

Date::Date()
    : m_secondsFrom1970(nowFrom1970())
    , m_gmtOffset(localOffsetAt(m_secondsFrom1970)) {}

Date::Date(int year, int month, int day, int hour, int minute, int second)
    : m_secondsFrom1970(localInstantOf(wallSecondsOf(year, month, day, hour, minute, second)))
    , m_gmtOffset(localOffsetAt(m_secondsFrom1970)) {}

Date::Date(int year, int month, int day, int hour, int minute, int second, double gmtOffset)
    : m_secondsFrom1970(wallSecondsOf(year, month, day, hour, minute, second) - gmtOffset * 3600)
    , m_gmtOffset(gmtOffset) {}

Ref<Date> Date::fromSecondsFrom1970(double seconds) {
    return fromSecondsFrom1970(seconds, localOffsetAt(seconds));
}

Ref<Date> Date::fromSecondsFrom1970(double seconds, double gmtOffset) {
    auto date = New<Date>();
    date->m_secondsFrom1970 = seconds;
    date->m_gmtOffset = gmtOffset;
    return date;
}

double Date::TotalSeconds() const {
    return wallSeconds() + kSecondsFrom1904To1970;
}

void Date::setTotalSeconds(double seconds) {
    m_secondsFrom1970 = seconds - kSecondsFrom1904To1970 - m_gmtOffset * 3600;
}

Date::Fields Date::fields() const {
    const auto wall = static_cast<long long>(std::floor(wallSeconds()));
    const long long days = wall >= 0 ? wall / kSecondsPerDay : (wall - kSecondsPerDay + 1) / kSecondsPerDay;
    const long long secondOfDay = wall - days * kSecondsPerDay;
    Fields result {};
    civilFromDays(days, result.year, result.month, result.day);
    result.hour = static_cast<int>(secondOfDay / 3600);
    result.minute = static_cast<int>(secondOfDay / 60 % 60);
    result.second = static_cast<int>(secondOfDay % 60);
    result.daysFrom1970 = days;
    return result;
}

int Date::Year() const {
    return fields().year;
}
int Date::Month() const {
    return fields().month;
}
int Date::Day() const {
    return fields().day;
}
int Date::Hour() const {
    return fields().hour;
}
int Date::Minute() const {
    return fields().minute;
}
int Date::Second() const {
    return fields().second;
}

int Date::DayOfWeek() const {
    const long long days = fields().daysFrom1970; // 1 January 1970 was a Thursday (5)
    return static_cast<int>(((days % 7) + 7 + 4) % 7) + 1;
}

int Date::DayOfYear() const {
    const Fields now = fields();
    return static_cast<int>(now.daysFrom1970 - daysFromCivil(now.year, 1, 1)) + 1;
}

String Date::SQLDate() const {
    const Fields f = fields();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", f.year, f.month, f.day);
    return String(text);
}

String Date::SQLDateTime() const {
    const Fields f = fields();
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour,
                  f.minute, f.second);
    return String(text);
}

String Date::AbbreviatedDate() const {
    const Fields f = fields();
    const QLocale locale;
    return String(
        locale.toString(QDate(f.year, f.month, f.day), abbreviated(locale.dateFormat(QLocale::LongFormat)))
            .toStdString());
}

String Date::ShortDate() const {
    const Fields f = fields();
    return String(QLocale().toString(QDate(f.year, f.month, f.day), QLocale::ShortFormat).toStdString());
}

String Date::LongDate() const {
    const Fields f = fields();
    return String(QLocale().toString(QDate(f.year, f.month, f.day), QLocale::LongFormat).toStdString());
}

String Date::ShortTime() const {
    const Fields f = fields();
    return String(QLocale().toString(QTime(f.hour, f.minute, f.second), QLocale::ShortFormat).toStdString());
}

String Date::LongTime() const {
    const Fields f = fields();
    const QLocale locale;
    return String(locale
                      .toString(QTime(f.hour, f.minute, f.second),
                                withoutTimeZone(locale.timeFormat(QLocale::LongFormat)))
                      .toStdString());
}

} // namespace rendo
