// SPDX-License-Identifier: MIT
// Reading the usage log: which lines are drills, whose, and which are unreadable.
#include "results/usage_log.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "results/log_format.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temp_folder.h"

namespace {

using results::Drill;
using results::ParseUsageLog;
using results::ReadUsageLog;
using results::UsageLog;

// The log is stored as CP932 bytes, so every Japanese literal is encoded before it is written to a
// file or compared with the bytes read back.
std::string Sj(std::string_view utf8) {
  return EncodeCp932(utf8);
}

// The header is recognised only in this exact form and only as the very first line. The cases show
// that a trailing space, quotes, a blank line before it, or a repeat further down each make it one
// unreadable line.
const std::string kHeader = Sj("名前,日付,出題種,正解数,時間") + "\r\n";

// A row as the program writes it, each field replaceable by a wrong form.
struct Fields {
  // These defaults read back as child たろう, 2012/04/09, kind 0, 8 right, and 83 seconds (1 × 60 +
  // 23).
  std::string name = "たろう";
  std::string date = "2012/04/09";
  std::string kind = "Q0 たし算(1桁)";
  std::string right = "8";
  std::string time = "0:01:23";
};

// Fields are joined bare, with no quoting, so a comma inside any field becomes an extra field in
// the written line.
std::string Row(const Fields& f) {
  return Sj(f.name + "," + f.date + "," + f.kind + "," + f.right + "," + f.time) + "\r\n";
}

// A row whose name is given as bytes, which need not be Shift-JIS.
std::string RowNamed(const std::string& nameBytes) {
  // The name bytes go in raw, unlike the rest of the row, so the name can hold byte sequences that
  // CP932 could not produce.
  return nameBytes + Sj(",2012/04/09,Q0 たし算(1桁),8,0:01:23") + "\r\n";
}

// The drills as "child name|date|kind|right|seconds", the name as its bytes.
std::vector<std::string> Describe(const UsageLog& log) {
  std::vector<std::string> out;
  for (const Drill& d : log.drills) {
    char date[32];
    // The date is printed from the parsed numbers with zero padding, so a value like 0000/13/99
    // shows exactly as it was read, without any calendar check.
    std::snprintf(date, sizeof date, "%04d/%02d/%02d", d.date.year, d.date.month, d.date.day);
    // Child numbers count up from 0 in the order of each name's first row. log.Name gives that
    // name's bytes as they stood in the file.
    out.push_back(std::to_string(d.child) + " " + std::string(log.Name(d.child)) + "|" + date +
                  "|" + std::to_string(d.kind) + "|" + std::to_string(d.right) + "|" +
                  std::to_string(d.seconds));
  }
  return out;
}

// The one good row that follows each wrong form: the wrong line must not take it along.
const std::string kGood = Row({.name = "はなこ"});
// はなこ is child 0 because the wrong line before it must not register a child of its own.
const std::string kGoodDrill = Sj("0 はなこ|2012/04/09|0|8|83");

// Any extra commas go into the name: a line that splits into more than five fields reads its last
// four as date, kind, right and time. This is why "山田,太郎," is one name. A kind label with a comma
// shifts the fields instead and is unreadable. Times may pass 24 hours but must stay below 2^31
// seconds: 596523:00:00 is 2147482800 and reads, while 596523:59:59 is 2147486399 and does not.
TEST(ReadUsageLog, ReadsEveryFormOfLine) {
  const struct {
    const char* what;
    // A missing file is not an error here: it reads as an empty log, with empty bytes and nothing
    // unreadable.
    std::optional<std::string> file;  // nullopt: there is no file
    std::vector<std::string> drills;
    // The count of lines that are neither blank, nor the header in first place, nor a drill.
    size_t unreadable;
  } cases[] = {
      {"no file", std::nullopt, {}, 0},
      {"an empty file", "", {}, 0},
      {"the header alone", kHeader, {}, 0},
      {"one row", kHeader + Row({}), {Sj("0 たろう|2012/04/09|0|8|83")}, 0},
      {"no header", Row({}), {Sj("0 たろう|2012/04/09|0|8|83")}, 0},
      {"children in the order of their first rows",
       kHeader + Row({.name = "じろう", .right = "1"}) + Row({.name = "たろう", .right = "2"}) +
           Row({.name = "じろう", .right = "3"}),
       {Sj("0 じろう|2012/04/09|0|1|83"), Sj("1 たろう|2012/04/09|0|2|83"),
        Sj("0 じろう|2012/04/09|0|3|83")},
       0},
      {"commas in a name",
       kHeader + Row({.name = "山田,太郎,"}) + Row({.name = ",x"}),
       {Sj("0 山田,太郎,|2012/04/09|0|8|83"), "1 ,x|2012/04/09|0|8|83"},
       0},
      {"double quotes in a name: a quoted field is unquoted, a quote inside stays",
       kHeader + Row({.name = "\"たろう\""}) + Row({.name = "a\"\"b"}),
       {Sj("0 たろう|2012/04/09|0|8|83"), "1 a\"\"b|2012/04/09|0|8|83"},
       0},
      {"case tells names apart",
       kHeader + Row({.name = "Taro"}) + Row({.name = "taro"}) + Row({.name = "Taro"}),
       {"0 Taro|2012/04/09|0|8|83", "1 taro|2012/04/09|0|8|83", "0 Taro|2012/04/09|0|8|83"},
       0},
      {"a trailing space tells names apart",
       kHeader + Row({.name = "たろう"}) + Row({.name = "たろう "}) + Row({.name = "たろう　"}),
       {Sj("0 たろう|2012/04/09|0|8|83"), Sj("1 たろう |2012/04/09|0|8|83"),
        Sj("2 たろう　|2012/04/09|0|8|83")},
       0},
      {"bytes that are no Shift-JIS, a lone lead byte last",
       kHeader + RowNamed("\x80\xFF\xA0") + RowNamed("a\x82") + RowNamed("\x80\xFF\xA0"),
       {"0 \x80\xFF\xA0|2012/04/09|0|8|83", "1 a\x82|2012/04/09|0|8|83",
        "0 \x80\xFF\xA0|2012/04/09|0|8|83"},
       0},
      {"a second byte in the ASCII range",
       kHeader + RowNamed("\x83\x5C"),  // ソ
       {"0 \x83\x5C|2012/04/09|0|8|83"},
       0},
      {"the header further down",
       kHeader + Row({}) + kHeader,
       {Sj("0 たろう|2012/04/09|0|8|83")},
       1},
      {"the header after a blank first line", "\r\n" + kHeader + kGood, {kGoodDrill}, 1},
      {"a header with a trailing space",
       Sj("名前,日付,出題種,正解数,時間 ") + "\r\n" + kGood,
       {kGoodDrill},
       1},
      {"blank lines",
       kHeader + "\r\n\r\n" + kGood + "\n\n\r\r" + kGood + "\r\n",
       {kGoodDrill, kGoodDrill},
       0},
      {"mixed line breaks, the last line without one",
       kHeader.substr(0, kHeader.size() - 2) + "\r" + Sj("a,2012/04/09,Q1 x,1,0:00:01") + "\n" +
           Sj("b,2012/04/09,Q2 x,2,0:00:02") + "\r\n" + Sj("c,2012/04/09,Q3 x,3,0:00:03") + "\n\r" +
           Sj("d,2012/04/09,Q4 x,4,0:00:04"),
       {"0 a|2012/04/09|1|1|1", "1 b|2012/04/09|2|2|2", "2 c|2012/04/09|3|3|3",
        "3 d|2012/04/09|4|4|4"},
       0},

      // Each field's edges that still read.
      {"kind 28 and a label of anything",
       kHeader + Row({.kind = "Q28 25～27混合"}) + Row({.kind = "Q7 "}) +
           Row({.kind = "Q3 x,y"}),  // a comma in the label moves the fields
       {Sj("0 たろう|2012/04/09|28|8|83"), Sj("0 たろう|2012/04/09|7|8|83")},
       1},
      {"kind in two digits with a leading zero",
       kHeader + Row({.kind = "Q05 x"}),
       {Sj("0 たろう|2012/04/09|5|8|83")},
       0},
      {"right answers 0 and 10",
       kHeader + Row({.right = "0"}) + Row({.right = "10"}),
       {Sj("0 たろう|2012/04/09|0|0|83"), Sj("0 たろう|2012/04/09|0|10|83")},
       0},
      {"times past a day and with leading zeros",
       kHeader + Row({.time = "0:59:59"}) + Row({.time = "25:00:00"}) + Row({.time = "000:00:01"}) +
           Row({.time = "596523:00:00"}),
       {Sj("0 たろう|2012/04/09|0|8|3599"), Sj("0 たろう|2012/04/09|0|8|90000"),
        Sj("0 たろう|2012/04/09|0|8|1"), Sj("0 たろう|2012/04/09|0|8|2147482800")},
       0},
      {"a date whose digits make no day",
       kHeader + Row({.date = "0000/13/99"}),
       {Sj("0 たろう|0000/13/99|0|8|83")},
       0},

      // Each wrong form is one unreadable line.
      {"four fields",
       kHeader + Sj("たろう,2012/04/09,Q0 たし算(1桁),8") + "\r\n" + kGood,
       {kGoodDrill},
       1},
      {"four fields, name and date run together",
       kHeader + Sj("たろう 2012/04/09,Q0 たし算(1桁),8,0:01:23") + "\r\n" + kGood,
       {kGoodDrill},
       1},
      {"four fields, right answers and time run together",
       kHeader + Sj("たろう,2012/04/09,Q0 たし算(1桁),8 0:01:23") + "\r\n" + kGood,
       {kGoodDrill},
       1},
      {"a single field", kHeader + "x\r\n" + kGood, {kGoodDrill}, 1},
      {"an empty name", kHeader + Row({.name = ""}) + kGood, {kGoodDrill}, 1},
      {"date 2012-04-09", kHeader + Row({.date = "2012-04-09"}) + kGood, {kGoodDrill}, 1},
      {"date 12/04/09", kHeader + Row({.date = "12/04/09"}) + kGood, {kGoodDrill}, 1},
      {"date 2012/04/009", kHeader + Row({.date = "2012/04/009"}) + kGood, {kGoodDrill}, 1},
      {"date with a space", kHeader + Row({.date = "2012/04/09 "}) + kGood, {kGoodDrill}, 1},
      {"date with a letter", kHeader + Row({.date = "2012/04/0a"}) + kGood, {kGoodDrill}, 1},
      {"date in wide digits", kHeader + Row({.date = "２０１２/04/09"}) + kGood, {kGoodDrill}, 1},
      {"empty date", kHeader + Row({.date = ""}) + kGood, {kGoodDrill}, 1},
      {"kind without Q", kHeader + Row({.kind = "0 たし算(1桁)"}) + kGood, {kGoodDrill}, 1},
      {"kind with q", kHeader + Row({.kind = "q0 たし算(1桁)"}) + kGood, {kGoodDrill}, 1},
      {"kind in three digits", kHeader + Row({.kind = "Q100 x"}) + kGood, {kGoodDrill}, 1},
      {"kind 005", kHeader + Row({.kind = "Q005 x"}) + kGood, {kGoodDrill}, 1},
      {"kind without a space", kHeader + Row({.kind = "Q0たし算(1桁)"}) + kGood, {kGoodDrill}, 1},
      {"kind number alone", kHeader + Row({.kind = "Q12"}) + kGood, {kGoodDrill}, 1},
      {"kind 29", kHeader + Row({.kind = "Q29 x"}) + kGood, {kGoodDrill}, 1},
      {"kind without a number", kHeader + Row({.kind = "Q x"}) + kGood, {kGoodDrill}, 1},
      {"empty kind", kHeader + Row({.kind = ""}) + kGood, {kGoodDrill}, 1},
      {"right answers 11", kHeader + Row({.right = "11"}) + kGood, {kGoodDrill}, 1},
      {"right answers 05", kHeader + Row({.right = "05"}) + kGood, {kGoodDrill}, 1},
      {"right answers 00", kHeader + Row({.right = "00"}) + kGood, {kGoodDrill}, 1},
      {"right answers -1", kHeader + Row({.right = "-1"}) + kGood, {kGoodDrill}, 1},
      {"right answers +8", kHeader + Row({.right = "+8"}) + kGood, {kGoodDrill}, 1},
      {"right answers with a space", kHeader + Row({.right = "8 "}) + kGood, {kGoodDrill}, 1},
      {"no right answers", kHeader + Row({.right = ""}) + kGood, {kGoodDrill}, 1},
      {"time 0:60:00", kHeader + Row({.time = "0:60:00"}) + kGood, {kGoodDrill}, 1},
      {"time 0:00:60", kHeader + Row({.time = "0:00:60"}) + kGood, {kGoodDrill}, 1},
      {"time without hours", kHeader + Row({.time = ":01:23"}) + kGood, {kGoodDrill}, 1},
      {"time without seconds", kHeader + Row({.time = "0:01"}) + kGood, {kGoodDrill}, 1},
      {"time of minutes alone", kHeader + Row({.time = "83"}) + kGood, {kGoodDrill}, 1},
      {"time with a fourth part", kHeader + Row({.time = "0:01:23:45"}) + kGood, {kGoodDrill}, 1},
      {"time with a space", kHeader + Row({.time = "0:01:23 "}) + kGood, {kGoodDrill}, 1},
      {"time with a sign", kHeader + Row({.time = "-1:00:00"}) + kGood, {kGoodDrill}, 1},
      {"empty time", kHeader + Row({.time = ""}) + kGood, {kGoodDrill}, 1},
      {"time past 32 bits of seconds",
       kHeader + Row({.time = "596523:59:59"}) + kGood,
       {kGoodDrill},
       1},
      {"time of twenty digits",
       kHeader + Row({.time = "99999999999999999999:00:00"}) + kGood,
       {kGoodDrill},
       1},
      {"several wrong lines",
       kHeader + Row({.right = "11"}) + "\r\n" + Row({.kind = "Q29 x"}) + kGood + "???\n",
       {kGoodDrill},
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh folder, so no file is left over from the case before it.
    TempFolder folder;
    const std::string path = folder.File("使用状況.csv");
    if (c.file) folder.Write("使用状況.csv", *c.file);
    const UsageLog log = ReadUsageLog(path);
    EXPECT_EQ(Describe(log), c.drills);
    EXPECT_EQ(log.unreadable, c.unreadable);
    // log.bytes keeps the file's contents exactly as read, or stays empty when there is no file.
    EXPECT_EQ(log.bytes, c.file.value_or(""));
    std::set<uint32_t> children;
    for (const Drill& d : log.drills)
      children.insert(d.child);
    // One name per distinct child shows that an unreadable row adds no name to the table.
    EXPECT_EQ(log.names.size(), children.size());
  }
}

// A log re-saved by a spreadsheet: leading zeros dropped from dates and times, fields in double
// quotes (all of them, or those that need it), quotes inside doubled. Each is one drill of the
// same child as the program's own row, or unreadable where the quoting is broken.
TEST(ReadUsageLog, ReadsWhatASpreadsheetWrites) {
  // The program's own row comes first and makes たろう child 0. A line that matches it after
  // unquoting therefore reuses child 0, and any other name becomes child 1.
  const std::string own = Row({});
  const struct {
    const char* what;
    std::string line;
    std::vector<std::string> drills;  // besides the program's own row, read first
    size_t unreadable;
  } cases[] = {
      {"date without leading zeros",
       Sj("たろう,2012/4/9,Q0 たし算(1桁),8,0:01:23"),
       {Sj("0 たろう|2012/04/09|0|8|83")},
       0},
      {"month and day in two digits, time without zeros",
       Sj("たろう,2012/12/31,Q0 x,8,0:1:3"),
       {Sj("0 たろう|2012/12/31|0|8|63")},
       0},
      {"every field quoted",
       Sj("\"たろう\",\"2012/4/9\",\"Q0 たし算(1桁)\",\"8\",\"0:01:23\""),
       {Sj("0 たろう|2012/04/09|0|8|83")},
       0},
      {"a name with a comma, quoted, is the name the program wrote bare",
       Sj("\"山田,太郎\",2012/04/09,Q0 x,7,0:01:00") + "\r\n" +
           Sj("山田,太郎,2012/04/10,Q0 x,9,0:01:00"),
       {Sj("1 山田,太郎|2012/04/09|0|7|60"), Sj("1 山田,太郎|2012/04/10|0|9|60")},
       0},
      {"a quote inside a quoted name",
       Sj("\"a\"\"b\",2012/04/09,Q0 x,7,0:01:00"),
       {"1 a\"b|2012/04/09|0|7|60"},
       0},
      {"the header quoted", Sj("\"名前\",\"日付\",\"出題種\",\"正解数\",\"時間\""), {}, 1},
      {"a quote left open is read as it stands",
       Sj("\"たろう,2012/04/09,Q0 x,7,0:01:00"),
       {Sj("1 \"たろう|2012/04/09|0|7|60")},
       0},
      {"text after a closing quote",
       Sj("\"たろう\"x,2012/04/09,Q0 x,7,0:01:00"),
       {Sj("1 \"たろう\"x|2012/04/09|0|7|60")},
       0},
      {"a quoted date that is no date", Sj("たろう,\"2012/4\",Q0 x,7,0:01:00"), {}, 1},
      {"a year of two digits", Sj("たろう,12/4/9,Q0 x,7,0:01:00"), {}, 1},
      {"a day of three digits", Sj("たろう,2012/4/009,Q0 x,7,0:01:00"), {}, 1},
      {"minutes of three digits", Sj("たろう,2012/4/9,Q0 x,7,0:001:00"), {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const UsageLog log = ParseUsageLog(kHeader + own + c.line + "\r\n");
    std::vector<std::string> expected{Sj("0 たろう|2012/04/09|0|8|83")};
    expected.insert(expected.end(), c.drills.begin(), c.drills.end());
    EXPECT_EQ(Describe(log), expected);
    EXPECT_EQ(log.unreadable, c.unreadable);
    // Lines count from 1, and 0 means that no line was unreadable.
    EXPECT_EQ(log.firstUnreadableLine, c.unreadable ? 3u : 0u);
  }
}

// The first unreadable line is counted from the top, blank lines and the header included, for
// every kind of line break.
TEST(ReadUsageLog, NotesTheFirstUnreadableLine) {
  for (const std::string breakText : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(breakText.size());
    const std::string file = Sj("名前,日付,出題種,正解数,時間") + breakText + breakText +
                             Sj("たろう,2012/04/09,Q0 x,8,0:01:23") + breakText + "???" +
                             breakText + "!!!" + breakText;
    const UsageLog log = ParseUsageLog(file);
    EXPECT_EQ(log.drills.size(), 1u);
    EXPECT_EQ(log.unreadable, 2u);
    EXPECT_EQ(log.firstUnreadableLine, 4u);
  }
}

// The drill's end and the results window share the log's name, header and row: rows written
// the way a drill's end writes them read back as the drills they were.
TEST(UsageLogFormat, RowsWrittenAsADrillsEndWritesThemReadBack) {
  TempFolder folder;
  // The log's file name is the shared constant, and it must equal the name the other tests read.
  const std::string path = folder.File(std::string(results::kUsageLogName));
  EXPECT_EQ(path, folder.File("使用状況.csv"));
  // The last argument is the header. The file's contents below show that it is written only once:
  // the second call, on a file that already has lines, adds no second header.
  AppendLinesFile(path,
                  {results::UsageLogRow("たろう", "2012/04/09", "0 たし算(1桁)", 8, "0:01:23")},
                  {std::string(results::kUsageLogHeader)});
  AppendLinesFile(
      path,
      {results::UsageLogRow("山田,花子", "2013/03/31", results::KindLabel(28), 10, "1:00:00"),
       results::UsageLogRow("じろう", "2012/04/10", results::KindLabel(14), 0, "0:00:05")},
      {std::string(results::kUsageLogHeader)});
  // UsageLogRow puts a "Q" before the kind label and writes CP932 with CRLF. The first call's row
  // therefore matches Row({}) byte for byte.
  EXPECT_EQ(folder.Read("使用状況.csv"),
            kHeader + Row({}) +
                Sj("山田,花子,2013/03/31,Q" + results::KindLabel(28) + ",10,1:00:00\r\n") +
                Sj("じろう,2012/04/10,Q" + results::KindLabel(14) + ",0,0:00:05\r\n"));
  const UsageLog log = ReadUsageLog(path);
  EXPECT_EQ(log.unreadable, 0u);
  // The comma in 山田,花子 stays inside the name on reading, and 1:00:00 becomes 3600 seconds.
  EXPECT_EQ(Describe(log), (std::vector<std::string>{Sj("0 たろう|2012/04/09|0|8|83"),
                                                     Sj("1 山田,花子|2013/03/31|28|10|3600"),
                                                     Sj("2 じろう|2012/04/10|14|0|5")}));
}

TEST(ReadUsageLog, AFolderAtThePathIsAFileThatCannotBeRead) {
  TempFolder folder;
  const std::string path = folder.File("使用状況.csv");
  // A directory at the log's path, unlike a missing file, must raise the open error.
  ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  try {
    ReadUsageLog(path);
    ADD_FAILURE() << "no error";
  } catch (const EFOpenError& e) {
    // The message must equal one built from the same path, so the error names the file that could
    // not be opened.
    EXPECT_EQ(e.Message(), EFOpenError(path).Message());
  }
}

TEST(ReadUsageLog, AFileThisUserMayNotReadNamesThePathAsOrdinaryUser) {
  // A mode of 0 does not stop a superuser from reading, so this test depends on running as an
  // ordinary user.
  ASSERT_ORDINARY_USER();
  TempFolder folder;
  const std::string path = folder.File("使用状況.csv");
  folder.Write("使用状況.csv", kHeader + Row({}));
  // Mode 0 removes every permission bit, so opening the file for reading fails.
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  try {
    ReadUsageLog(path);
    ADD_FAILURE() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), EFOpenError(path).Message());
  }
}

// Thousands of names, each twice: every name finds its child again however many came between.
TEST(ParseUsageLog, ManyNamesEachFindTheirChild) {
  // 5000 distinct names, each written twice, in two identical rounds.
  constexpr int kNames = 5000;
  std::string bytes = kHeader;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kNames; ++i)
      bytes += Row({.name = "せいと" + std::to_string(i)});
  }
  const UsageLog log = ParseUsageLog(bytes);
  ASSERT_EQ(log.names.size(), size_t{kNames});
  ASSERT_EQ(log.drills.size(), size_t{2 * kNames});
  for (int i = 0; i < 2 * kNames; ++i) {
    const uint32_t child = log.drills[static_cast<size_t>(i)].child;
    // The first round assigns children 0 to 4999 in order. Row i of the second round must find
    // child i % 5000 again, not a new child.
    ASSERT_EQ(child, static_cast<uint32_t>(i % kNames)) << i;
    ASSERT_EQ(log.Name(child), Sj("せいと" + std::to_string(i % kNames))) << i;
  }
}

// The list of drills is sized from the LFs; a log of lone CRs has none, and must not keep the
// room its growth left over.
TEST(ParseUsageLog, KeepsLittleSpareRoomWhateverTheLineBreaks) {
  for (const char* lineBreak : {"\r\n", "\r", "\n"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(lineBreak)));
    std::string bytes;
    for (int i = 0; i < 1500; ++i)
      bytes += Sj("たろう,2012/04/09,Q0 x,8,0:01:23") + lineBreak;
    const UsageLog log = ParseUsageLog(bytes);
    ASSERT_EQ(log.drills.size(), 1500u);
    // The limit is 1500 + 187 + 16 = 1703. A list sized from LF counts gets exactly that room for
    // CRLF and LF. Lone CRs have no LFs, so the list grows on its own and must still end close to
    // its size.
    EXPECT_LE(log.drills.capacity(), 1500u + 1500u / 8 + 16);
  }
}

}  // namespace
