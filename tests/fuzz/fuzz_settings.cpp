// SPDX-License-Identifier: MIT
// The settings file as the window loads it, whatever the file holds: the three groups keep an
// index they can show (-1 for none, or one of their two items), a failure is only the error box
// for a line that is no integer, and loading never changes the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp932.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "tests/fuzz/check.h"
#include "tests/fuzz/window_harness.h"

namespace {

bool Shows(const TRadioGroup& group) {
  return group.ItemIndex() >= -1 && group.ItemIndex() <= 1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WindowHarness::Get();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WindowHarness& h = WindowHarness::Get();
  TForm1& f = h.Form();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  h.Folder().Write("Setting.ini", bytes);
  h.ClearRecords();

  const bool loaded = Dispatch([&f] { f.Action3Execute(&f.Action3); });
  WindowHarness::Settle();

  Require(Shows(f.RadioGroup2) && Shows(f.RadioGroup5) && Shows(f.RadioGroup6),
          "each group holds -1, 0 or 1", bytes);
  Require(h.Folder().Read("Setting.ini") == bytes, "loading leaves the file as it was", bytes);

  const std::vector<FakeServices::Shown>& errors = h.Services().errors;
  if (loaded) {
    Require(errors.empty(), "a load that ends well shows no error", bytes);
    Require(f.RadioGroup4.Enabled() == (f.RadioGroup6.ItemIndex() == 0),
            "the middle-school kinds are offered exactly when the setting says 使う", bytes);
    return 0;
  }
  // Only a line that is no integer stops the load, and the box names it.
  Require(errors.size() == 1, "a failed load shows one error box", bytes);
  const std::vector<std::string> lines = SplitLines(DecodeCp932(bytes));
  bool named = false;
  for (size_t i = 0; i < lines.size() && i < 3; ++i)
    named = named || errors[0].text == ErrorBoxText(EConvertError(lines[i]).Message());
  Require(named, "the error box names one of the first three lines as no integer", bytes);
  return 0;
}
