// SPDX-License-Identifier: MIT
// The drill controller: the start button with its checks, the run of ten questions and the
// judging of each answer, whichever way it was entered.
#include "app/main_window.h"
#include "app/selection.h"
#include "drill/record_text.h"
#include "platform/application.h"
#include "platform/errors.h"
#include "platform/intconv.h"
#include "platform/services.h"
#include "platform/textfile.h"
#include "results/log_format.h"
#include "results/record_format.h"

namespace {
// The name with the ASCII letters a to z in capitals and nothing else changed, so that only
// "SYSTEM" in any case of its letters opens the teacher's page.
std::string AsciiUpper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

constexpr int kQuestionsPerDrill = 10;
}  // namespace

void TForm1::Button2Click(TObject*) {
  V.MascotFrame = 3;
  if (AsciiUpper(ComboBox1.Text()) == "SYSTEM") {
    LoadNamesEditor();
    Notebook1.SetActivePage("system");
    return;
  }
  if (ComboBox1.Text().empty() || ComboBox1.Text() == "なまえ") {
    ShowMessage("なまえを入力して下さい。");
    ComboBox1.SetFocus();
    return;
  }
  if (RadioGroup1.ItemIndex() + RadioGroup4.ItemIndex() + RadioGroup3.ItemIndex() <= -3) {
    ShowMessage("問題の種類をえらんでください。");
    return;
  }
  RefuseNameWithoutRecordFile();
  V.Missed.clear();
  Action1Execute(&Action1);
  RememberName();
  BeginRecord();
  PlayCue("Pu");
  V.StartTime = TimeOfDay(CurrentServices().Now());
  for (const TRadioGroup* group : {&RadioGroup1, &RadioGroup3, &RadioGroup4}) {
    if (group->ItemIndex() >= 0) Panel5.SetCaption(SelectedItemText(*group));
  }
  NextQuestion();
  Notebook1.SetActivePage("dsp");
}

void TForm1::RefuseNameWithoutRecordFile() {
  // A child must not play ten questions only to find that the record cannot be kept, and no
  // name may put a file anywhere but the program folder: such a name stops here, before it is
  // remembered, with the message that the failed write would have given. The write's own
  // temporary file is made and removed, so whatever the folder refuses (a name too long once
  // that file's part is added, a character its file system does not take, no permission, a
  // record file made read-only) shows now.
  const std::string path = TodaysRecordPath();
  const std::string fileName = path.substr(Label2.Caption().size());
  const size_t longest = LongestFileName(Label2.Caption());
  if (!NameFormsRecordFile(ComboBox1.Text(), fileName.size(), longest)) throw EFCreateError(path);
  // The name goes on in the form the files give back, so that the names list offers the child
  // the very name its record file and log rows carry. A form that no longer makes a file name
  // (a yen sign reads back as a backslash) is refused as the name typed.
  const std::string stored = NameAsStored(ComboBox1.Text());
  if (stored != ComboBox1.Text()) {
    const size_t storedBytes = fileName.size() - ComboBox1.Text().size() + stored.size();
    if (!NameFormsRecordFile(stored, storedBytes, longest)) throw EFCreateError(path);
    ComboBox1.SetText(stored);
  }
  // A record file that is there but cannot be read (or is no regular file) stops the start as
  // its reading would, with the buffer emptied, but before the name is remembered: a drill that
  // cannot start writes nothing.
  const std::string storedPath = TodaysRecordPath();
  if (FileExists(storedPath) && !IsReadableFile(storedPath)) {
    Memo1.Lines().Clear();
    throw EFOpenError(storedPath);
  }
  CheckReplaceable(storedPath);
  // Nor may the drill's row be found unwritable only after ten answers: the usage log is looked
  // at the same way, a regular file this user may add to or one that can be made.
  CheckAppendable(Label2.Caption() + std::string(results::kUsageLogName));
}

void TForm1::NextQuestion() {
  V.QuestionNo += 1;
  if (V.QuestionNo > kQuestionsPerDrill && !FinishDrill()) return;
  // After the drill's end too: the drill page, out of sight behind the record, takes one more
  // problem, and the random source gives the draw for it as it always has.
  Panel2.SetCaption("第" + IntToStr(V.QuestionNo) + "問");
  Action5Execute(&Action5);
  Panel4.SetCaption(V.Current.QuestionText + "=");
  Edit1.SetText("");
}

bool TForm1::FinishDrill() {
  try {
    V.ElapsedTime = ElapsedBetween(V.StartTime, TimeOfDay(CurrentServices().Now()));
    WriteDrillRecords();
    V.MascotFrame = V.CorrectCount <= 5 ? 1 : V.CorrectCount <= 9 ? 3 : 0;
    ShowMessage("終りました。正解は" + IntToStr(V.CorrectCount) + "問です。");
    if (V.CorrectCount == kQuestionsPerDrill) {
      PlayCue("Ch");
      Action2Execute(&Action2);
    } else {
      PlayCue("B1");
    }
    Memo1.Lines().LoadFromFile(V.RecordPath);
  } catch (...) {
    EndDrillAfterFailure();
    return false;
  }
  // まちがいなおし is offered when something was missed.
  Button27.SetVisible(!V.Missed.empty());
  Notebook1.SetActivePage("work");
  PlayCue("Pu");
  // The view of the record ends on an empty line below this drill's block; the file does not.
  Memo1.Lines().Add("");
  Button3.SetFocus();
  return true;
}

void TForm1::EndDrillAfterFailure() {
  // The drill cannot be finished: the error box says which file failed. The drill is over
  // before the window is reset, so that even a reset that stops on an error of its own leaves
  // no question to answer, and this drill's end, and its block in the record file, never come
  // again.
  ReportCurrentFailure();
  V.Reviewing = false;
  V.Nigate = false;
  V.ShowingAnswer = false;
  V.QuestionNo = 0;
  V.CorrectCount = 0;
  Notebook1.SetActivePage("kidou");
  Button3Click(&Button3);
}

int TForm1::QuestionsInRun() const {
  return V.Reviewing ? static_cast<int>(V.ReviewProblems.size()) : kQuestionsPerDrill;
}

void TForm1::SubmitAnswer(const std::string& typed, AnswerSource source) {
  // Answers count only while a drill or a review runs, and not while a review shows the right
  // answer of the last one.
  if (V.QuestionNo < 1 || V.QuestionNo > QuestionsInRun() || V.ShowingAnswer) return;
  const int32_t value = StrToInt(typed);
  // A にがて session keeps every answer, right or wrong, with the problem's kind.
  if (V.Nigate) {
    V.NigateLines.push_back(results::NigateAnswerLine(
        value == V.Current.Answer, V.NigateKinds[static_cast<size_t>(V.QuestionNo - 1)],
        V.Current.QuestionText, typed));
  }
  if (value == V.Current.Answer) {
    PlayCue("P0");
    V.CorrectCount += 1;
    DrawCircleMark(V.CellSize, V.QuestionNo);
    ShowAnswerFace(true);
  } else {
    PlayCue("B0");
    // The drill's wrong lines go into the record buffer, a review's into its own group.
    const std::string line = results::WrongAnswerLine(V.Current.QuestionText, typed);
    if (V.Reviewing) {
      V.ReviewWrongLines.push_back(line);
    } else {
      Memo1.Lines().Add(line);
    }
    V.Missed.push_back(V.Current);
    DrawCrossMark(V.CellSize, V.QuestionNo);
    ShowAnswerFace(false);
  }
  if (source == AnswerSource::Keypad) Panel9.SetCaption("0");
  if (V.Reviewing) {
    // A review teaches: a wrong answer is followed by the right one, until the child moves on.
    if (value != V.Current.Answer) {
      ShowRightAnswer();
      return;
    }
    NextReviewQuestion();
  } else {
    NextQuestion();
  }
}

void TForm1::ComboBox1KeyPress(TObject*, char32_t& Key) {
  // Enter moves on to the start button, so that a second Enter starts the drill.
  if (Key == 13) Button2.SetFocus();
}
