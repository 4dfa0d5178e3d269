// SPDX-License-Identifier: MIT
#include "platform/textfile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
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

// A class folder that the group or everyone may write gets files that they may write too, whatever
// the umask of the user who made them; a folder of one user's own gets the umask's bits. Every
// way the program makes a file (a replacement, an append) gives the same mode.
TEST_F(TextFileTest, ANewFileMayBeWrittenByWhoeverMayWriteInTheFolder) {
  const struct {
    mode_t folder, umask, file;
  } cases[] = {
      {0700, 022, 0644}, {0755, 022, 0644},  {0775, 022, 0664}, {02775, 022, 0664},
      {0777, 022, 0666}, {01777, 022, 0666}, {0757, 022, 0646}, {0777, 077, 0666},
      {0775, 077, 0660}, {0700, 077, 0600},  {0775, 002, 0664}, {0755, 0, 0666},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << "folder " << c.folder << " umask " << c.umask);
    const std::string sub = PathOf("class");
    fs::create_directory(sub);
    ASSERT_EQ(chmod(sub.c_str(), c.folder), 0);
    const mode_t old = umask(c.umask);
    EXPECT_EQ(NewFileModeIn(sub + "/"), c.file);
    ReplaceFileBytes(sub + "/namae.dll", "x\r\n");
    AppendLinesFile(sub + "/log.csv", {"row"}, {"head"});
    umask(old);
    EXPECT_EQ(ModeOf(sub + "/namae.dll"), c.file);
    EXPECT_EQ(ModeOf(sub + "/log.csv"), c.file);
    // A file that is there keeps its own mode, made before the folder was shared or not.
    chmod((sub + "/namae.dll").c_str(), 0640);
    ReplaceFileBytes(sub + "/namae.dll", "y\r\n");
    EXPECT_EQ(ModeOf(sub + "/namae.dll"), 0640u);
    chmod(sub.c_str(), 0700);
    fs::remove_all(sub);
  }
}

// A replacement keeps the old file's group where this user may give it, as the superuser may;
// an ordinary user keeps it among the groups it is a member of.
TEST_F(TextFileTest, ReplacingKeepsTheGroupOfTheOldFile) {
  const std::string path = PathOf("namae.dll");
  Put(path, "old");
  gid_t group = getegid();
  if (geteuid() == 0) {
    group = 4242;
  } else {
    gid_t groups[64];
    const int n = getgroups(64, groups);
    for (int i = 0; i < n; ++i) {
      if (groups[i] != getegid()) group = groups[i];
    }
  }
  ASSERT_EQ(chown(path.c_str(), static_cast<uid_t>(-1), group), 0);
  chmod(path.c_str(), 0664);
  ReplaceFileBytes(path, "new");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_gid, group);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(Bytes(path), "new");
}

// The same bytes are not written again: the file stays the very file it was.
TEST_F(TextFileTest, ReplacingWithTheSameBytesWritesNothing) {
  const std::string path = PathOf("namae.dll");
  Put(path, "たろう\r\n");
  struct stat before {
  }, after{};
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  ReplaceFileBytesIfChanged(path, "たろう\r\n");
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Entries(), std::set<std::string>{"namae.dll"});
  // Held open, the old file keeps its inode number, which a replacement could otherwise be given
  // again once the old file is gone.
  const int held = open(path.c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  for (const std::string bytes : {"たろう\n", "たろう\r\nはなこ\r\n", ""}) {
    ReplaceFileBytesIfChanged(path, bytes);
    EXPECT_EQ(Bytes(path), bytes);
  }
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  close(held);
  ReplaceFileBytesIfChanged(PathOf("new.ini"), "");
  EXPECT_TRUE(FileExists(PathOf("new.ini")));
}

// Whether a line could be added to a file is known before the work whose end adds it begins.
TEST_F(TextFileTest, TheCheckBeforeAnAppendRefusesWhatTheAppendWould) {
  const struct {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool appendable;
  } cases[] = {
      {"a file", [](const std::string& p) { Put(p, "a\r\n"); }, true},
      {"no file", [](const std::string&) {}, true},
      {"a pipe", [](const std::string& p) { mkfifo(p.c_str(), 0666); }, false},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, false},
      {"a link to a file",
       [this](const std::string& p) {
         Put(PathOf("real.csv"), "a\r\n");
         fs::create_symlink(PathOf("real.csv"), p);
       },
       false},
      {"a broken link", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }, false},
      {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = PathOf("log.csv");
    c.make(path);
    if (c.appendable) {
      EXPECT_NO_THROW(CheckAppendable(path));
    } else {
      EXPECT_THROW(CheckAppendable(path), EFCreateError);
    }
    EXPECT_EQ(FileExists(PathOf("log.csv")), c.name != std::string("no file"));
    fs::remove_all(path);
    fs::remove_all(PathOf("real.csv"));
  }
  EXPECT_TRUE(Entries().empty());
}

TEST_F(TextFileTest, TheCheckBeforeAnAppendRefusesWhatPermissionsForbidAsOrdinaryUser) {
  ASSERT_ORDINARY_USER();
  const std::string path = PathOf("log.csv");
  for (const mode_t mode : {0444, 0222, 0}) {
    SCOPED_TRACE(mode);
    Put(path, "a\r\n");
    chmod(path.c_str(), mode);
    EXPECT_THROW(CheckAppendable(path), EFCreateError);
    chmod(path.c_str(), 0644);
    EXPECT_EQ(Bytes(path), "a\r\n");
    fs::remove(path);
  }
  // No log yet, in a folder where none may be made.
  chmod(folder_.c_str(), 0555);
  EXPECT_THROW(CheckAppendable(path), EFCreateError);
  chmod(folder_.c_str(), 0755);
  EXPECT_NO_THROW(CheckAppendable(path));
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
      {"new file, longest name a temporary file allows", std::string(240, 'a'), true},
      {"new file, one byte longer", std::string(241, 'a'), false},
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

namespace {

// What may stand at a path of the program folder in place of a regular file. Each is refused at
// once, by reading and by writing, and nothing is read from it, made at its end or copied.
struct NotAFile {
  const char* what;
  std::function<void(const std::string& folder, const std::string& path)> make;
};

const NotAFile kNotAFile[] = {
    {"a pipe", [](const std::string&, const std::string& p) { mkfifo(p.c_str(), 0666); }},
    {"a folder", [](const std::string&, const std::string& p) { mkdir(p.c_str(), 0755); }},
    {"a symbolic link to a file in the folder",
     [](const std::string& f, const std::string& p) {
       std::ofstream(f + "/inside.txt", std::ios::binary) << "inside\r\n";
       fs::create_symlink(f + "/inside.txt", p);
     }},
    {"a symbolic link to a file outside the folder",
     [](const std::string& f, const std::string& p) {
       fs::create_directory(f + "/elsewhere");
       std::ofstream(f + "/elsewhere/outside.txt", std::ios::binary) << "outside\r\n";
       fs::create_symlink(f + "/elsewhere/outside.txt", p);
     }},
    {"a symbolic link to a device",
     [](const std::string&, const std::string& p) { fs::create_symlink("/dev/zero", p); }},
    {"a symbolic link to nothing",
     [](const std::string& f, const std::string& p) { fs::create_symlink(f + "/nothing", p); }},
};

}  // namespace

TEST_F(TextFileTest, WhatIsNotARegularFileIsRefusedAtOnceAndLeftAlone) {
  for (const NotAFile& c : kNotAFile) {
    SCOPED_TRACE(c.what);
    const std::string path = PathOf("name.txt");
    fs::remove_all(path);
    c.make(folder_.string(), path);
    const auto before = fs::symlink_status(path).type();
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(IsReadableFile(path));
    ExpectReadingFails(path);
    EXPECT_THROW(WriteLinesFile(path, {"new"}), EFCreateError);
    EXPECT_THROW(CheckReplaceable(path), EFCreateError);
    EXPECT_THROW(AppendLinesFile(path, {"row"}, {"head"}), EFOpenError);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    EXPECT_EQ(fs::symlink_status(path).type(), before);
    EXPECT_FALSE(fs::exists(PathOf("nothing")));
    if (fs::exists(PathOf("inside.txt"))) {
      EXPECT_EQ(Bytes(PathOf("inside.txt")), "inside\r\n");
    }
    if (fs::exists(PathOf("elsewhere/outside.txt"))) {
      EXPECT_EQ(Bytes(PathOf("elsewhere/outside.txt")), "outside\r\n");
    }
  }
  // No temporary file was left either.
  for (const std::string& name : Entries())
    EXPECT_NE(name[0], '.') << name;
}

// The usage log grows by appending: the old bytes stay exactly as they are, and a last line
// without its break becomes a line of its own before the new one.
TEST_F(TextFileTest, AppendingAddsLinesAfterTheBytesThatAreThere) {
  const struct {
    const char* what;
    std::optional<std::string> before;
    std::string after;
  } cases[] = {
      {"no file: the head comes first", std::nullopt, "head\r\nrow\r\n"},
      {"an empty file gets no head", "", "row\r\n"},
      {"a file ending in CR LF", "a\r\n", "a\r\nrow\r\n"},
      {"a torn last line", "a\r\nb,2012/0", "a\r\nb,2012/0\r\nrow\r\n"},
      {"a last line ending in LF alone", "a\n", "a\nrow\r\n"},
      {"a last line ending in CR alone", "a\r", "a\rrow\r\n"},
      {"other line ends inside stay", "a\nb\rc\r\n", "a\nb\rc\r\nrow\r\n"},
      {"bytes that are no character stay", "\x80\xFF\r\n", "\x80\xFF\r\nrow\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = PathOf("log.csv");
    fs::remove(path);
    if (c.before) Put(path, *c.before);
    AppendLinesFile(path, {"row"}, {"head"});
    EXPECT_EQ(Bytes(path), c.after);
  }
}

TEST_F(TextFileTest, AppendingWritesCodePage932AndKeepsTheFilesMode) {
  const std::string path = PathOf("log.csv");
  Put(path, "");
  chmod(path.c_str(), 0640);
  AppendLinesFile(path, {"名前,ゆ～"}, {});
  EXPECT_EQ(Bytes(path), "\x96\xBC\x91\x4F,\x82\xE4\x81\x60\r\n");
  EXPECT_EQ(ModeOf(path), 0640u);
  const mode_t old = umask(027);
  AppendLinesFile(PathOf("new.csv"), {"x"}, {});
  umask(old);
  EXPECT_EQ(ModeOf(PathOf("new.csv")), 0640u);
}

TEST_F(TextFileTest, AppendingToAFileThisUserMayReadButNotWriteIsRefusedAsOrdinaryUser) {
  ASSERT_ORDINARY_USER();
  const std::string path = PathOf("log.csv");
  Put(path, "a\r\n");
  chmod(path.c_str(), 0444);
  EXPECT_THROW(AppendLinesFile(path, {"row"}, {}), EFCreateError);
  chmod(path.c_str(), 0222);
  EXPECT_THROW(AppendLinesFile(path, {"row"}, {}), EFOpenError);
  chmod(path.c_str(), 0644);
  EXPECT_EQ(Bytes(path), "a\r\n");
}

// A full disk in the middle of a row: the row is taken back, the log is as it was.
TEST_F(TextFileTest, AnAppendThatFailsTakesBackWhatItAdded) {
  const std::string path = PathOf("log.csv");
  Put(path, "a\r\n");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{5, 5};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      AppendLinesFile(path, {"a long row"}, {});
    } catch (const EFCreateError&) {
      _exit(0);
    }
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Bytes(path), "a\r\n");
}

// What a copy killed in the middle of a replacement leaves is removed once it is an hour old;
// another user's files, fresh ones and whatever else is in the folder stay.
TEST_F(TextFileTest, LeftOverTemporaryFilesAreRemovedOnceOld) {
  const auto age = [&](const std::string& name, int hours) {
    const auto when = fs::file_time_type::clock::now() - std::chrono::hours(hours);
    fs::last_write_time(PathOf(name), when);
  };
  const struct {
    std::string name;
    int hoursOld;
    bool removed;
  } cases[] = {
      {".使用状況.csv.mirupa-Ab3xYz", 2, true},
      {".たろう,2012-04-09.txt.mirupa-k9QpLm", 2, true},
      {".namae.dll.mirupa-000000", 5, true},
      {".Setting.ini.mirupa-abcdef", 2, true},
      {".使用状況.csv.mirupa-Ab3xYz2", 2, false},  // not six random letters
      {".使用状況.csv.mirupa-Ab3x-z", 2, false},
      {".使用状況.csv.mirupa-fresh1", 0, false},  // a copy may be writing it now
      {".mirupa-abcdef", 2, false},               // no file's name before the mark
      {"使用状況.csv.mirupa-abcdef", 2, false},   // no leading dot
      // A user's own files, however much they look like the program's.
      {".memo.txt.backup", 2, false},
      {".成績一覧.csv.before", 2, false},
      {".使用状況.csv.Ab3xYz", 2, false},  // the temporary files' old form
      {".notes.backup", 2, false},
      {".bashrc.abcdef", 2, false},
      {"使用状況.csv", 2, false},
      {".mirupa.lock", 2, false},
  };
  for (const auto& c : cases) {
    Put(PathOf(c.name), "x");
    age(c.name, c.hoursOld);
  }
  fs::create_directory(PathOf(".folder.txt.mirupa-abcdef"));
  fs::create_symlink(PathOf("使用状況.csv"), PathOf(".link.txt.mirupa-abcdef"));
  // Another user's copy may still be writing its file (only the superuser can make one here).
  const bool asRoot = geteuid() == 0;
  if (asRoot) {
    Put(PathOf(".other.csv.mirupa-abcdef"), "x");
    age(".other.csv.mirupa-abcdef", 2);
    ASSERT_EQ(chown(PathOf(".other.csv.mirupa-abcdef").c_str(), 65534, 65534), 0);
  }
  EXPECT_EQ(RemoveLeftOverTemporaryFiles(folder_.string() + "/", std::chrono::hours(1)), 4);
  for (const auto& c : cases)
    EXPECT_EQ(fs::exists(PathOf(c.name)), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory(PathOf(".folder.txt.mirupa-abcdef")));
  EXPECT_TRUE(fs::is_symlink(PathOf(".link.txt.mirupa-abcdef")));
  if (asRoot) {
    EXPECT_TRUE(fs::exists(PathOf(".other.csv.mirupa-abcdef")));
  }
}
