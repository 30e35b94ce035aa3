#pragma once
// Dates and times of day as the class library keeps them: a TDateTime counts
// days since 30 December 1899, and its fraction is the time of day. The whole
// part of a negative value still counts days (backwards), while the size of
// its fraction is the time of day, so -1.25 is 29 December 1899 at 06:00.

#include "platform/win/WinTypes.h"

#include <string>

using TDateTime = double;

// The current local date and time, read from the program's one clock.
TDateTime Now();
// Today, without the time of day.
TDateTime Date();
// The time of day now, without the date.
TDateTime Time();

// Values outside 1 January 0001 to 31 December 9999, and NaN, are taken as the
// nearest end of that range (NaN as day 0), so decoding never fails.
void DecodeDate(TDateTime dateTime, WORD& year, WORD& month, WORD& day);

// Both raise Exception for a date or a time of day that does not exist.
TDateTime EncodeDate(WORD year, WORD month, WORD day);
TDateTime EncodeTime(WORD hour, WORD minute, WORD second, WORD millisecond);

// The date in the user's short date format.
std::string DateToStr(TDateTime dateTime);
// The time of day in the user's long time format (hours, minutes, seconds and,
// on a 12-hour clock, the morning or afternoon text), without a time zone.
std::string TimeToStr(TDateTime dateTime);
