/*
 * Derives and checks salted PBKDF2 hashes. Making one draws a fresh salt through PlatAuthRandom;
 * checking repeats the derivation with the stored salt and iteration count, then compares the two
 * results.
 */
#include "platform/online/PlatOnlineAuth.h"

#include <cstring>
#include <random>

#include "platform/online/PlatOnlineSha256.h"

int PlatAuthRandom(uint8_t *out, size_t size) {
  // std::random_device reports a missing source by throwing, which becomes -1 here.
  try {
    std::random_device source;  // the kernel's random source on Linux
    for (size_t i = 0; i < size; i += 4) {
      uint32_t word = source();
      // The second bound cuts the last word short: size 6 uses four bytes, then two.
      for (size_t j = 0; j < 4 && i + j < size; ++j)
        out[i + j] = (uint8_t)(word >> (8 * j));
    }
  } catch (...) {
    return -1;
  }
  return 0;
}

int PlatAuthHashMake(const char *secret, uint32_t iterations, PLATAUTHHASH *out) {
  if (!secret || iterations == 0 || PlatAuthRandom(out->salt, sizeof out->salt) != 0)
    return -1;
  out->iterations = iterations;
  PlatPbkdf2Sha256(secret, strlen(secret), out->salt, sizeof out->salt, iterations, out->hash,
                   sizeof out->hash);
  return 0;
}

int PlatAuthHashCheck(const char *secret, const PLATAUTHHASH *stored) {
  if (!secret || stored->iterations == 0)
    return 0;
  uint8_t hash[PLATAUTH_HASH_SIZE];
  PlatPbkdf2Sha256(secret, strlen(secret), stored->salt, sizeof stored->salt, stored->iterations,
                   hash, sizeof hash);
  // Differences accumulate without an early exit, so timing does not show where a mismatch lies.
  uint8_t difference = 0;
  for (size_t i = 0; i < sizeof hash; ++i)
    difference |= hash[i] ^ stored->hash[i];
  return difference == 0;
}
