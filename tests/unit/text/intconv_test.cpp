// SPDX-License-Identifier: MIT
#include "platform/intconv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/errors.h"

namespace {

struct IntCase {
  std::string text;
  // An empty optional means the text is refused with EConvertError.
  std::optional<int32_t> value;  // nullopt: the text is refused
};

TEST(StrToInt, ReadsOnlyTheAcceptedForms) {
  // Accepted forms: leading spaces (not tabs), then either an optional sign and decimal digits
  // that fit in int32, or $, 0x, 0X, x or X with up to 8 hex digits and no sign. Hex is read as a
  // 32-bit pattern: $FFFFFFFF gives -1 and $80000000 gives the minimum. Trailing characters and
  // full-width digits are refused.
  const IntCase cases[] = {
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"   ", std::nullopt},
      {"0", 0},
      {"  42", 42},
      {"42 ", std::nullopt},
      {"  -5", -5},
      {"- 5", std::nullopt},
      {"+7", 7},
      {"-0", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"$FF", 255},
      {"$ff", 255},
      {"$", std::nullopt},
      {"$G", std::nullopt},
      {"0x", std::nullopt},
      {"0x1f", 31},
      {"0X1F", 31},
      {"x10", 16},
      {"X10", 16},
      {"  $10", 16},
      {"$00000010", 16},
      {"$7FFFFFFF", 2147483647},
      {"$FFFFFFFF", -1},
      {"$80000000", -2147483647 - 1},
      {"$123456789", std::nullopt},
      {"-$10", std::nullopt},
      {"+$10", std::nullopt},
      {"-0x10", std::nullopt},
      {"12x", std::nullopt},
      {"1 2", std::nullopt},
      {"\t5", std::nullopt},
      {"５", std::nullopt},
      {"１２", std::nullopt},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    if (c.value) {
      EXPECT_EQ(StrToInt(c.text), *c.value);
    } else {
      EXPECT_THROW(StrToInt(c.text), EConvertError);
    }
  }
}

TEST(StrToInt, RefusalQuotesTheTextAsTyped) {
  // Each case includes leading or trailing spaces, an empty string or full-width digits, and the
  // message must quote them unchanged.
  for (const std::string text : {"12x", "", " 1 ", "１２"}) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + text + "' は整数ではありません");
    }
  }
}

TEST(ErrorMessages, ReadAsTheUserSeesThem) {
  EXPECT_EQ(EConvertError("abc").Message(), "'abc' は整数ではありません");
  EXPECT_EQ(EFCreateError("/home/k/ミルパ/Setting.ini").Message(),
            "ファイル /home/k/ミルパ/Setting.ini を作成できません");
  EXPECT_EQ(EFOpenError("/home/k/namae.dll").Message(), "ファイル /home/k/namae.dll は開けません");
  // A list index that is out of range is shown in parentheses after the message, negative values
  // included.
  EXPECT_EQ(EListError(-1).Message(), "リストのインデックスが範囲を超えています (-1)");
  EXPECT_EQ(EListError(12).Message(), "リストのインデックスが範囲を超えています (12)");
}

// '.' is 0x2E. So "slash/" (0x2F) and "A" get a stop, while "dash-" (0x2D), a closing ')' and an
// existing '.' do not. The Japanese message ends in a UTF-8 byte above 0x2E and gets a stop.
TEST(ErrorBoxText, AddsAFullStopOnlyAfterCharactersSortingAfterIt) {
  const struct {
    std::string message;
    std::string shown;
  } cases[] = {
      {"'a' は整数ではありません", "'a' は整数ではありません."},
      {"リストのインデックスが範囲を超えています (3)",
       "リストのインデックスが範囲を超えています (3)"},
      {"", ""},
      {"end.", "end."},
      {"dash-", "dash-"},
      {"slash/", "slash/."},
      {"A", "A."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(ErrorBoxText(c.message), c.shown);
  }
}

}  // namespace
