// SPDX-License-Identifier: MIT
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace {

// Opens the lock file, making it when it is not there yet; -1 when that cannot be done or
// something other than a regular file has taken its name (a pipe would never answer).
int OpenLockFile(const std::string& folder) {
  const std::string path =
      (folder.empty() ? std::string("./") : folder) + FolderLock::kLockFileName;
  int fd;
  do {
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

enum class Try { Granted, Busy, Refused };

Try TryLock(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // the whole file, however long
  for (;;) {
    if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return Try::Granted;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EACCES ? Try::Busy : Try::Refused;
  }
}

}  // namespace

FolderLock::FolderLock(const std::string& folder, Mode mode, std::chrono::milliseconds patience) {
  const int fd = OpenLockFile(folder);
  if (fd < 0) return;
  const short type = mode == Mode::Exclusive ? F_WRLCK : F_RDLCK;
  // The lock is asked for without waiting, again and again until the patience runs out: a
  // waiting request could not be given up on time on every file server. The pauses grow from a
  // millisecond, since the holder is usually done within a few.
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    const Try result = TryLock(fd, type);
    if (result == Try::Granted) {
      fd_ = fd;
      return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (result == Try::Refused || now >= giveUp) break;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, giveUp - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  close(fd);
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);  // closing the only descriptor of the description releases the lock
}

FileStamp StampOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return {};
  return {true, static_cast<unsigned long long>(st.st_ino),
          static_cast<unsigned long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
          static_cast<long long>(st.st_mtim.tv_nsec)};
}
