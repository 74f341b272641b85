// SHA-256 (FIPS 180-4), HMAC-SHA-256 (RFC 2104) and PBKDF2-HMAC-SHA-256
// (RFC 8018) for the online kit's password hashes. Byte-oriented; messages of
// any length below 2^61 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

enum { PLATSHA256_SIZE = 32, PLATSHA256_BLOCK = 64 };

struct PLATSHA256 {
  uint32_t state[8];
  uint64_t length;  // bytes hashed so far
  uint8_t block[PLATSHA256_BLOCK];
  size_t used;      // bytes waiting in block
};

void PlatSha256Init(PLATSHA256 *ctx);
void PlatSha256Update(PLATSHA256 *ctx, const void *data, size_t size);
void PlatSha256Final(PLATSHA256 *ctx, uint8_t digest[PLATSHA256_SIZE]);
void PlatSha256(const void *data, size_t size, uint8_t digest[PLATSHA256_SIZE]);

void PlatHmacSha256(const void *key, size_t keySize, const void *data, size_t size,
                    uint8_t mac[PLATSHA256_SIZE]);

// Derives outSize bytes; iterations >= 1.
void PlatPbkdf2Sha256(const void *password, size_t passwordSize, const void *salt,
                      size_t saltSize, uint32_t iterations, uint8_t *out, size_t outSize);
