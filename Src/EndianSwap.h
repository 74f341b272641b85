// Byte-order hooks that the file readers call on every numeric field. Files
// are little-endian as stored and so is every platform we build for, so both
// leave the value as it is.
#pragma once

inline void EndianSwap32(void *) {}
inline void EndianSwap16(void *) {}
