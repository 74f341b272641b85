/*
 * Holds the running service's state in one global: the open store, the tickets issued to logins
 * and a first-in, first-out queue of requests. Enqueuing stamps a job with an order and an id, and
 * a later think takes it off the queue and runs it. Shutdown empties the queue and the tickets
 * before it closes the store.
 */
#include "platform/online/PlatOnlineCore.h"

#include <climits>
#include <cstring>
#include <deque>
#include <map>
#include <string>

#include "platform/online/PlatOnlineAuth.h"

namespace {

// The order only grows and decides which think may run the job; the id is what the caller sees,
// and it wraps.
struct Queued {
  uint64_t order;
  int id;
  std::unique_ptr<PlatOnlineJob> job;
};

struct Core {
  PLATONLINESTORE *store = nullptr;
  int initResult = PLATONLINE_ERR_STATE;
  uint32_t generation = 0;
  uint32_t hashCost = PLATAUTH_ITERATIONS;
  std::map<std::string, int> tickets;  // ticket -> profile id
  std::deque<Queued> queue;
  uint64_t nextOrder = 1;
  int nextId = 1;
  bool availStarted = false;
  bool availNamed = false;
};

Core gCore;

}  // namespace

void PlatOnlineAvailStart(const char *serviceName) {
  gCore.availStarted = true;
  gCore.availNamed = serviceName && *serviceName && strlen(serviceName) <= PLATONLINE_NAME_MAX;
}

int PlatOnlineAvailThink(void) {
  if (PlatOnlineFaultTake(PLATONLINE_FAULT_STALL_AVAIL))
    return PLATONLINE_AVAIL_WAITING;
  // The fault is tested last, so an occasion is used up only when the answer would otherwise be
  // available.
  if (!gCore.availStarted || !gCore.availNamed || PlatOnlineFaultTake(PLATONLINE_FAULT_UNAVAILABLE))
    return PLATONLINE_AVAIL_UNAVAILABLE;
  return PLATONLINE_AVAIL_AVAILABLE;
}

int PlatOnlineCoreInit(const char *databasePath) {
  if (gCore.store)
    return PLATONLINE_ERR_STATE;
  gCore.initResult = PlatStoreOpen(databasePath, &gCore.store);
  // This advances after a failed open too, and shutdown never resets it.
  ++gCore.generation;
  return gCore.initResult;
}

void PlatOnlineCoreThink(uint32_t milliseconds) {
  (void)milliseconds;  // local work: every slice completes what is queued
  if (PlatOnlineFaultTake(PLATONLINE_FAULT_STALL_THINK))
    return;
  // Requests made by the callbacks below wait for the next think.
  uint64_t last = gCore.nextOrder - 1;
  // With nextOrder at 4, last is 3: a request made by a callback gets order 4 and ends the loop.
  while (!gCore.queue.empty() && gCore.queue.front().order <= last) {
    // The job leaves the queue before it runs, since its callback may add or drop requests or shut
    // the core down. The local keeps it alive until Run returns.
    Queued next = std::move(gCore.queue.front());
    gCore.queue.pop_front();
    next.job->Run(next.id);
  }
}

void PlatOnlineCoreShutdown(void) {
  gCore.queue.clear();
  gCore.tickets.clear();
  PlatStoreClose(gCore.store);
  gCore.store = nullptr;
  gCore.initResult = PLATONLINE_ERR_STATE;
  gCore.availStarted = false;
}

int PlatOnlineCoreShutdownState(void) {
  if (PlatOnlineFaultTake(PLATONLINE_FAULT_STALL_SHUTDOWN))
    return PLATONLINE_SHUTDOWN_PENDING;
  return PLATONLINE_SHUTDOWN_DONE;
}

void PlatOnlineCoreSetHashCost(uint32_t iterations) {
  gCore.hashCost = iterations ? iterations : (uint32_t)PLATAUTH_ITERATIONS;
}

PLATONLINESTORE *PlatOnlineCoreStore(void) { return gCore.store; }
int PlatOnlineCoreInitResult(void) { return gCore.initResult; }
uint32_t PlatOnlineCoreGeneration(void) { return gCore.generation; }
uint32_t PlatOnlineCoreHashCost(void) { return gCore.hashCost; }

int PlatOnlineCoreIssueTicket(int profileId, char out[PLATONLINE_TICKET_SIZE]) {
  // 33 characters less the terminator, halved, is 16 random bytes; each becomes two hex digits,
  // high half first, so 0xa7 gives "a7".
  uint8_t random[(PLATONLINE_TICKET_SIZE - 1) / 2];
  if (PlatAuthRandom(random, sizeof random) != 0)
    return PLATONLINE_ERR_SERVICE;
  static const char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < sizeof random; ++i) {
    out[2 * i] = kHex[random[i] >> 4];
    out[2 * i + 1] = kHex[random[i] & 15];
  }
  out[PLATONLINE_TICKET_SIZE - 1] = 0;
  // A further login adds another entry and leaves earlier tickets in place.
  gCore.tickets[out] = profileId;
  return PLATONLINE_OK;
}

int PlatOnlineCoreCheckTicket(int profileId, const char *ticket) {
  if (!ticket)
    return 0;
  auto found = gCore.tickets.find(ticket);
  return found != gCore.tickets.end() && found->second == profileId;
}

int PlatOnlineCoreEnqueue(std::unique_ptr<PlatOnlineJob> job) {
  if (gCore.queue.size() >= PLATONLINE_QUEUE_MAX)
    return PLATONLINE_ERR_REFUSED;
  int id = gCore.nextId;
  // Wrapping to 1 keeps ids positive, so they cannot be mistaken for the negative error codes.
  gCore.nextId = gCore.nextId == INT_MAX ? 1 : gCore.nextId + 1;
  gCore.queue.push_back(Queued{gCore.nextOrder++, id, std::move(job)});
  return id;
}

void PlatOnlineCoreDropJobs(const void *owner) {
  // Erasing invalidates deque iterators, so the loop goes on from the one erase returns.
  for (auto it = gCore.queue.begin(); it != gCore.queue.end();)
    it = it->job->Owner() == owner ? gCore.queue.erase(it) : it + 1;
}
