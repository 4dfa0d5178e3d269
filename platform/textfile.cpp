// SPDX-License-Identifier: MIT
#include "platform/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "platform/cp932.h"
#include "platform/errors.h"

namespace {

// Reads the whole file; false when it cannot be opened or read (missing, a folder, no permission).
bool ReadAll(const std::string& path, std::string& out) {
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) out.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ok = false;  // a folder opens but gives EISDIR here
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

size_t LongestFileName(const std::string& folder) {
  const long longest = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<size_t>(longest) : 255;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool IsReadableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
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
// all the same; the owner's word counts. The mode a new file gets is stored in mode.
Replacement PrepareReplacement(const std::string& path, mode_t& mode) {
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) throw EFCreateError(path);

  // The old file's permission bits carry over, so a log a teacher made read-only for the group
  // stays that way; a new file gets what creating it directly would have given.
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) || faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
      throw EFCreateError(path);
    }
    mode = st.st_mode & 07777;
  } else if (errno == ENOENT) {
    mode = 0666 & ~CurrentUmask();
  } else {
    throw EFCreateError(path);
  }
  // The leading dot keeps a half-written file out of sight in a file manager, and the target's
  // name in it tells whose it is if a crash leaves it behind.
  if (slash == std::string::npos) return {".", "." + name + ".XXXXXX"};
  const std::string folder = path.substr(0, slash + 1);
  return {folder, folder + "." + name + ".XXXXXX"};
}

}  // namespace

void ReplaceFileBytes(const std::string& path, std::string_view bytes) {
  mode_t mode = 0;
  const Replacement replacement = PrepareReplacement(path, mode);
  TemporaryFile temp(replacement.temporaryName);
  if (!temp.created() || !WriteAll(temp.fd(), bytes) || fchmod(temp.fd(), mode) != 0 ||
      fsync(temp.fd()) != 0 || !temp.Close() || rename(temp.name().c_str(), path.c_str()) != 0) {
    throw EFCreateError(path);
  }
  temp.MarkRenamed();
  FlushFolder(replacement.folder, path);
}

void CheckReplaceable(const std::string& path) {
  mode_t mode = 0;
  const TemporaryFile temp(PrepareReplacement(path, mode).temporaryName);
  if (!temp.created()) throw EFCreateError(path);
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
