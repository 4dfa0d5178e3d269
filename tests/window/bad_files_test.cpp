// SPDX-License-Identifier: MIT
// Hostile files in the program folder, at start-up and at a drill's end: the program neither
// crashes nor hangs, reports what it must, and never writes over a file it could not read.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/textfile.h"
#include "tests/window/drill_fixture.h"

namespace {

std::string Garbage(size_t size, uint32_t seed) {
  std::string bytes(size, '\0');
  for (char& b : bytes) {
    seed = seed * 1103515245 + 12345;
    b = static_cast<char>(seed >> 16);
  }
  return bytes;
}

struct BadFile {
  const char* name;
  std::function<void(TempFolder&)> place;  // puts the hostile file in the folder
  const char* file;                        // the file that must come out unchanged, if any
  std::string firstError;                  // the start of the first error box, or empty
  bool drillEnds;                          // a drill started afterwards ends on the work page
};

class BadFileTest : public DrillTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, NeverCrashesHangsOrDestroysWhatItCouldNotRead) {
  const BadFile& c = GetParam();
  c.place(folder);
  const std::string before = c.file ? folder.Read(c.file) : "";
  const auto start = std::chrono::steady_clock::now();
  TForm1& f = Create();
  ShowActive();
  if (c.firstError.empty()) {
    EXPECT_TRUE(services.errors.empty()) << services.errors.front().text;
  } else {
    ASSERT_FALSE(services.errors.empty());
    EXPECT_EQ(services.errors[0].text.rfind(c.firstError, 0), 0u) << services.errors[0].text;
  }
  EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");

  // A child's drill, then the window closes.
  Start("Aさん", f.RadioGroup1, 0);
  if (f.Notebook1.ActivePage() == "dsp") {
    for (int q = 1; q <= 10; ++q)
      AnswerRight();
  }
  EXPECT_EQ(f.Notebook1.ActivePage() == "work", c.drillEnds);
  f.Close();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  if (c.file) {
    EXPECT_TRUE(folder.Read(c.file) == before) << c.file << " was changed";
  }
}

std::string BadFileName(const ::testing::TestParamInfo<BadFile>& info) {
  return info.param.name;
}

const char* const kLog = "使用状況.csv";

INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(
        BadFile{"GarbageSettings", [](TempFolder& d) { d.Write("Setting.ini", Garbage(4096, 1)); },
                nullptr, "'", true},
        BadFile{"HugeSettings",
                [](TempFolder& d) { d.Write("Setting.ini", "1\r\n" + std::string(50 << 20, '7')); },
                nullptr, "'7777777", true},
        BadFile{"SettingsFolder",
                [](TempFolder& d) { std::filesystem::create_directory(d.File("Setting.ini")); },
                nullptr, "ファイル ", true},
        BadFile{"GarbageNames", [](TempFolder& d) { d.Write("namae.dll", Garbage(65536, 2)); },
                nullptr, "", true},
        BadFile{"HundredThousandNames",
                [](TempFolder& d) {
                  std::string names;
                  for (int i = 0; i < 100000; ++i)
                    names += "なまえ" + std::to_string(i) + "\r\n";
                  d.Write("namae.dll", EncodeCp932(names));
                },
                nullptr, "", true},
        BadFile{"NamesFolder",
                [](TempFolder& d) { std::filesystem::create_directory(d.File("namae.dll")); },
                nullptr, "ファイル ", true},
        BadFile{"InvalidShiftJisEverywhere",
                [](TempFolder& d) {
                  d.Write("namae.dll", "\x81\r\n\xff\xfe\r\n\x82");
                  d.Write(kLog, "\x80\x81\x82\xa0\xfd\r\n");
                  d.Write("Aさん,2012-04-09.txt", EncodeCp932("Aさん") + "\xef\xbf\xbd\x85\r\n");
                },
                nullptr, "", true},
        BadFile{"GarbageLog", [](TempFolder& d) { d.Write(kLog, Garbage(1 << 20, 3)); }, nullptr,
                "", true},
        BadFile{"RecordFolder",
                [](TempFolder& d) {
                  std::filesystem::create_directory(d.File("Aさん,2012-04-09.txt"));
                },
                nullptr, "", false},
        BadFile{"LogFolder", [](TempFolder& d) { std::filesystem::create_directory(d.File(kLog)); },
                nullptr, "", false}),
    BadFileName);

// A file the program may not read stays as it is, whatever the program does afterwards. Only a
// user other than the superuser can be kept from reading.
struct Unreadable {
  const char* file;
  bool drillEnds;
  const char* message;  // " は開けません", or " を作成できません" for a file the drill must add to
};

class UnreadableFileTest : public DrillTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableFileTest, IsNeverWrittenOverAsOrdinaryUser) {
  ASSERT_ORDINARY_USER();
  folder.Write("namae.dll", EncodeCp932("たろう\r\n"));
  folder.Write("Setting.ini", "1\r\n1\r\n0\r\n");
  folder.Write(kLog, EncodeCp932("名前,日付,出題種,正解数,時間\r\n"));
  const std::string file = GetParam().file;
  const std::string before = folder.Read(file);
  chmod(folder.File(file).c_str(), 0200);
  TForm1& f = Create();
  ShowActive();
  Start("Aさん", f.RadioGroup1, 0);
  if (f.Notebook1.ActivePage() == "dsp") {
    for (int q = 1; q <= 10; ++q)
      AnswerRight();
  }
  EXPECT_EQ(f.Notebook1.ActivePage() == "work", GetParam().drillEnds);
  f.Close();
  chmod(folder.File(file).c_str(), 0600);
  EXPECT_EQ(folder.Read(file), before);
  ASSERT_FALSE(services.errors.empty());
  EXPECT_EQ(services.errors[0].text, "ファイル " + folder.File(file) + GetParam().message + ".");
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFileTest,
                         ::testing::Values(Unreadable{"Setting.ini", true, " は開けません"},
                                           Unreadable{"namae.dll", true, " は開けません"},
                                           // The drill does not start: its row could not be added.
                                           Unreadable{"使用状況.csv", false, " を作成できません"}));

}  // namespace
