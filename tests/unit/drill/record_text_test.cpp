// SPDX-License-Identifier: MIT
// The date and time texts of the records, the drill's time span and which names can have a
// record file.
#include "drill/record_text.h"

#include <gtest/gtest.h>

namespace {

DateTime At(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
  return {year, month, day, hour, minute, second, ms};
}

TEST(RecordText, DateAndTimeUseTheJapaneseForms) {
  const struct {
    DateTime when;
    const char* date;
    const char* time;
    const char* fileDate;
  } cases[] = {
      {At(2012, 4, 9, 9, 5, 7), "2012/04/09", "9:05:07", "2012-04-09"},
      {At(2012, 12, 31, 23, 59, 59), "2012/12/31", "23:59:59", "2012-12-31"},
      {At(2026, 1, 1, 0, 0, 0), "2026/01/01", "0:00:00", "2026-01-01"},
      {At(987, 10, 3, 10, 40, 9), "0987/10/03", "10:40:09", "0987-10-03"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateText(c.when), c.date);
    EXPECT_EQ(TimeText(c.when), c.time);
    EXPECT_EQ(FileDateOf(DateText(c.when)), c.fileDate);
  }
}

// The span between two clock readings, as the record writes it.
std::string Took(const DateTime& start, const DateTime& end) {
  return SpanText(ElapsedBetween(TimeOfDay(start), TimeOfDay(end)));
}

TEST(RecordText, TheTimeADrillTookIsWholeSecondsAndWrapsPastMidnight) {
  const struct {
    DateTime start, end;
    const char* took;
  } cases[] = {
      {At(2012, 4, 9, 9, 5, 7), At(2012, 4, 9, 9, 6, 30), "0:01:23"},
      {At(2012, 4, 9, 23, 59, 30), At(2012, 4, 10, 0, 1, 0), "0:01:30"},
      {At(2012, 4, 9, 12, 0, 0), At(2012, 4, 9, 12, 0, 0), "0:00:00"},
      // Part seconds are cut, not rounded: 59.999 s is still 0:00:59.
      {At(2012, 4, 9, 8, 0, 0, 1), At(2012, 4, 9, 8, 1, 0, 0), "0:00:59"},
      {At(2012, 4, 9, 8, 0, 0, 0), At(2012, 4, 9, 10, 30, 5, 999), "2:30:05"},
      {At(2012, 4, 9, 0, 0, 1), At(2012, 4, 9, 0, 0, 0), "23:59:59"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Took(c.start, c.end), c.took) << TimeText(c.start) << " to " << TimeText(c.end);
  }
}

TEST(RecordText, EveryWholeSecondSpanOfADayReadsBackExactly) {
  // Fractions of a day cannot hold most seconds exactly; rounding to milliseconds first keeps
  // every one of them from coming out a second short.
  for (int s = 0; s < 86400; s += 7) {
    const DateTime start = At(2012, 4, 9, 23, 59, 30);
    const int end = (23 * 3600 + 59 * 60 + 30 + s) % 86400;
    const DateTime stop = At(2012, 4, 10, end / 3600, end / 60 % 60, end % 60);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    ASSERT_EQ(Took(start, stop), expected) << s;
  }
}

TEST(RecordText, NamesThatCannotHaveARecordFileOfTheirOwn) {
  const struct {
    std::string name;
    bool usable;
  } cases[] = {
      {"Aさん", true},
      {"たろう", true},
      {"   ", true},
      {"a,b", true},
      {"x.y", true},
      {"...", true},
      {"Ｓ－１", true},
      {"a/b", false},
      {"../up", false},
      {"a\\b", false},
      {"c:d", false},
      {"tab\there", false},
      {"line\nbreak", false},
      {std::string("nul\0x", 5), false},
      {"del\x7f", false},
      {"c1\xc2\x85", false},
      {".", false},
      {"..", false},
      {"smile\xf0\x9f\x98\x80", false},
      {"escaped\xed\xb2\x80", false},
      {"bad\xff", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NameFormsRecordFile(c.name, c.name.size() + 15, 255), c.usable) << c.name;
  }
}

// One child, one name: a name goes on in the form the names file gives back, so that the name
// picked from the list next time is the very name the record file and the log rows carry.
TEST(RecordText, ANameIsUsedInTheFormTheFilesGiveBack) {
  const struct {
    std::string typed, stored;
  } cases[] = {
      {"たろう", "たろう"},
      {"ゆ\u301C", "ゆ\uFF5E"},  // WAVE DASH reads back as FULLWIDTH TILDE
      {"ゆ\uFF5E", "ゆ\uFF5E"},
      {"A\u00A5", "A\\"},  // YEN SIGN reads back as a backslash, then refused
      {"\u2212"
       "1",
       "\uFF0D"
       "1"},                                               // MINUS SIGN
      {"smile\xf0\x9f\x98\x80", "smile\xf0\x9f\x98\x80"},  // left for the refusal
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NameAsStored(c.typed), c.stored) << c.typed;
    // The stored form comes back as itself.
    EXPECT_EQ(NameAsStored(c.stored), c.stored) << c.stored;
  }
  EXPECT_FALSE(NameFormsRecordFile(NameAsStored("A\u00A5"), 20, 255));
}

TEST(RecordText, ANameIsRefusedWhenItsFileNameIsTooLong) {
  const std::string name(240, 'a');
  EXPECT_TRUE(NameFormsRecordFile(name, 255, 255));
  EXPECT_FALSE(NameFormsRecordFile(name, 256, 255));
}

}  // namespace
