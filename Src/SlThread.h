// SLTHREAD: one worker thread with a run-once mode and a loop mode.
// The loop calls the function again as soon as it returns, so a worker with
// nothing to do calls Suspend on its own record; Resume (from any thread)
// wakes it. A Resume that arrives while the worker is still running is kept,
// so the worker's next Suspend returns at once: no wake-up is lost between
// "queue empty" and "suspended". Suspend called from another thread pauses
// the loop before its next call. Stop wakes a suspended worker, asks it to
// end and waits until it has; called by the worker itself it only asks.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

class SLTHREAD;
typedef void (*SLTHREADFN)(SLTHREAD *thread, void *param);

enum {
  SLTHREAD_STOPPED = 0,
  SLTHREAD_RUNNING = 2,
  SLTHREAD_SUSPENDED = 3,
};

class SLTHREAD {
public:
  SLTHREAD();
  ~SLTHREAD();
  SLTHREAD(const SLTHREAD &) = delete;
  SLTHREAD &operator=(const SLTHREAD &) = delete;

  // Forgets function and argument of a stopped record; a live worker is
  // left alone (stop it first).
  void Clear();
  // -1 when the record is not stopped or no thread can be made.
  int StartOnce(SLTHREADFN fn, void *param);
  int StartLoop(SLTHREADFN fn, void *param);
  void Suspend();
  void Resume();
  void Stop();

  int GetState();
  void *GetParam();
  SLTHREADFN GetFunc();

private:
  int Start(SLTHREADFN fn, void *param, bool loop);
  void RunOnce();
  void RunLoop();
  void Finish();
  bool IsWorker() const;

  std::mutex lock;
  std::condition_variable wake;
  std::thread worker;
  SLTHREADFN func;
  void *param;
  int state;
  bool alive;        // the worker has not finished yet
  bool resumeKept;   // a Resume met a running worker
};
