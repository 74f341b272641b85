// Helpers shared by the descriptor modules: bounded text copies and numbers
// printed and parsed under the C locale's rules, whatever the process locale.
#pragma once

#include <cstring>

enum { VAR2_NUMBER_MAX = 64 };  // one "%f" of any float

// Characters before the terminator, at most max.
template <class C>
int Var2FieldLength(const C *text, int max) {
  int length = 0;
  while (length < max && text[length])
    length++;
  return length;
}

// At most size - 1 characters of text (null: none), always terminated.
template <class C>
void Var2CopyText(C *field, const C *text, int size) {
  if (size <= 0)
    return;
  int length = text ? Var2FieldLength(text, size - 1) : 0;
  if (length)
    memcpy(field, text, length * sizeof(C));
  field[length] = 0;
}

// "%f" of value into out[size]
void Var2FormatFloat(char *out, int size, float value);
// Decimal floating point as atof reads it; *end (when given) behind the number.
double Var2ParseDouble(const char *text, const char **end);
// Toward zero; NaN and values beyond int give 0 (hostile files).
int Var2FloatToInt(float value);
// Decimal integer as atoi reads it, saturated.
int Var2ParseInt(const char *text);
