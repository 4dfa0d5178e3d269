// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace results {

// The file a child's report is saved to, "<name>_成績.pdf", from the name in UTF-8. A name too
// long for a file name of maxBytes bytes is cut by whole characters and "…" marks the cut:
// "<the name's start>…_成績.pdf".
std::string ReportFileName(std::string_view name, size_t maxBytes);

}  // namespace results
