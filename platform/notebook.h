// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/control.h"

// One page of a notebook, known by its caption.
class TPage : public TWinControl {
 public:
  explicit TPage(const std::string& caption);
  const std::string& Caption() const { return caption_; }

 private:
  std::string caption_;
};

// A page container: pages that replace each other, one shown at a time, each filling it.
//
// When the focus lies on the page being left, it moves to the first tab stop of the window in
// tab order (so to the new page's first), or failing that to the first control that can take
// the focus. Mouse presses on the buttons of the page that came on show are ignored until the
// desktop's double-click interval has passed (TControl::HoldOffClicks).
class TNotebook : public TWinControl {
 public:
  TNotebook();
  ~TNotebook() override;
  TPage& AddPage(const std::string& caption);
  TPage& Page(int index) { return *pages_.at(static_cast<size_t>(index)); }
  int PageCount() const { return static_cast<int>(pages_.size()); }

  int PageIndex() const { return pageIndex_; }
  // Selecting the page already shown does nothing.
  void SetPageIndex(int index);
  // The caption of the page shown.
  std::string ActivePage() const;
  // Selects the page with this caption; an unknown caption selects nothing.
  void SetActivePage(const std::string& caption);

 private:
  std::vector<std::unique_ptr<TPage>> pages_;
  int pageIndex_ = -1;
};
