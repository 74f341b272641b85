// Bounded text copies shared by the descriptor modules.
#pragma once

#include <cstring>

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
