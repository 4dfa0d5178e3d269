// SPDX-License-Identifier: MIT
// The record files read back line by line for the problems a child got wrong. The files are
// decoded from code page 932 and read by their lines' forms; a line of no known form is skipped
// and counted, so one broken line costs only itself.
#include "results/missed_problems.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <tuple>
#include <utility>

#include "platform/cp932.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "results/record_format.h"

namespace results {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads a number of minDigits to maxDigits digits at the front of text, and drops it.
std::optional<int> TakeNumber(std::string_view& text, size_t minDigits, size_t maxDigits) {
  size_t n = 0;
  int value = 0;
  while (n < text.size() && n < maxDigits + 1 && IsDigit(text[n]))
    value = value * 10 + (text[n++] - '0');
  if (n < minDigits || n > maxDigits) return std::nullopt;
  text.remove_prefix(n);
  return value;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// When a drill or a まちがいなおし began: its date and the second of its day, in order.
struct Moment {
  Date date;
  int seconds = 0;
  auto operator<=>(const Moment&) const = default;
};

// "2012/04/09 9:05:07" (the leading zeros may be missing, as in a file a spreadsheet or an
// editor touched), the whole text.
std::optional<Moment> ReadMoment(std::string_view text) {
  Moment moment;
  const auto year = TakeNumber(text, 4, 4);
  if (!year || !TakeChar(text, '/')) return std::nullopt;
  const auto month = TakeNumber(text, 1, 2);
  if (!month || !TakeChar(text, '/')) return std::nullopt;
  const auto day = TakeNumber(text, 1, 2);
  if (!day || !TakeChar(text, ' ')) return std::nullopt;
  const auto hours = TakeNumber(text, 1, 2);
  if (!hours || !TakeChar(text, ':')) return std::nullopt;
  const auto minutes = TakeNumber(text, 1, 2);
  if (!minutes || !TakeChar(text, ':')) return std::nullopt;
  const auto seconds = TakeNumber(text, 1, 2);
  if (!seconds || !text.empty()) return std::nullopt;
  moment.date = {*year, *month, *day};
  moment.seconds = *hours * 3600 + *minutes * 60 + *seconds;
  return moment;
}

bool StartsWith(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The kind of a summary line's label ("10 かけ算" gives 10), or -1.
int KindOfLabel(std::string_view label) {
  const auto number = TakeNumber(label, 1, 2);
  if (!number || !TakeChar(label, ' ') || *number >= kKindCount) return -1;
  return *number;
}

struct Answer {
  std::string problem, typed;
};

struct DrillBlock {
  std::string startLine;  // "開始 2012/04/09 9:05:07", as a review names it
  Moment start;
  int kind = -1;  // known once the block's summary line is read
  std::vector<Answer> wrong;
  bool reviewed = false;
  Moment reviewStart;
  std::vector<Answer> stillWrong;  // in its まちがいなおし
};

constexpr std::string_view kStart = kDrillStartHead;
constexpr std::string_view kReviewStart = kReviewStartHead;
constexpr std::string_view kReviewTarget = kReviewTargetHead;
constexpr std::string_view kTimeUsed = kDrillTimeHead;
constexpr std::string_view kReviewTimeUsed = kReviewTimeHead;
constexpr std::string_view kRight = kSummaryTail;

bool IsSeparator(std::string_view line) {
  return IsRecordSeparator(line);
}

struct NigateAnswerRead {
  bool right = false;
  int kind = 0;
  std::string problem, typed;
};

// A にがて session: its start and its answers, right and wrong, in order.
struct NigateGroup {
  Moment start;
  std::vector<NigateAnswerRead> answers;
};

// The drills of one file, each with its まちがいなおし, in the file's order, and its にがて
// sessions.
void ReadBlocks(const std::vector<std::string>& lines, std::vector<DrillBlock>& blocks,
                std::vector<NigateGroup>& nigate, size_t& unreadable) {
  enum class In { kNothing, kDrill, kReview, kNigate } in = In::kNothing;
  const size_t firstBlock = blocks.size();
  // The drill whose block the file read last, finished: a まちがいなおし right after it redoes it.
  constexpr size_t kNone = static_cast<size_t>(-1);
  size_t lastDrill = kNone;
  std::string target;  // the start line a "なおし 対象" line named, for the group after it
  size_t reviewOf = kNone;
  std::vector<Answer> reviewWrong;
  Moment reviewStart;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.empty()) continue;
    if (StartsWith(line, kNigateStartHead)) {
      const auto moment = ReadMoment(line.substr(kNigateStartHead.size()));
      if (moment) {
        nigate.push_back({*moment, {}});
        in = In::kNigate;
      } else {
        ++unreadable;
        in = In::kNothing;
      }
      lastDrill = kNone;
      target.clear();
      continue;
    }
    if (in == In::kNigate) {
      NigateAnswer answer;
      if (StartsWith(line, kNigateTimeHead)) continue;
      if (StartsWith(line, kNigateSummaryHead) && EndsWith(line, kSummaryTail)) {
        in = In::kNothing;
        continue;
      }
      if (ReadNigateAnswerLine(line, answer) && answer.kind < kKindCount) {
        nigate.back().answers.push_back(
            {answer.right, answer.kind, std::string(answer.question), std::string(answer.typed)});
        continue;
      }
      // A session cut short ends at the next block; a stray line inside costs only itself.
      if (!IsSeparator(line) && !StartsWith(line, kStart) && !StartsWith(line, kReviewStart) &&
          !StartsWith(line, kReviewTarget)) {
        ++unreadable;
        continue;
      }
      in = In::kNothing;
    }
    if (StartsWith(line, kReviewTarget)) {
      target = line.substr(kReviewTarget.size());
      in = In::kNothing;
      lastDrill = kNone;
      continue;
    }
    if (StartsWith(line, kReviewStart)) {
      const auto moment = ReadMoment(line.substr(kReviewStart.size()));
      if (!moment) {
        ++unreadable;
        in = In::kNothing;
        continue;
      }
      reviewOf = kNone;
      if (!target.empty()) {
        for (size_t b = blocks.size(); b-- > firstBlock;) {
          if (blocks[b].startLine == target) {
            reviewOf = b;
            break;
          }
        }
      } else {
        reviewOf = lastDrill;
      }
      target.clear();
      reviewWrong.clear();
      reviewStart = *moment;
      in = In::kReview;
      continue;
    }
    if (StartsWith(line, kStart)) {
      const auto moment = ReadMoment(line.substr(kStart.size()));
      if (!moment) {
        ++unreadable;
        in = In::kNothing;
        continue;
      }
      blocks.push_back({std::string(line), *moment, -1, {}, false, {}, {}});
      in = In::kDrill;
      lastDrill = kNone;
      target.clear();
      continue;
    }
    if (StartsWith(line, kTimeUsed) || StartsWith(line, kReviewTimeUsed)) continue;
    if (IsSeparator(line)) {
      in = In::kNothing;
      lastDrill = kNone;
      target.clear();
      continue;
    }
    if (const size_t colon = line.rfind(kSummaryColon);
        colon != std::string_view::npos && EndsWith(line, kRight)) {
      const int kind = KindOfLabel(line.substr(0, colon));
      const std::string_view rest = line.substr(colon + kSummaryColon.size());
      if (kind >= 0 && StartsWith(rest, kDrillSummaryHead) && in == In::kDrill) {
        blocks.back().kind = kind;
        lastDrill = blocks.size() - 1;
        in = In::kNothing;
        continue;
      }
      if (kind >= 0 && StartsWith(rest, kReviewSummaryHead) && in == In::kReview) {
        if (reviewOf != kNone) {
          DrillBlock& drill = blocks[reviewOf];
          drill.reviewed = true;
          drill.reviewStart = reviewStart;
          drill.stillWrong = std::move(reviewWrong);
        }
        reviewWrong.clear();
        in = In::kNothing;
        lastDrill = kNone;
        continue;
      }
    }
    // A wrong answer: the problem as shown, "=", the answer as typed. Problems hold no "=".
    if (const size_t equals = line.find('=');
        equals != std::string_view::npos && equals > 0 && in != In::kNothing) {
      Answer answer{std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))};
      if (in == In::kDrill) {
        blocks.back().wrong.push_back(std::move(answer));
      } else {
        reviewWrong.push_back(std::move(answer));
      }
      continue;
    }
    // The head line: the name and the first day, once at the top.
    if (i == 0 && line.find(',') != std::string_view::npos) continue;
    ++unreadable;
  }
}

// Every file's drills and にがて sessions, file after file.
std::pair<std::vector<DrillBlock>, std::vector<NigateGroup>> ReadFiles(const RecordFiles& files,
                                                                       size_t& unreadable) {
  std::pair<std::vector<DrillBlock>, std::vector<NigateGroup>> read;
  for (const RecordFile& file : files.files)
    ReadBlocks(SplitLines(DecodeCp932(file.bytes)), read.first, read.second, unreadable);
  return read;
}

}  // namespace

bool IsRecordFileOf(std::string_view fileName, std::string_view nameUtf8) {
  if (fileName.size() <= nameUtf8.size() + 1 || !StartsWith(fileName, nameUtf8) ||
      fileName[nameUtf8.size()] != ',') {
    return false;
  }
  std::string_view date = fileName.substr(nameUtf8.size() + 1);
  if (!EndsWith(date, ".txt")) return false;
  date.remove_suffix(4);
  if (!TakeNumber(date, 4, 4) || !TakeChar(date, '-') || !TakeNumber(date, 2, 2)) return false;
  if (date.empty()) return true;
  return TakeChar(date, '-') && TakeNumber(date, 2, 2) && date.empty();
}

RecordFiles ReadRecordFiles(const std::string& folder, std::string_view nameUtf8) {
  RecordFiles found;
  std::error_code error;
  std::vector<std::string> names;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::string fileName = it->path().filename().string();
    if (IsRecordFileOf(fileName, nameUtf8)) names.push_back(std::move(fileName));
  }
  // By name, so the files of the days and months come in their order.
  std::sort(names.begin(), names.end());
  for (std::string& fileName : names) {
    try {
      std::string bytes = ReadFileBytes(folder + fileName);
      found.files.push_back({std::move(fileName), std::move(bytes)});
    } catch (const EFOpenError&) {
      ++found.unreadableFiles;
    }
  }
  return found;
}

MissedProblems FindMissedProblems(const RecordFiles& files, const Period& period, uint32_t kinds) {
  MissedProblems result;
  result.unreadableFiles = files.unreadableFiles;
  auto [blocks, nigate] = ReadFiles(files, result.unreadableLines);

  struct Tally {
    MissedProblem missed;
    Moment last;
  };
  std::map<std::pair<int, std::string>, Tally> tallies;
  // The problem's tally, and whether this miss is its first.
  const auto tallyOf = [&](int kind, const std::string& problem) {
    auto [it, added] = tallies.try_emplace({kind, problem});
    if (added) {
      it->second.missed.kind = kind;
      it->second.missed.problem = problem;
    }
    return std::pair<Tally&, bool>{it->second, added};
  };
  for (const DrillBlock& block : blocks) {
    if (block.kind < 0 || !period.Holds(block.start.date)) continue;
    if ((kinds >> block.kind & 1u) == 0) continue;
    ++result.drills;
    for (const Answer& answer : block.wrong) {
      auto [tally, added] = tallyOf(block.kind, answer.problem);
      ++tally.missed.timesWrong;
      const auto again = std::find_if(block.stillWrong.begin(), block.stillWrong.end(),
                                      [&](const Answer& a) { return a.problem == answer.problem; });
      const bool wrongAgain = block.reviewed && again != block.stillWrong.end();
      if (wrongAgain) ++tally.missed.timesWrong;
      if (added || !(block.start < tally.last)) {
        tally.last = block.start;
        tally.missed.lastAnswer = wrongAgain ? again->typed : answer.typed;
        tally.missed.lastDate = wrongAgain ? block.reviewStart.date : block.start.date;
        tally.missed.review = !block.reviewed ? Review::kNone
                              : wrongAgain    ? Review::kWrong
                                              : Review::kRight;
      }
    }
  }
  // A にがて session's misses count as misses; the follow-up stays that of the latest drill.
  for (const NigateGroup& group : nigate) {
    if (!period.Holds(group.start.date)) continue;
    for (const NigateAnswerRead& answer : group.answers) {
      if (answer.right || (kinds >> answer.kind & 1u) == 0) continue;
      auto [tally, added] = tallyOf(answer.kind, answer.problem);
      ++tally.missed.timesWrong;
      if (added || !(group.start < tally.last)) {
        tally.last = group.start;
        tally.missed.lastAnswer = answer.typed;
        tally.missed.lastDate = group.start.date;
      }
    }
  }
  std::vector<std::pair<Moment, MissedProblem>> sorted;
  sorted.reserve(tallies.size());
  for (auto& [key, tally] : tallies)
    sorted.emplace_back(tally.last, std::move(tally.missed));
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return std::tie(a.second.timesWrong, a.first) > std::tie(b.second.timesWrong, b.first);
  });
  for (auto& [moment, missed] : sorted)
    result.problems.push_back(std::move(missed));
  return result;
}

ProblemAnswers ReadProblemAnswers(const RecordFiles& files) {
  ProblemAnswers result;
  result.unreadableFiles = files.unreadableFiles;
  auto [blocks, nigate] = ReadFiles(files, result.unreadableLines);
  std::vector<std::pair<Moment, ProblemAnswer>> answers;
  // The misses exactly as the list of missed problems counts them.
  for (DrillBlock& block : blocks) {
    if (block.kind < 0) continue;
    for (Answer& answer : block.wrong) {
      const bool wrongAgain =
          block.reviewed &&
          std::any_of(block.stillWrong.begin(), block.stillWrong.end(),
                      [&](const Answer& a) { return a.problem == answer.problem; });
      answers.push_back({block.start, {block.kind, answer.problem, block.start.date, false}});
      if (wrongAgain) {
        answers.push_back({block.reviewStart,
                           {block.kind, std::move(answer.problem), block.reviewStart.date, false}});
      }
    }
  }
  for (NigateGroup& group : nigate) {
    for (NigateAnswerRead& answer : group.answers) {
      answers.push_back(
          {group.start, {answer.kind, std::move(answer.problem), group.start.date, answer.right}});
    }
  }
  std::stable_sort(answers.begin(), answers.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  result.answers.reserve(answers.size());
  for (auto& [moment, answer] : answers)
    result.answers.push_back(std::move(answer));
  return result;
}

std::string_view ReviewText(Review review) {
  switch (review) {
    case Review::kRight:
      return "できた";
    case Review::kWrong:
      return "まちがえた";
    case Review::kNone:
      break;
  }
  return "していない";
}

}  // namespace results
