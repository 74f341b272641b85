/*
 * Checks hashing from plain digests up to stored password records. SHA-256, HMAC and PBKDF2 are
 * compared with fixed expected values, rendered as hex so that a mismatch is readable. The
 * password record carries its own salt and iteration count, and since each new record gets a fresh
 * salt, that test has no fixed value to compare with and instead checks how records and secrets
 * relate to each other.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/online/PlatOnlineAuth.h"
#include "platform/online/PlatOnlineSha256.h"

namespace {

// Puts the high half of each byte first, so 0xba becomes "ba" and lines up with the lowercase
// digests in the tables.
std::string Hex(const uint8_t *bytes, size_t size) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 15];
  }
  return out;
}

}  // namespace

// Published vectors, including messages that end at and around the padding
// boundary, and one fed in uneven pieces.
TEST(PlatOnlineSha256, MatchesPublishedDigests) {
  struct Case {
    std::string message;
    const char *digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case &c : cases) {
    uint8_t digest[PLATSHA256_SIZE];
    PlatSha256(c.message.data(), c.message.size(), digest);
    EXPECT_EQ(Hex(digest, sizeof digest), c.digest) << c.message.size() << " bytes";

    PLATSHA256 ctx;
    PlatSha256Init(&ctx);
    // The piece sizes run 1, 14, 27, ... 92, 105, 21 and so on, so updates end at shifting
    // positions within the 64-byte block and some span more than one block. The min trims the last
    // piece to what is left. For the empty message the loop body never runs, and Final follows
    // Init directly.
    for (size_t at = 0, piece = 1; at < c.message.size(); at += piece, piece = piece % 97 + 13)
      PlatSha256Update(&ctx, c.message.data() + at, std::min(piece, c.message.size() - at));
    PlatSha256Final(&ctx, digest);
    EXPECT_EQ(Hex(digest, sizeof digest), c.digest) << c.message.size() << " bytes in pieces";
  }
}

// RFC 4231 cases 1, 2 and 6 (a key longer than a block is hashed first).
TEST(PlatOnlineSha256, HmacMatchesPublishedVectors) {
  struct Case {
    std::string key, data;
    const char *mac;
  } cases[] = {
      {std::string(20, '\x0b'), "Hi There",
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
  };
  for (const Case &c : cases) {
    uint8_t mac[PLATSHA256_SIZE];
    PlatHmacSha256(c.key.data(), c.key.size(), c.data.data(), c.data.size(), mac);
    EXPECT_EQ(Hex(mac, sizeof mac), c.mac) << c.data;
  }
}

// RFC 7914 section 11: several output blocks, and many iterations.
TEST(PlatOnlineSha256, Pbkdf2MatchesPublishedVectors) {
  struct Case {
    const char *password, *salt;
    uint32_t iterations;
    const char *key;
  } cases[] = {
      {"passwd", "salt", 1,
       "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
       "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
      {"Password", "NaCl", 80000,
       "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
       "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
  };
  for (const Case &c : cases) {
    // 64 bytes are two SHA-256 outputs, so the second derived block is checked along with the
    // first.
    uint8_t key[64];
    PlatPbkdf2Sha256(c.password, strlen(c.password), c.salt, strlen(c.salt), c.iterations, key,
                     sizeof key);
    EXPECT_EQ(Hex(key, sizeof key), c.key) << c.password;
  }
}

TEST(PlatOnlineAuth, ChecksOnlyTheSecretItWasMadeFrom) {
  PLATAUTHHASH first, second;
  ASSERT_EQ(PlatAuthHashMake("s3cret!!", 50, &first), 0);
  ASSERT_EQ(PlatAuthHashMake("s3cret!!", 50, &second), 0);
  EXPECT_NE(memcmp(first.salt, second.salt, sizeof first.salt), 0) << "salts must differ";
  // Secret and iteration count are the same in both records, so only the salt can make the hashes
  // differ.
  EXPECT_NE(memcmp(first.hash, second.hash, sizeof first.hash), 0);
  EXPECT_EQ(PlatAuthHashCheck("s3cret!!", &first), 1);
  EXPECT_EQ(PlatAuthHashCheck("s3cret!!", &second), 1);
  // Near misses: one character short, one too many, one in another case, and nothing at all.
  for (const char *wrong : {"s3cret!", "s3cret!!x", "S3cret!!", ""})
    EXPECT_EQ(PlatAuthHashCheck(wrong, &first), 0) << wrong;
  // Works on a copy with salt and hash unchanged. Checking with 51 rounds instead of 50 must fail,
  // which shows that the stored count takes part in the derivation.
  PLATAUTHHASH tampered = first;
  tampered.iterations = 51;
  EXPECT_EQ(PlatAuthHashCheck("s3cret!!", &tampered), 0);
  // A count of zero is refused when the record is made.
  EXPECT_EQ(PlatAuthHashMake("s3cret!!", 0, &first), -1);
}
