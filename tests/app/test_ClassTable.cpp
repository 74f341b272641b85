// Every class a script can create (the game's published class tables, not a
// list kept here), made at its largest from a script again and again until
// refused: the script gets "not enough memory" or the class's own bound, the
// game goes on, and what the process holds stays within the scripts'
// ceiling and a fixed margin. Then each allocation of its making refused in
// turn: nothing crashes, nothing leaks, the entity can be destroyed, and the
// charge comes back to where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>

#include "ClassTableKit.h"
#include "entity/EntBase.h"
#include "entity/EntLive.h"
#include "entity/EntTree.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "platform/sys/PlatHeap.h"

namespace {

// A small ceiling keeps each class's run short; the margin takes what is
// made outside the charge on purpose (the script's texts, the heads of the
// blocks, the allocator's rounding) and no more than a class's making can
// hide in it.
constexpr size_t kCeiling = 32u << 20;
constexpr size_t kMargin = 48u << 20;
// Nothing stays charged once what a case made is gone and the class is
// released.
constexpr size_t kKeptAtMost = 0;
// A hang guard only: a class whose making holds nothing would go on for ever.
constexpr int kMostBatches = 4096;
// Fills the scripts' memory with texts, then gives back a megabyte.
const char kFillAllButHeadroom[] =
    "hog = {}\n"
    "local function fill(size) while true do hog[#hog + 1] = string.rep('x', size) .. #hog end end\n"
    "for _, size in ipairs({2^20, 2^14, 2^8}) do pcall(fill, size) end\n"
    "hog[1] = nil collectgarbage()\n";

class ClassTableEach : public ClassTableTest, public ::testing::WithParamInterface<PUBLISHEDCLASS> {};

std::string ClassCaseName(const ::testing::TestParamInfo<PUBLISHEDCLASS> &info) {
  return std::string(info.param.entry->global + 2);
}

bool IsRefusal(const std::string &message) {
  return message.find("not enough memory") != std::string::npos || message.find("too many") != std::string::npos;
}

TEST_P(ClassTableEach, MadeAtItsLargestUntilRefusedHoldsWithinTheCeiling) {
  const CLASSRECIPE recipe = Recipe(GetParam());
  ENTBASE *holder = Holder(recipe.menu);
  ASSERT_NE(holder, nullptr);
  SCRIPTMGR *manager = ScriptMgrGet();
  manager->SetMemoryLimit(kCeiling);
  manager->SetGlobalPointer(holder, "holder");
  const std::string path = DataFolder() + "Maker.lua";
  ASSERT_TRUE(TmbWriteFile(path, MakerSource(recipe)));
  SCRIPT *script = ScriptNew();
  ASSERT_NE(script, nullptr);
  ASSERT_EQ(script->LoadFile(path.c_str()), 0);

  const size_t charged = PlatHeapCharged();
  const size_t base = ClassTableHeldBytes();
  // The scripts' memory filled but for a little: the making is refused
  // after a few of the class's entities, not thousands.
  ASSERT_EQ(script->RunString(kFillAllButHeadroom), 0);
  size_t peak = ClassTableHeldBytes();
  std::string message;
  for (int batch = 0; batch < kMostBatches && message.empty(); ++batch) {
    // Past the ceiling the batch itself may not be compiled: a refusal too.
    const int ran = script->RunString("made = made or 0\n"
                                      "local ok, why = pcall(function() for i = 1, 16 do Make(holder) made = made + 1 end end)\n"
                                      "failed, message = ok and 0 or 1, tostring(why)");
    peak = std::max(peak, ClassTableHeldBytes());
    if (ran != 0)
      message = script->GetErrorText();
    else if (script->GetGlobalInt("failed"))
      message = script->GetGlobalString("message");
  }
  const int made = script->GetGlobalInt("made");
  EXPECT_TRUE(IsRefusal(message) || (made == 0 && message == "not made")) << recipe.name << " after " << made
                                                                          << ": " << message;
  EXPECT_LE(peak - base, kCeiling + kMargin) << recipe.name << " held " << ((peak - base) >> 20) << " MB for "
                                              << made;
  RecordProperty("made", made);
  RecordProperty("heldMB", (int)((peak - base) >> 20));

  game.Frame();  // the game goes on, every one of them in its walks
  ASSERT_EQ(script->RunString("hog = nil collectgarbage()"), 0);
  script->Free();
  const ENTWATCH watch = EntLiveWatch(holder);
  ASSERT_NE(EntLiveWatched(watch), nullptr);
  holder->DestroyTree();
  DestroyWhatTheCaseMade();
  game.Frame();  // its sweep frees the nodes left dead
  ASSERT_NO_FATAL_FAILURE(ReleaseAndRegisterAgain(recipe));
  EXPECT_LE(PlatHeapCharged(), charged + kKeptAtMost)
      << recipe.name << ": given back once destroyed and the class released";
}

// The test's payer: refuses the k-th ask (0: none) and any ask past a
// ceiling of its own, and counts the asks.
struct KTHPAYER {
  static inline size_t asks = 0, refuseAt = 0, spent = 0, refusals = 0;
  static bool Afford(size_t bytes) {
    ++asks;
    if (asks == refuseAt || spent + bytes > kCeiling)
      return false;
    spent += bytes;
    return true;
  }
  static void Refused() { ++refusals; }
  static void Reset(size_t k) { asks = 0, refuseAt = k, spent = 0, refusals = 0; }
};
const PLATHEAPPAYER kKthPayer = {KTHPAYER::Afford, KTHPAYER::Refused};

// What a script's calls make of the recipe, each call as its binding runs
// it: in an asking scope, a std::bad_alloc ending the call and no more.
// There is no door from a script to Refresh; it is called as the editor would.
void MakeAsBindingsWould(const CLASSRECIPE &recipe, ENTBASE *holder) {
  const PLATHEAPSCOPE before = PlatHeapEnter(&kKthPayer, true);
  ENTBASE *made = nullptr;
  try {
    made = EntCreate(recipe.name.c_str(), holder);
  } catch (const std::bad_alloc &) {
  }
  const ENTWATCH watch = EntLiveWatch(made);
  auto call = [&watch](auto &&what) {
    if (ENTBASE *entity = EntLiveWatched(watch)) {
      try {
        what(entity);
      } catch (const std::bad_alloc &) {
      }
    }
  };
  call([&recipe](ENTBASE *entity) { ClassRecipeApply(recipe, entity); });
  call([](ENTBASE *entity) { entity->Start(); });
  call([](ENTBASE *entity) { entity->Refresh(); });
  for (const std::string &command : recipe.commands)
    call([&command](ENTBASE *entity) { entity->Command(command.c_str()); });
  PlatHeapLeave(before);
}

TEST_P(ClassTableEach, EachAllocationOfItsMakingRefusedLeavesNothingBehind) {
  const CLASSRECIPE recipe = Recipe(GetParam());
  ENTBASE *holder = Holder(recipe.menu);
  ASSERT_NE(holder, nullptr);
  const size_t charged = PlatHeapCharged();
  KTHPAYER::Reset(0);
  MakeAsBindingsWould(recipe, holder);
  holder->DestroyChildren();
  DestroyWhatTheCaseMade();
  game.Frame();
  ASSERT_NO_FATAL_FAILURE(ReleaseAndRegisterAgain(recipe));
  ASSERT_LE(PlatHeapCharged(), charged + kKeptAtMost) << recipe.name << ": made whole, destroyed and the class released";
  const size_t count = KTHPAYER::asks;
  std::vector<size_t> refused;
  for (size_t k = 1; k <= count; k = k < 32 ? k + 1 : k * 2)
    refused.push_back(k);
  if (count > 0)
    refused.push_back(count);
  for (size_t k : refused) {
    KTHPAYER::Reset(k);
    MakeAsBindingsWould(recipe, holder);
    game.Frame();
    holder->DestroyChildren();
    DestroyWhatTheCaseMade();
    game.Frame();
    ASSERT_NO_FATAL_FAILURE(ReleaseAndRegisterAgain(recipe));
    EXPECT_LE(PlatHeapCharged(), charged + kKeptAtMost) << recipe.name << ": ask " << k << " of " << count << " refused";
  }
  RecordProperty("asks", (int)count);
  holder->DestroyTree();
}

INSTANTIATE_TEST_SUITE_P(Published, ClassTableEach, ::testing::ValuesIn(ClassTablePublished()), ClassCaseName);

}  // namespace
