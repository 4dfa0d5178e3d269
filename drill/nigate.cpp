// SPDX-License-Identifier: MIT
// にがて: the problems a child missed come back, spaced over days, until they are learned. The
// start page's button counts the name's due problems once the name box's text settles; pressing
// it asks up to ten of them on the drill page, judged as any answer is, and adds the session's
// group of lines to today's record file. The schedule itself is read from the record files by
// results/nigate.h, so every copy of the program on the folder sees the same.
#include "results/nigate.h"
#include "app/main_window.h"
#include "drill/record_text.h"
#include "platform/application.h"
#include "platform/intconv.h"
#include "platform/services.h"
#include "results/record_format.h"

namespace {

constexpr size_t kNigateQuestions = 10;

// Whether the name box holds a child's name: not its prompt, not the teacher's page in any case
// of its letters, not nothing.
bool HoldsChildsName(const std::string& text) {
  if (text.empty() || text == "なまえ") return false;
  std::string upper = text;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper != "SYSTEM";
}

int64_t DayOf(const DateTime& when) {
  return results::DayNumber(results::Date{when.Year, when.Month, when.Day});
}

}  // namespace

void TForm1::ComboBox1Change(TObject*) {
  // A count for another text must not stay on show, nor arrive later.
  NigateLookup.Cancel();
  Button28.SetVisible(false);
  Timer2.SetEnabled(false);
  if (HoldsChildsName(ComboBox1.Text())) Timer2.SetEnabled(true);
}

void TForm1::ComboBox1Select(TObject*) {
  Timer2.SetEnabled(false);
  LookUpNigate();
}

void TForm1::Timer2Timer(TObject*) {
  Timer2.SetEnabled(false);
  LookUpNigate();
}

void TForm1::LookUpNigate() {
  const std::string text = ComboBox1.Text();
  if (!HoldsChildsName(text)) return;
  // The name as its record files are named.
  NigateLookup.Run([this, text, folder = Label2.Caption(), name = NameAsStored(text),
                    today = DayOf(CurrentServices().Now())]() -> BackgroundRunner::Answer {
    const int due = results::DueCount(folder, name, today);
    return [this, text, due] {
      if (ComboBox1.Text() != text || due <= 0) return;
      Button28.SetCaption("にがて(" + (due > 99 ? std::string("99+") : IntToStr(due)) + ")");
      Button28.SetVisible(true);
    };
  });
}

void TForm1::Button28Click(TObject*) {
  if (!HoldsChildsName(ComboBox1.Text())) return;
  V.MascotFrame = 3;
  RefuseNameWithoutRecordFile();
  const DateTime now = CurrentServices().Now();
  std::vector<results::NigateProblem> due = results::DueNigate(
      results::ReadNigateState(results::ReadRecordFiles(Label2.Caption(), ComboBox1.Text())),
      DayOf(now));
  if (due.empty()) {
    // Another copy of the program asked them meanwhile.
    Button28.SetVisible(false);
    return;
  }
  if (due.size() > kNigateQuestions) due.resize(kNigateQuestions);
  V.Missed.clear();
  Action1Execute(&Action1);
  RememberName();
  V.RecordPath = TodaysRecordPath();
  V.NigateHeadLine = results::RecordHeadLine(ComboBox1.Text(), FileDateOf(DateText(now)));
  V.ReviewProblems.clear();
  V.NigateKinds.clear();
  for (const results::NigateProblem& p : due) {
    V.ReviewProblems.push_back({p.question, p.answer});
    V.NigateKinds.push_back(p.kind);
  }
  V.Nigate = true;
  V.NigateLines.clear();
  V.ReviewKindLabel = "にがて";
  StartReviewRun("にがて", results::NigateStartLine(DateText(now), TimeText(now)), now);
}

std::vector<std::string> TForm1::NigateGroup(double elapsed) const {
  std::vector<std::string> group{V.ReviewStartLine};
  group.insert(group.end(), V.NigateLines.begin(), V.NigateLines.end());
  group.push_back(results::NigateTimeLine(SpanText(elapsed)));
  group.push_back(
      results::NigateSummaryLine(static_cast<int>(V.ReviewProblems.size()), V.CorrectCount));
  return group;
}
