// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/control.h"
#include "platform/strings.h"

// A multi-line text box. Its lines are kept here, not in the widget: a file can pass through
// a box that is not on screen without ever being laid out, and the widget is filled only when
// the box shows. Long lines wrap on screen only.
class TMemo : public TControl {
 public:
  TMemo();
  ~TMemo() override;
  // The lines. A change puts the caret at the end of the text, so an added line is in view.
  TStrings& Lines();
  // The whole text, lines joined by CR LF, with a final CR LF only when the text has one.
  std::string Text();
  void SetText(const std::string& text);
  // Inserts the clipboard's text at the caret, replacing any selection.
  void PasteFromClipboard();
  bool Focusable() const override { return true; }

 protected:
  void WidgetMade() override;

 private:
  class Sync;
  bool OnScreen() const;
  void PullFromWidget();
  void PushToWidget();
  void LinesChanged();
  TStrings lines_;
  bool endsWithBreak_ = true;
  bool widgetStale_ = false;   // the lines changed since the widget was filled
  bool widgetEdited_ = false;  // the user typed since the lines were read back
  bool caretToEnd_ = false;
  bool pushing_ = false;
  Sync* sync_ = nullptr;
};
