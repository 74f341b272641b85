// Salted password hashes for the online kit's accounts and game keys:
// PBKDF2-HMAC-SHA-256 with a random 16-byte salt per secret. The iteration
// count is stored beside each hash, so a changed default never locks anyone
// out. Secrets are never copied, kept or logged.
#pragma once

#include <cstddef>
#include <cstdint>

enum {
  PLATAUTH_SALT_SIZE = 16,
  PLATAUTH_HASH_SIZE = 32,
  PLATAUTH_ITERATIONS = 100000,  // default cost of new hashes
};

struct PLATAUTHHASH {
  uint8_t salt[PLATAUTH_SALT_SIZE];
  uint8_t hash[PLATAUTH_HASH_SIZE];
  uint32_t iterations;
};

// A fresh salt from the system's random source and the secret's hash;
// -1 when no random bytes can be had or iterations is 0.
int PlatAuthHashMake(const char *secret, uint32_t iterations, PLATAUTHHASH *out);
// 1 when secret matches the stored hash, else 0. Compares in constant time.
int PlatAuthHashCheck(const char *secret, const PLATAUTHHASH *stored);

// Fills out with bytes from the system's random source; -1 on failure.
int PlatAuthRandom(uint8_t *out, size_t size);
