// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/errors.h"
#include "platform/radiogroup.h"

// The text of the group's selected item; a group without a selection fails with the list's
// index error for -1.
inline std::string SelectedItemText(const TRadioGroup& group) {
  const int index = group.ItemIndex();
  if (index < 0 || index >= static_cast<int>(group.Items().size())) throw EListError(index);
  return group.Items()[static_cast<size_t>(index)];
}
