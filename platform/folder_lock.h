// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// An advisory lock on a whole folder, held for the life of the object. Two copies of the
// program that read and rewrite the same file in that folder take turns instead of losing one
// another's lines. The lock sits on the folder itself, so no lock file is left lying about; a
// folder that cannot be opened is simply not locked, and the file work then reports its own
// failure.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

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
