// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/control.h"

class QGroupBox;

// A captioned group of radio items, at most one selected. ItemIndex is -1 when none is.
//
// Choosing an item, by a click or from the program, runs OnClick; setting the index to -1, or
// to the item already selected, runs nothing. Setting it from the program works on a disabled
// group too.
class TRadioGroup : public TWinControl {
 public:
  TRadioGroup();
  ~TRadioGroup() override;
  void SetCaption(const std::string& caption);
  std::string Caption() const { return caption_; }
  void SetItems(const std::vector<std::string>& items);
  const std::vector<std::string>& Items() const { return items_; }
  // Lays the items out in this many columns, filled top to bottom.
  void SetColumns(int columns);

  int ItemIndex() const { return itemIndex_; }
  // Values below -1 select nothing, values past the last item select the last.
  void SetItemIndex(int index);
  std::function<void()> OnClick;

  bool Focusable() const override { return true; }
  // The focus goes to the selected item, or to the first when none is.
  void SetFocus() override;

 protected:
  void WidgetMade() override;

 private:
  class Impl;
  QGroupBox* Box() const;
  void MakeButtons();
  void Arrange();
  void ShowSelection();
  void UserChose(int index);
  std::string caption_;
  std::vector<std::string> items_;
  int columns_ = 1;
  int itemIndex_ = -1;
  Impl* impl_ = nullptr;  // with the widget, which owns it
};
