// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

// The command line and the folder the program keeps its files in. No toolkit: the choice is
// made before the toolkit starts, so --help and --version need no display.
//
// The folder, in order:
//   --folder DIR   DIR, made when it is missing and its parent folder is there;
//   installed      ~/ミルパ, made on first start. The program counts as installed when its
//                  executable lies in the folder it was built to be installed in (the install
//                  prefix's bin, /usr/bin for the package). Nothing else is asked of the disk:
//                  a system may leave out the documentation, and a copy that happens to lie
//                  beside some share/ folder is still a copy;
//   otherwise      the executable's own folder, so a copy in a class folder is one file.
// A folder that is there but that this user may not write in is refused at once: the program
// could keep none of its files there, and would only fail on every save.

// What a path on disk is, as far as the choice of the folder cares.
enum class PathKind { Missing, Folder, UnwritableFolder, Other };

// The world the choice looks at.
struct StartWorld {
  std::string executablePath;  // full path of the running executable
  std::string home;            // the user's home folder; empty when unknown
  std::string currentFolder;   // the working folder, for a relative --folder
  std::string installFolder;   // where the installed executable lies; empty: never installed
  std::string moduleFolder;    // where the installed program's modules lie
  std::function<PathKind(const std::string&)> probe;
};

struct StartChoice {
  enum class Action {
    Run,               // start with the files in `folder`, made first when `makeFolder`
    Help,              // print the usage on standard output and end with status 0
    Version,           // print the version on standard output and end with status 0
    UsageError,        // print `problem` and the usage on standard error and end with status 2
    FolderError,       // `folder` cannot be made: the error box names it, and the program ends
    FolderUnwritable,  // `folder` is there but may not be written in: likewise
  };
  Action action = Action::Run;
  // Run: the folder with a trailing "/". FolderError, FolderUnwritable: the folder without one.
  std::string folder;
  bool makeFolder = false;
  std::string problem;
};

// Chooses from the arguments after the program's name. Only "--help" (or "-h"), "--version",
// "--folder DIR" and "--folder=DIR" are options; other words that start with "-" are errors,
// and "--" ends the options. Arguments that are not options are ignored. The first of --help,
// --version or an error decides; of several --folder, the last counts.
StartChoice ChooseStart(const std::vector<std::string>& arguments, const StartWorld& world);

// What the error box says of a refused folder (FolderError or FolderUnwritable), without the
// full stop that the box adds.
std::string FolderErrorText(const StartChoice& choice);

// The usage, in Japanese and in English, and the version line ("mirupa 1.0"), each ending in a
// new line.
std::string UsageText();
std::string VersionText();

// Where the module `file` (mirupa-print.so) is looked for, in order. The installed program
// looks first in the library folder it was installed with, where its own module lies; a copy (a
// build, or one in a class folder) looks first beside itself, so it loads the module that came
// with it and not one that an installation of another version left.
std::vector<std::string> ModulePaths(const StartWorld& world, const std::string& file);

// The world of the running program: /proc/self/exe, $HOME (or the password database when it
// is unset or empty), the working folder, the install prefix's bin folder and the modules'
// folder the build was made for, and stat() and access() as the probe.
StartWorld RunningWorld();

// Makes the folder (one level; its parent must be there). False when it could not be made.
bool MakeFolder(const std::string& folder);

// The folder chosen at start-up for the program's files, with a trailing "/"; empty until one
// is chosen, and then the files are found beside the executable.
const std::string& ChosenProgramFolder();
void SetChosenProgramFolder(const std::string& folder);
