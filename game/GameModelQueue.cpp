/*
 * Carries model requests from the window thread to one loading thread and the results back. A
 * request claims a free slot, fills it and wakes the worker, which loads the model and publishes
 * the outcome; the requester then takes the result or cancels. Abandoned slots are reclaimed
 * lazily, during the search for a free one. The deferred static objects reach the queue through a
 * table of three functions, set while the worker runs.
 */
#include "game/GameModelQueue.h"

#include <cstring>
#include <new>

#include "Graphics/Mdl3Ex.h"
#include "Src/SlDataPath.h"
#include "Src/SlLog.h"
#include "Src/SlThread.h"
#include "world/StaticObjectDefer.h"

// Static storage starts zeroed, which is GMQ_FREE with no model, so the slots need no set-up.
static GAMEMODELREQUEST gSlots[GAME_MODEL_QUEUE_SLOTS];
static SLTHREAD *gWorker;
static const STATICOBJDEFERQUEUE kDeferQueue = {GameModelQueueRequest, GameModelQueueTake,
                                                GameModelQueueCancel};

GAMEMODELREQUEST *GameModelQueueSlot(int index) {
  return index >= 0 && index < GAME_MODEL_QUEUE_SLOTS ? &gSlots[index] : nullptr;
}

SLTHREAD *GameModelQueueGetWorker() { return gWorker; }

int GameModelQueueStart() {
  if (gWorker)
    return 0;
  gWorker = new (std::nothrow) SLTHREAD;
  if (!gWorker || gWorker->StartLoop(GameModelLoadWorker, nullptr) != 0) {
    delete gWorker;
    gWorker = nullptr;
    return -1;
  }
  StaticObjectDeferSetQueue(&kDeferQueue);
  return 0;
}

// Window thread: empties a slot the worker is done with, releasing its model.
static void GameModelSlotFree(GAMEMODELREQUEST *slot) {
  if (slot->model)
    slot->model->Release();
  slot->model = nullptr;
  slot->abandoned.store(false, std::memory_order_relaxed);
  slot->state.store(GMQ_FREE, std::memory_order_release);
}

void GameModelQueueShutdown() {
  // Withdrawn first, so that deferred objects are not pointed at a queue being taken down.
  StaticObjectDeferSetQueue(nullptr);
  if (gWorker) {
    gWorker->Stop();
    delete gWorker;
    gWorker = nullptr;
  }
  // With the worker gone every slot is the window thread's.
  for (GAMEMODELREQUEST &slot : gSlots)
    GameModelSlotFree(&slot);
}

// Free, after freeing it when it was abandoned and the worker is done with it.
static bool GameModelSlotReclaim(GAMEMODELREQUEST *slot) {
  const int state = slot->state.load(std::memory_order_acquire);
  // A requested slot is left alone even when abandoned, because the worker may be reading its path
  // or about to store a model in it.
  if (state != GMQ_FREE && state != GMQ_REQUESTED && slot->abandoned.load(std::memory_order_relaxed))
    GameModelSlotFree(slot);
  return slot->state.load(std::memory_order_relaxed) == GMQ_FREE;
}

GAMEMODELREQUEST *GameModelQueueFindFree() {
  for (GAMEMODELREQUEST &slot : gSlots)
    if (GameModelSlotReclaim(&slot))
      return &slot;
  return nullptr;
}

int GameModelQueueCountFree() {
  int n = 0;
  for (GAMEMODELREQUEST &slot : gSlots)
    n += GameModelSlotReclaim(&slot);
  return n;
}

GAMEMODELREQUEST *GameModelQueueFindRequested() {
  for (GAMEMODELREQUEST &slot : gSlots)
    if (slot.state.load(std::memory_order_acquire) == GMQ_REQUESTED)
      return &slot;
  return nullptr;
}

// A path of 259 characters fits with its terminator; 260 is refused. Without a worker the request
// is still accepted and waits in its slot until one starts.
GAMEMODELREQUEST *GameModelQueueRequest(const char *path) {
  if (!path || strlen(path) >= GAME_MODEL_PATH_MAX)
    return nullptr;
  GAMEMODELREQUEST *slot = GameModelQueueFindFree();
  if (!slot)
    return nullptr;
  strcpy(slot->path, path);
  slot->model = nullptr;
  slot->abandoned.store(false, std::memory_order_relaxed);
  // The release store publishes the path and the cleared fields, so it comes after them. The
  // wake-up follows it, or the worker could look, find nothing and sleep again.
  slot->state.store(GMQ_REQUESTED, std::memory_order_release);
  if (gWorker)
    gWorker->Resume();
  return slot;
}

// While the request is pending, *model is left untouched and the slot stays the caller's. After
// loaded or failed, the caller must drop its slot pointer, as the next request may reuse the slot.
int GameModelQueueTake(GAMEMODELREQUEST *slot, MDL3EX **model) {
  const int state = slot->state.load(std::memory_order_acquire);
  if (state == GMQ_LOADED || state == GMQ_FAILED) {
    *model = slot->model;
    // Cleared because the reference now belongs to the caller; otherwise freeing the slot would
    // release it.
    slot->model = nullptr;
    GameModelSlotFree(slot);
  }
  return state;
}

void GameModelQueueCancel(GAMEMODELREQUEST *slot) {
  if (!slot)
    return;
  const int state = slot->state.load(std::memory_order_acquire);
  if (state == GMQ_LOADED || state == GMQ_FAILED)
    GameModelSlotFree(slot);
  else if (state == GMQ_REQUESTED)
    slot->abandoned.store(true, std::memory_order_relaxed);
}

void GameModelQueueReleaseAll() {
  for (GAMEMODELREQUEST &slot : gSlots)
    GameModelQueueCancel(&slot);
}

void GameModelLoadWorker(SLTHREAD *thread, void *) {
  GAMEMODELREQUEST *slot = GameModelQueueFindRequested();
  if (!slot) {
    // Suspending is skipped once a stop has been asked for, so the loop can end instead of
    // sleeping.
    if (thread->GetState() != SLTHREAD_STOPPED)
      thread->Suspend();
    return;
  }
  MDL3EX *model = nullptr;
  char path[SL_MAX_PATH];
  // An abandoned request is not loaded but still ends as GMQ_FAILED, the state that lets the
  // window thread reclaim its slot.
  if (!slot->abandoned.load(std::memory_order_relaxed) && gDp.MakePathTo(slot->path, path) == 0) {
    model = MDL3EX::Create(path);
    if (!model)
      SlLog(SLLOG_LOAD, "** WARNING ** could not find %s\n", path);
  }
  slot->model = model;
  slot->state.store(model ? GMQ_LOADED : GMQ_FAILED, std::memory_order_release);
}
