// The class registry: names without regard to case, refusals, messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EntTestKit.h"
#include "entity/EntClasses.h"
#include "entity/EntNull.h"
#include "entity/EntTypical.h"
#include "Src/SlDataPath.h"
#include "Src/SlLog.h"
#include "support/LogRestore.h"

namespace {

// A class whose name and answers a test chooses; it records its messages.
std::string gProbeName;
// Message kinds in the order they arrived, which lets a test see how far a registration got.
std::vector<int> gProbeKinds;
std::string gProbeDataPath;
int gProbeB;
VARDB2 gProbeClassDb;

// Answers 0 to most messages but -1 to ECM_CREATE, so this class can be registered and yet never
// gives an entity.
intptr_t EcProbe(EntNode *, int kind, int, void *p, int b) {
  gProbeKinds.push_back(kind);
  if (kind == ECM_GETNAME)
    strcpy(static_cast<char *>(p), gProbeName.c_str());
  if (kind == ECM_DECLARE) {
    // A null path is recorded as "(null)", because a std::string must not be built from a null
    // pointer; it also stays distinct from an empty path.
    gProbeDataPath = p ? static_cast<const char *>(p) : "(null)";
    gProbeB = b;
  }
  // intptr_t is wide enough for a pointer; passing it through an int would cut it on a 64-bit
  // build.
  if (kind == ECM_GETCLASSDB)
    return reinterpret_cast<intptr_t>(&gProbeClassDb);
  return kind == ECM_CREATE ? -1 : 0;
}

// Two more procedures for the order of the broadcast messages.
std::vector<std::string> gOrder;
// Each index makes a separate function with its own address and name, so both can be registered
// side by side.
template <int index>
intptr_t EcOrdered(EntNode *, int kind, int, void *p, int) {
  const char *name = index == 0 ? "First" : "Second";
  if (kind == ECM_GETNAME)
    strcpy(static_cast<char *>(p), name);
  // Other kinds are left out of the log, so registration adds nothing to the order under test.
  if (kind == ECM_RESET || kind == ECM_RELEASE)
    gOrder.push_back(std::string(name) + ":" + std::to_string(kind));
  return 0;
}

class EntClassTest : public ::testing::Test {
protected:
  // The records are globals and would carry over from the previous test. gProbeName is not reset,
  // so a test that registers EcProbe sets it first.
  void SetUp() override {
    gProbeKinds.clear();
    gOrder.clear();
    gEntTestDebug.clear();
    ASSERT_EQ(EntClassRegistryStart(), 0);
  }
  void TearDown() override { EntClassRegistryStop(); }
};

TEST_F(EntClassTest, SecondRegistrationInAnotherCaseIsRefused) {
  ASSERT_EQ(EntCreateClass(EcNull, nullptr, 0), 0);
  gProbeName = "ENTNULL";
  EXPECT_EQ(EntCreateClass(EcProbe, nullptr, 0), -1);
  EXPECT_EQ(gProbeKinds, std::vector<int>{ECM_GETNAME}) << "refused before ECM_DECLARE";
  EXPECT_EQ(EntCreateClass(EcNull, nullptr, 0), -1) << "the same procedure twice";

  // The lookup ignores case, but the entity reports the spelling its class was registered with.
  ENTBASE *e = EntCreate("entNULL", nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->GetClassName(), "EntNull");
  EXPECT_TRUE(e->IsClassName("ENTNULL"));
  e->DestroyTree();
}

TEST_F(EntClassTest, EmptyNameIsRefusedBeforeAnythingIsRegistered) {
  gProbeName = "";
  EXPECT_EQ(EntCreateClass(EcProbe, "Data\\x", 0), -1);
  EXPECT_EQ(gProbeKinds, std::vector<int>{ECM_GETNAME});
  // A refused class must leave no entry behind, so the list is still empty.
  EXPECT_EQ(EntFirstClass(), nullptr);
}

TEST_F(EntClassTest, DeclareReceivesTheDataPathAndInteger) {
  gProbeName = "Probe";
  ASSERT_EQ(EntCreateClass(EcProbe, "Data\\Probe\\", 7), 0);
  EXPECT_EQ(gProbeKinds, (std::vector<int>{ECM_GETNAME, ECM_DECLARE}));
  EXPECT_EQ(gProbeDataPath, "Data\\Probe\\");
  EXPECT_EQ(gProbeB, 7);
  // Searched for rather than compared whole, so other debug lines do not matter.
  EXPECT_NE(gEntTestDebug.find("EntCreateClass(Probe)... ok.\n"), std::string::npos);
  EXPECT_STREQ(EntFindClass("PROBE")->name, "Probe");
}

TEST_F(EntClassTest, LongNameIsCutToSixtyThreeCharacters) {
  // Three characters over the limit: the first 63 are kept and the rest dropped without a refusal.
  gProbeName = std::string(66, 'n');
  ASSERT_EQ(EntCreateClass(EcProbe, nullptr, 0), 0);
  EXPECT_EQ(std::string(EntFirstClass()->name), std::string(63, 'n'));
}

TEST_F(EntClassTest, RefusedCreateGivesNull) {
  gProbeName = "Probe";
  ASSERT_EQ(EntCreateClass(EcProbe, nullptr, 0), 0);
  // Null for two different reasons: here the class is found but its procedure answers -1, below
  // the name is unknown.
  EXPECT_EQ(EntCreate("Probe", nullptr), nullptr);
  EXPECT_EQ(EntCreate("NoSuchClass", nullptr), nullptr);
}

TEST_F(EntClassTest, ClassDbComesBackAsAWholePointer) {
  gProbeName = "Probe";
  ASSERT_EQ(EntCreateClass(EcProbe, nullptr, 0), 0);
  EXPECT_EQ(EntGetClassDb("probe"), &gProbeClassDb);
  EXPECT_EQ(EntGetClassDb("Other"), nullptr);
}

// The number after the colon is the message kind, 1 for the reset and 2 for the release. "First"
// is registered first, so the reset reaches it last.
TEST_F(EntClassTest, ResetAndReleaseReachEveryClassNewestFirst) {
  ASSERT_EQ(EntCreateClass(EcOrdered<0>, nullptr, 0), 0);
  ASSERT_EQ(EntCreateClass(EcOrdered<1>, nullptr, 0), 0);
  EntResetClasses();
  EXPECT_EQ(gOrder, (std::vector<std::string>{"Second:1", "First:1"}));
  gOrder.clear();
  EXPECT_EQ(EntUnregisterClass("first"), -1) << "exact case here";
  // The release is sent at once to this class alone. That is why "First:2" comes before "Second:2"
  // below, although a broadcast goes newest first.
  EXPECT_EQ(EntUnregisterClass("First"), 0);
  EXPECT_EQ(EntFindClass("First"), nullptr);
  EntUnregisterAll();
  EXPECT_EQ(gOrder, (std::vector<std::string>{"First:2", "Second:2"}));
  EXPECT_EQ(EntFirstClass(), nullptr);
}

// A plain TEST without the fixture, so no registry has been started when these calls are made.
TEST(EntClassRegistry, NothingRegistersWithoutARegistry) {
  EXPECT_EQ(EntCreateClass(EcNull, nullptr, 0), -1);
  EXPECT_EQ(EntCreate("EntNull", nullptr), nullptr);
  EXPECT_EQ(EntGetClassDb("EntNull"), nullptr);
}

TEST(EntClassInfo, KindTestFollowsTheBases) {
  // Built on the stack with no registry running: the kind tests need just the chain of classInfo
  // bases, here ENTTESTPLACED, ENTTEST, ENTBASE. EntIsKindOf follows that chain, while EntIsClass
  // accepts the exact class alone; both answer false for a null entity.
  ENTTESTPLACED placed;
  EXPECT_TRUE(placed.IsKindOf(&ENTTESTPLACED::classInfo));
  EXPECT_TRUE(placed.IsKindOf(&ENTTEST::classInfo));
  EXPECT_TRUE(EntIsKindOf(&ENTBASE::classInfo, &placed));
  EXPECT_FALSE(placed.IsKindOf(&ENTNULL::classInfo));
  EXPECT_FALSE(EntIsKindOf(&ENTBASE::classInfo, nullptr));
  EXPECT_TRUE(EntIsClass(&ENTTESTPLACED::classInfo, &placed));
  EXPECT_FALSE(EntIsClass(&ENTTEST::classInfo, &placed)) << "no base-class match";
  EXPECT_FALSE(EntIsClass(&ENTTESTPLACED::classInfo, nullptr));
  EXPECT_EQ(ENTNULL::classInfo.GetBase(), &ENTBASE::classInfo);
  EXPECT_EQ(ENTBASE::classInfo.GetBase(), nullptr);
}

TEST(EntClasses, PublishedGlobalsRegisterTheirClasses) {
  std::vector<std::pair<EntClassProc, std::string>> published;
  int count = EntPublishClassTable(
      gEntEngineClasses, gEntEngineClassCount,
      [](void *context, EntClassProc proc, const char *global) {
        static_cast<std::vector<std::pair<EntClassProc, std::string>> *>(context)->push_back(
            {proc, global});
      },
      &published);
  ASSERT_EQ(count, static_cast<int>(published.size()));
  ASSERT_EQ(EntClassRegistryStart(), 0);
  // The classes share one registry, which refuses a name already taken in any case, so this also
  // shows that no two published classes clash.
  for (auto &entry : published) {
    EXPECT_EQ(EntCreateClass(entry.first, nullptr, 0), 0) << entry.second;
    if (entry.second == "EcNull") {
      EXPECT_NE(EntFindClass("EntNull"), nullptr);
    }
  }
  EntClassRegistryStop();
}

// The folder line is the debug log's: without the log's levels (no "debug"
// in the configuration) nothing reaches the console.
TEST(EntTypical, DataPathSetsTheSharedFolder) {
  // Declared before the lines that change the log's outputs and levels, which are shared by the
  // whole process.
  TmbLogRestore restore;
  SlLogSetOutputs(SLLOG_TODEBUGGER);
  SlLogSetLevels(0);
  gEntTestDebug.clear();
  ENTTYPICAL::SetDataPath("Data\\Models\\Hare.md3");
  EXPECT_EQ(gEntTestDebug, "");
  SlLogSetLevels(-1);
  // The same call as before; only the levels differ, so they alone account for the line that now
  // appears.
  ENTTYPICAL::SetDataPath("Data\\Models\\Hare.md3");
  // The path is cut after its last backslash: "Hare.md3" goes, the folder stays, and MakePath puts
  // "a.tga" behind it.
  EXPECT_EQ(gEntTestDebug, "ENTTYPICAL::gDp.SetPath(Data\\Models\\)\n");
  EXPECT_STREQ(gDp.MakePath("a.tga"), "Data\\Models\\a.tga");
  EXPECT_EQ(ENTTYPICAL::ResetClass(), 1);
  EXPECT_EQ(ENTTYPICAL::ReleaseClass(), 0);
}

}  // namespace
