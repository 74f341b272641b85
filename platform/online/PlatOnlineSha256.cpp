/*
 * Computes SHA-256 and builds HMAC and PBKDF2 on it. A hash goes through PlatSha256Init, any
 * number of updates and one PlatSha256Final; the context buffers a partial block, and
 * Sha256Compress folds each full one into the state. For HMAC, HmacKeyInit absorbs the padded key
 * into two contexts, which later computations copy instead of hashing the key again. PBKDF2 gains
 * most from this, as it runs one HMAC per iteration.
 */
#include "platform/online/PlatOnlineSha256.h"

#include <cstring>

namespace {

const uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// Clears key material; volatile so the stores are not optimised away.
void Wipe(void *data, size_t size) {
  volatile uint8_t *bytes = (volatile uint8_t *)data;
  for (size_t i = 0; i < size; ++i)
    bytes[i] = 0;
}

// n must be 1 to 31, since shifting a 32-bit value by 32 is undefined; the calls here use 2 to 25.
uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void Sha256Compress(uint32_t state[8], const uint8_t block[PLATSHA256_BLOCK]) {
  uint32_t w[64];
  // Building words by shifts gives big-endian order on any host. The casts come first so that a
  // byte of 0x80 or more is not shifted into the sign bit of an int.
  for (int i = 0; i < 16; ++i)
    w[i] = (uint32_t)block[4 * i] << 24 | (uint32_t)block[4 * i + 1] << 16 |
           (uint32_t)block[4 * i + 2] << 8 | (uint32_t)block[4 * i + 3];
  for (int i = 16; i < 64; ++i) {
    uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
  for (int i = 0; i < 64; ++i) {
    // Both sums need the old a to h, so they are formed before the variables move along. Unsigned
    // addition wraps modulo 2^32, as the algorithm requires.
    uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
    uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    // The moves run from h down to a, so each variable takes its neighbour's old value.
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  // Adding to the previous state, not replacing it, chains this block to the ones before.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
  state[5] += f;
  state[6] += g;
  state[7] += h;
}

// The key's inner and outer states, set up once so every HMAC of PBKDF2
// costs two compressions.
struct HmacKey {
  PLATSHA256 inner;
  PLATSHA256 outer;
};

void HmacKeyInit(HmacKey *k, const void *key, size_t keySize) {
  uint8_t pad[PLATSHA256_BLOCK] = {};
  // A key longer than a block is replaced by its digest; a shorter one keeps the zero fill behind
  // it. An empty key skips memcpy, so its pointer may be null.
  if (keySize > PLATSHA256_BLOCK)
    PlatSha256(key, keySize, pad);
  else if (keySize)
    memcpy(pad, key, keySize);
  for (uint8_t &b : pad)
    b ^= 0x36;
  PlatSha256Init(&k->inner);
  PlatSha256Update(&k->inner, pad, sizeof pad);
  // The pad still carries the inner mask 0x36; this one XOR removes it and applies the outer mask
  // 0x5c.
  for (uint8_t &b : pad)
    b ^= 0x36 ^ 0x5c;
  PlatSha256Init(&k->outer);
  PlatSha256Update(&k->outer, pad, sizeof pad);
  Wipe(pad, sizeof pad);
}

// The key states are copied, so k can serve again. The data is fully read before mac is written,
// so both may be the same buffer, which PBKDF2 relies on.
void HmacKeyMac(const HmacKey *k, const void *data, size_t size, uint8_t mac[PLATSHA256_SIZE]) {
  PLATSHA256 ctx = k->inner;
  PlatSha256Update(&ctx, data, size);
  uint8_t innerDigest[PLATSHA256_SIZE];
  PlatSha256Final(&ctx, innerDigest);
  ctx = k->outer;
  PlatSha256Update(&ctx, innerDigest, sizeof innerDigest);
  PlatSha256Final(&ctx, mac);
}

}  // namespace

void PlatSha256Init(PLATSHA256 *ctx) {
  static const uint32_t kStart[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                     0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  memcpy(ctx->state, kStart, sizeof kStart);
  ctx->length = 0;
  ctx->used = 0;
}

void PlatSha256Update(PLATSHA256 *ctx, const void *data, size_t size) {
  const uint8_t *bytes = (const uint8_t *)data;
  ctx->length += size;
  while (size) {
    // With 60 bytes buffered and 10 arriving, 4 complete the block and the other 6 start the next.
    size_t take = PLATSHA256_BLOCK - ctx->used;
    if (take > size)
      take = size;
    memcpy(ctx->block + ctx->used, bytes, take);
    ctx->used += take;
    bytes += take;
    size -= take;
    // Compressing at once keeps used below the block size between calls, which leaves
    // PlatSha256Final room for its marker byte.
    if (ctx->used == PLATSHA256_BLOCK) {
      Sha256Compress(ctx->state, ctx->block);
      ctx->used = 0;
    }
  }
}

// This pads and compresses inside the context itself, so the context needs PlatSha256Init before
// it is used again.
void PlatSha256Final(PLATSHA256 *ctx, uint8_t digest[PLATSHA256_SIZE]) {
  uint64_t bits = ctx->length * 8;
  ctx->block[ctx->used++] = 0x80;
  // The last 8 bytes are kept for the length. With 55 bytes buffered, the marker makes 56 and the
  // length still fits; with 56 it makes 57, and a further block is needed.
  if (ctx->used > PLATSHA256_BLOCK - 8) {
    memset(ctx->block + ctx->used, 0, PLATSHA256_BLOCK - ctx->used);
    Sha256Compress(ctx->state, ctx->block);
    ctx->used = 0;
  }
  memset(ctx->block + ctx->used, 0, PLATSHA256_BLOCK - 8 - ctx->used);
  for (int i = 0; i < 8; ++i)
    ctx->block[PLATSHA256_BLOCK - 1 - i] = (uint8_t)(bits >> (8 * i));
  Sha256Compress(ctx->state, ctx->block);
  for (int i = 0; i < 8; ++i) {
    digest[4 * i] = (uint8_t)(ctx->state[i] >> 24);
    digest[4 * i + 1] = (uint8_t)(ctx->state[i] >> 16);
    digest[4 * i + 2] = (uint8_t)(ctx->state[i] >> 8);
    digest[4 * i + 3] = (uint8_t)ctx->state[i];
  }
}

void PlatSha256(const void *data, size_t size, uint8_t digest[PLATSHA256_SIZE]) {
  PLATSHA256 ctx;
  PlatSha256Init(&ctx);
  PlatSha256Update(&ctx, data, size);
  PlatSha256Final(&ctx, digest);
}

void PlatHmacSha256(const void *key, size_t keySize, const void *data, size_t size,
                    uint8_t mac[PLATSHA256_SIZE]) {
  HmacKey k;
  HmacKeyInit(&k, key, keySize);
  HmacKeyMac(&k, data, size, mac);
  // These states are enough to compute MACs without the key, so they are cleared like the key
  // itself.
  Wipe(&k, sizeof k);
}

void PlatPbkdf2Sha256(const void *password, size_t passwordSize, const void *salt,
                      size_t saltSize, uint32_t iterations, uint8_t *out, size_t outSize) {
  HmacKey k;
  HmacKeyInit(&k, password, passwordSize);
  // Each pass yields up to 32 bytes and numbering starts at 1: an outSize of 40 takes 32 bytes
  // from block 1 and 8 from block 2.
  for (uint32_t blockIndex = 1; outSize; ++blockIndex) {
    // U1 = HMAC(P, S || INT(i)); T = U1 ^ U2 ^ ... ^ Uc
    PLATSHA256 ctx = k.inner;
    PlatSha256Update(&ctx, salt, saltSize);
    uint8_t counter[4] = {(uint8_t)(blockIndex >> 24), (uint8_t)(blockIndex >> 16),
                          (uint8_t)(blockIndex >> 8), (uint8_t)blockIndex};
    PlatSha256Update(&ctx, counter, sizeof counter);
    uint8_t u[PLATSHA256_SIZE];
    PlatSha256Final(&ctx, u);
    // The outer half is done by hand because the first message comes in two pieces, salt and
    // counter, while HmacKeyMac takes a single buffer.
    ctx = k.outer;
    PlatSha256Update(&ctx, u, sizeof u);
    PlatSha256Final(&ctx, u);
    uint8_t t[PLATSHA256_SIZE];
    memcpy(t, u, sizeof t);
    // The count starts at 1 because t already holds the first result; with one iteration the loop
    // does not run.
    for (uint32_t i = 1; i < iterations; ++i) {
      HmacKeyMac(&k, u, sizeof u, u);
      for (size_t j = 0; j < sizeof t; ++j)
        t[j] ^= u[j];
    }
    size_t take = outSize < sizeof t ? outSize : sizeof t;
    memcpy(out, t, take);
    out += take;
    outSize -= take;
    Wipe(u, sizeof u);
    Wipe(t, sizeof t);
  }
  Wipe(&k, sizeof k);
}
