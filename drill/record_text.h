// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/services.h"

// The texts that the record file and the usage log are made of. Dates and times use the
// Japanese forms whatever the desktop's locale: 2012/04/09 and 9:05:07.

// The date text: four-digit year, two-digit month and day, joined by "/".
std::string DateText(const DateTime& when);

// The time text of a time of day: the hour without a leading zero, two-digit minutes and
// seconds, joined by ":".
std::string TimeText(const DateTime& when);

// The time of day as a fraction of a day.
double TimeOfDay(const DateTime& when);

// The time that a drill took, from its start and end as fractions of a day. A drill that ran
// past midnight has a negative difference, and one day is added to it.
double ElapsedBetween(double start, double end);

// A time span (a fraction of a day, under one day) as a time text. The span is rounded to
// milliseconds first and then cut to whole seconds, so that a span computed as 89.9999999 s
// still reads 0:01:30.
std::string SpanText(double span);

// The date part of a record file's name: the date text with its two "/" made "-".
std::string FileDateOf(std::string_view dateText);

// Whether a child's name gives a record file of its own directly in the program folder: no
// path separator, drive colon or control character, not "." or "..", every character one that
// Shift-JIS holds, and a file name of at most nameMax bytes (fileNameBytes is its length).
bool NameFormsRecordFile(std::string_view name, size_t fileNameBytes, size_t nameMax);

// The name as the names file, the record file's name and the usage log give it back: every
// character in the form code page 932 reads back (U+301C WAVE DASH as U+FF5E, U+00A5 YEN SIGN
// as "\\", and the like). A name is used in this form from the drill's start, so that one child
// has one name in every file. A text with a character the code page lacks is returned as it is.
std::string NameAsStored(std::string_view name);
