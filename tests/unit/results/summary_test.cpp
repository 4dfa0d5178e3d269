// SPDX-License-Identifier: MIT
// Summing the usage log up: periods, each child's kinds, the texts and the summary file.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "results/summary.h"

namespace {

using results::Date;
using results::KindStats;
using results::Period;
using results::Summary;
using results::UsageLog;

// Test logs are written as readable UTF-8 literals and converted to the CP932 bytes a real log
// file holds.
std::string Sj(std::string_view utf8) {
  return EncodeCp932(utf8);
}

// Zero-pads month and day, so {2025, 1, 5} becomes "2025/01/05". snprintf cuts the text rather
// than writing past the buffer.
std::string DateText(const Date& d) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", d.year, d.month, d.day);
  return text;
}

// The log of the lines (UTF-8), with its header.
UsageLog LogOf(const std::vector<std::string>& lines) {
  // The lines end in CRLF and follow a header row. The size check in
  // CountsOnlyTheDrillsOfThePeriod shows the header is not counted as a drill.
  std::string bytes = Sj("名前,日付,出題種,正解数,時間") + "\r\n";
  for (const std::string& line : lines)
    bytes += Sj(line) + "\r\n";
  return results::ParseUsageLog(bytes);
}

// The summary's children, by name (UTF-8).
std::vector<std::string> ChildrenOf(const UsageLog& log, const Summary& summary) {
  // Rows hold an index into the log's names, not the name itself. The CP932 name is decoded back
  // to UTF-8 so it can be compared with the literals.
  std::vector<std::string> names;
  for (const results::ChildRow& row : summary.rows)
    names.push_back(DecodeCp932(log.Name(row.child)));
  return names;
}

// One line per KindStats lets a child's kinds be compared as a vector of strings. int{k.kind}
// prints the kind as a number even if its field is a character type.
std::string Describe(const KindStats& k) {
  std::ostringstream text;
  text << "Q" << int{k.kind} << " n" << k.drills << " latest" << k.latest << " best" << k.best
       << " sum" << k.totalRight << " s" << k.seconds << " " << DateText(k.last);
  return text.str();
}

// February covers 29 days in 2024 and 2000 (divisible by 400) and 28 in 2100 (divisible by 100
// only). A school year runs from 1 April to 31 March, so 31 March 2025 falls in the year that
// began on 1 April 2024.
TEST(Periods, CoverCalendarMonthsAndSchoolYears) {
  using Of = Period (*)(Date);
  const struct {
    const char* what;
    Of of;
    Date today;
    const char* from;
    const char* to;
  } cases[] = {
      {"month of", results::MonthOf, {2025, 1, 15}, "2025/01/01", "2025/01/31"},
      {"month of", results::MonthOf, {2025, 4, 30}, "2025/04/01", "2025/04/30"},
      {"month of", results::MonthOf, {2025, 12, 31}, "2025/12/01", "2025/12/31"},
      {"month of", results::MonthOf, {2025, 2, 1}, "2025/02/01", "2025/02/28"},
      {"month of", results::MonthOf, {2024, 2, 29}, "2024/02/01", "2024/02/29"},
      {"month of", results::MonthOf, {2000, 2, 3}, "2000/02/01", "2000/02/29"},
      {"month of", results::MonthOf, {2100, 2, 3}, "2100/02/01", "2100/02/28"},
      {"month before", results::MonthBefore, {2025, 1, 1}, "2024/12/01", "2024/12/31"},
      {"month before", results::MonthBefore, {2025, 1, 31}, "2024/12/01", "2024/12/31"},
      {"month before", results::MonthBefore, {2025, 3, 31}, "2025/02/01", "2025/02/28"},
      {"month before", results::MonthBefore, {2024, 3, 1}, "2024/02/01", "2024/02/29"},
      {"month before", results::MonthBefore, {2025, 12, 31}, "2025/11/01", "2025/11/30"},
      {"school year of", results::SchoolYearOf, {2025, 3, 31}, "2024/04/01", "2025/03/31"},
      {"school year of", results::SchoolYearOf, {2025, 4, 1}, "2025/04/01", "2026/03/31"},
      {"school year of", results::SchoolYearOf, {2025, 1, 1}, "2024/04/01", "2025/03/31"},
      {"school year of", results::SchoolYearOf, {2025, 12, 31}, "2025/04/01", "2026/03/31"},
  };
  // Each period is checked only by its first and last day, written as text.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + DateText(c.today));
    const Period period = c.of(c.today);
    EXPECT_EQ(DateText(period.from), c.from);
    EXPECT_EQ(DateText(period.to), c.to);
  }
}

// Days are counted from 1970-01-01 and weeks begin on Mondays, across the turns of the year and
// the leap days, where a year is easily counted one too many or too few.
TEST(Dates, CountDaysAndFindTheirMondays) {
  // Day 0 is 1970-01-01 and the day before is -1, so dates before 1970 count backwards. 1970-01-01
  // was a Thursday, so its week's Monday is 1969-12-29.
  const struct {
    Date date;
    int64_t day;
    Date monday;
  } cases[] = {
      {{1970, 1, 1}, 0, {1969, 12, 29}},     {{1969, 12, 31}, -1, {1969, 12, 29}},
      {{2012, 1, 1}, 15340, {2011, 12, 26}}, {{2012, 1, 2}, 15341, {2012, 1, 2}},
      {{2012, 1, 31}, 15370, {2012, 1, 30}}, {{2012, 2, 1}, 15371, {2012, 1, 30}},
      {{2012, 2, 29}, 15399, {2012, 2, 27}}, {{2012, 3, 1}, 15400, {2012, 2, 27}},
      {{2012, 3, 4}, 15403, {2012, 2, 27}},  {{2012, 3, 5}, 15404, {2012, 3, 5}},
      {{2013, 2, 28}, 15764, {2013, 2, 25}}, {{2013, 3, 1}, 15765, {2013, 2, 25}},
      {{2013, 3, 3}, 15767, {2013, 2, 25}},  {{2012, 12, 31}, 15705, {2012, 12, 31}},
      {{2013, 1, 6}, 15711, {2012, 12, 31}}, {{2016, 1, 1}, 16801, {2015, 12, 28}},
      {{2000, 2, 29}, 11016, {2000, 2, 28}}, {{2000, 3, 1}, 11017, {2000, 2, 28}},
      {{2100, 3, 1}, 47541, {2100, 3, 1}},   {{2100, 2, 28}, 47540, {2100, 2, 22}},
  };
  // Each date is checked three ways: to a day number, back from that number to the same date, and
  // to the Monday of its week.
  for (const auto& c : cases) {
    SCOPED_TRACE(DateText(c.date));
    EXPECT_EQ(results::DayNumber(c.date), c.day);
    EXPECT_EQ(DateText(results::DateOfDay(c.day)), DateText(c.date));
    EXPECT_EQ(DateText(results::WeekOf(c.date)), DateText(c.monday));
  }
  // Every day from 1970 to 2100 comes back as itself, one day after the day before it.
  int64_t day = results::DayNumber({1970, 1, 1});
  // The leap rule is written out here independently of the code under test. Each day must number
  // one more than the day before it. ASSERT stops at the first mismatch instead of reporting
  // thousands of days.
  for (int year = 1970; year <= 2100; ++year) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int lengths[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
      for (int d = 1; d <= lengths[month - 1]; ++d, ++day) {
        const Date date{year, month, d};
        ASSERT_EQ(results::DayNumber(date), day) << DateText(date);
        ASSERT_EQ(DateText(results::DateOfDay(day)), DateText(date));
      }
    }
  }
}

TEST(Summarize, CountsOnlyTheDrillsOfThePeriod) {
  // One child a day, named after it; the log is not in date order.
  const std::vector<std::string> days = {"2025/04/01", "2024/03/31", "2024/04/01", "2024/12/31",
                                         "2025/01/01", "2025/01/31", "2025/02/01", "2025/02/28",
                                         "2025/03/31", "0000/00/00", "9999/99/99"};
  // Each line's child is named after the line's own date, so a summary's child names show exactly
  // which drills it counted. 0000/00/00 and 9999/99/99 still load as drills, as the next check
  // shows, and only the whole log counts them.
  std::vector<std::string> lines;
  for (const std::string& day : days)
    lines.push_back(day + "," + day + ",Q1 繰り上がり,5,0:01:00");
  const UsageLog log = LogOf(lines);
  ASSERT_EQ(log.drills.size(), days.size());

  using Days = std::vector<std::string>;
  const struct {
    const char* what;
    Period period;
    Days counted;
  } cases[] = {
      {"January", results::MonthOf({2025, 1, 15}), {"2025/01/01", "2025/01/31"}},
      {"the month before January", results::MonthBefore({2025, 1, 15}), {"2024/12/31"}},
      {"the month before 31 March",
       results::MonthBefore({2025, 3, 31}),
       {"2025/02/01", "2025/02/28"}},
      {"the school year of 31 March",
       results::SchoolYearOf({2025, 3, 31}),
       {"2024/04/01", "2024/12/31", "2025/01/01", "2025/01/31", "2025/02/01", "2025/02/28",
        "2025/03/31"}},
      {"the school year of 1 April", results::SchoolYearOf({2025, 4, 1}), {"2025/04/01"}},
      {"the school year before", results::SchoolYearOf({2024, 3, 31}), {"2024/03/31"}},
      {"a month without drills", results::MonthOf({2025, 3, 1}), {"2025/03/31"}},
      {"a month of nothing", results::MonthOf({2023, 6, 1}), {}},
      {"the whole log", results::WholeLog(), days},
  };
  // Every child has one drill of one kind. So the drill total and the number of kind entries both
  // equal the number of children counted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Summary summary = results::Summarize(log, c.period);
    EXPECT_EQ(ChildrenOf(log, summary), c.counted);
    EXPECT_EQ(summary.drills, c.counted.size());
    EXPECT_EQ(summary.kinds.size(), c.counted.size());
  }
}

// In February, はなこ has the earliest date in the whole log (1/10) but the third row. She is listed
// last, so the order follows row position in the whole log, not dates and not the period's own
// rows.
TEST(Summarize, ListsChildrenInTheOrderOfTheirFirstRowInTheWholeLog) {
  const UsageLog log = LogOf({
      "じろう,2025/01/20,Q0 x,5,0:01:00",
      "たろう,2025/02/01,Q0 x,5,0:01:00",
      "はなこ,2025/01/10,Q0 x,5,0:01:00",
      "じろう,2025/02/02,Q0 x,5,0:01:00",
      "はなこ,2025/02/03,Q0 x,5,0:01:00",
  });
  const Summary february = results::Summarize(log, results::MonthOf({2025, 2, 1}));
  EXPECT_EQ(ChildrenOf(log, february), (std::vector<std::string>{"じろう", "たろう", "はなこ"}));
}

// For たろう's Q3, the rows in log order are 9 (1/10), 10 (1/20) and 4 (1/06). So latest is 4 and the
// last date is 2025/01/06: both follow the log's last row, not the latest date. Best is 10, the
// sum is 23, and the time is 60+120+180 = 360 seconds, plus Q12's 10 seconds for 370.
TEST(Summarize, SumsEachChildsKinds) {
  const UsageLog log = LogOf({
      "たろう,2025/01/10,Q3 繰り上がり(大),9,0:01:00",
      "はなこ,2025/01/11,Q28 25～27混合,5,0:00:30",
      "たろう,2025/01/20,Q3 繰り上がり(大),10,0:02:00",
      "たろう,2025/01/05,Q12 ×÷,7,0:00:10",  // an earlier day, later in the log
      "はなこ,2025/01/11,Q0 たし算(1桁),0,0:00:05",
      "たろう,2025/01/06,Q3 繰り上がり(大),4,0:03:00",
      "はなこ,2025/01/12,Q3 繰り上がり(大),10,0:00:20",
      "はなこ,2025/01/12,Q12 ×÷,2,0:00:01",
  });
  const Summary summary = results::Summarize(log, results::WholeLog());
  EXPECT_EQ(summary.drills, 8u);
  ASSERT_EQ(ChildrenOf(log, summary), (std::vector<std::string>{"たろう", "はなこ"}));

  // Kinds are listed by kind number, not log order: はなこ's Q28 is her first row but comes last. Her
  // seconds add up as 30+5+20+1 = 56.
  const struct {
    int drills;
    int64_t seconds;
    std::vector<std::string> kinds;  // by number
  } expected[] = {
      {4,
       370,
       {"Q3 n3 latest4 best10 sum23 s360 2025/01/06", "Q12 n1 latest7 best7 sum7 s10 2025/01/05"}},
      {4,
       56,
       {"Q0 n1 latest0 best0 sum0 s5 2025/01/11", "Q3 n1 latest10 best10 sum10 s20 2025/01/12",
        "Q12 n1 latest2 best2 sum2 s1 2025/01/12", "Q28 n1 latest5 best5 sum5 s30 2025/01/11"}},
  };
  // A child's kinds are a run of summary.kinds that starts at firstKind and holds kindCount
  // entries.
  for (size_t i = 0; i < summary.rows.size(); ++i) {
    SCOPED_TRACE(i);
    const results::ChildRow& row = summary.rows[i];
    EXPECT_EQ(row.drills, expected[i].drills);
    EXPECT_EQ(row.seconds, expected[i].seconds);
    std::vector<std::string> kinds;
    for (uint32_t k = 0; k < row.kindCount; ++k)
      kinds.push_back(Describe(summary.kinds[row.firstKind + k]));
    EXPECT_EQ(kinds, expected[i].kinds);

    // Find must return null for every kind the child never tried. たろう tried 3 and 12, and はなこ also
    // tried 0 and 28.
    for (int kind = 0; kind < kKindCount; ++kind) {
      const KindStats* found = summary.Find(row, kind);
      const bool tried = kind == 3 || kind == 12 || (i == 1 && (kind == 0 || kind == 28));
      ASSERT_EQ(found != nullptr, tried) << kind;
      if (found != nullptr) {
        EXPECT_EQ(found->kind, kind);
      }
    }
  }
}

// The mean is totalRight/drills rounded half up to one decimal, so 29/4 = 7.25 gives 7.3. 3/20 =
// 0.15 must give 0.2 although a double holds it just below, so plain floating-point rounding would
// fail. The last case has a totalRight wider than 32 bits. MeanTenths is the same value as an
// integer times ten.
TEST(Means, HaveOneDecimalRoundedHalfUp) {
  const struct {
    int drills;
    int64_t totalRight;
    const char* text;
    int tenths;
  } cases[] = {
      {4, 29, "7.3", 73},  // 7.25
      {1, 7, "7.0", 70},
      {1, 10, "10.0", 100},
      {3, 30, "10.0", 100},
      {3, 22, "7.3", 73},  // 7.333...
      {3, 20, "6.7", 67},  // 6.666...
      {8, 57, "7.1", 71},  // 7.125
      {8, 59, "7.4", 74},  // 7.375
      {20, 3, "0.2", 2},   // 0.15, which a double holds as 0.1499...
      {20, 1, "0.1", 1},   // 0.05
      {40, 1, "0.0", 0},   // 0.025
      {1, 0, "0.0", 0},
      {20, 189, "9.5", 95},      // 9.45
      {200, 1999, "10.0", 100},  // 9.995
      {1000000, 9999999, "10.0", 100},
      {2000000000, 19000000000, "9.5", 95},
  };
  // Only drills and totalRight are set. The other fields keep KindStats' defaults.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.totalRight) + "/" + std::to_string(c.drills));
    KindStats stats;
    stats.drills = c.drills;
    stats.totalRight = c.totalRight;
    EXPECT_EQ(results::MeanText(stats), c.text);
    EXPECT_EQ(results::MeanTenths(stats), c.tenths);
  }
}

// Hours are neither padded nor wrapped at 24. The largest case is 2147483647000 seconds, which is
// 596523235 hours (2147483646000 s) plus 1000 s, written as 16:40.
TEST(DurationText, HasHoursWithoutLimitAndTwoDigitMinutesAndSeconds) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "0:00:00"},        {83, "0:01:23"},
      {3599, "0:59:59"},     {3600, "1:00:00"},
      {86399, "23:59:59"},   {90000, "25:00:00"},
      {360005, "100:00:05"}, {int64_t{2147483647} * 1000, "596523235:16:40"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(results::DurationText(c.seconds), c.text) << c.seconds;
}

// Each label must start with its number and a space, have text after it, and be encodable in CP932
// for the files it is written to.
TEST(KindLabel, NamesEachKindByItsNumber) {
  for (int kind = 0; kind < kKindCount; ++kind) {
    const std::string& label = results::KindLabel(kind);
    const std::string number = std::to_string(kind) + " ";
    EXPECT_EQ(label.substr(0, number.size()), number) << kind;
    EXPECT_GT(label.size(), number.size()) << kind;
    EXPECT_TRUE(IsCp932Encodable(label)) << kind;
  }
  EXPECT_EQ(results::KindLabel(10), "10 かけ算");
  EXPECT_EQ(results::KindLabel(28), "28 25～27混合");
}

// The name "a,b" contains a comma and say "hi" contains quotes. 読めない行 has too few fields, and
// a,b's February row lies outside January.
TEST(SummaryCsv, WritesEachChildsKindsByteForByte) {
  std::string bytes = Sj("名前,日付,出題種,正解数,時間") + "\r\n";
  for (const char* line : {
           "たろう,2025/01/10,Q10 かけ算,9,0:01:00",
           "a,b,2025/01/10,Q0 たし算(1桁),10,0:00:30",
           "たろう,2025/01/11,Q0 たし算(1桁),7,0:02:05",
           "たろう,2025/01/12,Q10 かけ算,10,23:00:00",
           "say \"hi\",2025/01/12,Q28 25～27混合,3,2:00:00",
           "読めない行",
           "たろう,2025/01/13,Q10 かけ算,4,2:00:00",
           "a,b,2025/02/01,Q1 繰り上がり,1,0:00:01",
       }) {
    bytes += Sj(line) + "\r\n";
  }
  // A name made of raw bytes is added without Sj. The expected CSV carries it through unchanged.
  bytes += "\x80\xFF" + Sj(",2025/01/12,Q13 ＋－×÷,4,0:00:07") + "\r\n";
  const UsageLog log = results::ParseUsageLog(bytes);
  const Summary january = results::Summarize(log, results::MonthOf({2025, 1, 20}));

  // 名前,出題種,回数,最新,最高,平均,合計時間
  const std::string header =
      "\x96\xBC\x91\x4F,\x8F\x6F\x91\xE8\x8E\xED,\x89\xF1\x90\x94,\x8D\xC5\x90\x56,"
      "\x8D\xC5\x8D\x82,\x95\xBD\x8B\xCF,\x8D\x87\x8C\x76\x8E\x9E\x8A\xD4\r\n";
  // Children appear in first-row order and kinds by number. たろう's かけ算 has 3 drills (9, 10, 4), a
  // mean of 23/3 = 7.67 written as 7.7, and a time of 1:00 + 23:00:00 + 2:00:00 = 25:01:00. Fields
  // with a comma or a quote are quoted, with inner quotes doubled.
  EXPECT_EQ(results::SummaryCsv(log, january),
            header +
                Sj("たろう,0 たし算(1桁),1,7,7,7.0,0:02:05\r\n"
                   "たろう,10 かけ算,3,4,10,7.7,25:01:00\r\n"
                   "\"a,b\",0 たし算(1桁),1,10,10,10.0,0:00:30\r\n"
                   "\"say \"\"hi\"\"\",28 25～27混合,1,3,3,3.0,2:00:00\r\n") +
                "\x80\xFF,13 \x81\x7B\x81\x7C\x81\x7E\x81\x80,1,4,4,4.0,0:00:07\r\n");

  // A period with no drills still writes the header row and nothing else.
  EXPECT_EQ(results::SummaryCsv(log, results::Summarize(log, results::MonthOf({2025, 3, 1}))),
            header);
}

}  // namespace
