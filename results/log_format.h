// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// The usage log's one home: its file name, its header and the making of a row. A drill's end
// writes with these and the teacher's results window reads with them (results/usage_log.h).
namespace results {

// The log's name in the program folder.
inline constexpr std::string_view kUsageLogName = "使用状況.csv";

// The first line of a log, written once when the first drill's row makes the file.
inline constexpr std::string_view kUsageLogHeader = "名前,日付,出題種,正解数,時間";

// One finished drill: the name as typed, the date text of the drill's end (2012/04/09), "Q" and
// the kind's label ("Q0 たし算(1桁)"), the right answers and the time used as a time text
// (0:01:23). The fields are written as they are, without quotes: a name with a comma adds a
// field, which the reading allows for by reading a row from its right end.
std::string UsageLogRow(std::string_view name, std::string_view dateText,
                        std::string_view kindLabel, int right, std::string_view timeUsed);

}  // namespace results
