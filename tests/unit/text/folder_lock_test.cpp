// SPDX-License-Identifier: MIT
// The lock that copies of the program take on their folder's files: who may hold it together,
// how long a request waits, and what happens where no lock can be had.
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/temp_folder.h"

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// The first lock's mode, the second request's mode, and whether both may be held at the same time.
struct Pair {
  const char* name;
  FolderLock::Mode held, asked;
  bool together;
};

class LockPairTest : public ::testing::TestWithParam<Pair> {};

TEST_P(LockPairTest, GrantsOrWaitsOutItsPatience) {
  const Pair& p = GetParam();
  TempFolder folder;
  FolderLock first(folder.Path(), p.held);
  ASSERT_TRUE(first.Held());
  const auto begin = Clock::now();
  // The second request waits at most 300 ms.
  FolderLock second(folder.Path(), p.asked, milliseconds(300));
  const auto waited = Clock::now() - begin;
  EXPECT_EQ(second.Held(), p.together);
  if (p.together) {
    // A lock that can be shared is granted at once, well inside its patience.
    EXPECT_LT(waited, milliseconds(100));
  } else {
    // A refusal comes only once the full 300 ms has passed, and not long after it.
    EXPECT_GE(waited, milliseconds(300));
    EXPECT_LT(waited, milliseconds(1000));
  }
}

// The lambda names each instance after its pair, e.g.
// Modes/LockPairTest.GrantsOrWaitsOutItsPatience/TwoReaders.
INSTANTIATE_TEST_SUITE_P(
    Modes, LockPairTest,
    ::testing::Values(
        Pair{"TwoWriters", FolderLock::Mode::Exclusive, FolderLock::Mode::Exclusive, false},
        Pair{"ReaderAfterWriter", FolderLock::Mode::Exclusive, FolderLock::Mode::Shared, false},
        Pair{"WriterAfterReader", FolderLock::Mode::Shared, FolderLock::Mode::Exclusive, false},
        Pair{"TwoReaders", FolderLock::Mode::Shared, FolderLock::Mode::Shared, true}),
    [](const ::testing::TestParamInfo<Pair>& info) { return info.param.name; });

TEST(FolderLock, IsGrantedWhenTheHolderLetsGo) {
  TempFolder folder;
  // Held through a unique_ptr so the other thread can destroy it, and destroying it releases the
  // lock.
  auto first = std::make_unique<FolderLock>(folder.Path());
  std::thread letGo([&] {
    std::this_thread::sleep_for(milliseconds(150));
    first.reset();
  });
  const auto begin = Clock::now();
  // The 5000 ms patience is far longer than the 150 ms hold, so the measured wait is the holder's
  // release and not the timeout.
  FolderLock second(folder.Path(), FolderLock::Mode::Exclusive, milliseconds(5000));
  const auto waited = Clock::now() - begin;
  // Joined before checking, so first has been reset by then.
  letGo.join();
  EXPECT_TRUE(second.Held());
  EXPECT_GE(waited, milliseconds(150));
  EXPECT_LT(waited, milliseconds(1000));
}

TEST(FolderLock, LeavesItsLockFileInPlaceAndTakesItAgain) {
  TempFolder folder;
  { FolderLock lock(folder.Path()); }
  const std::string path = folder.File(FolderLock::kLockFileName);
  ASSERT_TRUE(std::filesystem::is_regular_file(path));
  // The released lock leaves an empty lock file behind, and the next lock takes that same file
  // again.
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  FolderLock again(folder.Path());
  EXPECT_TRUE(again.Held());
}

// Where there can be no lock, the file work goes ahead at once without one.
TEST(FolderLock, IsDoneWithoutAtOnceWhereThereCanBeNone) {
  TempFolder folder;
  const struct {
    const char* what;
    std::string folder;
    std::function<void()> prepare;
  } cases[] = {
      {"a folder in the lock file's place", folder.Path(),
       [&] { std::filesystem::create_directory(folder.File(FolderLock::kLockFileName)); }},
      {"a pipe in the lock file's place", folder.Path() + "pipe/",
       [&] {
         std::filesystem::create_directory(folder.File("pipe"));
         mkfifo((folder.File("pipe/") + FolderLock::kLockFileName).c_str(), 0600);
       }},
      {"a symbolic link in the lock file's place", folder.Path() + "link/",
       [&] {
         std::filesystem::create_directory(folder.File("link"));
         std::filesystem::create_symlink(folder.File("elsewhere"),
                                         folder.File("link/") + FolderLock::kLockFileName);
       }},
      {"no folder", folder.Path() + "gone/", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.prepare) c.prepare();
    const auto begin = Clock::now();
    FolderLock lock(c.folder, FolderLock::Mode::Exclusive, milliseconds(5000));
    EXPECT_FALSE(lock.Held());
    // Each of these returns at once, without waiting out its 5000 ms patience.
    EXPECT_LT(Clock::now() - begin, milliseconds(100));
  }
  // The link's target was never created, so the lock did not follow the link.
  EXPECT_FALSE(std::filesystem::exists(folder.File("elsewhere")));
}

}  // namespace
