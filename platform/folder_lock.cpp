// SPDX-License-Identifier: MIT
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <thread>

#include "platform/errors.h"
#include "platform/textfile.h"

namespace {

std::atomic<bool> actAsWithoutLocks{false};
// Locks this process holds. Two open file descriptions of one process exclude each other too,
// so a second request while one is held would wait for ever.
std::atomic<int> heldHere{0};

int OpenNoFollow(const std::string& path, int access) {
  int fd;
  do {
    fd = open(path.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// What stands at the lock file's path once it is opened.
enum class Opened { File, Unusable, CannotBeMade };

// Opens the lock file for the access, making it when it is not there yet. A pipe or a device
// in its place is opened without blocking and then refused; a symbolic link is never followed.
Opened OpenLockFile(const std::string& folder, const std::string& path, int access, int& fd) {
  fd = -1;
  struct stat st;
  // Whatever is not a regular file is refused before it is opened: a device is not even touched.
  if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return Opened::Unusable;
  for (;;) {
    fd = OpenNoFollow(path, access);
    if (fd >= 0) break;
    if (errno != ENOENT) return Opened::Unusable;
    // Everyone who may write in the folder must be able to take the lock, whatever this user's
    // umask makes of the file's mode; in a folder of one user's own, nobody else need. The file
    // comes into place with that mode: made under a temporary name, given the mode and then
    // linked to its own name, since another user's copy that opened it between its making and
    // the change of mode would find it not theirs to write.
    std::string temporary = TemporaryPatternFor(path);
    const int made = mkostemp(temporary.data(), O_CLOEXEC);
    if (made < 0) return Opened::CannotBeMade;
    fchmod(made, NewFileModeIn(folder));  // failing, it keeps the umask's mode, and others say so
    const bool linked = link(temporary.c_str(), path.c_str()) == 0;
    const int linkError = errno;
    unlink(temporary.c_str());
    if (linked) {
      fd = made;
      break;
    }
    close(made);
    if (linkError == EEXIST) continue;  // another copy made it meanwhile
    // A file system without hard links: the file is made in place and its mode changed after.
    fd = OpenNoFollow(path, O_RDWR | O_CREAT | O_EXCL);
    if (fd >= 0) {
      fchmod(fd, NewFileModeIn(folder));
      break;
    }
    if (errno != EEXIST) return Opened::CannotBeMade;
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    fd = -1;
    return Opened::Unusable;
  }
  return Opened::File;
}

enum class Try { Granted, Busy, Refused };

Try TryLock(int fd, short type) {
  if (actAsWithoutLocks) return Try::Refused;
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

std::string FolderLock::PathIn(const std::string& folder) {
  return (folder.empty() ? std::string("./") : folder) + kLockFileName;
}

void FolderLock::ActAsWithoutLocksForTesting(bool on) {
  actAsWithoutLocks = on;
}

FolderLock::FolderLock(const std::string& folder, Mode mode, const Waiting& waiting) {
  if (heldHere > 0) throw std::logic_error("the folder's lock was asked for while held");
  const std::string path = PathIn(folder);
  int fd = -1;
  Opened opened = OpenLockFile(folder, path, O_RDWR, fd);
  // A reader may share a lock file it can only read (one another user made before it was made
  // for everyone).
  if (opened == Opened::Unusable && mode == Mode::Shared)
    opened = OpenLockFile(folder, path, O_RDONLY, fd);
  if (opened == Opened::Unusable) {
    if (mode == Mode::Exclusive) throw EFCreateError(path);
    return;
  }
  if (opened == Opened::CannotBeMade) return;

  const short type = mode == Mode::Exclusive ? F_WRLCK : F_RDLCK;
  // The lock is asked for without waiting, again and again, so that the window can paint
  // between the tries. The pauses grow from a millisecond, since the holder is usually done
  // within a few.
  const auto begin = std::chrono::steady_clock::now();
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    const Try result = TryLock(fd, type);
    if (result == Try::Granted) {
      fd_ = fd;
      ++heldHere;
      return;
    }
    if (result == Try::Refused) break;
    if (waiting) {
      waiting(std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - begin));
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  unsupported_ = true;
  close(fd);
}

FolderLock::~FolderLock() {
  if (fd_ < 0) return;
  --heldHere;
  close(fd_);  // closing the only descriptor of the description releases the lock
}

FileStamp StampOf(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return {};
  return {true, static_cast<unsigned long long>(st.st_ino),
          static_cast<unsigned long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
          static_cast<long long>(st.st_mtim.tv_nsec)};
}
