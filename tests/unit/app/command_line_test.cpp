// SPDX-License-Identifier: MIT
// The command line and where the program keeps its files: a copy keeps them beside itself,
// --folder DIR in DIR, the installed program in ~/ミルパ.
#include "app/command_line.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/ordinary_user.h"
#include "tests/support/temp_folder.h"

namespace {

using Action = StartChoice::Action;

// A small disk in a temporary folder ("@" in a row stands for it):
//   @/class/mirupa                    a copy in a class folder
//   @/tools/bin/mirupa                a copy in a folder that happens to be called bin
//   @/usr/bin/mirupa                  installed: the build was made for @/usr/bin
//   @/opt/bin/mirupa                  a copy beside what looks like an installation's
//                                     documentation (@/opt/share/doc/mirupa)
//   @/home/                           a home without ~/ミルパ yet
//   @/used/ミルパ/                    a home where the program has run before
//   @/note                            a file, not a folder
class Disk {
 public:
  Disk() {
    for (const char* folder : {"class", "tools/bin", "usr/bin", "opt/bin", "opt/share/doc/mirupa",
                               "home", "used/ミルパ"}) {
      std::filesystem::create_directories(root() + "/" + folder);
    }
    temp_.Write("note", "not a folder");
  }
  std::string root() const {
    const std::string path = temp_.Path();
    return path.substr(0, path.size() - 1);
  }
  std::string Expand(const std::string& text) const {
    std::string result;
    for (char c : text)
      result += c == '@' ? root() : std::string(1, c);
    return result;
  }

 private:
  TempFolder temp_;
};

struct Row {
  const char* what;
  std::vector<std::string> arguments;
  const char* executable;
  const char* home;
  Action action;
  const char* folder;  // Run: the folder for the files; FolderError: the one named
  bool makeFolder = false;
};
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.what;
}

class FolderRules : public testing::TestWithParam<Row> {};

TEST_P(FolderRules, ChoosesTheFolderForTheFiles) {
  const Row& row = GetParam();
  const Disk disk;
  StartWorld world = RunningWorld();
  world.executablePath = disk.Expand(row.executable);
  world.home = disk.Expand(row.home);
  world.currentFolder = disk.root() + "/class";
  world.installFolder = disk.Expand("@/usr/bin");
  // Only the superuser may write in "/": the row that gives it asks for a folder that may be
  // written in, whoever runs the test (a package's build runs as an ordinary user).
  world.probe = [probe = world.probe](const std::string& path) {
    return path == "/" ? PathKind::Folder : probe(path);
  };
  std::vector<std::string> arguments;
  for (const std::string& a : row.arguments)
    arguments.push_back(disk.Expand(a));

  const StartChoice choice = ChooseStart(arguments, world);
  EXPECT_EQ(choice.action, row.action);
  EXPECT_EQ(choice.folder, disk.Expand(row.folder));
  EXPECT_EQ(choice.makeFolder, row.makeFolder);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FolderRules,
    testing::Values(
        // A copy keeps its files beside itself, wherever it lies.
        Row{"copied", {}, "@/class/mirupa", "@/home", Action::Run, "@/class/"},
        Row{"copied_in_a_bin_folder",
            {},
            "@/tools/bin/mirupa",
            "@/home",
            Action::Run,
            "@/tools/bin/"},
        // Whether it is installed is known from where it was built to lie, not from the
        // documentation, which a system may leave out.
        Row{"copied_beside_documentation",
            {},
            "@/opt/bin/mirupa",
            "@/home",
            Action::Run,
            "@/opt/bin/"},
        Row{"words_that_are_not_options_are_ignored",
            {"drill", "-", "--", "--folder"},
            "@/class/mirupa",
            "@/home",
            Action::Run,
            "@/class/"},
        // The installed program keeps them in ~/ミルパ, made on first start.
        Row{"installed_first_start",
            {},
            "@/usr/bin/mirupa",
            "@/home",
            Action::Run,
            "@/home/ミルパ/",
            true},
        Row{"installed_again", {}, "@/usr/bin/mirupa", "@/used", Action::Run, "@/used/ミルパ/"},
        Row{"installed_home_with_a_slash",
            {},
            "@/usr/bin/mirupa",
            "@/used/",
            Action::Run,
            "@/used/ミルパ/"},
        Row{"installed_home_missing",
            {},
            "@/usr/bin/mirupa",
            "@/gone",
            Action::FolderError,
            "@/gone/ミルパ"},
        Row{"installed_home_unknown", {}, "@/usr/bin/mirupa", "", Action::FolderError, "~/ミルパ"},
        Row{"installed_home_is_a_file",
            {},
            "@/usr/bin/mirupa",
            "@/note",
            Action::FolderError,
            "@/note/ミルパ"},
        // --folder DIR: made when only its parent is there, refused when that is missing.
        Row{"folder_there",
            {"--folder", "@/used"},
            "@/class/mirupa",
            "@/home",
            Action::Run,
            "@/used/"},
        Row{"folder_with_equals",
            {"--folder=@/used"},
            "@/class/mirupa",
            "@/home",
            Action::Run,
            "@/used/"},
        Row{"folder_missing_parent_there",
            {"--folder", "@/home/5年1組"},
            "@/class/mirupa",
            "@/home",
            Action::Run,
            "@/home/5年1組/",
            true},
        Row{"folder_missing_parent_missing",
            {"--folder", "@/gone/5年1組"},
            "@/class/mirupa",
            "@/home",
            Action::FolderError,
            "@/gone/5年1組"},
        Row{"folder_is_a_file",
            {"--folder", "@/note"},
            "@/class/mirupa",
            "@/home",
            Action::FolderError,
            "@/note"},
        Row{"folder_under_a_file",
            {"--folder", "@/note/x"},
            "@/class/mirupa",
            "@/home",
            Action::FolderError,
            "@/note/x"},
        Row{"folder_overrides_installed",
            {"--folder", "@/used"},
            "@/usr/bin/mirupa",
            "@/home",
            Action::Run,
            "@/used/"},
        Row{"folder_relative_to_working_folder",
            {"--folder", "../home/./kumi/"},
            "@/usr/bin/mirupa",
            "@/home",
            Action::Run,
            "@/class/../home/kumi/",
            true},
        Row{"folder_last_counts",
            {"--folder", "@/gone/x", "--folder", "@/used"},
            "@/class/mirupa",
            "@/home",
            Action::Run,
            "@/used/"},
        Row{"folder_root", {"--folder", "/"}, "@/class/mirupa", "@/home", Action::Run, "/"}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.what); });

struct OptionRow {
  const char* what;
  std::vector<std::string> arguments;
  Action action;
  const char* problemMentions = "";
};
void PrintTo(const OptionRow& row, std::ostream* os) {
  *os << row.what;
}

class Options : public testing::TestWithParam<OptionRow> {};

TEST_P(Options, HelpVersionAndMistakes) {
  const OptionRow& row = GetParam();
  StartWorld world;
  world.executablePath = "/nowhere/mirupa";
  world.probe = [](const std::string&) { return PathKind::Folder; };

  const StartChoice choice = ChooseStart(row.arguments, world);
  EXPECT_EQ(choice.action, row.action);
  EXPECT_NE(choice.problem.find(row.problemMentions), std::string::npos) << choice.problem;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Options,
    testing::Values(
        OptionRow{"help", {"--help"}, Action::Help},
        OptionRow{"version", {"--version"}, Action::Version},
        OptionRow{"help_after_a_folder", {"--folder", "/x", "--help"}, Action::Help},
        OptionRow{"first_decides_help", {"--help", "--bogus"}, Action::Help},
        OptionRow{"first_decides_error", {"--bogus", "--help"}, Action::UsageError, "--bogus"},
        OptionRow{"unknown_long", {"--bogus"}, Action::UsageError, "--bogus"},
        OptionRow{"help_short", {"-h"}, Action::Help},
        OptionRow{"unknown_short", {"-x"}, Action::UsageError, "-x"},
        OptionRow{"toolkit_option", {"-platform", "offscreen"}, Action::UsageError, "-platform"},
        OptionRow{"help_with_a_value", {"--help=1"}, Action::UsageError, "--help=1"},
        OptionRow{"folder_without_value", {"--folder"}, Action::UsageError, "--folder"},
        OptionRow{"folder_with_empty_value", {"--folder", ""}, Action::UsageError, "--folder"},
        OptionRow{"folder_with_empty_equals", {"--folder="}, Action::UsageError, "--folder"},
        OptionRow{"options_end_at_double_dash", {"--", "--bogus"}, Action::Run}),
    [](const testing::TestParamInfo<OptionRow>& info) { return std::string(info.param.what); });

// The running program (this test, a build) looks beside itself first, then in the folder the
// package installs the module in: never in the file system's root for want of that folder.
TEST(RunningWorld, LooksForModulesBesideItThenWhereThePackagePutsThem) {
  const StartWorld world = RunningWorld();
  const std::vector<std::string> paths = ModulePaths(world, "mirupa-print.so");
  ASSERT_EQ(paths.size(), 2u);
  const std::string folder = world.executablePath.substr(0, world.executablePath.rfind('/') + 1);
  EXPECT_EQ(paths[0], folder + "mirupa-print.so");
  EXPECT_EQ(paths[1], std::string(MIRUPA_MODULE_FOLDER) + "/mirupa-print.so");
  EXPECT_EQ(paths[1].substr(0, 1), "/");
  EXPECT_NE(paths[1], "/mirupa-print.so");
}

// The print module: the installed program takes the one installed with it, without a look into
// /usr/bin first; a build or a copy takes the one beside it, even with the package installed.
struct ModuleRow {
  const char* what;
  const char* executable;
  const char* installFolder;
  std::vector<std::string> paths;
};
void PrintTo(const ModuleRow& row, std::ostream* os) {
  *os << row.what;
}

class Modules : public testing::TestWithParam<ModuleRow> {};

TEST_P(Modules, AreLookedForInOrder) {
  const ModuleRow& row = GetParam();
  StartWorld world;
  world.executablePath = row.executable;
  world.installFolder = row.installFolder;
  world.moduleFolder = "/usr/lib/x86_64-linux-gnu/mirupa";

  EXPECT_EQ(ModulePaths(world, "mirupa-print.so"), row.paths);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Modules,
    testing::Values(
        ModuleRow{"installed",
                  "/usr/bin/mirupa",
                  "/usr/bin",
                  {"/usr/lib/x86_64-linux-gnu/mirupa/mirupa-print.so", "/usr/bin/mirupa-print.so"}},
        ModuleRow{"installed_folder_with_a_slash",
                  "/usr/bin/mirupa",
                  "/usr/bin/",
                  {"/usr/lib/x86_64-linux-gnu/mirupa/mirupa-print.so", "/usr/bin/mirupa-print.so"}},
        ModuleRow{"built",
                  "/home/dev/mirupa/build/mirupa",
                  "/usr/bin",
                  {"/home/dev/mirupa/build/mirupa-print.so",
                   "/usr/lib/x86_64-linux-gnu/mirupa/mirupa-print.so"}},
        ModuleRow{"copied_to_a_class_folder",
                  "/mnt/school/5-1/mirupa",
                  "/usr/bin",
                  {"/mnt/school/5-1/mirupa-print.so",
                   "/usr/lib/x86_64-linux-gnu/mirupa/mirupa-print.so"}},
        ModuleRow{
            "copied_to_a_folder_called_bin",
            "/srv/tools/bin/mirupa",
            "/usr/bin",
            {"/srv/tools/bin/mirupa-print.so", "/usr/lib/x86_64-linux-gnu/mirupa/mirupa-print.so"}},
        ModuleRow{
            "never_installed",
            "/usr/bin/mirupa",
            "",
            {"/usr/bin/mirupa-print.so", "/usr/lib/x86_64-linux-gnu/mirupa/mirupa-print.so"}}),
    [](const testing::TestParamInfo<ModuleRow>& info) { return std::string(info.param.what); });

// A folder that is there but may not be written in is refused at once, whichever way it was
// chosen; one under it cannot be made. The probe stands in for the disk: the superuser may
// write anywhere.
struct ShutRow {
  const char* what;
  std::vector<std::string> arguments;
  Action action;
  const char* folder;
  const char* message;
};
void PrintTo(const ShutRow& row, std::ostream* os) {
  *os << row.what;
}

class UnwritableFolders : public testing::TestWithParam<ShutRow> {};

TEST_P(UnwritableFolders, AreRefusedWithTheirOwnMessage) {
  const ShutRow& row = GetParam();
  StartWorld world;
  world.executablePath = "/usr/bin/mirupa";
  world.installFolder = "/usr/bin";
  world.home = "/home/shut";
  world.currentFolder = "/";
  world.probe = [](const std::string& path) {
    if (path == "/shut" || path == "/home/shut/ミルパ") return PathKind::UnwritableFolder;
    if (path.starts_with("/shut/") || path.starts_with("/home/shut/ミルパ/"))
      return PathKind::Missing;
    return PathKind::Folder;
  };

  const StartChoice choice = ChooseStart(row.arguments, world);
  EXPECT_EQ(choice.action, row.action);
  EXPECT_EQ(choice.folder, row.folder);
  EXPECT_EQ(FolderErrorText(choice), row.message);
}

INSTANTIATE_TEST_SUITE_P(Table, UnwritableFolders,
                         testing::Values(ShutRow{"given",
                                                 {"--folder", "/shut"},
                                                 Action::FolderUnwritable,
                                                 "/shut",
                                                 "フォルダ /shut に書き込めません"},
                                         ShutRow{"given_with_a_slash",
                                                 {"--folder=/shut/"},
                                                 Action::FolderUnwritable,
                                                 "/shut",
                                                 "フォルダ /shut に書き込めません"},
                                         ShutRow{"under_it",
                                                 {"--folder", "/shut/5年1組"},
                                                 Action::FolderError,
                                                 "/shut/5年1組",
                                                 "フォルダ /shut/5年1組 を作成できません"},
                                         ShutRow{"installed_home_folder",
                                                 {},
                                                 Action::FolderUnwritable,
                                                 "/home/shut/ミルパ",
                                                 "フォルダ /home/shut/ミルパ に書き込めません"}),
                         [](const testing::TestParamInfo<ShutRow>& info) {
                           return std::string(info.param.what);
                         });

TEST(UsageText, SpeaksJapaneseAndEnglish) {
  const std::string usage = UsageText();
  EXPECT_NE(usage.find("使い方: mirupa"), std::string::npos);
  EXPECT_NE(usage.find("Usage: mirupa"), std::string::npos);
  EXPECT_NE(usage.find("--folder"), std::string::npos);
}

// The folder is made at start-up: one made meanwhile by another copy of the program is as
// good; one that cannot be made is refused.
TEST(MakeFolderAsOrdinaryUser, MakesOneLevelOrRefuses) {
  ASSERT_ORDINARY_USER();
  TempFolder temp;
  std::filesystem::create_directories(temp.File("shut"));
  std::filesystem::create_directories(temp.File("there"));
  temp.Write("note", "");
  chmod(temp.File("shut").c_str(), 0555);

  EXPECT_TRUE(MakeFolder(temp.File("new")));
  EXPECT_TRUE(std::filesystem::is_directory(temp.File("new")));
  EXPECT_TRUE(MakeFolder(temp.File("there")));
  EXPECT_FALSE(MakeFolder(temp.File("note")));
  EXPECT_FALSE(MakeFolder(temp.File("shut/new")));
  EXPECT_FALSE(MakeFolder(temp.File("gone/new")));
}

// The running program's probe asks the disk as this user: a folder that the user may not
// write in, or not search, is told apart from one that is fine.
TEST(RunningWorldAsOrdinaryUser, ProbeTellsUnwritableFolders) {
  ASSERT_ORDINARY_USER();
  TempFolder temp;
  for (const char* folder : {"open", "shut", "unsearchable"})
    std::filesystem::create_directories(temp.File(folder));
  temp.Write("note", "");
  chmod(temp.File("shut").c_str(), 0555);
  chmod(temp.File("unsearchable").c_str(), 0666);
  const StartWorld world = RunningWorld();

  EXPECT_EQ(world.probe(temp.File("open")), PathKind::Folder);
  EXPECT_EQ(world.probe(temp.File("shut")), PathKind::UnwritableFolder);
  EXPECT_EQ(world.probe(temp.File("unsearchable")), PathKind::UnwritableFolder);
  EXPECT_EQ(world.probe(temp.File("note")), PathKind::Other);
  EXPECT_EQ(world.probe(temp.File("gone")), PathKind::Missing);
  chmod(temp.File("unsearchable").c_str(), 0777);
}

}  // namespace
