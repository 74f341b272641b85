// Table strings used as print formats. A string of the localisation table
// may be damaged or translated badly; before a screen prints numbers
// through one it checks that the string holds exactly the conversions the
// call passes, and otherwise prints the numbers plainly. A damaged table
// never crashes a screen.
#pragma once

// Whether format's conversions are, in order, those of kinds: one letter
// per conversion, 'd' for an integer (%d %i %u %x %X %c, with the flags,
// width and length modifiers SwPrintf knows), 's' for a wide string, 'S'
// for a narrow one. "%%" is no conversion; any other conversion, a '*'
// width, a precision or a '%' at the end fail. A null format fails.
bool MenuFormatMatches(const char16_t *format, const char *kinds);
// out := format printed with the count integers when it takes exactly
// count integers; else the integers in decimal, separated by spaces.
// Characters written.
int MenuFormatInts(char16_t *out, int size, const char16_t *format, int count, const int *values);
// out := format printed with one amount (a score, a price, credits) in the
// game's number format (GameFormatNumber: digit groups) in place of its one
// integer conversion, when it takes exactly one integer; else the amount
// alone in that format. Characters written.
int MenuFormatAmount(char16_t *out, int size, const char16_t *format, int value);
