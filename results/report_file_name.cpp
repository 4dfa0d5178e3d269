// SPDX-License-Identifier: MIT
#include "results/report_file_name.h"

#include <algorithm>

namespace results {

std::string ReportFileName(std::string_view name, size_t maxBytes) {
  constexpr std::string_view kEnding = "_成績.pdf", kCut = "…";
  if (name.size() + kEnding.size() <= maxBytes) return std::string(name) + std::string(kEnding);
  // The longest start of whole characters that leaves room for the mark and the ending; a
  // character's continuation bytes are 10xxxxxx.
  const size_t room =
      maxBytes > kEnding.size() + kCut.size() ? maxBytes - kEnding.size() - kCut.size() : 0;
  size_t end = std::min(room, name.size());
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
    --end;
  return std::string(name.substr(0, end)) + std::string(kCut) + std::string(kEnding);
}

}  // namespace results
