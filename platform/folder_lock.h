// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>
#include <string>

// A lock on the program's files in one folder, held for the life of the object, so that copies
// of the program that read and rewrite the same file there take turns instead of losing one
// another's lines. The lock is an open-file-description lock on the whole of a hidden lock file
// in the folder (kLockFileName), created on first use with the mode the folder's new files get
// (NewFileModeIn, platform/textfile.h), so that every user who may write in a shared class
// folder can take it, and left in place: network file systems carry such locks to the server, so
// copies of the program on different machines take turns too.
//
// A lock held by another copy is waited for as long as it takes. A lock file that is there but
// cannot be used (not a regular file, a symbolic link, or not writable by this user) refuses a
// writer with EFCreateError naming it; a reader then reads without the lock, since a read loses
// nothing. Where no lock file can be made (the folder may not be written) the work goes ahead
// unlocked and meets the folder's refusal itself; so does work in a folder whose file system
// takes no locks at all (Unsupported).
class FolderLock {
 public:
  static constexpr const char* kLockFileName = ".mirupa.lock";

  // Exclusive for a reader and writer; shared for one who only reads.
  enum class Mode { Exclusive, Shared };

  // Runs between tries while another copy holds the lock, with the time waited so far, so that
  // the window can go on painting and say why it waits.
  using Waiting = std::function<void(std::chrono::milliseconds waited)>;

  explicit FolderLock(const std::string& folder, Mode mode = Mode::Exclusive,
                      const Waiting& waiting = {});
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Whether the lock was granted.
  bool Held() const { return fd_ >= 0; }
  // Whether the folder's file system refused to lock at all, so the work went ahead without.
  bool Unsupported() const { return unsupported_; }

  // The lock file of the folder (which ends in "/", or is empty for the working folder).
  static std::string PathIn(const std::string& folder);

  // Tests only: lock requests fail from now on as on a file system that takes no locks.
  static void ActAsWithoutLocksForTesting(bool on);

 private:
  int fd_ = -1;
  bool unsupported_ = false;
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
