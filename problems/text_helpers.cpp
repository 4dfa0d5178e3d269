// SPDX-License-Identifier: MIT
#include "problems/text_helpers.h"

// Both return a new string built from the text. SplitAt uses only the first separator, and any
// side other than "-" acts as "+": SplitAt("(3+4),7", ",", "+") finds the comma at 5 and returns
// "7", while side "-" gives "(3+4)".
std::string ReplaceFirst(std::string_view text, std::string_view part,
                         std::string_view replacement) {
  size_t at = text.find(part);
  std::string result(text);
  if (at == std::string_view::npos) return std::string(replacement) + result;
  result.replace(at, part.size(), replacement);
  return result;
}

std::string SplitAt(std::string_view text, std::string_view separator, std::string_view side) {
  size_t at = text.find(separator);
  if (side == "-")
    return at == std::string_view::npos ? std::string() : std::string(text.substr(0, at));
  if (at == std::string_view::npos) {
    // The position is counted as the separator's own length (the separator not found).
    size_t from = separator.size() > 0 ? separator.size() - 1 : 0;
    return from < text.size() ? std::string(text.substr(from)) : std::string();
  }
  return std::string(text.substr(at + separator.size()));
}
