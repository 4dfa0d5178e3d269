// SPDX-License-Identifier: MIT
// The lock that copies of the program take on their folder's files: who may hold it together,
// that a request waits for as long as another copy holds it, and what happens where a lock file
// is in the way or the file system takes no locks.
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/errors.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temp_folder.h"

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Another copy of the program: a process that takes the lock in the mode, says so through a
// pipe, holds it for a while and lets go by ending.
class Holder {
 public:
  Holder(const std::string& folder, FolderLock::Mode mode, milliseconds hold) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      FolderLock lock(folder, mode);
      const char held = lock.Held() ? 'y' : 'n';
      if (write(fds[1], &held, 1) != 1) _exit(2);
      usleep(static_cast<useconds_t>(hold.count() * 1000));
      _exit(0);
    }
    close(fds[1]);
    char held = 0;
    held_ = read(fds[0], &held, 1) == 1 && held == 'y';
    close(fds[0]);
  }
  ~Holder() {
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

struct Pair {
  const char* name;
  FolderLock::Mode held, asked;
  bool together;
};

class LockPairTest : public ::testing::TestWithParam<Pair> {};

TEST_P(LockPairTest, IsGrantedAtOnceOrWhenTheHolderLetsGo) {
  const Pair& p = GetParam();
  TempFolder folder;
  const Holder holder(folder.Path(), p.held, milliseconds(300));
  ASSERT_TRUE(holder.held());
  std::vector<milliseconds> waits;
  const auto begin = Clock::now();
  FolderLock second(folder.Path(), p.asked, [&](milliseconds soFar) { waits.push_back(soFar); });
  const auto waited = Clock::now() - begin;
  EXPECT_TRUE(second.Held());
  if (p.together) {
    EXPECT_LT(waited, milliseconds(100));
    EXPECT_TRUE(waits.empty());
  } else {
    // Waited for the whole hold, however long, telling the window between the tries.
    EXPECT_GE(waited, milliseconds(200));
    ASSERT_GE(waits.size(), 10u);
    EXPECT_TRUE(std::is_sorted(waits.begin(), waits.end()));
    EXPECT_GE(waits.back(), milliseconds(150));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LockPairTest,
    ::testing::Values(
        Pair{"TwoWriters", FolderLock::Mode::Exclusive, FolderLock::Mode::Exclusive, false},
        Pair{"ReaderAfterWriter", FolderLock::Mode::Exclusive, FolderLock::Mode::Shared, false},
        Pair{"WriterAfterReader", FolderLock::Mode::Shared, FolderLock::Mode::Exclusive, false},
        Pair{"TwoReaders", FolderLock::Mode::Shared, FolderLock::Mode::Shared, true}),
    [](const ::testing::TestParamInfo<Pair>& info) { return info.param.name; });

// The lock file is every user's who may write in the folder, whatever the umask of the one who
// made it; in a folder of one user's own it keeps the umask's bits.
TEST(FolderLock, MakesItsLockFileForEveryUserOfTheFolderAndLeavesItInPlace) {
  const struct {
    mode_t folder, umask, lock;
  } cases[] = {
      {0700, 022, 0644},  {0755, 077, 0600}, {0777, 022, 0666},
      {02775, 022, 0664}, {0775, 077, 0660},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << "folder " << c.folder << " umask " << c.umask);
    TempFolder folder;
    ASSERT_EQ(chmod(folder.Path().c_str(), c.folder), 0);
    const mode_t old = umask(c.umask);
    { FolderLock lock(folder.Path()); }
    umask(old);
    const std::string path = folder.File(FolderLock::kLockFileName);
    struct stat st;
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, c.lock);
    EXPECT_EQ(st.st_size, 0);
    FolderLock again(folder.Path());
    EXPECT_TRUE(again.Held());
  }
}

// A lock file that is there but cannot be used refuses a writer at once, naming it; a reader
// reads without it. Nothing is made or touched at the end of a symbolic link.
struct InTheWay {
  const char* what;
  std::function<void(const TempFolder&, const std::string& lockPath)> make;
};

const InTheWay kInTheWay[] = {
    {"a folder", [](const TempFolder&, const std::string& p) { mkdir(p.c_str(), 0755); }},
    {"a pipe", [](const TempFolder&, const std::string& p) { mkfifo(p.c_str(), 0666); }},
    {"a symbolic link to a file",
     [](const TempFolder& f, const std::string& p) {
       f.Write("target", "");
       symlink(f.File("target").c_str(), p.c_str());
     }},
    {"a symbolic link to nothing",
     [](const TempFolder& f, const std::string& p) {
       symlink(f.File("nothing").c_str(), p.c_str());
     }},
    {"a symbolic link to a device",
     [](const TempFolder&, const std::string& p) { symlink("/dev/zero", p.c_str()); }},
};

TEST(FolderLock, ALockFileInTheWayRefusesAWriterAndLetsAReaderReadUnlocked) {
  for (const InTheWay& c : kInTheWay) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string path = folder.File(FolderLock::kLockFileName);
    c.make(folder, path);
    const auto begin = Clock::now();
    try {
      FolderLock lock(folder.Path());
      ADD_FAILURE() << "a writer was let through";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message(), "ファイル " + path + " を作成できません");
    }
    FolderLock reader(folder.Path(), FolderLock::Mode::Shared);
    EXPECT_FALSE(reader.Held());
    EXPECT_LT(Clock::now() - begin, milliseconds(100));
    EXPECT_FALSE(folder.Exists("nothing"));
    if (folder.Exists("target")) {
      EXPECT_EQ(std::filesystem::file_size(folder.File("target")), 0u);
    }
  }
}

// A lock file another user made before lock files were made for everyone: this user may read it
// but not write it.
TEST(FolderLock, AnotherUsersReadOnlyLockFileRefusesAWriterAndSharesWithAReaderAsOrdinaryUser) {
  ASSERT_ORDINARY_USER();
  TempFolder folder;
  const std::string path = folder.File(FolderLock::kLockFileName);
  folder.Write(FolderLock::kLockFileName, "");
  chmod(path.c_str(), 0444);
  EXPECT_THROW(FolderLock lock(folder.Path()), EFCreateError);
  FolderLock reader(folder.Path(), FolderLock::Mode::Shared);
  EXPECT_TRUE(reader.Held());
}

// Where no lock file can be made, or the file system takes no locks, the work goes on unlocked
// and meets the folder's own refusal.
TEST(FolderLock, GoesOnUnlockedWhereNoLockFileCanBeMadeOrNoLockIsTaken) {
  TempFolder folder;
  {
    FolderLock lock(folder.Path() + "gone/");
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.Unsupported());
  }
  FolderLock::ActAsWithoutLocksForTesting(true);
  const auto begin = Clock::now();
  FolderLock lock(folder.Path());
  FolderLock::ActAsWithoutLocksForTesting(false);
  EXPECT_FALSE(lock.Held());
  EXPECT_TRUE(lock.Unsupported());
  EXPECT_LT(Clock::now() - begin, milliseconds(100));
}

// A second request of the same process while the first is held would wait for itself for ever.
TEST(FolderLock, ASecondRequestWhileHeldIsAnErrorNotAHang) {
  TempFolder folder;
  FolderLock first(folder.Path());
  ASSERT_TRUE(first.Held());
  EXPECT_THROW(FolderLock second(folder.Path(), FolderLock::Mode::Shared), std::logic_error);
}

}  // namespace
