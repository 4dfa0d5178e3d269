// SPDX-License-Identifier: MIT
#include "problems/evaluate.h"

#include <limits>
#include <stdexcept>

namespace {

// Fail throws this to unwind every level of the recursion at once; ReadQuestion catches it and
// keeps its message.
class NotReadable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Reader {
 public:
  Reader(std::string_view text, QuestionReading& reading) : text_(text), reading_(reading) {}

  int64_t ReadWhole() {
    const int64_t value = Expression();
    // Expression stops at the first thing that is no operator, so leftover text, such as the stray
    // ')' in "1+2)", fails the read.
    if (at_ < text_.size()) Fail("unexpected text");
    return value;
  }

 private:
  // An expression may open with a signed number; nowhere else may a sign stand.
  int64_t Expression() {
    // Only the first term may be signed, and Term hands that to its first Factor: "-3×2" reads as
    // (-3)×2, while "2+-3" fails.
    int64_t value = Term(true);
    for (;;) {
      char op = 0;
      if (Take("+")) {
        op = '+';
      } else if (Take("-")) {
        op = '-';
      } else if (Take("＋")) {
        op = 'P';
      } else if (Take("－")) {
        op = 'M';
      } else {
        return value;
      }
      reading_.operators += op;
      const int64_t right = Term(false);
      // The builtins store the result and return true on overflow, which becomes a refusal rather
      // than a wrong value.
      const bool overflow = (op == '+' || op == 'P') ? __builtin_add_overflow(value, right, &value)
                                                     : __builtin_sub_overflow(value, right, &value);
      if (overflow) Fail("value out of range");
    }
  }

  int64_t Term(bool may_be_signed) {
    int64_t value = Factor(may_be_signed);
    for (;;) {
      if (Take("×")) {
        reading_.operators += '*';
        if (__builtin_mul_overflow(value, Factor(false), &value)) Fail("value out of range");
      } else if (Take("÷")) {
        reading_.operators += '/';
        const int64_t divisor = Factor(false);
        if (divisor == 0) Fail("division by zero");
        // The minimum ÷ -1 is the one quotient that does not fit, and even its remainder is
        // undefined, so it is refused first.
        if (divisor == -1 && value == std::numeric_limits<int64_t>::min())
          Fail("value out of range");
        // Example: 7÷2 leaves remainder 1 and fails; 8÷2 gives 4.
        if (value % divisor != 0) Fail("inexact division");
        value /= divisor;
      } else {
        return value;
      }
    }
  }

  int64_t Factor(bool may_be_signed) {
    if (Take("(")) {
      // Brackets nest only a level or two in any question; a deep nest is no question.
      if (++depth_ > kMaxDepth) Fail("brackets too deep");
      reading_.brackets = true;
      const int64_t value = Expression();
      if (!Take(")")) Fail("unclosed bracket");
      --depth_;
      return value;
    }
    char sign = 0;
    if (may_be_signed && (Peek("+") || Peek("-"))) {
      sign = text_[at_++];
      reading_.signs += sign;
    }
    const size_t start = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
      ++at_;
    const std::string_view digits = text_.substr(start, at_ - start);
    if (digits.empty()) Fail(sign != 0 ? "sign without a number after it" : "missing number");
    // Nine digits stay below 10^9, so the accumulation below cannot overflow; only the operators
    // can.
    if (digits.size() > 9) Fail("number too long");
    if (digits.size() > 1 && digits[0] == '0') Fail("leading zero");
    // "-0" and "+0" fail; a plain "0" reads.
    if (sign != 0 && digits == "0") Fail("signed zero");
    int64_t value = 0;
    for (char digit : digits)
      value = value * 10 + (digit - '0');
    return sign == '-' ? -value : value;
  }

  // Tokens are compared as UTF-8 bytes, so the multi-byte ＋, －, × and ÷ match whole and Take moves
  // at_ past all their bytes.
  bool Peek(std::string_view token) const { return text_.substr(at_).starts_with(token); }

  bool Take(std::string_view token) {
    if (!Peek(token)) return false;
    at_ += token.size();
    return true;
  }

  [[noreturn]] void Fail(const char* why) const {
    throw NotReadable(std::string(why) + " at byte " + std::to_string(at_));
  }

  static constexpr int kMaxDepth = 8;
  std::string_view text_;
  QuestionReading& reading_;
  size_t at_ = 0;
  int depth_ = 0;
};

}  // namespace

QuestionReading ReadQuestion(std::string_view questionUtf8) {
  QuestionReading reading;
  try {
    // On failure value stays 0, while operators, signs and brackets keep what was read before the
    // error.
    reading.value = Reader(questionUtf8, reading).ReadWhole();
  } catch (const NotReadable& failure) {
    reading.error = failure.what();
  }
  return reading;
}

std::optional<int32_t> EvaluateQuestion(std::string_view questionUtf8) {
  const QuestionReading reading = ReadQuestion(questionUtf8);
  // Reading in int64 lets a value beyond int32, such as 99999×99999, be refused here instead of
  // wrapping.
  if (!reading.error.empty() || reading.value < std::numeric_limits<int32_t>::min() ||
      reading.value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(reading.value);
}
