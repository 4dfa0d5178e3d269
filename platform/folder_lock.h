// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <string>

// A lock on the program's files in one folder, held for the life of the object, so that two
// copies of the program that read and rewrite the same file there take turns instead of losing
// one another's lines. The lock is an open-file-description lock on the whole of a hidden lock
// file in the folder (kLockFileName), opened for reading and writing, created on first use and
// left in place: network file systems carry such locks to the server, so copies of the program
// on different machines that share a class folder take turns too.
//
// A lock not granted within the patience given (ten seconds for the program's files), or one
// that the folder or its file system refuses (no lock file can be made there, or it takes no
// locks), is done without: the file work goes ahead unlocked and reports its own failures.
class FolderLock {
 public:
  static constexpr const char* kLockFileName = ".mirupa.lock";
  static constexpr std::chrono::milliseconds kPatience{10000};

  // Exclusive for a reader and writer; shared for one who only reads.
  enum class Mode { Exclusive, Shared };

  explicit FolderLock(const std::string& folder, Mode mode = Mode::Exclusive,
                      std::chrono::milliseconds patience = kPatience);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Whether the lock was granted.
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The identity of the file at a path as it was when looked at: whether it was there, and its
// inode, size and modification time. Two equal stamps mean nobody replaced the file meanwhile.
struct FileStamp {
  bool exists = false;
  unsigned long long inode = 0, size = 0;
  long long modifiedSeconds = 0, modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);
