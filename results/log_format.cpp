// SPDX-License-Identifier: MIT
#include "results/log_format.h"

namespace results {

std::string UsageLogRow(std::string_view name, std::string_view dateText,
                        std::string_view kindLabel, int right, std::string_view timeUsed) {
  std::string row;
  // The 8 covers four commas, the "Q" and about three digits of right.
  row.reserve(name.size() + dateText.size() + kindLabel.size() + timeUsed.size() + 8);
  // For example, ("たろう", "2012/04/09", "0 たし算(1桁)", 8, "0:01:23") gives "たろう,2012/04/09,Q0
  // たし算(1桁),8,0:01:23".
  row.append(name).append(",").append(dateText).append(",Q").append(kindLabel).append(",");
  row.append(std::to_string(right)).append(",").append(timeUsed);
  return row;
}

}  // namespace results
