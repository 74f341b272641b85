#include <gtest/gtest.h>

#include "Src/SlThread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace {

using std::chrono::seconds;

// Ends the test program when a test hangs, so every wait stays bounded even
// where SLTHREAD::Stop itself waits without limit.
class Watchdog {
public:
  explicit Watchdog(seconds limit)
      : thread([this, limit] {
          std::unique_lock<std::mutex> guard(lock);
          if (!wake.wait_for(guard, limit, [this] { return done; })) {
            fprintf(stderr, "thread test hung\n");
            std::abort();
          }
        })
  {
  }
  ~Watchdog()
  {
    {
      std::lock_guard<std::mutex> guard(lock);
      done = true;
    }
    wake.notify_all();
    thread.join();
  }

private:
  std::mutex lock;
  std::condition_variable wake;
  bool done = false;
  std::thread thread;
};

// Polls until cond holds or the limit passes.
bool WaitFor(const std::function<bool()> &cond, seconds limit = seconds(10))
{
  auto end = std::chrono::steady_clock::now() + limit;
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

void CountOnce(SLTHREAD *, void *param)
{
  ++*(std::atomic<int> *)param;
}

void CountAndSuspend(SLTHREAD *thread, void *param)
{
  ++*(std::atomic<int> *)param;
  thread->Suspend();
}

TEST(SlThread, RunOnceClearsTheRecordAndCanStartAgain)
{
  Watchdog dog(seconds(30));
  SLTHREAD t;
  EXPECT_EQ(t.GetState(), SLTHREAD_STOPPED);
  std::atomic<int> calls{0};
  for (int round = 1; round <= 3; round++) {
    ASSERT_EQ(t.StartOnce(CountOnce, &calls), 0);
    ASSERT_TRUE(WaitFor([&] { return t.GetState() == SLTHREAD_STOPPED; }));
    EXPECT_EQ(calls, round);
    EXPECT_EQ(t.GetFunc(), nullptr);
    EXPECT_EQ(t.GetParam(), nullptr);
  }
  t.Stop();  // after the end: nothing left to wait for
}

TEST(SlThread, StartOnABusyRecordFails)
{
  Watchdog dog(seconds(30));
  SLTHREAD t;
  std::atomic<int> calls{0};
  ASSERT_EQ(t.StartLoop(CountAndSuspend, &calls), 0);
  EXPECT_EQ(t.GetFunc(), CountAndSuspend);
  EXPECT_EQ(t.GetParam(), &calls);
  EXPECT_EQ(t.StartLoop(CountOnce, nullptr), -1);
  EXPECT_EQ(t.StartOnce(CountOnce, nullptr), -1);
  EXPECT_EQ(t.GetFunc(), CountAndSuspend);
  t.Stop();
}

TEST(SlThread, StopWakesASuspendedWorker)
{
  Watchdog dog(seconds(30));
  SLTHREAD t;
  std::atomic<int> calls{0};
  ASSERT_EQ(t.StartLoop(CountAndSuspend, &calls), 0);
  ASSERT_TRUE(WaitFor([&] { return t.GetState() == SLTHREAD_SUSPENDED; }));
  EXPECT_EQ(calls, 1);
  t.Resume();
  ASSERT_TRUE(WaitFor([&] { return calls == 2 && t.GetState() == SLTHREAD_SUSPENDED; }));
  t.Stop();
  EXPECT_EQ(t.GetState(), SLTHREAD_STOPPED);
  EXPECT_EQ(t.GetFunc(), nullptr);
  EXPECT_EQ(calls, 2);
  t.Suspend();  // without a worker: nothing happens
  t.Resume();
  EXPECT_EQ(t.GetState(), SLTHREAD_STOPPED);
}

// The worker decides to suspend, but a Resume slips in first: the worker
// must not sleep on it.
TEST(SlThread, ResumeBeforeSuspendIsKept)
{
  Watchdog dog(seconds(30));
  struct STEP {
    std::atomic<int> calls{0};
    std::atomic<bool> inside{false};
    std::atomic<bool> resumed{false};
  } step;
  SLTHREAD t;
  ASSERT_EQ(t.StartLoop(
                [](SLTHREAD *thread, void *param) {
                  STEP *s = (STEP *)param;
                  if (++s->calls == 1) {
                    s->inside = true;
                    while (!s->resumed)
                      std::this_thread::yield();
                  }
                  thread->Suspend();
                },
                &step),
            0);
  ASSERT_TRUE(WaitFor([&] { return step.inside.load(); }));
  t.Resume();  // the worker is running: the resume is kept
  step.resumed = true;
  ASSERT_TRUE(WaitFor([&] { return step.calls == 2 && t.GetState() == SLTHREAD_SUSPENDED; }));
  t.Stop();
}

TEST(SlThread, SuspendFromOutsidePausesTheLoop)
{
  Watchdog dog(seconds(30));
  SLTHREAD t;
  std::atomic<int> calls{0};
  ASSERT_EQ(t.StartLoop(CountOnce, &calls), 0);
  ASSERT_TRUE(WaitFor([&] { return calls > 0; }));
  t.Suspend();
  EXPECT_EQ(t.GetState(), SLTHREAD_SUSPENDED);
  t.Resume();
  int seen = calls;
  ASSERT_TRUE(WaitFor([&] { return calls > seen + 10; }));
  t.Stop();
  EXPECT_EQ(t.GetState(), SLTHREAD_STOPPED);
}

// The model-loading pattern: the window thread queues requests and resumes
// the worker for each; the worker drains the queue and suspends itself when
// it is empty. A lost wake-up leaves requests unserved.
struct REQUESTS {
  std::mutex lock;
  std::deque<int> queue;
  std::atomic<int> served{0};
};

void ServeRequests(SLTHREAD *thread, void *param)
{
  REQUESTS *r = (REQUESTS *)param;
  for (;;) {
    {
      std::lock_guard<std::mutex> guard(r->lock);
      if (r->queue.empty())
        break;
      r->queue.pop_front();
    }
    ++r->served;
  }
  thread->Suspend();
}

TEST(SlThread, NoRequestIsLostUnderStress)
{
  Watchdog dog(seconds(120));
  const int kRequests = 20000;
  REQUESTS requests;
  SLTHREAD t;
  ASSERT_EQ(t.StartLoop(ServeRequests, &requests), 0);
  for (int i = 0; i < kRequests; i++) {
    {
      std::lock_guard<std::mutex> guard(requests.lock);
      requests.queue.push_back(i);
    }
    t.Resume();
    if (i % 64 == 0)
      std::this_thread::yield();
  }
  EXPECT_TRUE(WaitFor([&] { return requests.served == kRequests; }, seconds(60))) << requests.served;
  t.Stop();
}

// Start and stop over and over, with the run-once end racing the stop and
// stops landing on running and suspended workers.
TEST(SlThread, StartStopCyclesUnderStress)
{
  Watchdog dog(seconds(120));
  SLTHREAD t;
  std::atomic<int> calls{0};
  for (int i = 0; i < 500; i++) {
    switch (i % 3) {
    case 0:
      ASSERT_EQ(t.StartOnce(CountOnce, &calls), 0) << i;
      break;
    case 1:
      ASSERT_EQ(t.StartLoop(CountAndSuspend, &calls), 0) << i;
      t.Resume();
      break;
    case 2:
      ASSERT_EQ(t.StartLoop(CountOnce, &calls), 0) << i;
      t.Suspend();
      t.Resume();
      break;
    }
    if (i % 2)
      std::this_thread::yield();
    t.Stop();
    ASSERT_EQ(t.GetState(), SLTHREAD_STOPPED) << i;
  }
  {
    SLTHREAD scoped;  // a record going out of scope stops its worker
    ASSERT_EQ(scoped.StartLoop(CountAndSuspend, &calls), 0);
  }
  EXPECT_GT(calls, 0);
}

}  // namespace
