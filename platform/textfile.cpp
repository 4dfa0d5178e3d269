// SPDX-License-Identifier: MIT
#include "platform/textfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "platform/cp932.h"
#include "platform/errors.h"

namespace {

// Opens a file of the program folder for the access without following a symbolic link in the
// path's last part and without waiting on a pipe; -1 unless a regular file was opened. What is
// not a regular file is refused before it is opened, so a device is never touched.
int OpenRegularFile(const std::string& path, int access) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  int fd;
  do {
    fd = open(path.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

// Reads the whole file; false when it cannot be opened or read (missing, not a regular file, no
// permission).
bool ReadAll(const std::string& path, std::string& out) {
  const int fd = OpenRegularFile(path, O_RDONLY);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) == 0) out.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ok = false;
      break;
    }
  }
  close(fd);
  return ok;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A full disk or the file size limit may take part of the bytes and refuse the rest only
    // on the next call, so a short write is not an error yet.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The umask without changing it: umask() can only be read by setting it, which would race with
// any other thread creating a file.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
  }
  const mode_t mask = umask(022);
  umask(mask);
  return mask;
}

// The mark in the name of every temporary file a replacement makes: no user names a file so, so
// the tidying after a killed copy can tell the program's own files from anyone else's.
constexpr std::string_view kTemporaryMark = ".mirupa-";
constexpr size_t kTemporaryRandom = 6;  // mkostemp's XXXXXX

// The temporary file beside the target; it disappears unless it has been renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string name) : name_(std::move(name)) {
    fd_ = mkostemp(name_.data(), O_CLOEXEC);
    created_ = fd_ >= 0;
  }
  // When mkostemp failed, the name may be another file's, so only a file made here is removed.
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (created_ && !renamed_) unlink(name_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool created() const { return created_; }
  int fd() const { return fd_; }
  const std::string& name() const { return name_; }

  // close() is where some file systems report a failed write, so its result counts.
  bool Close() {
    const int result = close(fd_);
    fd_ = -1;
    return result == 0;
  }
  void MarkRenamed() { renamed_ = true; }

 private:
  std::string name_;
  int fd_ = -1;
  bool created_ = false;
  bool renamed_ = false;
};

// The folder part of a path, ending in "/", or "./" for a bare name.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

void FlushFolder(const std::string& folder, const std::string& path) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that may be written but not listed cannot be flushed; the file is already in
  // place, so that is no failure of the save.
  if (fd < 0) return;
  const bool ok = fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  close(fd);
  if (!ok) throw EFCreateError(path);
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

mode_t NewFileModeIn(const std::string& folder) {
  mode_t mode = 0666 & ~CurrentUmask();
  struct stat st;
  if (stat(folder.empty() ? "." : folder.c_str(), &st) == 0) {
    // Reading comes with writing: every write of a shared file reads it first (the names, the
    // log's last byte, the lock), so a file others could write but not read would be no use.
    if (st.st_mode & S_IWGRP) mode |= S_IRGRP | S_IWGRP;
    if (st.st_mode & S_IWOTH) mode |= S_IROTH | S_IWOTH;
  }
  return mode;
}

size_t LongestFileName(const std::string& folder) {
  const long longest = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<size_t>(longest) : 255;
}

std::string TemporaryPatternFor(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "." + name + std::string(kTemporaryMark) + "XXXXXX";
}

size_t LongestReplaceableName(const std::string& folder) {
  // ".<name>.mirupa-XXXXXX"
  return LongestFileName(folder) - 1 - kTemporaryMark.size() - kTemporaryRandom;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

bool IsReadableFile(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0;
}

std::string ReadFileBytes(const std::string& path) {
  std::string bytes;
  if (!ReadAll(path, bytes)) throw EFOpenError(path);
  return bytes;
}

std::string ReadTextFile(const std::string& path) {
  return DecodeCp932(ReadFileBytes(path));
}

std::vector<std::string> ReadLinesFile(const std::string& path) {
  return SplitLines(ReadTextFile(path));
}

void WriteLinesFile(const std::string& path, const std::vector<std::string>& lines) {
  size_t size = 0;
  for (const std::string& line : lines)
    size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  WriteTextFile(path, text);
}

void WriteTextFile(const std::string& path, std::string_view text) {
  ReplaceFileBytes(path, EncodeCp932(text));
}

namespace {

// Where a replacement of the file at a path is made: its folder and the temporary file's name.
struct Replacement {
  std::string folder, temporaryName;
};

// What a replacement of the file needs, or EFCreateError naming the file when it may not be
// replaced: a file that is there must be a regular file that this user may write, as opening it
// for writing would demand. The rename would replace a read-only file, or one of another user,
// all the same; the owner's word counts. The mode the new file gets is stored in mode, and the
// old file's group in group (-1 for a new file).
Replacement PrepareReplacement(const std::string& path, mode_t& mode, gid_t& group) {
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) throw EFCreateError(path);

  // The old file's permission bits and group carry over, so a log a teacher made read-only for
  // the group stays that way; a new file gets what the folder's new files get.
  // A symbolic link counts as what it is, not as the file it leads to: the rename would put the
  // file in the link's place, out of reach of whoever made the link.
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) || faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
      throw EFCreateError(path);
    }
    mode = st.st_mode & 07777;
    group = st.st_gid;
  } else if (errno == ENOENT) {
    mode = NewFileModeIn(slash == std::string::npos ? "." : path.substr(0, slash + 1));
    group = static_cast<gid_t>(-1);
  } else {
    throw EFCreateError(path);
  }
  // The leading dot keeps a half-written file out of sight in a file manager, and the target's
  // name in it tells whose it is if a crash leaves it behind.
  const std::string temporary = "." + name + std::string(kTemporaryMark) + "XXXXXX";
  if (slash == std::string::npos) return {".", temporary};
  const std::string folder = path.substr(0, slash + 1);
  return {folder, folder + temporary};
}

}  // namespace

void ReplaceFileBytes(const std::string& path, std::string_view bytes) {
  mode_t mode = 0;
  gid_t group = static_cast<gid_t>(-1);
  const Replacement replacement = PrepareReplacement(path, mode, group);
  TemporaryFile temp(replacement.temporaryName);
  if (temp.created() && group != static_cast<gid_t>(-1) && fchown(temp.fd(), -1, group) != 0) {
    // Only a member of the old file's group may give the file that group; for anyone else it
    // takes the group that a new file gets in the folder.
  }
  if (!temp.created() || !WriteAll(temp.fd(), bytes) || fchmod(temp.fd(), mode) != 0 ||
      fsync(temp.fd()) != 0 || !temp.Close() || rename(temp.name().c_str(), path.c_str()) != 0) {
    throw EFCreateError(path);
  }
  temp.MarkRenamed();
  FlushFolder(replacement.folder, path);
}

void ReplaceFileBytesIfChanged(const std::string& path, std::string_view bytes) {
  std::string onDisk;
  if (ReadAll(path, onDisk) && onDisk == bytes) return;
  ReplaceFileBytes(path, bytes);
}

void CheckReplaceable(const std::string& path) {
  mode_t mode = 0;
  gid_t group = static_cast<gid_t>(-1);
  const TemporaryFile temp(PrepareReplacement(path, mode, group).temporaryName);
  if (!temp.created()) throw EFCreateError(path);
}

void CheckAppendable(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) {
    // The append opens the file for reading and writing (it reads the last byte).
    if (!S_ISREG(st.st_mode) || faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) != 0) {
      throw EFCreateError(path);
    }
  } else if (errno != ENOENT ||
             faccessat(AT_FDCWD, FolderOf(path).c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    throw EFCreateError(path);
  }
}

std::string WithLineBreaks(std::string_view text, std::string_view lineBreak) {
  std::string result;
  result.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      result += lineBreak;
    } else {
      result += text[i];
    }
  }
  return result;
}

void AppendLinesFile(const std::string& path, const std::vector<std::string>& lines,
                     const std::vector<std::string>& headIfNew) {
  bool made = false;
  int fd = OpenRegularFile(path, O_RDWR | O_APPEND);
  if (fd < 0 && errno == ENOENT) {
    do {
      fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw EFCreateError(path);
    made = true;
    // The mode the folder's new files get, whatever the umask made of it.
    if (fchmod(fd, NewFileModeIn(FolderOf(path))) != 0) {
      close(fd);
      unlink(path.c_str());
      throw EFCreateError(path);
    }
  } else if (fd < 0) {
    // A file that is there but cannot be opened counts as one that cannot be read, as it did
    // when the log was read before a row was added; one that may be read but not written, as
    // one that cannot be written.
    if (errno == EACCES && faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0) {
      throw EFCreateError(path);
    }
    throw EFOpenError(path);
  }

  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    throw EFOpenError(path);
  }
  const off_t size = st.st_size;
  std::string text;
  if (size > 0) {
    // A last line without its break (a row torn by a power cut, or a hand edit) gets one first,
    // so that it stays a line of its own and the new row is not glued to it.
    char last = 0;
    if (pread(fd, &last, 1, size - 1) != 1) {
      close(fd);
      throw EFOpenError(path);
    }
    if (last != '\n' && last != '\r') text += "\r\n";
  }
  for (const std::string& line : made ? headIfNew : std::vector<std::string>{}) {
    text += line;
    text += "\r\n";
  }
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  const std::string bytes = EncodeCp932(text);
  if (!WriteAll(fd, bytes) || fsync(fd) != 0) {
    // Only what this write added is taken back, and only while nobody has added after it.
    if (fstat(fd, &st) == 0 && st.st_size <= size + static_cast<off_t>(bytes.size())) {
      if (ftruncate(fd, size) != 0) {
        // The torn part stays; the next row's write puts a line break after it.
      }
    }
    close(fd);
    if (made) unlink(path.c_str());
    throw EFCreateError(path);
  }
  if (close(fd) != 0) throw EFCreateError(path);
  if (made) FlushFolder(FolderOf(path), path);
}

namespace {

// Whether a file name is one of the temporary files that a replacement makes: a dot, the name
// of the file it was to replace, the program's mark and six letters or digits.
bool IsTemporaryName(std::string_view name) {
  if (name.size() < 1 + 1 + kTemporaryMark.size() + kTemporaryRandom || name[0] != '.') {
    return false;
  }
  const size_t mark = name.size() - kTemporaryRandom - kTemporaryMark.size();
  if (name.substr(mark, kTemporaryMark.size()) != kTemporaryMark) return false;
  for (const char c : name.substr(mark + kTemporaryMark.size())) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

}  // namespace

int RemoveLeftOverTemporaryFiles(const std::string& folder, std::chrono::seconds olderThan) {
  const std::string dir = folder.empty() ? std::string("./") : folder;
  DIR* listing = opendir(dir.c_str());
  if (!listing) return 0;
  const auto now = std::chrono::system_clock::now();
  int removed = 0;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (!IsTemporaryName(name)) continue;
    const std::string path = dir + name;
    struct stat st;
    // Only this user's own regular files: another user's copy may still be writing its file.
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) continue;
    const auto modified = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(st.st_mtim.tv_sec) +
            std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
    if (now - modified < olderThan) continue;
    if (unlink(path.c_str()) == 0) ++removed;
  }
  closedir(listing);
  return removed;
}
