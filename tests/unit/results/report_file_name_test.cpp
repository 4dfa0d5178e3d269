// SPDX-License-Identifier: MIT
// The report's file name: whole, or cut by whole characters to what a file system takes.
#include <gtest/gtest.h>

#include <string>

#include "results/report_file_name.h"

namespace {

TEST(ReportFileName, ALongNameIsCutByWholeCharactersBeforeTheEnding) {
  const std::string kana = "あいうえお";  // 3 bytes a character
  const struct {
    const char* what;
    std::string name;
    size_t maxBytes;
    std::string file;
  } cases[] = {
      {"short: whole", "たろう", 255, "たろう_成績.pdf"},
      {"exactly the limit: whole", "ab", 2 + 11, "ab_成績.pdf"},
      {"a byte over: cut, with the mark", "abcd", 3 + 11, "…_成績.pdf"},
      {"cut between characters, never inside one", kana, 11 + 3 + 7, "あい…_成績.pdf"},
      {"mixed widths", "aあbいc", 11 + 3 + 5, "aあb…_成績.pdf"},
      {"no room for any of the name", kana, 5, "…_成績.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(results::ReportFileName(c.name, c.maxBytes), c.file);
  }
  // A name of a thousand characters fits the file systems' 255 bytes.
  std::string thousand;
  for (int i = 0; i < 1000; ++i)
    thousand += "な";
  const std::string file = results::ReportFileName(thousand, 255);
  EXPECT_LE(file.size(), 255u);
  EXPECT_GE(file.size(), 253u);
  EXPECT_EQ(file.substr(file.size() - 14), "…_成績.pdf");
  EXPECT_EQ(file.substr(0, 6), "なな");
}

}  // namespace
