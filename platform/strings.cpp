// SPDX-License-Identifier: MIT
#include "platform/strings.h"

#include "platform/errors.h"
#include "platform/textfile.h"

const std::string& TStrings::operator[](int index) const {
  if (index < 0 || index >= Count()) throw EListError(index);
  return lines_[static_cast<size_t>(index)];
}

// The range is checked before the write, so a bad index throws and leaves both the list and
// OnChanged untouched.
void TStrings::Set(int index, const std::string& line) {
  if (index < 0 || index >= Count()) throw EListError(index);
  lines_[static_cast<size_t>(index)] = line;
  Changed();
}

void TStrings::Add(const std::string& line) {
  lines_.push_back(line);
  Changed();
}

void TStrings::Clear() {
  lines_.clear();
  Changed();
}

// Compares bytes exactly; with duplicates the first index wins, and -1 means no match, as it
// always does for an empty list.
int TStrings::IndexOf(const std::string& line) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i] == line) return static_cast<int>(i);
  }
  return -1;
}

void TStrings::Assign(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  Changed();
}

// For the lines a and b this gives a CR LF b CR LF, which SetText splits back into the same two
// lines.
std::string TStrings::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void TStrings::SetText(const std::string& text) {
  Assign(SplitLines(text));
}

void TStrings::LoadFromFile(const std::string& path) {
  Assign(ReadLinesFile(path));
}

void TStrings::SaveToFile(const std::string& path) const {
  WriteLinesFile(path, lines_);
}

// Fires even when nothing differs, such as Clear on an empty list.
void TStrings::Changed() {
  if (OnChanged) OnChanged();
}
