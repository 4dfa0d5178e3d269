// SPDX-License-Identifier: MIT
// A class of eight copies of the program sharing one folder, as forty computers share a folder on
// a school's server: each copy is a process of its own (class_copy), two of them another Unix
// user's when the test runs as the superuser (as in CI), all with the umask 022 that desktops
// give. They end their drills at the same moments, round after round, onto a usage log that
// already holds 100 000 rows; afterwards every row and every record block is there exactly once
// and the old rows are as they were, byte for byte.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp932.h"
#include "platform/textfile.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCopies = 8, kRounds = 4, kOldRows = 100000;
constexpr uid_t kOtherUser = 65534;  // nobody

struct Copy {
  std::string name;
  bool otherUser;
};

// Two copies of one child (two computers, the same name) share a record file.
const Copy kClass[kCopies] = {{"たろう", false}, {"たろう", false}, {"はなこ", false},
                              {"じろう", false}, {"さくら", false}, {"けんた", false},
                              {"ゆうと", true},  {"みさき", true}};

std::string Two(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

std::string TimeOf(int seconds) {
  return std::to_string(seconds / 3600) + ":" + Two(seconds / 60 % 60) + ":" + Two(seconds % 60);
}

// What copy c writes in round r: its record block's start line and its usage log row.
std::string StartLine(int c, int r) {
  return "開始 2012/04/09 " + TimeOf(9 * 3600 + (10 + r) * 60 + 2 * c);
}
std::string Row(int c, int r) {
  return kClass[c].name + ",2012/04/09,Q0 たし算(1桁),9," + TimeOf(20 + 8 * r + c);
}

TEST(ClassFolder, EightCopiesEndingDrillsTogetherLoseNoRowAndNoBlock) {
  const bool asRoot = geteuid() == 0;
  TempFolder folder, control, home;
  for (const TempFolder* f : {&folder, &control, &home})
    chmod(f->Path().c_str(), 0777);

  // Two years of a school's drills, in a log that every user of the folder may write.
  std::string old = EncodeCp932("名前,日付,出題種,正解数,時間\r\n");
  for (int i = 0; i < kOldRows; ++i) {
    old += EncodeCp932("child" + std::to_string(i % 500) + ",2011/" + Two(1 + i % 12) + "/" +
                       Two(1 + i % 28) + ",Q" + std::to_string(i % 29) + " x," +
                       std::to_string(i % 11) + ",0:01:00\r\n");
  }
  folder.Write("使用状況.csv", old);
  folder.Write("namae.dll", "");
  chmod(folder.File("使用状況.csv").c_str(), 0666);
  chmod(folder.File("namae.dll").c_str(), 0666);

  // The copies run from a place every user can reach.
  const std::string program = home.File("class_copy");
  fs::copy_file(CLASS_COPY, program);
  chmod(program.c_str(), 0755);

  std::vector<pid_t> copies;
  for (int c = 0; c < kCopies; ++c) {
    const std::string own = home.File("copy" + std::to_string(c));
    fs::create_directory(own);
    if (asRoot && kClass[c].otherUser) chown(own.c_str(), kOtherUser, kOtherUser);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      umask(022);
      if (asRoot && kClass[c].otherUser) {
        if (setgroups(0, nullptr) != 0 || setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0) {
          _exit(3);
        }
      }
      setenv("HOME", own.c_str(), 1);
      setenv("XDG_RUNTIME_DIR", own.c_str(), 1);
      setenv("XDG_CACHE_HOME", (own + "/cache").c_str(), 1);
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      const std::string index = std::to_string(c), rounds = std::to_string(kRounds);
      execl(program.c_str(), program.c_str(), folder.Path().c_str(), control.Path().c_str(),
            index.c_str(), kClass[c].name.c_str(), rounds.c_str(), static_cast<char*>(nullptr));
      _exit(4);
    }
    copies.push_back(pid);
  }

  // Each round: when every copy has answered nine questions, all answer the tenth at once.
  bool together = true;
  for (int r = 0; r < kRounds && together; ++r) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int c = 0; c < kCopies; ++c) {
      while (!fs::exists(control.File("ready-" + std::to_string(c) + "-" + std::to_string(r))) &&
             std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    together = std::chrono::steady_clock::now() < giveUp;
    EXPECT_TRUE(together) << "round " << r;
    control.Write("go-" + std::to_string(r), "");
  }
  for (int r = 0; r < kRounds; ++r)
    control.Write("go-" + std::to_string(r), "");
  for (pid_t pid : copies) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }

  // The old rows as they were, then each new row once.
  const std::string log = folder.Read("使用状況.csv");
  ASSERT_EQ(log.compare(0, old.size(), old), 0);
  std::map<std::string, int> rows;
  for (const std::string& line : SplitLines(DecodeCp932(log.substr(old.size()))))
    ++rows[line];
  std::map<std::string, int> expectedRows;
  for (int c = 0; c < kCopies; ++c) {
    for (int r = 0; r < kRounds; ++r)
      ++expectedRows[Row(c, r)];
  }
  EXPECT_EQ(rows, expectedRows);

  // Each child's record file holds each of its drills' blocks once, whole.
  std::map<std::string, std::vector<int>> copiesOf;
  for (int c = 0; c < kCopies; ++c)
    copiesOf[kClass[c].name].push_back(c);
  for (const auto& [name, itsCopies] : copiesOf) {
    SCOPED_TRACE(name);
    const std::vector<std::string> lines =
        SplitLines(DecodeCp932(folder.Read(name + ",2012-04-09.txt")));
    const int blocks = static_cast<int>(itsCopies.size()) * kRounds;
    std::map<std::string, int> seen;
    for (const std::string& line : lines)
      ++seen[line];
    for (int c : itsCopies) {
      for (int r = 0; r < kRounds; ++r)
        EXPECT_EQ(seen[StartLine(c, r)], 1) << StartLine(c, r);
    }
    EXPECT_EQ(seen["0 たし算(1桁) : 全10問中 9問正解"], blocks);
    EXPECT_EQ(seen["============================="], blocks - 1);
    EXPECT_EQ(lines.size(), 1u + 5u * blocks - 1u);
  }

  // Every child's name is in the names file once.
  std::map<std::string, int> names;
  for (const std::string& line : SplitLines(DecodeCp932(folder.Read("namae.dll"))))
    ++names[line];
  for (const auto& [name, itsCopies] : copiesOf)
    EXPECT_EQ(names[name], 1) << name;
  EXPECT_EQ(names.size(), copiesOf.size());

  // The lock file, made by whichever copy came first, is every user's to take.
  struct stat st;
  ASSERT_EQ(lstat(folder.File(".mirupa.lock").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666u);
}

}  // namespace
