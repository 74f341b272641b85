// Internals shared by the online kit's modules: the running core's store,
// login tickets, request queue and injected faults.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/online/PlatOnline.h"
#include "platform/online/PlatOnlineStore.h"

// A queued request; Run does its work and calls its callback.
class PlatOnlineJob {
public:
  explicit PlatOnlineJob(const void *owner) : owner_(owner) {}
  virtual ~PlatOnlineJob() = default;
  virtual void Run(int requestId) = 0;
  const void *Owner() const { return owner_; }

private:
  const void *owner_;
};

PLATONLINESTORE *PlatOnlineCoreStore(void);  // null when the core is not running
int PlatOnlineCoreInitResult(void);          // why it is not: _ERR_STATE or _ERR_DATABASE
uint32_t PlatOnlineCoreGeneration(void);     // changes with every core start
uint32_t PlatOnlineCoreHashCost(void);

int PlatOnlineCoreIssueTicket(int profileId, char out[PLATONLINE_TICKET_SIZE]);
int PlatOnlineCoreCheckTicket(int profileId, const char *ticket);  // 1 when issued to it

// The request's id, or PLATONLINE_ERR_REFUSED when the queue is full.
int PlatOnlineCoreEnqueue(std::unique_ptr<PlatOnlineJob> job);
void PlatOnlineCoreDropJobs(const void *owner);

// 1 when the fault is set for this occasion (and counts it down).
int PlatOnlineFaultTake(int fault);
