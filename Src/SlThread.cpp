/*
 * Runs a caller's function on one std::thread, once or repeatedly, and lets other threads pause,
 * wake and end it. The lock guards the shared fields, and the wake condition carries state changes
 * to a waiting worker. Start marks the record alive, the worker runs, and Finish clears the
 * record; the thread itself remains to be joined by Stop or the next Start.
 */
#include "Src/SlThread.h"

#include <system_error>

SLTHREAD::SLTHREAD() : func(nullptr), param(nullptr), state(SLTHREAD_STOPPED), alive(false), resumeKept(false) {}

SLTHREAD::~SLTHREAD()
{
  // The worker must not destroy its own record: Stop would return without joining, and destroying
  // a joinable std::thread ends the program.
  Stop();
}

void SLTHREAD::Clear()
{
  std::lock_guard<std::mutex> guard(lock);
  if (alive)
    return;
  func = nullptr;
  param = nullptr;
  state = SLTHREAD_STOPPED;
  resumeKept = false;
}

int SLTHREAD::StartOnce(SLTHREADFN fn, void *arg)
{
  return Start(fn, arg, false);
}

int SLTHREAD::StartLoop(SLTHREADFN fn, void *arg)
{
  return Start(fn, arg, true);
}

int SLTHREAD::Start(SLTHREADFN fn, void *arg, bool loop)
{
  std::lock_guard<std::mutex> guard(lock);
  // After a worker has stopped itself, state is already STOPPED but alive holds until Finish, so a
  // restart is refused until then.
  if (state != SLTHREAD_STOPPED || alive || !fn)
    return -1;
  // A run-once worker that has ended is still to be joined; it no longer
  // needs the lock, so this returns at once.
  if (worker.joinable())
    worker.join();
  func = fn;
  param = arg;
  state = SLTHREAD_RUNNING;
  alive = true;
  resumeKept = false;
  try {
    // The new thread first waits for the lock held here, so worker is assigned before IsWorker can
    // compare against it.
    worker = loop ? std::thread(&SLTHREAD::RunLoop, this) : std::thread(&SLTHREAD::RunOnce, this);
  } catch (const std::system_error &) {
    func = nullptr;
    param = nullptr;
    state = SLTHREAD_STOPPED;
    alive = false;
    return -1;
  }
  return 0;
}

void SLTHREAD::RunOnce()
{
  SLTHREADFN fn;
  void *arg;
  {
    std::lock_guard<std::mutex> guard(lock);
    fn = func;
    arg = param;
  }
  // Called without the lock, because fn may call Suspend, Stop or the getters, which take this
  // non-recursive mutex.
  fn(this, arg);
  Finish();
}

void SLTHREAD::RunLoop()
{
  std::unique_lock<std::mutex> guard(lock);
  for (;;) {
    wake.wait(guard, [this] { return state != SLTHREAD_SUSPENDED; });
    if (state == SLTHREAD_STOPPED)
      break;
    SLTHREADFN fn = func;
    void *arg = param;
    guard.unlock();
    fn(this, arg);
    guard.lock();
  }
  guard.unlock();
  Finish();
}

void SLTHREAD::Finish()
{
  std::lock_guard<std::mutex> guard(lock);
  func = nullptr;
  param = nullptr;
  state = SLTHREAD_STOPPED;
  resumeKept = false;
  alive = false;
  wake.notify_all();
}

bool SLTHREAD::IsWorker() const
{
  // Callers hold the lock, since Start and Stop replace worker.
  return worker.get_id() == std::this_thread::get_id();
}

void SLTHREAD::Suspend()
{
  std::unique_lock<std::mutex> guard(lock);
  if (!alive || state == SLTHREAD_STOPPED)
    return;
  if (!IsWorker()) {
    // A call already in progress runs on; RunLoop sees the state before its next one.
    state = SLTHREAD_SUSPENDED;
    return;
  }
  if (resumeKept) {
    resumeKept = false;
    return;
  }
  state = SLTHREAD_SUSPENDED;
  wake.wait(guard, [this] { return state != SLTHREAD_SUSPENDED; });
}

void SLTHREAD::Resume()
{
  std::lock_guard<std::mutex> guard(lock);
  if (!alive)
    return;
  if (state == SLTHREAD_SUSPENDED) {
    state = SLTHREAD_RUNNING;
    wake.notify_all();
  } else if (state == SLTHREAD_RUNNING) {
    resumeKept = true;
  }
}

void SLTHREAD::Stop()
{
  std::thread ending;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (!worker.joinable())
      return;
    if (alive) {
      state = SLTHREAD_STOPPED;
      wake.notify_all();
    }
    if (IsWorker())
      return;
    // Taken out under the lock but joined after its release, because Finish needs the lock to end
    // the worker. A second Stop meanwhile finds nothing to join and returns without waiting.
    ending = std::move(worker);
  }
  ending.join();
}

int SLTHREAD::GetState()
{
  std::lock_guard<std::mutex> guard(lock);
  return state;
}

void *SLTHREAD::GetParam()
{
  std::lock_guard<std::mutex> guard(lock);
  return param;
}

SLTHREADFN SLTHREAD::GetFunc()
{
  std::lock_guard<std::mutex> guard(lock);
  return func;
}
