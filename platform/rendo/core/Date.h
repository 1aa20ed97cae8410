#pragma once

// The framework's date: an instant together with the GMT offset its fields are shown at. A new Date
// takes the local time zone's offset in force at its instant.
//
// TotalSeconds counts the seconds from 1 January 1904, 00:00:00 to the date's wall-clock time at its
// own offset, so setting it moves the instant and keeps the offset; SecondsFrom1970 is the instant
// itself. Fields out of their range carry over (month 13 is January of the next year).

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

namespace rendo {

class Date : public Object {
public:
    // Now.
    Date();
    // A wall-clock time in the local time zone.
    Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // A wall-clock time at the given offset from GMT, in hours.
    Date(int year, int month, int day, int hour, int minute, int second, double gmtOffset);
    static Ref<Date> fromSecondsFrom1970(double seconds);
    static Ref<Date> fromSecondsFrom1970(double seconds, double gmtOffset);

    double TotalSeconds() const;
    void setTotalSeconds(double seconds);
    double SecondsFrom1970() const { return m_secondsFrom1970; }
    void setSecondsFrom1970(double seconds) { m_secondsFrom1970 = seconds; }
    // Hours east of GMT. Setting it keeps the instant and moves the fields.
    double GMTOffset() const { return m_gmtOffset; }
    void setGMTOffset(double hours) { m_gmtOffset = hours; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // 1 for Sunday to 7 for Saturday.
    int DayOfWeek() const;
    int DayOfYear() const;

    // "2023-12-13" and "2023-12-13 15:04:05".
    String SQLDate() const;
    String SQLDateTime() const;
    // In the user's locale: "Dec 13, 2023", "12/13/23", "Wednesday, December 13, 2023", "3:04 PM",
    // "3:04:05 PM" in American English.
    String AbbreviatedDate() const;
    String ShortDate() const;
    String LongDate() const;
    String ShortTime() const;
    String LongTime() const;

private:
    struct Fields {
        int year, month, day, hour, minute, second;
        long long daysFrom1970;
    };
    Fields fields() const;
    double wallSeconds() const { return m_secondsFrom1970 + m_gmtOffset * 3600; }

    double m_secondsFrom1970 { 0 };
    double m_gmtOffset { 0 };
};

using DateTime = Date;

} // namespace rendo
