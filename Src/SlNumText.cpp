/*
 * Converts text to integers and doubles, and doubles to text, without the C library's
 * locale-dependent routines. Integers are summed digit by digit; doubles go through from_chars and
 * to_chars, with leading blanks, a plus sign and out-of-range results handled around them.
 */
#include "Src/SlNumText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

static bool NumIsBlank(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

static const char *NumSkipBlanks(const char *text)
{
  while (NumIsBlank(*text))
    text++;
  return text;
}

int32_t SlTextToInt(const char *text)
{
  if (!text)
    return 0;
  text = NumSkipBlanks(text);
  bool negative = *text == '-';
  if (*text == '-' || *text == '+')
    text++;
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; text++) {
    value = value * 10 + (*text - '0');
    // Held at 2147483648, one past INT32_MAX: further digits cannot overflow the 64-bit sum, and
    // "-2147483648" still comes out exactly. A positive value is cut to 2147483647 at the end.
    if (value > (int64_t)INT32_MAX + 1)
      value = (int64_t)INT32_MAX + 1;
  }
  if (negative)
    return (int32_t)-value;
  return value > INT32_MAX ? INT32_MAX : (int32_t)value;
}

double SlTextToDouble(const char *text)
{
  if (!text)
    return 0.0;
  text = NumSkipBlanks(text);
  // from_chars takes a leading minus only; a plus is atof's too.
  if (*text == '+' && text[1] != '-')
    text++;
  double value = 0.0;
  std::from_chars_result r = std::from_chars(text, text + strlen(text), value);
  if (r.ec == std::errc::result_out_of_range) {
    // Like strtod: overflow gives infinity, underflow zero; from_chars
    // leaves the value untouched, so tell the two apart by the exponent.
    const char *e = text;
    while (e < r.ptr && *e != 'e' && *e != 'E')
      e++;
    // "1e-999" has a minus after the e and becomes 0; "1e999" has none and becomes infinity.
    bool tiny = e < r.ptr && e[1] == '-';
    value = tiny ? 0.0 : HUGE_VAL;
    if (*text == '-')
      value = -value;
  } else if (r.ec != std::errc()) {
    return 0.0;
  }
  return value;
}

char *SlFloatToText(char *out, int size, double value)
{
  if (!out || size <= 0)
    return out;
  // One byte is held back for the terminator, which to_chars does not write.
  std::to_chars_result r = std::to_chars(out, out + size - 1, value, std::chars_format::fixed, 6);
  if (r.ec != std::errc()) {
    out[0] = 0;
    return out;
  }
  *r.ptr = 0;
  return out;
}
