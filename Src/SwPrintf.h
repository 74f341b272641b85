// Formatted print into UTF-16 text, independent of the locale. Conversions:
// %d %i %u %x %X with the flags '-' and '0', a width and the length
// modifiers l and h (ignored); %c (a char16_t, passed as int); %s (a
// char16_t string); %S (a narrow byte string, widened byte by byte); %%.
// Anything else is copied as it stands. The output is cut to size - 1
// characters and always terminated when size > 0.
#pragma once

#include <cstdarg>

// Characters written, without the terminator.
int SwPrintf(char16_t *out, int size, const char16_t *format, ...);
int SwVPrintf(char16_t *out, int size, const char16_t *format, va_list args);
