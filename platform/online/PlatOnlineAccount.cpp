// Account connections of the online kit: login against the stored salted
// hashes, and the ticket that lets record storage act for the account.
#include <cstring>

#include "platform/online/PlatOnlineCore.h"

// The profileId and ticket fields hold a login's values only while connected is true;
// disconnecting resets all three.
struct PLATONLINEACCOUNT {
  int namespaceId;
  int partnerId;
  bool connected;
  int profileId;
  char ticket[PLATONLINE_TICKET_SIZE];
};

namespace {

// The limit counts bytes without the terminator, so 64 bytes pass and 65 are refused, as are null
// and empty text.
bool IsName(const char *text) { return text && *text && strlen(text) <= PLATONLINE_NAME_MAX; }

}  // namespace

int PlatOnlineAccountInit(PLATONLINEACCOUNT **out, int productId, int namespaceId, int partnerId) {
  (void)productId;  // accounts are shared by every product of a namespace
  if (!out)
    return PLATONLINE_ERR_ARGS;
  *out = new PLATONLINEACCOUNT{namespaceId, partnerId, false, 0, {}};
  return PLATONLINE_OK;
}

int PlatOnlineAccountConnect(PLATONLINEACCOUNT *account, const char *nick, const char *email,
                             const char *password, PLATONLINELOGINFN fn, void *userData) {
  if (!account || !IsName(nick) || !IsName(email) || !IsName(password))
    return PLATONLINE_ERR_ARGS;
  PLATONLINESTORE *store = PlatOnlineCoreStore();
  if (account->connected || !store)
    return PLATONLINE_ERR_STATE;
  int profileId = 0;
  int result;
  // The injected fault is taken only after the argument and state checks, so a call refused there
  // does not use up an occasion.
  if (PlatOnlineFaultTake(PLATONLINE_FAULT_WRONG_PASSWORD))
    result = PLATONLINE_ERR_LOGIN;
  else
    result = PlatStoreLogin(store, account->namespaceId, account->partnerId, nick, email, password,
                            PlatOnlineCoreHashCost(), &profileId);
  // A login without a ticket counts as failed: the account stays unconnected, and the profile id
  // already found is reset to 0 before the callback sees it.
  if (result == PLATONLINE_OK)
    result = PlatOnlineCoreIssueTicket(profileId, account->ticket);
  if (result == PLATONLINE_OK) {
    account->connected = true;
    account->profileId = profileId;
  } else {
    profileId = 0;
  }
  // The callback may destroy the account: nothing touches it afterwards.
  if (fn)
    fn(account, result, profileId, userData);
  return result;
}

int PlatOnlineAccountGetTicket(PLATONLINEACCOUNT *account, char *out, size_t size) {
  // The size is checked before copying because the whole array goes out, terminator included,
  // whatever the caller's buffer holds.
  if (!account || !out || size < PLATONLINE_TICKET_SIZE)
    return PLATONLINE_ERR_ARGS;
  if (!account->connected)
    return PLATONLINE_ERR_STATE;
  memcpy(out, account->ticket, PLATONLINE_TICKET_SIZE);
  return PLATONLINE_OK;
}

int PlatOnlineAccountProcess(PLATONLINEACCOUNT *account) {
  return account ? PLATONLINE_OK : PLATONLINE_ERR_ARGS;
}

// Only the account's own copy of the ticket is erased; the core's ticket table is left alone. The
// account can connect again afterwards and then gets a new ticket.
void PlatOnlineAccountDisconnect(PLATONLINEACCOUNT *account) {
  if (!account)
    return;
  account->connected = false;
  account->profileId = 0;
  memset(account->ticket, 0, sizeof account->ticket);
}

void PlatOnlineAccountDestroy(PLATONLINEACCOUNT *account) { delete account; }
