// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "results/summary.h"

// What a child got wrong, read from the child's record files in the program folder: each block
// of a drill (its start line, the wrong answers as "problem=typed", the time used, the kind's
// summary line) and each まちがいなおし group after it (its start line, the answers still wrong,
// its time, its summary), a group after a separator naming the drill it redoes by that drill's
// start line ("なおし 対象 開始 ..."), and each にがて session (its start line, one line a problem
// asked, "○ " or "× ", the kind and "problem=typed", its time and its summary). The lines' forms
// are those of results/record_format.h. No toolkit is needed.
namespace results {

// One record file as read: its name in the folder and its bytes (code page 932).
struct RecordFile {
  std::string fileName;
  std::string bytes;
};

// The child's record files in the folder: "<name>,YYYY-MM-DD.txt" (a file a day) and
// "<name>,YYYY-MM.txt" (a file a month), the name in UTF-8 as the file system holds it, each
// read through the program folder's rules (platform/textfile.h). A file that cannot be read is
// counted in unreadableFiles and left out.
struct RecordFiles {
  std::vector<RecordFile> files;
  size_t unreadableFiles = 0;
};
RecordFiles ReadRecordFiles(const std::string& folder, std::string_view nameUtf8);

// Whether a file name is one of the child's record files.
bool IsRecordFileOf(std::string_view fileName, std::string_view nameUtf8);

// How the latest wrong answer to a problem was followed up.
enum class Review {
  kNone,   // no まちがいなおし of that drill
  kRight,  // its まちがいなおし got it right
  kWrong,  // its まちがいなおし got it wrong again
};

// One problem answered wrong at least once in the period, in one kind.
struct MissedProblem {
  int kind = 0;
  std::string problem;     // as shown, UTF-8
  int timesWrong = 0;      // in drills and in まちがいなおし
  std::string lastAnswer;  // the last wrong answer, as typed
  Date lastDate;           // the day of the last wrong answer
  Review review = Review::kNone;
};

struct MissedProblems {
  // Most often wrong first, then the latest first.
  std::vector<MissedProblem> problems;
  size_t drills = 0;           // drill blocks read in the period
  size_t unreadableLines = 0;  // lines of no known form, skipped
  size_t unreadableFiles = 0;
};

// The problems answered wrong in drills of the period, of the kinds in the set (bit k for kind
// k), from the files' lines.
MissedProblems FindMissedProblems(const RecordFiles& files, const Period& period, uint32_t kinds);

// One answer to a problem that the files show: a wrong answer of a drill or of the まちがいなおし
// that names its drill (as FindMissedProblems counts them), or an answer of a にがて session.
struct ProblemAnswer {
  int kind = 0;
  std::string problem;  // as shown, UTF-8, without "="
  Date date;            // the day its drill, まちがいなおし or にがて session began
  bool right = false;   // only a にがて session records right answers
};

struct ProblemAnswers {
  // In the order they were given, by the start of their drill or session.
  std::vector<ProblemAnswer> answers;
  size_t unreadableLines = 0;  // lines of no known form, skipped
  size_t unreadableFiles = 0;
};

// Every answer of every period and kind.
ProblemAnswers ReadProblemAnswers(const RecordFiles& files);

// The text of a follow-up as the window and the report show it.
std::string_view ReviewText(Review review);

}  // namespace results
