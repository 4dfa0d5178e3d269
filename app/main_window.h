// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>

#include "app/window_vars.h"
#include "platform/action.h"
#include "platform/background.h"
#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/groupbox.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/memo.h"
#include "platform/notebook.h"
#include "platform/panel.h"
#include "platform/radiogroup.h"
#include "platform/services.h"
#include "platform/timer.h"

// The main window: the start page "kidou", the drill page "dsp", the record page "work" and
// the administration page "system". Its handlers live with their subsystems: start-up and
// reset in app/, the problem dispatch in problems/, the drill in drill/, feedback in feedback/,
// settings and names in settings/.
class TForm1 : public TForm {
 public:
  // Builds the window and runs the reset; a reset that stops on an error still leaves the
  // start page on show.
  explicit TForm1(UnitVars& vars);
  ~TForm1() override;

  TNotebook Notebook1;
  TComboBox ComboBox1;
  TButton Button1;
  TButton Button2;
  TPanel Panel1;
  TMemo Memo1;
  TPanel Panel2;
  TPanel Panel4;
  TPanel Panel5;
  TButton Button3;
  TEdit Edit1;
  TPanel Panel3;
  TImage Image1;
  TPanel Panel6;
  TButton Button4;
  TButton Button5;
  TButton Button6;
  TButton Button7;
  TButton Button8;
  TButton Button9;
  TButton Button10;
  TButton Button11;
  TButton Button12;
  TButton Button13;
  TButton Button14;
  TButton Button15;
  TButton Button16;
  TPanel Panel7;
  TButton Button17;
  TButton Button18;
  TPanel Panel8;
  TPanel Panel9;
  TActionList ActionList1;
  TAction Action1;
  TButton Button19;
  TAction Action2;
  TPanel Panel10;
  TTimer Timer1;
  TImage Image2;
  TRadioGroup RadioGroup1;
  TRadioGroup RadioGroup3;
  TRadioGroup RadioGroup4;
  TMemo Memo2;
  TButton Button21;
  TButton Button20;
  TLabel Label1;
  TLabel Label2;
  TRadioGroup RadioGroup5;
  TRadioGroup RadioGroup2;
  TPanel Panel11;
  TLabel Label3;
  TLabel Label4;
  TButton Button23;
  TRadioGroup RadioGroup6;
  TAction Action3;
  TAction Action4;
  TButton Button22;
  TAction Action5;
  TGroupBox GroupBox1;
  TButton Button24;
  TButton Button25;
  TButton Button26;
  TButton Button27;
  TLabel Label5;
  TButton Button28;
  // Waits for the name box's text to settle before the due problems are counted.
  TTimer Timer2;

  // Start-up and reset.
  void FormCreate(TObject* Sender);
  void Button3Click(TObject* Sender);

  // Problem kinds.
  void Action5Execute(TObject* Sender);
  void RadioGroup1Click(TObject* Sender);
  void RadioGroup3Click(TObject* Sender);
  void RadioGroup4Click(TObject* Sender);
  void Button24Click(TObject* Sender);

  // The drill.
  void ComboBox1KeyPress(TObject* Sender, char32_t& Key);
  void Button2Click(TObject* Sender);
  // The next of the ten questions; after the tenth, the drill's end first.
  void NextQuestion();
  // Writes the record and the log row, says the score with its face, sound and reward, and
  // shows the record page. False when a file failed: the window is then back at the start.
  bool FinishDrill();
  enum class AnswerSource { Keyboard, Keypad };
  void SubmitAnswer(const std::string& typed, AnswerSource source);

  // Answers typed into the text field.
  void Edit1KeyPress(TObject* Sender, char32_t& Key);
  void Edit1Change(TObject* Sender);

  // The on-screen keypad.
  std::string AppendKeypadDigit(const std::string& digit);
  void Button4Click(TObject* Sender);
  void Button5Click(TObject* Sender);
  void Button6Click(TObject* Sender);
  void Button7Click(TObject* Sender);
  void Button8Click(TObject* Sender);
  void Button9Click(TObject* Sender);
  void Button10Click(TObject* Sender);
  void Button11Click(TObject* Sender);
  void Button12Click(TObject* Sender);
  void Button13Click(TObject* Sender);
  void Button14Click(TObject* Sender);
  void Button15Click(TObject* Sender);
  void Button16Click(TObject* Sender);
  void Button17Click(TObject* Sender);
  void Button18Click(TObject* Sender);
  void Button19Click(TObject* Sender);

  // まちがいなおし: the missed problems asked once more.
  void Button27Click(TObject* Sender);
  void NextReviewQuestion();
  // After a wrong answer in a review: the problem with its answer in the question panel.
  void ShowRightAnswer();
  // The child has seen the right answer: on to the next question of the review.
  void LeaveRightAnswer();
  void FinishReview();
  // Adds the review's lines to the end of the record file.
  void AppendReviewRecord(const std::vector<std::string>& group);

  // にがて: the problems the child missed, due again by their schedule, asked on the drill page.
  void Button28Click(TObject* Sender);
  void ComboBox1Change(TObject* Sender);
  void ComboBox1Select(TObject* Sender);
  void Timer2Timer(TObject* Sender);
  // Counts the due problems of the name in the name box, away from the window's thread; the
  // answer shows on Button28 unless the text changed meanwhile.
  void LookUpNigate();
  // Adds a session's lines to today's record file, made with its head line when missing.
  void AppendNigateRecord(const std::vector<std::string>& group);

  // The record file and the usage log.
  std::string RecordFileName(const std::string& fileDate);
  void BeginRecord();
  // The drill's block into the record file, then its row into the usage log, under one hold of
  // the folder's lock.
  void WriteDrillRecords();
  // Each of the two, for a caller that holds the folder's lock.
  void FinishRecord();
  void AppendUsageLog();

  // Settings and names, leaving the program, and the teacher's page.
  void Action1Execute(TObject* Sender);
  void Action3Execute(TObject* Sender);
  void Action4Execute(TObject* Sender);
  void FormClose(TObject* Sender);
  void Button1Click(TObject* Sender);
  void RememberName();
  void Button20Click(TObject* Sender);
  void Button21Click(TObject* Sender);
  void Button22Click(TObject* Sender);
  void Button25Click(TObject* Sender);
  // The results window, from the usage log.
  void Button26Click(TObject* Sender);
  // Fills the names editor of the teacher's page from the names file.
  void LoadNamesEditor();

  // The operations of the progress strip, the reward and the sounds.
  // The cell size and the strip's place in Image1, from the picture's size.
  void SetStripGeometry();
  void ClearStrip();
  // The numbers 1 to cells (10 for a drill, a review's count for a review) in their cells.
  void NumberStrip(int cells = 10);
  void DrawCellNumber(int size, int n);
  // The marks of a right and a wrong answer in cell n; they draw and nothing else.
  void DrawCircleMark(int size, int n);
  void DrawCrossMark(int size, int n);
  void Action2Execute(TObject* Sender);
  void Button23Click(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void ShowMascotFrame(int k);
  // The face that follows an answer, chosen apart from the mark the strip draws for it.
  void ShowAnswerFace(bool right);
  void PlayCue(const std::string& name);

  // The folder's lock (platform/folder_lock.h), waited for with the window painting, a busy
  // pointer and, after V.LockNoticeAfter, a notice saying why.
  FolderLock LockFolder(FolderLock::Mode mode = FolderLock::Mode::Exclusive);
  // Removes the temporary files that copies killed in the middle of a write left in the folder.
  void RemoveLeftOvers();

  UnitVars& V;
  // Last, so that it goes first: no answer of a lookup reaches a window being taken apart.
  BackgroundRunner NigateLookup;

 private:
  void BuildWorkPage(TPage& page);
  void BuildDspPage(TPage& page);
  void BuildKeypad();
  void BuildKidouPage(TPage& page);
  void BuildSystemPage(TPage& page);
  void BindEvents();
  // The path of today's record file for the name in the name box.
  std::string TodaysRecordPath();
  void RefuseNameWithoutRecordFile();
  // Types the caption of the digit key pressed into the keypad's display.
  void PressDigitKey(TObject* Sender);
  // The captions of the digit keys of the first and third rows, left to right.
  void SetKeypadLayout(const std::array<const char*, 6>& digits);
  void EndDrillAfterFailure();
  // Starts asking V.ReviewProblems on the drill page, under this caption in Panel5.
  void StartReviewRun(const std::string& caption, const std::string& startLine,
                      const DateTime& now);
  // The lines a finished にがて session adds to the record.
  std::vector<std::string> NigateGroup(double elapsed) const;
  // The number of questions of what runs: ten for a drill, the missed ones for a review.
  int QuestionsInRun() const;
  // Writes the names editor's text to the names file, when the editor holds that file.
  void SaveNamesEditor();
};
