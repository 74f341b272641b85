// The online kit's service data in one SQLite file: accounts and game keys
// (salted hashes only) and the record tables the service defines. Every
// statement binds its values; names in statements come from the table
// definitions only. Results are PLATONLINE_* codes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/online/PlatOnline.h"

struct PLATONLINESTORE;

// Opens or creates the file (a path of the file layer's, which keeps the
// database and its journal in the folder the path names now: PlatFsPinName)
// and checks it; a damaged file is not touched.
int PlatStoreOpen(const char *path, PLATONLINESTORE **out);
void PlatStoreClose(PLATONLINESTORE *store);

// The account's profile id; the first login creates the account with a hash
// of `iterations`.
int PlatStoreLogin(PLATONLINESTORE *store, int namespaceId, int partnerId, const char *nick,
                   const char *email, const char *password, uint32_t iterations, int *profileId);
// Checks a game's name and secret key; the first use registers them.
int PlatStoreCheckGame(PLATONLINESTORE *store, const char *serviceName, int gameId,
                       const char *secretKey, uint32_t iterations);

int PlatStoreCreate(PLATONLINESTORE *store, int gameId, int ownerId, const char *table,
                    const PLATONLINEFIELD *fields, int numFields, int *recordId);
int PlatStoreUpdate(PLATONLINESTORE *store, int gameId, int ownerId, const char *table,
                    int recordId, const PLATONLINEFIELD *fields, int numFields);

// Search results, owning the bytes the output points at.
struct PLATSTORERECORDS {
  std::vector<std::string> names;
  std::vector<std::vector<uint8_t>> bytes;  // one per binary value
  std::vector<PLATONLINEFIELD> fields;      // numRecords x numFields
  std::vector<const PLATONLINEFIELD *> records;
};
int PlatStoreSearch(PLATONLINESTORE *store, int gameId, const PLATONLINESEARCH *search,
                    PLATSTORERECORDS *out);
