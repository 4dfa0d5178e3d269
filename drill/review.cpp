// SPDX-License-Identifier: MIT
// まちがいなおし: after a drill, the problems the child missed are asked once more, as they were
// shown, on the drill page. The review adds a group of lines to the record file; the usage log
// keeps one row per ten-question drill. A problem answered wrongly again is followed by its right
// answer, shown in the question panel until the child asks for the next question.
#include "app/main_window.h"
#include "drill/record_text.h"
#include "platform/application.h"
#include "platform/intconv.h"
#include "platform/services.h"
#include "results/record_format.h"

void TForm1::Button27Click(TObject*) {
  V.ReviewProblems = std::move(V.Missed);
  V.Missed.clear();
  if (V.ReviewProblems.empty()) return;
  V.ReviewKindLabel = Panel5.Caption();
  const DateTime now = CurrentServices().Now();
  StartReviewRun("まちがいなおし", results::ReviewStartLine(DateText(now), TimeText(now)), now);
}

void TForm1::StartReviewRun(const std::string& caption, const std::string& startLine,
                            const DateTime& now) {
  V.Reviewing = true;
  V.ShowingAnswer = false;
  V.ReviewWrongLines.clear();
  V.ReviewStartLine = startLine;
  V.MascotFrame = 3;
  PlayCue("Pu");
  V.ReviewStartTime = TimeOfDay(now);
  Panel5.SetCaption(caption);
  // Only the review's own cells are numbered; the others, which no answer can mark, stay empty.
  ClearStrip();
  NumberStrip(QuestionsInRun());
  Panel9.SetCaption("0");
  V.QuestionNo = 0;
  V.CorrectCount = 0;
  NextReviewQuestion();
  Notebook1.SetActivePage("dsp");
}

void TForm1::NextReviewQuestion() {
  V.QuestionNo += 1;
  if (V.QuestionNo > QuestionsInRun()) {
    FinishReview();
    return;
  }
  V.Current = V.ReviewProblems[static_cast<size_t>(V.QuestionNo - 1)];
  Panel2.SetCaption("第" + IntToStr(V.QuestionNo) + "問");
  Panel4.SetCaption(V.Current.QuestionText + "=");
  Edit1.SetText("");
}

void TForm1::ShowRightAnswer() {
  // The typed answer goes from the field, so that the right one stands alone beside the cross.
  V.ShowingAnswer = true;
  const std::string shown = V.Current.QuestionText + "=" + IntToStr(V.Current.Answer);
  // The longest problems with their answers are wider than the panel: their text is made
  // smaller until it fits inside the bevels.
  V.QuestionFontHeight = Panel4.FontHeight();
  const int room = Panel4.Width() - 12;
  while (Panel4.FontHeight() > 12 && Panel4.TextWidth(shown) > room)
    Panel4.SetFontHeight(Panel4.FontHeight() - 1);
  Panel4.SetCaption(shown);
  Edit1.SetText("");
}

void TForm1::LeaveRightAnswer() {
  V.ShowingAnswer = false;
  Panel4.SetFontHeight(V.QuestionFontHeight);
  NextReviewQuestion();
}

void TForm1::FinishReview() {
  const int asked = QuestionsInRun();
  const int right = V.CorrectCount;
  // A にがて session ends as a review does, with a group and a message of its own.
  const bool nigate = V.Nigate;
  try {
    const double elapsed = ElapsedBetween(V.ReviewStartTime, TimeOfDay(CurrentServices().Now()));
    if (nigate) {
      AppendNigateRecord(NigateGroup(elapsed));
    } else {
      std::vector<std::string> group{V.ReviewStartLine};
      group.insert(group.end(), V.ReviewWrongLines.begin(), V.ReviewWrongLines.end());
      group.push_back(results::ReviewTimeLine(SpanText(elapsed)));
      group.push_back(results::ReviewSummaryLine(V.ReviewKindLabel, asked, right));
      AppendReviewRecord(group);
    }
    V.Reviewing = false;
    V.Nigate = false;
    Panel5.SetCaption(V.ReviewKindLabel);
    // The face first, as at a drill's end, so that it shows while the message is up: joyful
    // when all were right, calm otherwise.
    V.MascotFrame = right == asked ? 0 : 3;
    ShowMessage(std::string(nigate ? "にがてれんしゅう" : "なおし") + "が終りました。" +
                IntToStr(asked) + "問中" + IntToStr(right) + "問正解です。");
    PlayCue(right == asked ? "Ch" : "B1");
    Memo1.Lines().LoadFromFile(V.RecordPath);
  } catch (...) {
    Panel5.SetCaption(V.ReviewKindLabel);
    EndDrillAfterFailure();
    return;
  }
  // A にがて session's misses come back by its schedule, not as まちがいなおし.
  if (nigate) V.Missed.clear();
  Button27.SetVisible(!V.Missed.empty());
  Notebook1.SetActivePage("work");
  // The view of the record ends on an empty line below the review's group, in view.
  Memo1.Lines().Add("");
  Button3.SetFocus();
}
