// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// Deletes the first occurrence of part in text and puts replacement in its place. When part
// does not occur, replacement goes in front of the text.
std::string ReplaceFirst(std::string_view text, std::string_view part,
                         std::string_view replacement);

// side "-": the text before the first separator; side "+": the text after it. Without the
// separator, "-" gives the empty text and "+" the text from the position equal to the
// separator's length.
std::string SplitAt(std::string_view text, std::string_view separator, std::string_view side);
