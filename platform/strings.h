// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

// A list of lines: the items of a drop-down, the lines of a text box, a file in memory.
class TStrings {
 public:
  int Count() const { return static_cast<int>(lines_.size()); }
  // The line at index; EListError outside 0 .. Count-1.
  const std::string& operator[](int index) const;
  void Set(int index, const std::string& line);
  void Add(const std::string& line);
  void Clear();
  int IndexOf(const std::string& line) const;
  const std::vector<std::string>& Lines() const { return lines_; }
  void Assign(std::vector<std::string> lines);

  // Every line followed by CR LF.
  std::string Text() const;
  // Splits at CR LF, a lone CR or a lone LF.
  void SetText(const std::string& text);

  // Whole-file load and save in code page 932 (see textfile.h for the failures).
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;

  // Called after every change; the controls that show a list keep themselves up to date by it.
  std::function<void()> OnChanged;

 private:
  void Changed();
  std::vector<std::string> lines_;
};
