#include "platform/vcl/DateTime.h"

#include "platform/vcl/Exception.h"
#include "platform/vcl/QtBridge.h"
#include "platform/win/Clock.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::int64_t MillisecondsPerDay = 86'400'000;
constexpr double LastMillisecond = double(MillisecondsPerDay - 1) / MillisecondsPerDay;
constexpr double FirstDay = -693593; // 1 January 0001
constexpr double LastDay = 2958465;  // 31 December 9999
constexpr std::chrono::days DaysBefore1970{25569};

struct DayAndTime {
    std::int64_t day;         // days since 30 December 1899, negative before it
    std::int64_t millisecond; // time of day, 0 to one below a whole day
};

// Rounds to the nearest millisecond first, so that a value a hair below
// midnight reads as the next day at 00:00:00, as the clock would show it.
DayAndTime Split(TDateTime value) {
    if (std::isnan(value))
        value = 0;
    value = std::clamp(value, FirstDay - LastMillisecond, LastDay + LastMillisecond);
    const std::int64_t total = std::llround(std::fabs(value) * MillisecondsPerDay);
    const std::int64_t day = total / MillisecondsPerDay;
    return {value < 0 ? -day : day, total % MillisecondsPerDay};
}

std::chrono::year_month_day CalendarDate(std::int64_t day) {
    return std::chrono::year_month_day{
        std::chrono::sys_days{std::chrono::days{day} - DaysBefore1970}};
}

// The locale's long time format names the time zone with a run of "t", in some
// locales in brackets ("H:mm:ss (t)"); drop it together with its brackets and
// the blank that joins it to the rest. Quoted text is kept.
QString WithoutTimeZone(const QString& format) {
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't') {
            result += c;
            ++i;
            continue;
        }
        while (i < format.size() && format[i] == u't')
            ++i;
        if (result.endsWith(u'(') && i < format.size() && format[i] == u')') {
            result.chop(1);
            ++i;
        }
        if (!result.isEmpty() && result.back().isSpace())
            result.chop(1);
        else
            while (i < format.size() && format[i].isSpace())
                ++i;
    }
    return result.trimmed();
}

} // namespace

TDateTime Now() {
    return CurrentClock().now();
}

TDateTime Date() {
    return double(Split(Now()).day);
}

TDateTime Time() {
    return double(Split(Now()).millisecond) / MillisecondsPerDay;
}

void DecodeDate(TDateTime dateTime, WORD& year, WORD& month, WORD& day) {
    const auto date = CalendarDate(Split(dateTime).day);
    year = WORD(int(date.year()));
    month = WORD(unsigned(date.month()));
    day = WORD(unsigned(date.day()));
}

TDateTime EncodeDate(WORD year, WORD month, WORD day) {
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    if (year < 1 || year > 9999 || !date.ok())
        throw Exception("Invalid date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                        std::to_string(day));
    const auto sinceEpoch = std::chrono::sys_days{date}.time_since_epoch();
    return double((sinceEpoch + DaysBefore1970).count());
}

TDateTime EncodeTime(WORD hour, WORD minute, WORD second, WORD millisecond) {
    if (hour > 23 || minute > 59 || second > 59 || millisecond > 999)
        throw Exception("Invalid time " + std::to_string(hour) + ":" + std::to_string(minute) +
                        ":" + std::to_string(second) + "." + std::to_string(millisecond));
    return ((hour * 60 + minute) * 60 + second + millisecond / 1000.0) / 86400.0;
}

// QLocale() is the user's locale; only tests ever set another default.
std::string DateToStr(TDateTime dateTime) {
    WORD year, month, day;
    DecodeDate(dateTime, year, month, day);
    return FromQString(QLocale().toString(QDate(year, month, day), QLocale::ShortFormat));
}

std::string TimeToStr(TDateTime dateTime) {
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(Split(dateTime).millisecond));
    const QLocale locale;
    return FromQString(
        locale.toString(time, WithoutTimeZone(locale.timeFormat(QLocale::LongFormat))));
}
