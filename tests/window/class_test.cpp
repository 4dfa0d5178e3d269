// SPDX-License-Identifier: MIT
// A class of eight copies of the program sharing one folder, as forty computers share a folder on
// a school's server: each copy is a process of its own (class_copy), two of them the copies of
// two other Unix users when the test runs as the superuser (as in CI), all with the umask 022
// that desktops give. Nothing in the folder is made writable for them by hand: the folder is
// everyone's to write in (0777), or, in a second round, a group's (2775, its files the group's),
// and the program makes its files so that all of them can write them. The copies end their drills
// at the same moments, round after round, onto a usage log that already holds 100 000 rows;
// afterwards every row, every record block and every name is there exactly once and the old rows
// are as they were, byte for byte.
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
// The other users, when the test runs as the superuser: "nobody" and a user the system does not
// know by name, each with a group of its own; and the group a class folder of 2775 belongs to,
// which both are members of.
constexpr uid_t kOtherUsers[] = {65534, 47011};
constexpr gid_t kOwnGroups[] = {65534, 47011};
constexpr gid_t kClassGroup = 47012;

struct Copy {
  std::string name;
  int otherUser;  // -1 for the test's own user
};

// Two copies of one child (two computers, the same name, two users) share a record file.
const Copy kClass[kCopies] = {{"たろう", -1}, {"たろう", 0},  {"はなこ", -1}, {"じろう", -1},
                              {"さくら", -1}, {"けんた", -1}, {"ゆうと", -1}, {"みさき", 1}};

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

class ClassFolder : public ::testing::TestWithParam<mode_t> {};

TEST_P(ClassFolder, EightCopiesEndingDrillsTogetherLoseNoRowAndNoBlock) {
  const bool asRoot = geteuid() == 0;
  const mode_t folderMode = GetParam();
  const bool groupFolder = (folderMode & S_ISGID) != 0;
  TempFolder folder, control, home;
  for (const TempFolder* f : {&folder, &control, &home})
    chmod(f->Path().c_str(), 0777);
  // The class's group owns a group's folder; without the superuser's rights, the test's own.
  const gid_t folderGroup = groupFolder && asRoot ? kClassGroup : getegid();
  ASSERT_EQ(chown(folder.Path().c_str(), static_cast<uid_t>(-1), folderGroup), 0);
  ASSERT_EQ(chmod(folder.Path().c_str(), folderMode), 0);
  const mode_t testUmask = umask(022);

  // Two years of a school's drills, in a log the program made, as a teacher's copy would have.
  std::string old = EncodeCp932("名前,日付,出題種,正解数,時間\r\n");
  std::vector<std::string> oldRows;
  for (int i = 0; i < kOldRows; ++i) {
    oldRows.push_back("child" + std::to_string(i % 500) + ",2011/" + Two(1 + i % 12) + "/" +
                      Two(1 + i % 28) + ",Q" + std::to_string(i % 29) + " x," +
                      std::to_string(i % 11) + ",0:01:00");
    old += EncodeCp932(oldRows.back() + "\r\n");
  }
  AppendLinesFile(folder.File("使用状況.csv"), oldRows, {"名前,日付,出題種,正解数,時間"});
  umask(testUmask);
  ASSERT_EQ(folder.Read("使用状況.csv"), old);

  // The copies run from a place every user can reach.
  const std::string program = home.File("class_copy");
  fs::copy_file(CLASS_COPY, program);
  chmod(program.c_str(), 0755);

  std::vector<pid_t> copies;
  for (int c = 0; c < kCopies; ++c) {
    const std::string own = home.File("copy" + std::to_string(c));
    fs::create_directory(own);
    chmod(own.c_str(), 0700);  // a runtime folder is its user's alone
    const int other = asRoot ? kClass[c].otherUser : -1;
    if (other >= 0) {
      ASSERT_EQ(chown(own.c_str(), kOtherUsers[other], kOwnGroups[other]), 0);
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      umask(022);
      if (other >= 0) {
        if (setgroups(1, &kClassGroup) != 0 || setgid(kOwnGroups[other]) != 0 ||
            setuid(kOtherUsers[other]) != 0) {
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

  // Every file, the lock file too, whoever made it first, is every user's of the folder to
  // write; in a group's folder, the group's.
  const mode_t fileMode = groupFolder ? 0664 : 0666;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    SCOPED_TRACE(entry.path().filename().string());
    struct stat st;
    ASSERT_EQ(lstat(entry.path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, fileMode);
    if (groupFolder) {
      EXPECT_EQ(st.st_gid, folderGroup);
    }
  }
  EXPECT_TRUE(fs::exists(folder.File(".mirupa.lock")));
}

INSTANTIATE_TEST_SUITE_P(Modes, ClassFolder, ::testing::Values(0777, 02775),
                         [](const ::testing::TestParamInfo<mode_t>& info) {
                           return info.param == 0777 ? std::string("Everyones")
                                                     : std::string("AGroups");
                         });

}  // namespace
