// SPDX-License-Identifier: MIT
// The on-screen keypad. The number being composed lives only in the display Panel9, and the
// layout only in the captions of the six keys of the first and third rows: a digit key types
// its own caption. While a review shows the right answer, the keys that compose a number do
// nothing and 決定 moves on; the layout keys still work.
#include <array>
#include <cstddef>

#include "app/main_window.h"
#include "platform/intconv.h"

std::string TForm1::AppendKeypadDigit(const std::string& digit) {
  // Normalised as an integer: "0" then "5" is "5", "-0" then "5" is "-5", "-0" then "0" is "0".
  // A number that leaves the 32-bit range fails here and the display keeps its text.
  return IntToStr(StrToInt(Panel9.Caption() + digit));
}

void TForm1::PressDigitKey(TObject* Sender) {
  if (V.ShowingAnswer) return;
  PlayCue("Pu");
  Panel9.SetCaption(AppendKeypadDigit(static_cast<TButton*>(Sender)->Caption()));
}

// The ten digit keys share one body: each types the caption of the key pressed, its sender,
// so a change of layout needs nothing here.
void TForm1::Button4Click(TObject* Sender) {
  PressDigitKey(Sender);
}
void TForm1::Button5Click(TObject* Sender) {
  PressDigitKey(Sender);
}
void TForm1::Button6Click(TObject* Sender) {
  PressDigitKey(Sender);
}
void TForm1::Button7Click(TObject* Sender) {
  PressDigitKey(Sender);
}
void TForm1::Button8Click(TObject* Sender) {
  PressDigitKey(Sender);
}
void TForm1::Button9Click(TObject* Sender) {
  PressDigitKey(Sender);
}
void TForm1::Button10Click(TObject* Sender) {
  PressDigitKey(Sender);
}
void TForm1::Button11Click(TObject* Sender) {
  PressDigitKey(Sender);
}
void TForm1::Button12Click(TObject* Sender) {
  PressDigitKey(Sender);
}
void TForm1::Button13Click(TObject* Sender) {
  PressDigitKey(Sender);
}

void TForm1::Button14Click(TObject*) {
  // While a review shows the right answer, 決定 moves on to the next question.
  if (V.ShowingAnswer) {
    LeaveRightAnswer();
    return;
  }
  // No cue of its own: the judging plays the verdict.
  SubmitAnswer(Panel9.Caption(), AnswerSource::Keypad);
}

void TForm1::Button15Click(TObject*) {
  if (V.ShowingAnswer) return;
  PlayCue("Pu");
  Panel9.SetCaption("0");
}

void TForm1::Button16Click(TObject*) {
  if (V.ShowingAnswer) return;
  PlayCue("Pu");
  const std::string shown = Panel9.Caption();
  // The display holds only ASCII: digits and a sign.
  Panel9.SetCaption(shown.size() >= 2 ? shown.substr(0, shown.size() - 1) : "0");
}

void TForm1::Button19Click(TObject*) {
  if (V.ShowingAnswer) return;
  // Two presses give the number back.
  PlayCue("Pu");
  const std::string shown = Panel9.Caption();
  Panel9.SetCaption(!shown.empty() && shown[0] == '-' ? shown.substr(1)
                                                      : Button19.Caption() + shown);
}

void TForm1::Button17Click(TObject*) {
  SetKeypadLayout({"7", "8", "9", "1", "2", "3"});
}

void TForm1::Button18Click(TObject*) {
  SetKeypadLayout({"1", "2", "3", "7", "8", "9"});
}

void TForm1::SetKeypadLayout(const std::array<const char*, 6>& digits) {
  // Only the first and third rows change places; 4 to 6 and 0 stay.
  TButton* const keys[] = {&Button4, &Button5, &Button6, &Button10, &Button11, &Button12};
  for (size_t i = 0; i < digits.size(); ++i)
    keys[i]->SetCaption(digits[i]);
}
