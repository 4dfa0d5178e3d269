// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

const char kHomeFolderName[] = "ミルパ";

// The path made absolute against `current`, with empty and "." parts and any trailing "/"
// left out; ".." stays, as the file system reads it through links. "/" stays "/".
std::string AbsolutePath(const std::string& path, const std::string& current) {
  const std::string whole = path.starts_with('/') ? path : current + "/" + path;
  std::string result;
  size_t at = 0;
  while (at <= whole.size()) {
    size_t end = whole.find('/', at);
    if (end == std::string::npos) end = whole.size();
    const std::string part = whole.substr(at, end - at);
    if (!part.empty() && part != ".") result += "/" + part;
    at = end + 1;
  }
  return result.empty() ? "/" : result;
}

std::string ParentOf(const std::string& absolute) {
  const size_t slash = absolute.find_last_of('/');
  return slash == 0 ? "/" : absolute.substr(0, slash);
}

std::string WithSlash(const std::string& folder) {
  return folder == "/" ? folder : folder + "/";
}

// The folder as given to the program: run in it when it is there, make it when only its
// parent is, and name it in the error box otherwise.
StartChoice UseFolder(const std::string& folder, const StartWorld& world) {
  StartChoice choice;
  switch (world.probe(folder)) {
    case PathKind::Folder:
      choice.folder = WithSlash(folder);
      return choice;
    case PathKind::UnwritableFolder:
      choice.action = StartChoice::Action::FolderUnwritable;
      choice.folder = folder;
      return choice;
    case PathKind::Missing:
      if (world.probe(ParentOf(folder)) == PathKind::Folder) {
        choice.folder = WithSlash(folder);
        choice.makeFolder = true;
        return choice;
      }
      break;
    case PathKind::Other:
      break;
  }
  choice.action = StartChoice::Action::FolderError;
  choice.folder = folder;
  return choice;
}

bool IsInstalled(const StartWorld& world) {
  const size_t slash = world.executablePath.find_last_of('/');
  if (world.installFolder.empty() || slash == std::string::npos) return false;
  return AbsolutePath(world.executablePath.substr(0, slash), "/") ==
         AbsolutePath(world.installFolder, "/");
}

StartChoice Choice(StartChoice::Action action, const std::string& folder = "") {
  StartChoice choice;
  choice.action = action;
  choice.folder = folder;
  return choice;
}

// "不明なオプション -x / unknown option -x", made by the C library from one whole text. Built
// with +, the compiler copies the English words in pieces of sixteen bytes, and lintian reads
// the piece "unknown optio" in the program as a misspelt word.
std::string UnknownOption(const std::string& option) {
  static constexpr char kText[] = "不明なオプション %s / unknown option %s";
  const int size = std::snprintf(nullptr, 0, kText, option.c_str(), option.c_str());
  std::string text(static_cast<size_t>(size > 0 ? size : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, kText, option.c_str(), option.c_str());
  return text;
}

StartChoice UsageError(const std::string& problem) {
  StartChoice choice = Choice(StartChoice::Action::UsageError);
  choice.problem = problem;
  return choice;
}

std::string g_chosenFolder;

}  // namespace

StartChoice ChooseStart(const std::vector<std::string>& arguments, const StartWorld& world) {
  std::string folder;
  bool folderGiven = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--") break;
    if (a == "--help" || a == "-h") return Choice(StartChoice::Action::Help);
    if (a == "--version") return Choice(StartChoice::Action::Version);
    if (a == "--folder" || a.starts_with("--folder=")) {
      if (a == "--folder") {
        if (i + 1 == arguments.size())
          return UsageError("--folder のあとにフォルダがありません / --folder needs a folder");
        folder = arguments[++i];
      } else {
        folder = a.substr(sizeof "--folder=" - 1);
      }
      if (folder.empty())
        return UsageError("--folder のあとにフォルダがありません / --folder needs a folder");
      folderGiven = true;
      continue;
    }
    if (a.size() > 1 && a[0] == '-') return UsageError(UnknownOption(a));
  }

  if (folderGiven) return UseFolder(AbsolutePath(folder, world.currentFolder), world);
  if (IsInstalled(world)) {
    if (world.home.empty()) {
      return Choice(StartChoice::Action::FolderError, std::string("~/") + kHomeFolderName);
    }
    return UseFolder(AbsolutePath(kHomeFolderName, AbsolutePath(world.home, "/")), world);
  }
  // Beside the executable, exactly as the window has always found its folder.
  return Choice(StartChoice::Action::Run,
                world.executablePath.substr(0, world.executablePath.find_last_of('/') + 1));
}

std::vector<std::string> ModulePaths(const StartWorld& world, const std::string& file) {
  const std::string installed = world.moduleFolder + "/" + file;
  const size_t slash = world.executablePath.find_last_of('/');
  if (slash == std::string::npos) return {installed};
  const std::string beside = world.executablePath.substr(0, slash + 1) + file;
  if (IsInstalled(world)) return {installed, beside};
  return {beside, installed};
}

std::string FolderErrorText(const StartChoice& choice) {
  if (choice.action == StartChoice::Action::FolderUnwritable)
    return "フォルダ " + choice.folder + " に書き込めません";
  return "フォルダ " + choice.folder + " を作成できません";
}

std::string UsageText() {
  return "使い方: mirupa [--folder フォルダ]\n"
         "Usage: mirupa [--folder DIR]\n"
         "\n"
         "  --folder フォルダ  記録や設定のファイルをこのフォルダに置く（なければ作る）\n"
         "  --folder DIR       keep the records and settings in DIR (made if missing)\n"
         "  -h, --help         この説明を出して終わる / print this help and exit\n"
         "  --version          バージョンを出して終わる / print the version and exit\n"
         "\n"
         "--folder がないとき、インストールしたミルパはホームの「ミルパ」フォルダに、\n"
         "コピーしたミルパは自分のあるフォルダにファイルを置きます。\n"
         "Without --folder, the installed mirupa keeps its files in ~/ミルパ, and a\n"
         "copied one keeps them in the folder it lies in.\n";
}

std::string VersionText() {
  return std::string("mirupa ") + MIRUPA_VERSION + "\n";
}

StartWorld RunningWorld() {
  StartWorld world;
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
  if (n > 0) world.executablePath.assign(buffer, static_cast<size_t>(n));
  if (const char* home = std::getenv("HOME"); home && *home) {
    world.home = home;
  } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
    world.home = user->pw_dir;
  }
  if (getcwd(buffer, sizeof buffer)) world.currentFolder = buffer;
  // The executable's path has its links resolved, so the install folder's are too.
  world.installFolder = MIRUPA_INSTALL_FOLDER;
  if (realpath(MIRUPA_INSTALL_FOLDER, buffer)) world.installFolder = buffer;
  world.moduleFolder = MIRUPA_MODULE_FOLDER;
  world.probe = [](const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return errno == ENOENT ? PathKind::Missing : PathKind::Other;
    if (!S_ISDIR(st.st_mode)) return PathKind::Other;
    // Making and replacing files needs both: writing to list them, searching to reach them.
    return access(path.c_str(), W_OK | X_OK) == 0 ? PathKind::Folder : PathKind::UnwritableFolder;
  };
  return world;
}

bool MakeFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0777) == 0) return true;
  // Another copy of the program may have made it meanwhile.
  struct stat st;
  return errno == EEXIST && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

const std::string& ChosenProgramFolder() {
  return g_chosenFolder;
}

void SetChosenProgramFolder(const std::string& folder) {
  g_chosenFolder = folder;
}
