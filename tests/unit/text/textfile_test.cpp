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

// Whether the current user is held back by permission bits (root is not).
bool PermissionsBind(const std::string& read_only_folder) {
  const std::string probe = read_only_folder + "/probe";
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT, 0600);
  if (fd < 0) return true;
  close(fd);
  unlink(probe.c_str());
  return false;
}

TEST_F(TextFileTest, ReadingWhatCannotBeReadNamesThePath) {
  fs::create_directory(PathOf("dir"));
  Put(PathOf("secret"), "x");
  chmod(PathOf("secret").c_str(), 0);
  std::vector<std::string> paths = {PathOf("missing"), PathOf("dir"), PathOf("no/such/folder")};
  if (const int fd = open(PathOf("secret").c_str(), O_RDONLY); fd >= 0) {
    close(fd);  // this user reads past permission bits
  } else {
    paths.push_back(PathOf("secret"));
  }
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    try {
      ReadLinesFile(path);
      ADD_FAILURE() << "read " << path;
    } catch (const EFOpenError& e) {
      EXPECT_EQ(e.Message(), "ファイル " + path + " は開けません");
    }
  }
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

TEST_F(TextFileTest, AFailedReplacementLeavesTheOldFileAndNoTemporaryFile) {
  const std::string old_bytes = "2024/05/01\r\nold record\r\n";
  const std::string new_bytes(64 * 1024, 'n');
  // Each case gets a fresh folder, so the path is asked for when the case is arranged.
  const auto log = [&] { return PathOf("log.txt"); };
  const struct {
    const char* what;
    // Prepares the folder and gives the target path, or nullopt where this user cannot be
    // stopped that way.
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
      {"read-only folder",
       [&]() -> std::optional<std::string> {
         Put(log(), old_bytes);
         chmod(folder_.c_str(), 0555);
         if (!PermissionsBind(folder_.string())) return std::nullopt;
         return log();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const std::optional<std::string> path = c.arrange();
    if (!path) {
      std::cout << "[  NOTE    ] " << c.what << ": not enforced for this user\n";
      continue;
    }
    const std::set<std::string> before = Entries();
    const bool old_file = fs::is_regular_file(*path);

    EXPECT_EQ(ReplaceInChild(*path, new_bytes, c.size_limit),
              "ファイル " + *path + " を作成できません");
    EXPECT_EQ(Entries(), before);
    if (old_file) {
      EXPECT_EQ(Bytes(*path), old_bytes);
    }
  }
}

}  // namespace
