// SPDX-License-Identifier: MIT
// The にがて schedule, replayed from the record files: every answer of a problem in the order it
// was given moves the problem between the boxes; nothing else is stored.
#include "results/nigate.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "problems/evaluate.h"

namespace results {
namespace {

// The days after a right answer that the box it moves to is due: boxes 1, 2 and 3.
constexpr std::array<int64_t, 3> kBoxDays = {1, 3, 7};

}  // namespace

NigateState ReadNigateState(const RecordFiles& files) {
  NigateState state;
  ProblemAnswers answers = ReadProblemAnswers(files);
  state.unreadable = static_cast<int>(answers.unreadableLines);
  state.unreadableFiles = answers.unreadableFiles;
  std::map<std::pair<int, std::string>, NigateProblem> problems;
  // The questions read once each: a child misses the same few again and again.
  std::map<std::string, std::optional<int32_t>, std::less<>> values;
  for (ProblemAnswer& answer : answers.answers) {
    auto value = values.find(answer.problem);
    if (value == values.end())
      value = values.emplace(answer.problem, EvaluateQuestion(answer.problem)).first;
    if (!value->second) {
      ++state.unreadable;
      continue;
    }
    const int64_t day = DayNumber(answer.date);
    auto found = problems.find({answer.kind, answer.problem});
    if (answer.right) {
      // A right answer moves up only a problem that was missed: a session asks no other.
      if (found == problems.end()) continue;
      NigateProblem& problem = found->second;
      if (problem.box < kLearnedBox) ++problem.box;
      if (problem.box < kLearnedBox) problem.dueDay = day + kBoxDays[problem.box - 1];
      continue;
    }
    if (found == problems.end()) {
      NigateProblem problem;
      problem.kind = answer.kind;
      problem.question = answer.problem;
      problem.answer = *value->second;
      found = problems.emplace(std::pair{answer.kind, std::move(answer.problem)}, problem).first;
    }
    NigateProblem& problem = found->second;
    problem.box = 0;
    problem.dueDay = day;
    ++problem.misses;
    problem.lastMissDay = day;
  }
  state.problems.reserve(problems.size());
  for (auto& [key, problem] : problems)
    state.problems.push_back(std::move(problem));
  return state;
}

bool IsDue(const NigateProblem& problem, int64_t today) {
  if (problem.box == 0) return today - problem.lastMissDay <= kMissStaysDays;
  return problem.box < kLearnedBox && problem.dueDay <= today;
}

std::vector<NigateProblem> DueNigate(const NigateState& state, int64_t today) {
  std::vector<NigateProblem> due;
  for (const NigateProblem& problem : state.problems) {
    if (IsDue(problem, today)) due.push_back(problem);
  }
  // The problems come sorted by kind and question, so equal ones keep that order.
  std::stable_sort(due.begin(), due.end(), [](const NigateProblem& a, const NigateProblem& b) {
    return std::tuple(a.box != 0, a.dueDay, -a.misses, -a.lastMissDay) <
           std::tuple(b.box != 0, b.dueDay, -b.misses, -b.lastMissDay);
  });
  return due;
}

int DueCount(const std::string& folder, std::string_view nameUtf8, int64_t today) {
  const NigateState state = ReadNigateState(ReadRecordFiles(folder, nameUtf8));
  return static_cast<int>(
      std::count_if(state.problems.begin(), state.problems.end(),
                    [&](const NigateProblem& problem) { return IsDue(problem, today); }));
}

const NigateProblem* FindNigate(const NigateState& state, int kind, std::string_view question) {
  const auto at =
      std::lower_bound(state.problems.begin(), state.problems.end(), std::pair{kind, question},
                       [](const NigateProblem& p, const auto& key) {
                         return std::pair<int, std::string_view>{p.kind, p.question} < key;
                       });
  if (at == state.problems.end() || at->kind != kind || at->question != question) return nullptr;
  return &*at;
}

void LeaveOutLearned(MissedProblems& missed, const NigateState& state) {
  std::erase_if(missed.problems, [&](const MissedProblem& m) {
    const NigateProblem* problem = FindNigate(state, m.kind, m.problem);
    return problem != nullptr && problem->box >= kLearnedBox;
  });
}

std::string NigateStateText(const NigateProblem& problem) {
  if (problem.box >= kLearnedBox) return "おぼえた";
  if (problem.box == 0) return "れんしゅう中";
  const Date due = DateOfDay(problem.dueDay);
  return "つぎ " + std::to_string(due.month) + "/" + std::to_string(due.day);
}

}  // namespace results
