#include "kit/util/Formatting.h"

#include "bridge/core/FoundationText.h"
#include "bridge/support/Captions.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/core/TextFunctions.h"

#include <cmath>
#include <string>

namespace KIVO {

namespace {

using rendo::Format;
using rendo::String;

// Whole hours and minutes by floor division; the seconds keep their fraction.
struct ClockParts {
    double hours;
    double minutes;
    double seconds;
};

ClockParts clockParts(double seconds) {
    const double hours = std::floor(seconds / 3600);
    double rest = seconds - hours * 3600;
    const double minutes = std::floor(rest / 60);
    rest -= minutes * 60;
    return { hours, minutes, rest };
}

// Days only above 24 hours, so a whole day reads as 24 hours.
double takeDays(double& hours) {
    if (hours <= 24)
        return 0;
    const double days = std::floor(hours / 24);
    hours -= days * 24;
    return days;
}

String compactForm(double seconds, bool fractions) {
    const bool negative = seconds < 0;
    double hours = 0;
    double minutes = 0;
    if (seconds > 3599) {
        hours = std::floor(seconds / 3600);
        seconds -= hours * 3600;
    }
    const double days = takeDays(hours);
    if (seconds > 59) {
        minutes = std::floor(seconds / 60);
        seconds -= minutes * 60;
    }
    const String secondsPattern = fractions ? "00.00" : "00";
    String text;
    if (days >= 1)
        text = Format(days, "###") + " day" + (days > 1 ? "s" : "") + ", " + Format(hours, "###") + ":" +
               Format(minutes, "00") + ":" + Format(seconds, secondsPattern);
    else if (hours >= 1)
        text = Format(hours, "###") + ":" + Format(minutes, "00") + ":" + Format(seconds, secondsPattern);
    else if (minutes >= 1)
        text = Format(minutes, "##") + ":" + Format(seconds, secondsPattern);
    else
        text = Format(seconds, fractions ? "#0.00" : "#0") + " s";
    text = rendo::ReplaceAll(text, ".00", "");
    return negative ? "-" + text : text;
}

String clockForm(double seconds, bool fractions, bool alwaysHours) {
    const ClockParts parts = clockParts(seconds);
    String text;
    if (alwaysHours)
        text = Format(parts.hours, "##00") + ":";
    else if (parts.hours > 0)
        text = Format(parts.hours, "00") + ":";
    return text + Format(parts.minutes, "00") + ":" + Format(parts.seconds, fractions ? "00.0" : "00");
}

String counted(const String& caption, double count, const String& pattern) {
    return rendo::Replace(caption, "<x>", Format(count, pattern));
}

String wordsForm(double seconds, bool fractions) {
    const ClockParts parts = clockParts(seconds);
    std::vector<String> words;
    if (parts.hours > 0)
        words.push_back(parts.hours == 1 ? kTimeFormatHour()
                                         : counted(kTimeFormatHours(), parts.hours, "###,###,###,###"));
    if (parts.minutes > 0)
        words.push_back(parts.minutes == 1 ? kTimeFormatAMinute()
                                           : counted(kTimeFormatMinutes(), parts.minutes, "##"));
    if (parts.seconds == 1)
        words.push_back(kTimeFormatASecond());
    else if (parts.seconds > 1)
        words.push_back(counted(kTimeFormatSeconds(), parts.seconds, fractions ? "##.0" : "##"));
    else if (parts.seconds > 0)
        words.push_back(kTimeFormatLessThanASecond());
    return rendo::Join(words, ", ");
}

String shortWordsForm(double seconds, bool fractions) {
    ClockParts parts = clockParts(seconds);
    const double days = takeDays(parts.hours);
    if (days >= 1)
        return Format(days, "###") + " " + (days > 1 ? "days" : "day");
    if (parts.hours >= 1)
        return Format(parts.hours, "##") + " " + (parts.hours > 1 ? "hours" : "hour") + " & " +
               Format(parts.minutes, "##") + (parts.minutes > 1 ? "mins" : "min");
    if (parts.minutes >= 1)
        return Format(parts.minutes, "##") + ":" + Format(parts.seconds, fractions ? "00.00" : "00");
    return Format(parts.seconds, fractions ? "#0.00" : "#0") + " s";
}

void replaceEvery(std::string& text, const std::string& find, const std::string& replacement) {
    if (find.empty())
        return;
    for (std::size_t at = text.find(find); at != std::string::npos;
         at = text.find(find, at + replacement.size()))
        text.replace(at, find.size(), replacement);
}

} // namespace

String formatTimeDuration(double seconds, std::uint64_t style) {
    const bool fractions = style & kTimeDurationFractions;
    if (style & kTimeDurationCompact)
        return compactForm(seconds, fractions);
    if (static_cast<std::int64_t>(style) <= 1)
        return clockForm(seconds, fractions, false);
    if (style & kTimeDurationClockWithHours)
        return clockForm(seconds, fractions, true);
    if (style & kTimeDurationWords)
        return wordsForm(seconds, fractions);
    if (style & kTimeDurationShortWords)
        return shortWordsForm(seconds, fractions);
    return String();
}

String formatBytes(std::uint64_t count, const String&) {
    id text = objc::send<id>(NSClassFromString("NSByteCountFormatter"), "stringFromByteCount:countStyle:"_sel,
                             static_cast<long long>(count), NSInteger(0));
    return Foundation::textOf(text);
}

String replaceMultiple(const String& text, const std::vector<rendo::Ref<rendo::Pair>>& pairs) {
    std::string result = text.str();
    for (const auto& pair : pairs) {
        if (!pair)
            throw rendo::NilObjectException("KIVO.replaceMultiple was given a Nil pair.");
        replaceEvery(result, pair->Left().StringValue().str(), pair->Right().StringValue().str());
    }
    return String(result);
}

String abbreviatedDateAndTime(const rendo::Ref<rendo::Date>& date) {
    if (!date)
        throw rendo::NilObjectException("KIVO.abbreviatedDateAndTime was given a Nil date.");
    return date->AbbreviatedDate() + kDateCaptionAt() + date->ShortTime();
}

String smartTitleCase(const String& text) {
    const std::string& bytes = text.str();
    if (!bytes.empty() && bytes.front() >= 'A' && bytes.front() <= 'Z')
        return text;
    return rendo::Titlecase(text);
}

String smartJoin(const std::vector<String>& items, const String& separator, const String& lastSeparator) {
    if (items.empty())
        return String();
    if (items.size() == 1)
        return items.front();
    const std::vector<String> leading(items.begin(), items.end() - 1);
    return rendo::Join(leading, separator) + lastSeparator + items.back();
}

} // namespace KIVO
