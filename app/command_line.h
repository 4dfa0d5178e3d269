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
//                  executable lies in a folder named "bin" whose sibling "share/doc/mirupa" is
//                  there, as /usr/bin/mirupa from the package;
//   otherwise      the executable's own folder, so a copy in a class folder is one file.

// What a path on disk is, as far as the choice of the folder cares.
enum class PathKind { Missing, Folder, Other };

// The world the choice looks at.
struct StartWorld {
  std::string executablePath;  // full path of the running executable
  std::string home;            // the user's home folder; empty when unknown
  std::string currentFolder;   // the working folder, for a relative --folder
  std::function<PathKind(const std::string&)> probe;
};

struct StartChoice {
  enum class Action {
    Run,          // start with the files in `folder`, made first when `makeFolder`
    Help,         // print the usage on standard output and end with status 0
    Version,      // print the version on standard output and end with status 0
    UsageError,   // print `problem` and the usage on standard error and end with status 2
    FolderError,  // `folder` cannot be made: the error box names it, and the program ends
  };
  Action action = Action::Run;
  // Run: the folder with a trailing "/". FolderError: the folder without one.
  std::string folder;
  bool makeFolder = false;
  std::string problem;
};

// Chooses from the arguments after the program's name. Only "--help", "--version",
// "--folder DIR" and "--folder=DIR" are options; other words that start with "-" are errors,
// and "--" ends the options. Arguments that are not options are ignored. The first of --help,
// --version or an error decides; of several --folder, the last counts.
StartChoice ChooseStart(const std::vector<std::string>& arguments, const StartWorld& world);

// The usage, in Japanese and in English, and the version line ("mirupa 1.0"), each ending in a
// new line.
std::string UsageText();
std::string VersionText();

// The world of the running program: /proc/self/exe, $HOME (or the password database when it
// is unset or empty), the working folder, and stat() as the probe.
StartWorld RunningWorld();

// Makes the folder (one level; its parent must be there). False when it could not be made.
bool MakeFolder(const std::string& folder);

// The folder chosen at start-up for the program's files, with a trailing "/"; empty until one
// is chosen, and then the files are found beside the executable.
const std::string& ChosenProgramFolder();
void SetChosenProgramFolder(const std::string& folder);
