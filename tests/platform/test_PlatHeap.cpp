// Every block a thread allocates while it charges a payer is asked of the
// payer first, whatever form of allocation made it, and is charged until it
// is freed, on whatever thread; refused, nothing is charged or kept.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <thread>
#include <vector>

#include "platform/sys/PlatHeap.h"

namespace {

// An alignment of 64 is beyond what plain operator new usually promises, so an array of these goes
// through the aligned form. The size is padded from 100 to 128 bytes, and three of them come to
// 384.
struct alignas(64) WIDEBLOCK {
  char bytes[100];
};

// A payer that grants up to a budget and counts its refusals.
struct BUDGET {
  size_t left = 0;
  int refusals = 0;
  // The payer's callbacks are lambdas without captures and are handed no context, so they reach
  // the running test's budget through this pointer. It must be set before a scope charges
  // kBudgetPayer.
  static inline BUDGET *active = nullptr;
};

const PLATHEAPPAYER kBudgetPayer = {
    [](size_t bytes) {
      // A request equal to what is left is still granted. Freed blocks give nothing back here, so
      // left only falls until a test sets it again.
      if (bytes > BUDGET::active->left)
        return false;
      BUDGET::active->left -= bytes;
      return true;
    },
    [] { BUDGET::active->refusals++; }};

class PlatHeapTest : public ::testing::Test {
protected:
  void SetUp() override { BUDGET::active = &budget; }
  void TearDown() override { BUDGET::active = nullptr; }
  BUDGET budget;
};

// Each make must be paired with the give that matches its form of allocation. The bytes are the
// least the form must charge, not the exact charge.
struct FORM {
  const char *name;
  std::function<void *()> make;
  std::function<void(void *)> give;
  size_t bytes;
};

const FORM kForms[] = {
    {"new", [] { return static_cast<void *>(new char(1)); }, [](void *p) { delete static_cast<char *>(p); }, 1},
    {"new[]", [] { return static_cast<void *>(new char[5000]); },
     [](void *p) { delete[] static_cast<char *>(p); }, 5000},
    {"nothrow new", [] { return static_cast<void *>(new (std::nothrow) char[300]); },
     [](void *p) { delete[] static_cast<char *>(p); }, 300},
    {"aligned new", [] { return static_cast<void *>(new WIDEBLOCK[3]); },
     [](void *p) { delete[] static_cast<WIDEBLOCK *>(p); }, 3 * sizeof(WIDEBLOCK)},
    {"vector", [] { return static_cast<void *>(new std::vector<int>(10000)); },
     [](void *p) { delete static_cast<std::vector<int> *>(p); }, 40000},
    {"engine block", [] { return PlatHeapAlloc(777); }, [](void *p) { PlatHeapFree(p); }, 777},
    {"zeroed block", [] { return PlatHeapAllocZeroed(1 << 20); }, [](void *p) { PlatHeapFree(p); }, 1 << 20},
    {"grown block", [] { return PlatHeapRealloc(PlatHeapAlloc(10), 100000); }, [](void *p) { PlatHeapFree(p); },
     100000},
};

TEST_F(PlatHeapTest, EveryFormIsChargedUntilFreedOnAnyThread) {
  for (const FORM &form : kForms) {
    SCOPED_TRACE(form.name);
    budget.left = 64 << 20;
    const size_t before = PlatHeapCharged();
    // The scope covers only the making of the block. The free below runs outside it and on another
    // thread, so the charge has to be found from the block and not from the thread's current
    // payer.
    const PLATHEAPSCOPE outer = PlatHeapEnter(&kBudgetPayer, true);
    void *block = form.make();
    PlatHeapLeave(outer);
    ASSERT_NE(block, nullptr);
    // More than the listed bytes may be charged: the vector form makes the vector object as well
    // as its 40000 bytes of elements.
    EXPECT_GE(PlatHeapCharged() - before, form.bytes);
    std::thread([&] { form.give(block); }).join();
    EXPECT_EQ(PlatHeapCharged(), before);
  }
}

TEST_F(PlatHeapTest, OutsideAScopeNothingIsCharged) {
  const size_t before = PlatHeapCharged();
  for (const FORM &form : kForms)
    form.give(form.make());
  EXPECT_EQ(PlatHeapCharged(), before);
}

TEST_F(PlatHeapTest, ARefusedBlockIsNotMadeAndTheRefusalIsTold) {
  const struct {
    const char *name;
    std::function<bool()> refused;  // tries one block of 4 KB
  } tries[] = {
      {"new", [] {
         try {
           delete[] new char[4096];
         } catch (const std::bad_alloc &) {
           return true;
         }
         return false;
       }},
      {"nothrow new", [] {
         char *p = new (std::nothrow) char[4096];
         delete[] p;
         return p == nullptr;
       }},
      {"engine block", [] {
         void *p = PlatHeapAlloc(4096);
         PlatHeapFree(p);
         return p == nullptr;
       }},
      {"held elsewhere", [] {
         size_t charged = 0;
         // A refused hold returns nonzero and must leave charged at 0, so the call to
         // PlatHeapUnhold has nothing to give back.
         const bool refused = PlatHeapHold(4096, &charged) != 0;
         PlatHeapUnhold(charged);
         return refused && charged == 0;
       }},
      {"asked", [] { return !PlatHeapAsk(4096); }},
  };
  for (const auto &t : tries) {
    SCOPED_TRACE(t.name);
    // 1000 bytes cannot cover the 4096 each try wants, and the count of refusals starts again at
    // 0.
    budget = BUDGET{1000, 0};
    const size_t before = PlatHeapCharged();
    const PLATHEAPSCOPE outer = PlatHeapEnter(&kBudgetPayer, true);
    // The result is kept and checked after PlatHeapLeave, so that the checks themselves run
    // without a payer.
    const bool refused = t.refused();
    PlatHeapLeave(outer);
    EXPECT_TRUE(refused);
    EXPECT_EQ(budget.refusals, 1);
    EXPECT_EQ(PlatHeapCharged(), before);
  }
}

// A payer only counted (work that gives memory back) refuses nothing.
TEST_F(PlatHeapTest, APayerNotAskedIsChargedButRefusesNothing) {
  budget = BUDGET{0, 0};
  const size_t before = PlatHeapCharged();
  const PLATHEAPSCOPE outer = PlatHeapEnter(&kBudgetPayer, true);
  // Scopes nest: leaving this one brings back the asking scope around it, so the two must be left
  // in the reverse order.
  const PLATHEAPSCOPE asking = PlatHeapStopAsking();
  char *block = new char[4096];
  EXPECT_TRUE(PlatHeapAsk(1 << 30));
  PlatHeapLeave(asking);
  EXPECT_FALSE(PlatHeapAsk(1));
  PlatHeapLeave(outer);
  EXPECT_GE(PlatHeapCharged() - before, 4096u);
  delete[] block;
  EXPECT_EQ(PlatHeapCharged(), before);
  // The one refusal is the request for 1 byte made once asking was back. The 4096 and 1 << 30
  // bytes before it met a budget of 0 and were not counted.
  EXPECT_EQ(budget.refusals, 1);
}

}  // namespace
