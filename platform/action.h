// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/control.h"

// A named command: an operation of the window that the program invokes by its handler.
class TAction : public TObject {
 public:
  std::string Caption;
  std::function<void()> OnExecute;
  void Execute() {
    if (OnExecute) OnExecute();
  }
};

// The window's list of commands.
class TActionList {
 public:
  std::vector<TAction*> Actions;
};
