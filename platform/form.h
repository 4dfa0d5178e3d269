// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "platform/control.h"

// A top-level window. It owns the Qt tree of all its controls and keeps the focus rules of the
// desktop: Tab follows the controls' tab order, and the first show puts the focus on the first
// tab stop.
class TForm : public TWinControl {
 public:
  TForm();
  ~TForm() override;

  void SetCaption(const std::string& caption);
  std::string Caption() const { return caption_; }
  // The title the desktop shows for the window (in its title bar, task bar, window lists), where
  // it is not the caption: a caption that carries data of the program's own stays out of sight.
  void SetWindowTitle(const std::string& title);
  // Makes the window a part of the owner's: the window manager keeps it over the owner (on X11
  // the window carries WM_TRANSIENT_FOR naming the owner's window), and task bars and pagers
  // leave it out. The owner must outlive the window.
  void SetPartOf(TForm& owner);
  // A window of this client size that the user cannot resize or maximise.
  void SetFixedClientSize(int width, int height);
  void SetBorderless(bool borderless);
  // With paints false the window paints no background of its own: only what its controls
  // paint reaches the screen, and the desktop shows through everywhere else. The window takes
  // the shape of the painted pixels (and is translucent besides where a compositor blends
  // windows). Meant for a modal window: from its activation until it hides it holds the
  // pointer, so a click anywhere in its rectangle, painted or not, comes to it and never falls
  // through to a window below; clicks outside the rectangle are dropped meanwhile.
  void SetPaintsBackground(bool paints);
  void SetColor(int red, int green, int blue);

  // A window larger than the available area of the screen it opens on (the screen of the
  // window it is a part of, or the primary one) is shown smaller, in proportion, to fit it,
  // centred over the window it is a part of and inside the screen. Its controls keep their
  // places and sizes in logical pixels, and the pictures on it are drawn at the device pixels
  // of the smaller size, so they stay whole and sharp. A window that fits is shown as designed.
  // Meant for a window of pictures: the text of other controls does not shrink with it.
  void SetShrinksToFit(bool shrinks) { shrinksToFit_ = shrinks; }
  // The part of its designed size that the window is shown at: 1 unless it had to shrink.
  double ShownScale() const { return shownScale_; }

  // Shows the window centred on the screen.
  void Show();
  // Shows the window centred and waits, handling events, until it closes.
  void ShowModal();
  void Close();

  // The control that holds the keyboard focus in this window, or the one that will have it
  // when the window is next active.
  TControl* ActiveControl() const;
  // The next control after start in tab order, across containers, that can take the focus;
  // with checkTabStop, only tab stops count. nullptr when there is none.
  TControl* FindNextControl(TControl* start, bool forward, bool checkTabStop) const;
  // Focus to the first tab stop, or failing that to the first control that can take the focus.
  void SelectFirst();
  // Moves the focus to the next tab stop in tab order, as the Tab key does.
  void SelectNext(bool forward);

  std::function<void()> OnActivate;
  // A key pressed while none of the window's controls takes it (a window of pictures alone
  // has no control to take the focus): Enter 13, Escape 27, a printable key its character.
  // A key held down does not press it again.
  std::function<void(char32_t)> OnKeyPress;
  // Runs when the window closes, however it is closed.
  std::function<void()> OnClose;

 private:
  friend class FormWidget;
  void FirstShow();
  // On X11, WM_TRANSIENT_FOR := the owner's window, written by hand: the toolkit writes it only
  // for dialog-type windows, and deletes it from every other window each time it maps it.
  void MarkTransientForOwner();
  // Shrinks the window to fit the screen it opens on and places it there; false when it fits.
  bool ShrinkToFit();
  TForm* partOf_ = nullptr;
  bool shrinksToFit_ = false;
  double shownScale_ = 1.0;
  std::string caption_;
  std::string windowTitle_;
  bool modal_ = false;
};
