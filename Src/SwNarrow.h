// UTF-16 text to one byte a character (Latin-1), for the places that keep
// or send narrow names: characters above 0xFF become '?'.
#pragma once

// Copies at most textMax characters of text (fewer at its terminator; a
// null text is empty) into out, cut to outSize - 1 bytes and terminated
// when outSize > 0. Returns the bytes written, without the terminator.
int SwNarrow(char *out, int outSize, const char16_t *text, int textMax);
