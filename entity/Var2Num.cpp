/*
 * Converts numbers to and from text without regard to the locale, and brings values that do not
 * fit an int to a defined result.
 */
#include <charconv>
#include <climits>
#include <cstdint>

#include "entity/Var2Util.h"

static bool Var2IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One byte is kept for the terminator; a number that does not fit leaves an empty string.
void Var2FormatFloat(char *out, int size, float value) {
  auto result = std::to_chars(out, out + size - 1, static_cast<double>(value),
                              std::chars_format::fixed, 6);
  *(result.ec == std::errc() ? result.ptr : out) = 0;
}

double Var2ParseDouble(const char *text, const char **end) {
  const char *c = text;
  while (Var2IsBlank(*c))
    ++c;
  // std::from_chars takes no leading plus, so it is skipped here; "+-5" keeps its plus and fails
  // to parse.
  if (*c == '+' && c[1] != '-')
    ++c;
  double value = 0;
  auto result = std::from_chars(c, c + strlen(c), value, std::chars_format::general);
  if (result.ec == std::errc::invalid_argument) {
    if (end)
      *end = text;
    return 0;
  }
  if (end)
    *end = result.ptr;
  return value;
}

int Var2ParseInt(const char *text) {
  const char *c = text;
  while (Var2IsBlank(*c))
    ++c;
  bool negative = *c == '-';
  if (*c == '+' || *c == '-')
    ++c;
  int64_t value = 0;
  // Once value passes INT_MAX, further digits are skipped, so the 64-bit sum cannot overflow
  // before the clamp below.
  for (; *c >= '0' && *c <= '9'; ++c)
    if (value <= INT_MAX)
      value = value * 10 + (*c - '0');
  if (negative)
    value = -value;
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

int Var2FloatToInt(float value) {
  // Written as a negation so that NaN, which fails both comparisons, also gives 0.
  if (!(value > -2147483648.0f && value < 2147483648.0f))
    return 0;
  return static_cast<int>(value);
}
