// SPDX-License-Identifier: MIT
// The drill's records: the child's own record file (one a day or one a month), read at the start
// and rewritten whole at the end through the buffer Memo1, and the usage log shared by all
// children, which grows by one appended row per drill.
#include "app/main_window.h"
#include "drill/record_text.h"
#include "platform/application.h"
#include "platform/intconv.h"
#include "platform/services.h"
#include "platform/textfile.h"
#include "results/log_format.h"
#include "results/record_format.h"

namespace {
const std::string kSeparator(results::kRecordSeparator);
}  // namespace

std::string TForm1::RecordFileName(const std::string& fileDate) {
  // The month part is the first 7 characters: 2012-04.
  const std::string datePart = RadioGroup5.ItemIndex() == 1 ? fileDate.substr(0, 7) : fileDate;
  return ComboBox1.Text() + "," + datePart + ".txt";
}

std::string TForm1::TodaysRecordPath() {
  return Label2.Caption() + RecordFileName(FileDateOf(DateText(CurrentServices().Now())));
}

void TForm1::BeginRecord() {
  TStrings& lines = Memo1.Lines();
  lines.Clear();
  const DateTime now = CurrentServices().Now();
  const std::string fileDate = FileDateOf(DateText(now));
  V.RecordPath = Label2.Caption() + RecordFileName(fileDate);
  {
    const FolderLock lock = LockFolder();
    V.RecordStamp = StampOf(V.RecordPath);
    if (FileExists(V.RecordPath)) {
      lines.LoadFromFile(V.RecordPath);
      lines.Add(kSeparator);
    } else {
      lines.Add(results::RecordHeadLine(ComboBox1.Text(), fileDate));
    }
  }
  V.RecordBlockStart = lines.Count();
  V.DrillStartLine = results::DrillStartLine(DateText(now), TimeText(now));
  lines.Add(V.DrillStartLine);
}

void TForm1::FinishRecord() {
  TStrings& lines = Memo1.Lines();
  lines.Add(results::DrillTimeLine(SpanText(V.ElapsedTime)));
  lines.Add(results::DrillSummaryLine(Panel5.Caption(), V.CorrectCount));

  const FileStamp current = StampOf(V.RecordPath);
  if (current.exists && !(current == V.RecordStamp)) {
    // Another copy of the program finished a drill into this file while this one ran: this
    // drill's block goes after what is there now, so neither loses its lines.
    std::vector<std::string> merged = ReadLinesFile(V.RecordPath);
    merged.emplace_back(kSeparator);
    const auto& block = lines.Lines();
    merged.insert(merged.end(), block.begin() + V.RecordBlockStart, block.end());
    lines.Assign(std::move(merged));
  }
  lines.SaveToFile(V.RecordPath);
  // What a review of this drill will find at the file's end, unless another copy adds a block.
  V.RecordStamp = StampOf(V.RecordPath);
}

void TForm1::AppendUsageLog() {
  // One row added at the end: neither the time it takes nor the bytes written grow with the log,
  // which a school's copies share for years.
  const std::string path = Label2.Caption() + std::string(results::kUsageLogName);
  AppendLinesFile(path,
                  {results::UsageLogRow(ComboBox1.Text(), DateText(CurrentServices().Now()),
                                        Panel5.Caption(), V.CorrectCount, SpanText(V.ElapsedTime))},
                  {std::string(results::kUsageLogHeader)});
}

void TForm1::WriteDrillRecords() {
  // The block and the row under one hold of the lock: a reader of the folder (the results
  // window, another copy) finds both of a drill or neither.
  const FolderLock lock = LockFolder();
  FinishRecord();
  AppendUsageLog();
}

void TForm1::AppendReviewRecord(const std::vector<std::string>& group) {
  // Read and rewritten whole under the lock, so another copy of the program finishing into the
  // same file meanwhile loses nothing.
  const FolderLock lock = LockFolder();
  std::vector<std::string> lines = ReadLinesFile(V.RecordPath);
  if (!(StampOf(V.RecordPath) == V.RecordStamp)) {
    // Another copy added a block after this drill's: the review goes after a separator and
    // names the drill it redoes by that drill's start line, so it is not read as a review of
    // the block just above it.
    lines.emplace_back(kSeparator);
    lines.push_back(results::ReviewTargetLine(V.DrillStartLine));
  }
  lines.insert(lines.end(), group.begin(), group.end());
  WriteLinesFile(V.RecordPath, lines);
  V.RecordStamp = StampOf(V.RecordPath);
}

void TForm1::AppendNigateRecord(const std::vector<std::string>& group) {
  // As a review's group: read and rewritten whole under the lock. The file is today's, and a
  // session may be the day's first writing to it.
  const FolderLock lock = LockFolder();
  std::vector<std::string> lines;
  if (FileExists(V.RecordPath)) lines = ReadLinesFile(V.RecordPath);
  if (lines.empty()) {
    lines.push_back(V.NigateHeadLine);
  } else if (lines.size() > 1) {
    // The file holds a block after its head line: a separator, as between drills.
    lines.emplace_back(kSeparator);
  }
  lines.insert(lines.end(), group.begin(), group.end());
  WriteLinesFile(V.RecordPath, lines);
}
