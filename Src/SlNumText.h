// Numbers to and from text under the C locale's rules, whatever locale the
// process runs in: what the configuration readers and writers use so that a
// file written on one machine reads the same on every other.
#pragma once

#include <cstdint>

// Decimal integer as atoi reads it: leading blanks, an optional sign, digits
// up to the first non-digit. Out-of-range values saturate. Null or no digits: 0.
int32_t SlTextToInt(const char *text);

// Decimal floating point as atof reads it (leading blanks, sign, digits,
// point, exponent, "inf", "nan"); the longest valid prefix counts. Else 0.
double SlTextToDouble(const char *text);

// value as "%f" prints it (six digits after the point) into out[size].
// A result that does not fit leaves out empty. Returns out.
char *SlFloatToText(char *out, int size, double value);
