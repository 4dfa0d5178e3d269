// SPDX-License-Identifier: MIT
#include "platform/notebook.h"

#include <QWidget>

#include "platform/form.h"

TPage::TPage(const std::string& caption)
    : TWinControl([] { return new QWidget; }), caption_(caption) {}

TNotebook::TNotebook() : TWinControl([] { return new QWidget; }) {}

TNotebook::~TNotebook() {
  // Pages go first, while the notebook can still take them out of its list.
  pages_.clear();
}

TPage& TNotebook::AddPage(const std::string& caption) {
  pages_.push_back(std::make_unique<TPage>(caption));
  TPage& page = *pages_.back();
  // Hidden before it is placed: a page's widgets are made when it first shows.
  page.SetVisible(false);
  page.SetBounds(0, 0, Width(), Height());
  page.SetParent(this);
  if (pageIndex_ < 0) SetPageIndex(0);
  return page;
}

void TNotebook::SetPageIndex(int index) {
  if (index == pageIndex_ || index < 0 || index >= PageCount()) return;
  TForm* form = ParentForm();
  bool focusLeaves = false;
  if (form && pageIndex_ >= 0) {
    focusLeaves = Page(pageIndex_).ContainsControl(form->ActiveControl());
    // The focus waits on the notebook while the pages change, so that hiding the old page
    // does not send it anywhere else.
    if (focusLeaves) Widget()->setFocus(Qt::OtherFocusReason);
  }
  if (pageIndex_ >= 0) Page(pageIndex_).SetVisible(false);
  pageIndex_ = index;
  TPage& page = Page(index);
  page.SetBounds(0, 0, Width(), Height());
  page.SetVisible(true);
  // The second click of a double click whose first click turned the page would land on the
  // new page's buttons, unseen by the child.
  page.HoldOffClicks();
  if (focusLeaves) form->SelectFirst();
}

std::string TNotebook::ActivePage() const {
  return pageIndex_ >= 0 ? pages_[static_cast<size_t>(pageIndex_)]->Caption() : std::string();
}

void TNotebook::SetActivePage(const std::string& caption) {
  for (int i = 0; i < PageCount(); ++i) {
    if (Page(i).Caption() == caption) return SetPageIndex(i);
  }
}
