// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/folder_lock.h"
#include "problems/problem.h"
#include "problems/random_source.h"

// The variables that live beside the main window: the drill's counters and timing, the
// problem on show, the strip's geometry, the paths of the files and the random source. One
// instance goes with each window, so a test starts from a fresh one.
struct UnitVars {
  Problem Current;  // QuestionText and Answer
  int32_t QuestionNo = 0;
  int32_t CorrectCount = 0;
  double StartTime = 0;    // time of day, as a fraction of a day
  double ElapsedTime = 0;  // time span, as a fraction of a day
  int32_t MascotFrame = 0;
  char32_t LastKey = 0;
  int32_t CellSize = 0, StripLeft = 0, StripTop = 0;
  std::string NamesPath, SettingsPath, RecordPath;
  // Whether the names editor holds the names file: only then may it be written back. The file's
  // lines as the editor was filled with them, to tell names another copy added since.
  bool NamesEditorLoaded = false;
  std::vector<std::string> NamesEditorBase;
  // A settings or names file that is there but was not read at the last reset (it could not
  // be, or the reset stopped before it). The program then never writes over it on its own:
  // closing the window keeps the settings file, and a new name is listed without being written.
  // Only "保存" on the teacher's page, asked for on purpose, replaces them.
  bool SettingsUnreadable = false;
  bool NamesUnreadable = false;
  // The settings file's bytes as this copy last read or wrote them: closing writes the file only
  // when it is gone or the settings would change those bytes, so that a teacher's "保存" in
  // another copy sharing the folder stands. Empty until the file was read or written.
  std::optional<std::string> SettingsOnDisk;
  // Where this drill's block starts in the record buffer, and the record file as it was when
  // the drill started: a file that changed meanwhile gets the block after its new content.
  // After the drill's end the stamp is the file as this copy left it, so that a review can tell
  // whether another block came after the drill's. The drill's start line names it then.
  int RecordBlockStart = 0;
  FileStamp RecordStamp;
  std::string DrillStartLine;
  // How long the window waits for another copy's lock in silence (a busy pointer only) before
  // it says that it waits for another computer.
  std::chrono::milliseconds LockNoticeAfter{2000};

  // まちがいなおし: the problems answered wrongly in the drill, or in the last review, in order,
  // as they were shown. While a review runs, Reviewing is set, QuestionNo and CorrectCount count
  // its questions, and its problems, start, kind label and still-wrong lines are kept here.
  std::vector<Problem> Missed;
  bool Reviewing = false;
  std::vector<Problem> ReviewProblems;
  double ReviewStartTime = 0;
  std::string ReviewStartLine, ReviewKindLabel;
  std::vector<std::string> ReviewWrongLines;
  // にがて: the child's due problems asked as a review asks its own (Reviewing is set too), each
  // with its kind, every answer kept as the record line it makes.
  bool Nigate = false;
  std::vector<int> NigateKinds;
  std::vector<std::string> NigateLines;
  // The head line of today's record file, should the session be the first to write it.
  std::string NigateHeadLine;
  // A review's wrong answer is followed by the right one, shown in the question panel until the
  // child asks for the next question (Enter, or 決定 on the keypad); meanwhile this is set.
  bool ShowingAnswer = false;
  // The question panel's font height, given back when the right answer goes.
  int32_t QuestionFontHeight = 0;

  // The random source that every draw comes from. Tests may point Random at a scripted one.
  Pcg32Random ClockRandom;
  RandomSource* Random = &ClockRandom;
  int32_t RandomBelow(int32_t n) { return Random->Below(n); }
};
