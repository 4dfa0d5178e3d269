// SPDX-License-Identifier: MIT
// Start-up and the reset that brings the window back to its starting state.
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/selection.h"
#include "platform/application.h"
#include "platform/services.h"
#include "platform/textfile.h"

void TForm1::FormCreate(TObject*) {
  Label1.SetCaption(CurrentServices().ExecutablePath());
  const std::string path = Label1.Caption();
  // The folder chosen at start-up from the command line (app/command_line.h), or else the
  // executable's own.
  const std::string& chosen = ChosenProgramFolder();
  Label2.SetCaption(chosen.empty() ? path.substr(0, path.find_last_of('/') + 1) : chosen);
  V.NamesPath = Label2.Caption() + "namae.dll";
  V.SettingsPath = Label2.Caption() + "Setting.ini";
  // Until the names file has been read below, the name list does not hold it.
  V.NamesUnreadable = FileExists(V.NamesPath);
  Action3Execute(&Action3);
  Panel11.SetCaption("");
  Label3.SetCaption(SelectedItemText(RadioGroup2));
  Label4.SetCaption(SelectedItemText(RadioGroup5));
  V.QuestionNo = 0;
  V.CorrectCount = 0;
  V.ClockRandom.Seed(CurrentServices().ClockSeed());
  SetStripGeometry();
  if (FileExists(V.NamesPath)) ComboBox1.Items().LoadFromFile(V.NamesPath);
  V.NamesUnreadable = false;
  ComboBox1.SetText("なまえ");
  Notebook1.SetActivePage("kidou");
  ClearStrip();
  Button17Click(&Button17);
  NumberStrip();
  PlayCue("Ch");
}

void TForm1::Button3Click(TObject*) {
  FormCreate(this);
}
