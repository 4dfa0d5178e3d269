// SPDX-License-Identifier: MIT
// The mascot: a sheet of eight faces behind the small window Panel10, moved so that one face
// shows through it. Columns are moods (joyful, gloomy, angry, calm); the two rows are two
// drawings of each mood, shown in turn by the timer.
#include "app/main_window.h"

void TForm1::Timer1Timer(TObject*) {
  // The first tick finds the initial second and sets the animation's pace.
  Timer1.SetInterval(400);
  V.MascotFrame = (V.MascotFrame + 4) % 8;
  ShowMascotFrame(V.MascotFrame);
}

void TForm1::ShowMascotFrame(int k) {
  if (k < 0 || k > 7) return;
  Image2.SetTop(k < 4 ? -4 : -89);
  Image2.SetLeft(-3 - 76 * (k % 4));
}

void TForm1::ShowAnswerFace(bool right) {
  // Joyful after a right answer, gloomy after a wrong one; the next tick puts it on show.
  V.MascotFrame = right ? 0 : 1;
}
