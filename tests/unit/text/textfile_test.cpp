// SPDX-License-Identifier: MIT
#include "platform/textfile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "tests/support/ordinary_user.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

TEST(SplitLines, BreaksAtEveryKindOfLineEnd) {
  const struct {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\r", {"a"}},
      {"a\n", {"a"}},
      {"\r\n", {""}},
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"a\r\n\r\n", {"a", ""}},
      {"\r\nb", {"", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR is two breaks
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"一\r\n二", {"一", "二"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(SplitLines(c.text), c.lines);
  }
}

// A fresh folder for each test, removed with everything in it afterwards.
class TextFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "unit_text.XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    folder_ = name;
  }
  void TearDown() override {
    // A test may have made the folder read-only; removing its files needs it writable again.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
  }

  fs::path folder_;
};

TEST_F(TextFileTest, WritingLinesEndsEveryLineWithCrLf) {
  const struct {
    Lines lines;
    std::string bytes;
  } cases[] = {
      {{}, ""},
      {{""}, "\r\n"},
      {{"a", "b"}, "a\r\nb\r\n"},
      {{"", ""}, "\r\n\r\n"},
      {{"2024/05/01", "たろう", "１＋２"},
       "2024/05/01\r\n\x82\xBD\x82\xEB\x82\xA4\r\n\x82\x50\x81\x7B\x82\x51\r\n"},
  };
  const std::string path = PathOf("records.txt");
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lines));
    WriteLinesFile(path, c.lines);
    EXPECT_EQ(Bytes(path), c.bytes);
    EXPECT_EQ(ReadLinesFile(path), c.lines);
  }
}

TEST_F(TextFileTest, WritingTextKeepsItsOwnLineBreaks) {
  const std::string path = PathOf("Setting.ini");
  for (const std::string text : {"a\nb\rc", "x\r\n", "", "～"}) {
    SCOPED_TRACE(testing::PrintToString(text));
    WriteTextFile(path, text);
    EXPECT_EQ(ReadTextFile(path), text);
  }
  WriteTextFile(path, "1\n2");
  EXPECT_EQ(Bytes(path), "1\n2");
}

TEST_F(TextFileTest, ReadingSplitsMixedLineEnds) {
  const std::string path = PathOf("namae.dll");
  Put(path, "\x88\xEA\r\n\x93\xF1\r\x8E\x4F\n\n\x8E\x6C");
  EXPECT_EQ(ReadLinesFile(path), (Lines{"一", "二", "三", "", "四"}));
}

TEST_F(TextFileTest, RewritingAFileKeepsBytesThatAreNoCharacter) {
  const std::string path = PathOf("log.txt");
  const std::string bytes = "\x80\xED\x40\r\n\x87\x90\xFA\x5C\xFF\r\n\x82";
  Put(path, bytes);
  WriteLinesFile(path, ReadLinesFile(path));
  EXPECT_EQ(Bytes(path), bytes + "\r\n");
}

TEST_F(TextFileTest, TellsWhetherSomethingStandsAtAPath) {
  Put(PathOf("file"), "x");
  fs::create_directory(PathOf("dir"));
  EXPECT_TRUE(FileExists(PathOf("file")));
  EXPECT_TRUE(FileExists(PathOf("dir")));
  EXPECT_FALSE(FileExists(PathOf("missing")));
}

void ExpectReadingFails(const std::string& path) {
  SCOPED_TRACE(path);
  try {
    ReadLinesFile(path);
    ADD_FAILURE() << "read " << path;
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "ファイル " + path + " は開けません");
  }
}

TEST_F(TextFileTest, ReadingWhatCannotBeReadNamesThePath) {
  fs::create_directory(PathOf("dir"));
  for (const std::string& path : {PathOf("missing"), PathOf("dir"), PathOf("no/such/folder")})
    ExpectReadingFails(path);
}

TEST_F(TextFileTest, ReadingAFileThisUserMayNotReadNamesThePathAsOrdinaryUser) {
  ASSERT_ORDINARY_USER();
  Put(PathOf("secret"), "x");
  chmod(PathOf("secret").c_str(), 0);
  ExpectReadingFails(PathOf("secret"));
}

TEST_F(TextFileTest, ReplacingKeepsThePermissionBitsOfTheOldFile) {
  const std::string path = PathOf("log.txt");
  Put(path, "old");
  chmod(path.c_str(), 0640);
  ReplaceFileBytes(path, "new");
  EXPECT_EQ(Bytes(path), "new");
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(Entries(), std::set<std::string>{"log.txt"});
}

TEST_F(TextFileTest, ANewFileGetsThePermissionsTheUmaskAllows) {
  const mode_t old_mask = umask(027);
  ReplaceFileBytes(PathOf("new.txt"), "x");
  umask(old_mask);
  EXPECT_EQ(ModeOf(PathOf("new.txt")), 0640u);
}

TEST_F(TextFileTest, ReplacingWithNothingLeavesAnEmptyFile) {
  const std::string path = PathOf("log.txt");
  Put(path, "old");
  ReplaceFileBytes(path, "");
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(Bytes(path), "");
}

TEST_F(TextFileTest, ReplacingABareNameWritesInTheCurrentFolder) {
  const fs::path previous = fs::current_path();
  fs::current_path(folder_);
  EXPECT_NO_THROW(ReplaceFileBytes("Setting.ini", "1"));
  fs::current_path(previous);
  EXPECT_EQ(Bytes(PathOf("Setting.ini")), "1");
  EXPECT_EQ(Entries(), std::set<std::string>{"Setting.ini"});
}

// Runs the replacement in a child process, so that a file size limit stands in for a full disk
// without touching this process. Gives the failure's message, or nullopt when it succeeded.
std::optional<std::string> ReplaceInChild(const std::string& path, const std::string& bytes,
                                          rlim_t size_limit) {
  int channel[2];
  if (pipe(channel) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    std::string report = "ok";
    if (size_limit != RLIM_INFINITY) {
      // With SIGXFSZ ignored the write fails with EFBIG, as it would with ENOSPC.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{size_limit, size_limit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    try {
      ReplaceFileBytes(path, bytes);
    } catch (const EFCreateError& e) {
      report = "error:" + e.Message();
    } catch (...) {
      report = "other exception";
    }
    [[maybe_unused]] const ssize_t written = write(channel[1], report.data(), report.size());
    _exit(0);
  }
  close(channel[1]);
  std::string report;
  char buffer[512];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) {
    report.append(buffer, static_cast<size_t>(n));
  }
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (report == "ok") return std::nullopt;
  if (report.rfind("error:", 0) == 0) return report.substr(6);
  return "child failed: " + report;
}

class FailedReplacementTest : public TextFileTest {
 protected:
  const std::string old_bytes_ = "2024/05/01\r\nold record\r\n";
  const std::string new_bytes_ = std::string(64 * 1024, 'n');

  // The replacement fails with the path in its message, and leaves the folder's entries and
  // (where it may be read) the old file as they were.
  void ExpectRefused(const std::string& path, rlim_t size_limit) {
    const std::set<std::string> before = Entries();
    const bool old_file = fs::is_regular_file(path) && access(path.c_str(), R_OK) == 0;
    EXPECT_EQ(ReplaceInChild(path, new_bytes_, size_limit),
              "ファイル " + path + " を作成できません");
    EXPECT_EQ(Entries(), before);
    if (old_file) {
      EXPECT_EQ(Bytes(path), old_bytes_);
    }
  }
};

TEST_F(FailedReplacementTest, LeavesTheOldFileAndNoTemporaryFile) {
  const std::string& old_bytes = old_bytes_;
  // Each case gets a fresh folder, so the path is asked for when the case is arranged.
  const auto log = [&] { return PathOf("log.txt"); };
  const struct {
    const char* what;
    // Prepares the folder and gives the target path.
    std::function<std::optional<std::string>()> arrange;
    rlim_t size_limit = RLIM_INFINITY;
  } cases[] = {
      {"disk full",
       [&] {
         Put(log(), old_bytes);
         return std::optional(log());
       },
       4096},
      {"target is a folder",
       [&] {
         fs::create_directory(log());
         return std::optional(log());
       }},
      {"folder does not exist", [&] { return std::optional(PathOf("gone/log.txt")); }},
      {"no file name", [&] { return std::optional(folder_.string() + "/"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ExpectRefused(*c.arrange(), c.size_limit);
  }
}

// Permission bits stop an ordinary user, not the superuser.
TEST_F(FailedReplacementTest, WhatPermissionsForbidIsRefusedAndLeftAsItWasAsOrdinaryUser) {
  ASSERT_ORDINARY_USER();
  const struct {
    const char* what;
    mode_t fileMode, folderMode;
  } cases[] = {
      {"read-only folder", 0644, 0555},
      {"read-only file", 0444, 0755},
      {"file that only its owner's group may write", 0464, 0755},
      {"file without any permission", 0000, 0755},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const std::string path = PathOf("log.txt");
    Put(path, old_bytes_);
    chmod(path.c_str(), c.fileMode);
    chmod(folder_.c_str(), c.folderMode);
    ExpectRefused(path, RLIM_INFINITY);
    EXPECT_EQ(ModeOf(path), c.fileMode);
    chmod(folder_.c_str(), 0755);
    chmod(path.c_str(), 0644);
    EXPECT_EQ(Bytes(path), old_bytes_);
    // The check before a write refuses it too, and leaves nothing behind.
    chmod(path.c_str(), c.fileMode);
    chmod(folder_.c_str(), c.folderMode);
    const std::set<std::string> before = Entries();
    EXPECT_THROW(CheckReplaceable(path), EFCreateError);
    EXPECT_EQ(Entries(), before);
  }
}

// The check before a write makes and removes the write's own temporary file, so it refuses
// exactly what the write would refuse.
TEST_F(TextFileTest, TheCheckBeforeAWriteRefusesWhatTheWriteWould) {
  const struct {
    const char* what;
    std::string name;
    bool replaceable;
  } cases[] = {
      {"new file, longest name a temporary file allows", std::string(247, 'a'), true},
      {"new file, one byte longer", std::string(248, 'a'), false},
      {"new file, longest name of the folder", std::string(255, 'a'), false},
      {"existing file", "log.txt", true},
      {"folder in its place", "dir", false},
      {"missing folder", "gone/log.txt", false},
  };
  Put(PathOf("log.txt"), "old");
  fs::create_directory(PathOf("dir"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::set<std::string> before = Entries();
    const std::string path = PathOf(c.name);
    if (c.replaceable) {
      EXPECT_NO_THROW(CheckReplaceable(path));
      EXPECT_NO_THROW(ReplaceFileBytes(path, "new"));
    } else {
      EXPECT_THROW(CheckReplaceable(path), EFCreateError);
      EXPECT_THROW(ReplaceFileBytes(path, "new"), EFCreateError);
    }
    if (c.replaceable && c.name.size() > 100) fs::remove(path);
    EXPECT_EQ(Entries(), before);
  }
}

}  // namespace
