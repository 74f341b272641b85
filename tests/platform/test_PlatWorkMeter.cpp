// How a watcher's looks count a thread's work, fed the readings a look
// takes: what the thread spent, whether it waits for a processor, and how
// much of the time the machine kept some task, and the program its
// threads, waiting for one.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/sys/PlatLastResort.h"
#include "platform/sys/PlatWorkMeter.h"

namespace {

constexpr int kLookMs = 20;
constexpr long long kLookUs = kLookMs * 1000;
constexpr int kNever = -1;
constexpr int kLongWatch = 2500;  // ten times the idle bound's looks, past an unbroken wait's longest

// The thread and the machine at one look, from the look's number.
typedef PLATWORKREADING (*READINGAT)(int look);

PLATWORKREADING Reading(long long cpuNs, bool runnable, int look, long long stallUs) {
  PLATWORKREADING now;
  now.cpuNs = cpuNs;
  now.runnable = runnable;
  now.clockUs = 1000000 + look * kLookUs;
  now.stallUs = stallUs;
  return now;
}

const long long kQuiet = 0;             // no task ever kept waiting
const long long kNoneToSpare = kLookUs;  // some task waiting all the time
const long long kHalf = kLookUs / 2;

// The machine's pressure account after so many looks at that rate.
long long Stall(int look, long long perLook) { return 5000000 + look * perLook; }

struct MeterCase {
  const char *name;
  READINGAT at;
  int pastAfter;  // looks until the quit's take-up bound is reached; kNever within kLongWatch
};

void PrintTo(const MeterCase &c, std::ostream *os) { *os << c.name; }

// Blocked in one call, for good or on a peer starved for long: it spends
// nothing, whatever the machine.
PLATWORKREADING BlockedQuiet(int look) { return Reading(7000000, false, look, Stall(look, kQuiet)); }
PLATWORKREADING BlockedNoneToSpare(int look) { return Reading(7000000, false, look, Stall(look, kNoneToSpare)); }
PLATWORKREADING BlockedHalfStarved(int look) { return Reading(7000000, false, look, Stall(look, kHalf)); }
// The same on a machine with processors to spare, in a program kept to
// processors that have none: its other threads wait for one, one at a
// time all the time (its peer, by turns, among them).
PLATWORKREADING ProgramStarved(PLATWORKREADING now, int look) {
  now.queuedNs = 900000000 + look * kLookUs * 1000;
  return now;
}
PLATWORKREADING BlockedInAStarvedProgram(int look) { return ProgramStarved(BlockedQuiet(look), look); }
// A usleep(5000) loop: four wake-ups of some 10 microseconds a look.
PLATWORKREADING PollingQuiet(int look) { return Reading(7000000 + look * 40000LL, false, look, Stall(look, kQuiet)); }
PLATWORKREADING PollingNoneToSpare(int look) {
  return Reading(7000000 + look * 40000LL, false, look, Stall(look, kNoneToSpare));
}
PLATWORKREADING PollingHalfStarved(int look) {
  return Reading(7000000 + look * 40000LL, false, look, Stall(look, kHalf));
}
PLATWORKREADING PollingInAStarvedProgram(int look) { return ProgramStarved(PollingQuiet(look), look); }
// Waiting on a peer that waits for a processor: three looks without a
// reply, then a little work on the one that came.
PLATWORKREADING OnAStarvedPeer(int look) {
  return Reading(7000000 + (look / 4) * 300000LL, false, look, Stall(look, kNoneToSpare));
}
// Without the kernel's pressure account: whether the machine had as many
// runnable tasks as processors at the look.
PLATWORKREADING PollingCrowdedWithoutAccount(int look) {
  PLATWORKREADING now = Reading(7000000 + look * 40000LL, false, look, -1);
  now.crowded = true;
  return now;
}
PLATWORKREADING PollingUncrowdedWithoutAccount(int look) {
  return Reading(7000000 + look * 40000LL, false, look, -1);
}
// Waiting for a processor the whole time, on a machine that has none.
PLATWORKREADING Runnable(int look) { return Reading(7000000, true, look, Stall(look, kNoneToSpare)); }
// A processor's worth of work every look.
PLATWORKREADING Working(int look) { return Reading(7000000 + look * kLookUs * 1000, true, look, Stall(look, kQuiet)); }
// Work too small to count: under a hundredth of the look.
PLATWORKREADING AlmostNothing(int look) { return Reading(7000000 + look * 150000LL, false, look, Stall(look, kQuiet)); }
// A thread that cannot be read (gone) counts as idle.
PLATWORKREADING Unreadable(int look) { return Reading(-1, false, look, Stall(look, kQuiet)); }

const int kIdleLooks = PLAT_QUIT_TAKE_UP_IDLE_MS / kLookMs;
const int kStillLooks = PLAT_WORK_STILL_LEAST_SHARE * kIdleLooks;  // with no processor to spare
static_assert(kLongWatch > kStillLooks, "a bound never reached is watched past the longest one");

const MeterCase kMeterCases[] = {
    {"BlockedOnAQuietMachine", BlockedQuiet, kIdleLooks},
    {"BlockedWithHalfTheTimeStarved", BlockedHalfStarved, 2 * kIdleLooks},
    {"BlockedWithNoProcessorToSpare", BlockedNoneToSpare, kStillLooks},
    {"BlockedInAProgramWhoseThreadsWaitForAProcessor", BlockedInAStarvedProgram, kStillLooks},
    {"PollingInShortSleepsOnAQuietMachine", PollingQuiet, kIdleLooks},
    {"PollingInShortSleepsWithNoProcessorToSpare", PollingNoneToSpare, kNever},
    {"PollingInShortSleepsWithHalfTheTimeStarved", PollingHalfStarved, 2 * kIdleLooks},
    {"PollingInAProgramWhoseThreadsWaitForAProcessor", PollingInAStarvedProgram, kNever},
    {"WaitingOnAStarvedPeer", OnAStarvedPeer, kNever},
    {"PollingOnACrowdedMachineWithoutThePressureAccount", PollingCrowdedWithoutAccount, kNever},
    {"PollingOnAnUncrowdedMachineWithoutThePressureAccount", PollingUncrowdedWithoutAccount, kIdleLooks},
    {"WaitingForAProcessor", Runnable, kNever},
    {"Working", Working, PLAT_QUIT_TAKE_UP_CPU_MS / kLookMs},
    {"SpendingUnderAHundredthOfEachLook", AlmostNothing, kIdleLooks},
    {"Unreadable", Unreadable, kIdleLooks},
};

class PlatWorkMeterTest : public ::testing::TestWithParam<MeterCase> {};

bool PastTakeUp(const PLATWORK &done, const PLATWORK &mark) {
  return PlatWorkPast(done, mark, PLAT_QUIT_TAKE_UP_CPU_MS, PLAT_QUIT_TAKE_UP_IDLE_MS);
}

TEST_P(PlatWorkMeterTest, ReachesTheBoundAfterItsLooks) {
  const MeterCase &c = GetParam();
  PLATWORKMETER meter;
  meter.lookMs = kLookMs;
  meter.last = c.at(0);
  const int looks = c.pastAfter == kNever ? kLongWatch : c.pastAfter;
  for (int look = 1; look < looks; ++look)
    PlatWorkMeterCount(&meter, c.at(look));
  EXPECT_FALSE(PastTakeUp(meter.done, PLATWORK())) << "one look early";
  PlatWorkMeterCount(&meter, c.at(looks));
  EXPECT_EQ(PastTakeUp(meter.done, PLATWORK()), c.pastAfter != kNever);
}

INSTANTIATE_TEST_SUITE_P(Threads, PlatWorkMeterTest, ::testing::ValuesIn(kMeterCases),
                         [](const ::testing::TestParamInfo<MeterCase> &info) { return info.param.name; });

// A bound counted from a mark taken in the middle of a wait counts the
// wait from there; a wait broken by the least work begins again.
TEST(PlatWorkMeterMark, AnUnbrokenWaitCountsFromTheMark) {
  PLATWORKMETER meter;
  meter.lookMs = kLookMs;
  meter.last = BlockedNoneToSpare(0);
  for (int look = 1; look <= 100; ++look)
    PlatWorkMeterCount(&meter, BlockedNoneToSpare(look));
  const PLATWORK mark = meter.done;
  for (int look = 101; look < 100 + kStillLooks; ++look)
    PlatWorkMeterCount(&meter, BlockedNoneToSpare(look));
  EXPECT_FALSE(PastTakeUp(meter.done, mark));
  PLATWORKREADING woken = BlockedNoneToSpare(100 + kStillLooks);
  woken.cpuNs += 1;
  PlatWorkMeterCount(&meter, woken);
  EXPECT_FALSE(PastTakeUp(meter.done, mark)) << "the wait was broken";
  for (int look = 101 + kStillLooks; look < 100 + 2 * kStillLooks; ++look) {
    PLATWORKREADING still = BlockedNoneToSpare(look);
    still.cpuNs = woken.cpuNs;
    PlatWorkMeterCount(&meter, still);
  }
  EXPECT_FALSE(PastTakeUp(meter.done, mark));
  PLATWORKREADING last = BlockedNoneToSpare(100 + 2 * kStillLooks);
  last.cpuNs = woken.cpuNs;
  PlatWorkMeterCount(&meter, last);
  EXPECT_TRUE(PastTakeUp(meter.done, mark));
}

// Three threads of the program kept to one processor: two of them wait
// for it at any moment while they spin. A thread's wait is on record once
// it runs again, so the reading after is taken once each has seen the end
// of the spin and gone to sleep: it shows at least that much, however
// busy the rest of the machine.
TEST(PlatWorkMeterRead, CountsTheProgramsThreadsWaitingForAProcessor) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  int processor = 0;
  while (!CPU_ISSET(processor, &allowed))
    ++processor;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(processor, &one);
  std::atomic<bool> spinning{true}, leaving{false};
  std::atomic<int> started{0}, kept{0}, asleep{0};
  std::vector<std::thread> spinners;
  for (int i = 0; i < 3; ++i)
    spinners.emplace_back([&] {
      kept += pthread_setaffinity_np(pthread_self(), sizeof one, &one) == 0;
      ++started;
      while (spinning) {
      }
      ++asleep;
      while (!leaving)
        usleep(1000);
    });
  while (started < 3)
    usleep(1000);
  const PLATWORKREADING before = PlatWorkMeterRead(PlatWorkMeterCaller());
  usleep(300000);
  spinning = false;
  const PLATWORKREADING stopped = PlatWorkMeterRead(PlatWorkMeterCaller());
  while (asleep < 3)
    usleep(1000);
  const PLATWORKREADING after = PlatWorkMeterRead(PlatWorkMeterCaller());
  leaving = true;
  for (std::thread &spinner : spinners)
    spinner.join();
  ASSERT_EQ(kept, 3) << "the spinners were not kept to one processor";
  ASSERT_GE(before.queuedNs, 0) << "no schedstat";
  EXPECT_GE(after.queuedNs - before.queuedNs, (stopped.clockUs - before.clockUs) * 1000);
}

}  // namespace
