// SPDX-License-Identifier: MIT
// The on-screen keypad. The number being composed lives only in the display Panel9, and the
// layout only in the captions of the six keys of the first and third rows: a digit key types
// its own caption. While a review shows the right answer, the keys that compose a number do
// nothing and 決定 moves on; the layout keys still work.
#include "app/main_window.h"
#include "platform/intconv.h"

std::string TForm1::AppendKeypadDigit(const std::string& digit) {
  // Normalised as an integer: "0" then "5" is "5", "-0" then "5" is "-5", "-0" then "0" is "0".
  // A number that leaves the 32-bit range fails here and the display keeps its text.
  return IntToStr(StrToInt(Panel9.Caption() + digit));
}

void TForm1::PressDigitKey(const TButton& key) {
  if (V.ShowingAnswer) return;
  PlayCue("Pu");
  Panel9.SetCaption(AppendKeypadDigit(key.Caption()));
}

void TForm1::Button4Click(TObject*) {
  PressDigitKey(Button4);
}
void TForm1::Button5Click(TObject*) {
  PressDigitKey(Button5);
}
void TForm1::Button6Click(TObject*) {
  PressDigitKey(Button6);
}
void TForm1::Button7Click(TObject*) {
  PressDigitKey(Button7);
}
void TForm1::Button8Click(TObject*) {
  PressDigitKey(Button8);
}
void TForm1::Button9Click(TObject*) {
  PressDigitKey(Button9);
}
void TForm1::Button10Click(TObject*) {
  PressDigitKey(Button10);
}
void TForm1::Button11Click(TObject*) {
  PressDigitKey(Button11);
}
void TForm1::Button12Click(TObject*) {
  PressDigitKey(Button12);
}
void TForm1::Button13Click(TObject*) {
  PressDigitKey(Button13);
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
  Button4.SetCaption("7");
  Button5.SetCaption("8");
  Button6.SetCaption("9");
  Button10.SetCaption("1");
  Button11.SetCaption("2");
  Button12.SetCaption("3");
}

void TForm1::Button18Click(TObject*) {
  Button4.SetCaption("1");
  Button5.SetCaption("2");
  Button6.SetCaption("3");
  Button10.SetCaption("7");
  Button11.SetCaption("8");
  Button12.SetCaption("9");
}
