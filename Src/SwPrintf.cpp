/*
 * Formats into a fixed buffer in one pass over the format. SwVPrintf copies plain characters,
 * parses each directive into flags, width and length, and sends numbers, characters and wide
 * strings through SwPutPadded; %S pads and widens its bytes itself. All output goes through
 * SwOut::Put, which drops what does not fit, so the result is the length written and not the
 * length wanted.
 */
#include "Src/SwPrintf.h"

namespace {
// Bounded writer: counts what fits, keeps room for the terminator.
struct SwOut {
  char16_t *out;
  int size;
  int length;

  void Put(char16_t c) {
    if (length < size - 1) out[length++] = c;
  }
};
} // namespace

// Digits of value in base 10 or 16, least significant first.
static int SwDigits(unsigned long value, unsigned base, bool upper, char16_t *digits) {
  const char *set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  int n = 0;
  // The loop body runs at least once, so 0 gives one digit.
  do {
    digits[n++] = static_cast<char16_t>(set[value % base]);
    value /= base;
  } while (value);
  return n;
}

// With width 4, -5 comes out as "  -5", as "-005" with zero, and as "-5  " with left, which
// overrides zero. The sign goes before the zeros but after the spaces.
static void SwPutPadded(SwOut *w, const char16_t *sign, const char16_t *body, int bodyLength,
                        bool reversed, int width, bool left, bool zero) {
  int signLength = sign ? 1 : 0;
  int pad = width - bodyLength - signLength;
  if (!left && !zero)
    for (; pad > 0; pad--) w->Put(u' ');
  if (sign) w->Put(*sign);
  if (!left && zero)
    for (; pad > 0; pad--) w->Put(u'0');
  for (int i = 0; i < bodyLength; i++) w->Put(reversed ? body[bodyLength - 1 - i] : body[i]);
  for (; pad > 0; pad--) w->Put(u' ');
}

static int SwLength(const char16_t *s) {
  int n = 0;
  while (s[n]) n++;
  return n;
}

int SwVPrintf(char16_t *out, int size, const char16_t *format, va_list args) {
  SwOut w{out, size, 0};
  for (const char16_t *f = format; *f; f++) {
    if (*f != u'%') {
      w.Put(*f);
      continue;
    }
    const char16_t *start = f++;
    bool left = false, zero = false;
    // Leading zeros are taken here as a flag, so "%02i" sets zero and leaves 2 as the width.
    for (; *f == u'-' || *f == u'0'; f++) (*f == u'-' ? left : zero) = true;
    int width = 0;
    for (; *f >= u'0' && *f <= u'9'; f++) width = width * 10 + (*f - u'0');
    bool isLong = false;
    for (; *f == u'l' || *f == u'h'; f++) isLong = isLong || *f == u'l';

    char16_t digits[24];
    static const char16_t minus = u'-';
    switch (*f) {
    case u'd':
    case u'i': {
      long value = isLong ? va_arg(args, long) : va_arg(args, int);
      // Negated as unsigned, because the most negative long has no positive counterpart.
      unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : value;
      int n = SwDigits(magnitude, 10, false, digits);
      SwPutPadded(&w, value < 0 ? &minus : nullptr, digits, n, true, width, left, zero);
      break;
    }
    case u'u':
    case u'x':
    case u'X': {
      unsigned long value = isLong ? va_arg(args, unsigned long) : va_arg(args, unsigned);
      int n = SwDigits(value, *f == u'u' ? 10 : 16, *f == u'X', digits);
      SwPutPadded(&w, nullptr, digits, n, true, width, left, zero);
      break;
    }
    case u'c':
      digits[0] = static_cast<char16_t>(va_arg(args, int));
      SwPutPadded(&w, nullptr, digits, 1, false, width, left, false);
      break;
    case u's': {
      const char16_t *s = va_arg(args, const char16_t *);
      if (!s) s = u"(null)";
      SwPutPadded(&w, nullptr, s, SwLength(s), false, width, left, false);
      break;
    }
    case u'S': {
      const char *s = va_arg(args, const char *);
      if (!s) s = "(null)";
      int n = 0;
      while (s[n]) n++;
      for (int pad = width - n; !left && pad > 0; pad--) w.Put(u' ');
      // The unsigned cast keeps byte 0xE9 as 0x00E9; a signed char would widen to 0xFFE9.
      for (int i = 0; i < n; i++) w.Put(static_cast<unsigned char>(s[i]));
      for (int pad = width - n; left && pad > 0; pad--) w.Put(u' ');
      break;
    }
    case u'%':
      w.Put(u'%');
      break;
    default: // unknown: copy the directive as it stands
      for (const char16_t *c = start; c <= f && *c; c++) w.Put(*c);
      // The format ended inside the directive. Stepping back lets the loop's f++ land on the
      // terminator and not beyond it.
      if (!*f) f--;
      break;
    }
  }
  if (size > 0) out[w.length] = 0;
  return w.length;
}

int SwPrintf(char16_t *out, int size, const char16_t *format, ...) {
  va_list args;
  va_start(args, format);
  int n = SwVPrintf(out, size, format, args);
  va_end(args);
  return n;
}
