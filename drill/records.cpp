// SPDX-License-Identifier: MIT
// The drill's records: the child's own record file (one a day or one a month) and the usage
// log shared by all children, both read and written whole through the buffer Memo1.
#include "app/main_window.h"
#include "drill/record_text.h"
#include "platform/application.h"
#include "platform/folder_lock.h"
#include "platform/intconv.h"
#include "platform/services.h"
#include "platform/textfile.h"

namespace {
const char* const kSeparator = "=============================";
const char* const kUsageLogName = "使用状況.csv";
const char* const kUsageLogHeader = "名前,日付,出題種,正解数,時間";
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
    FolderLock lock(Label2.Caption());
    V.RecordStamp = StampOf(V.RecordPath);
    if (FileExists(V.RecordPath)) {
      lines.LoadFromFile(V.RecordPath);
      lines.Add(kSeparator);
    } else {
      lines.Add(ComboBox1.Text() + "," + fileDate);
    }
  }
  V.RecordBlockStart = lines.Count();
  lines.Add("開始 " + DateText(now) + " " + TimeText(now));
}

void TForm1::FinishRecord() {
  TStrings& lines = Memo1.Lines();
  lines.Add("使用時間 " + SpanText(V.ElapsedTime));
  lines.Add(Panel5.Caption() + " : 全" + "10" + "問中 " + IntToStr(V.CorrectCount) + "問正解");

  FolderLock lock(Label2.Caption());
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
}

void TForm1::AppendUsageLog() {
  const std::string path = Label2.Caption() + kUsageLogName;
  TStrings& lines = Memo1.Lines();
  FolderLock lock(Label2.Caption());
  if (FileExists(path)) {
    lines.LoadFromFile(path);
  } else {
    lines.Clear();
    lines.Add(kUsageLogHeader);
  }
  lines.Add(ComboBox1.Text() + "," + DateText(CurrentServices().Now()) + ",Q" + Panel5.Caption() +
            "," + IntToStr(V.CorrectCount) + "," + SpanText(V.ElapsedTime));
  lines.SaveToFile(path);
}

void TForm1::AppendReviewRecord(const std::vector<std::string>& group) {
  // Read and rewritten whole under the lock of a drill's end, so another copy of the program
  // finishing into the same file meanwhile loses nothing.
  FolderLock lock(Label2.Caption());
  std::vector<std::string> lines = ReadLinesFile(V.RecordPath);
  lines.insert(lines.end(), group.begin(), group.end());
  WriteLinesFile(V.RecordPath, lines);
}
