// The model-load queue: 250 request slots shared by the window thread and one
// worker thread that loads the requested models (MDL3EX, find-or-load from
// the data folder) so that no frame stalls on a model file.
//
// A slot's state word is the hand-over: free (0) -> requested (1, window
// thread) -> loaded (2) or failed (3) (worker) -> free (window thread). The
// writer of a slot stores its payload before the state (release) and a
// reader reads the state before the payload (acquire); nothing is locked.
// Only the worker moves a slot from requested to loaded or failed; only the
// window thread frees or requests one.
//
// A requested slot given up by the window thread (a cancel, or a release of
// the whole queue) is marked abandoned rather than freed while the worker
// may still be loading it: the worker skips it or finishes it, and the
// window thread frees it, releasing any model in it, the next time it looks
// for a free slot. So no reference leaks and no slot is handed out while the
// worker still writes to it.
#pragma once

#include <atomic>

class MDL3EX;
class SLTHREAD;

enum {
  GAME_MODEL_QUEUE_SLOTS = 250,
  GAME_MODEL_PATH_MAX = 260,  // characters of a path with its terminator
};

enum GAMEMODELSTATE {
  GMQ_FREE = 0,
  GMQ_REQUESTED = 1,
  GMQ_LOADED = 2,
  GMQ_FAILED = 3,
};

struct GAMEMODELREQUEST {
  char path[GAME_MODEL_PATH_MAX];  // relative to the data folder, without extension
  MDL3EX *model;                   // one reference, or null
  std::atomic<int> state;          // GAMEMODELSTATE
  std::atomic<bool> abandoned;     // no requester waits for it any more
};

// Makes and starts the worker (idempotent) and offers the queue to the
// deferred static objects; 0, or -1 when no thread can be made.
int GameModelQueueStart();
// Withdraws the queue from the deferred objects, stops and deletes the
// worker, then releases every slot.
void GameModelQueueShutdown();
SLTHREAD *GameModelQueueGetWorker();  // null when not started

// Window thread. The first free slot with a copy of path, the worker woken;
// null when the queue is full or the path does not fit.
GAMEMODELREQUEST *GameModelQueueRequest(const char *path);
// The requester's side of a slot: its state; on loaded or failed the model
// (its reference, or null) passes to *model and the slot is free again.
int GameModelQueueTake(GAMEMODELREQUEST *slot, MDL3EX **model);
// Gives a slot up: a result already in it is released, a pending one once
// the worker has finished. Null does nothing.
void GameModelQueueCancel(GAMEMODELREQUEST *slot);
// Every slot given up as by GameModelQueueCancel.
void GameModelQueueReleaseAll();

// The first slot in state free (abandoned ones freed on the way),
// respectively requested, by index; null when none.
GAMEMODELREQUEST *GameModelQueueFindFree();
GAMEMODELREQUEST *GameModelQueueFindRequested();
GAMEMODELREQUEST *GameModelQueueSlot(int index);  // 0 .. 249, else null
// Frees every abandoned slot the worker is done with; the free slots left.
int GameModelQueueCountFree();

// The worker's loop function: serves the first requested slot, or suspends
// the thread when none is left (a request made meanwhile still wakes it).
void GameModelLoadWorker(SLTHREAD *thread, void *param);
