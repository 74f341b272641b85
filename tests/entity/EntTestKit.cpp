/*
 * Implements entities that log each call and answer with preset results, plus the fixture that
 * registers their classes and owns the tree. The overrides go through Note, and tests compare the
 * joined log with the expected order of calls. An entity can also destroy itself or another one in
 * the middle of a call, so results are read before anything is destroyed.
 */
#include <gtest/gtest.h>

#include "EntTestKit.h"

#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "entity/EntNull.h"
#include "support/TestSupport.h"

std::vector<std::string> gEntTestLog;
std::string gEntTestDebug;

namespace {
// gtest runs this SetUp once before all tests and owns the object, so nothing here deletes it.
class EntLogToMemory : public ::testing::Environment {
public:
  void SetUp() override {
    SlLogSetOutputs(SLLOG_TODEBUGGER);
    SlSetDebugOutputHook([](const char *text) { gEntTestDebug += text; });
  }
  void TearDown() override { SlSetDebugOutputHook(nullptr); }
};
::testing::Environment *const gLogEnvironment = ::testing::AddGlobalTestEnvironment(new EntLogToMemory);
}  // namespace

const EntClassInfo ENTTEST::classInfo("ENTTEST", &ENTBASE::classInfo);
ENTCLASSSTATICS ENTTEST::statics("TestEnt");
const EntClassInfo ENTTESTPLACED::classInfo("ENTTESTPLACED", &ENTTEST::classInfo);
ENTCLASSSTATICS ENTTESTPLACED::statics("TestPlaced");

// Hands the result back, so an override can log and answer in one expression.
int ENTTEST::Note(const char *call, int result) {
  gEntTestLog.push_back(std::string(name) + ":" + call);
  return result;
}

void ENTTEST::TakeAway() {
  if (ENTBASE *doomed = takeAway) {
    // Cleared before the destruction, which may end this entity too or call back into it; no
    // member is touched afterwards.
    takeAway = nullptr;
    doomed->DestroyTree();
  }
}

int ENTTEST::Start() {
  Note("start", 1);
  TakeAway();
  return 1;
}

int ENTTEST::OnInput(SLEVENT *) {
  // Copied before TakeAway, after which this object may be gone.
  const int result = Note("input", inputResult);
  TakeAway();
  return result;
}

int ENTTEST::Update(float) {
  Note("update", 0);
  TmbWorkMs(updateWorkMs);
  // Comes before selfDestroy: with both set, only the take-away happens in this update.
  if (takeAway) {
    const int result = updateResult;  // the take-away may end this entity too
    TakeAway();
    return result;
  }
  switch (selfDestroy) {
  case DESTROY_TREE:
    DestroyTree();
    // Returns a constant, since updateResult may no longer exist.
    return 0;
  case DESTROY_DIRECT:
    Destroy();
    return 0;
  case KEEP:
    break;
  }
  return updateResult;
}

int ENTTEST::Destroy() {
  Note("destroy", 0);
  return ENTBASE::Destroy();
}

int ENTTEST::GameEvent(int, GAMEEVENT *e) {
  eventValue = e->distance;
  // With a distance of 5, this entity stores 5 and the next receiver of the same record sees 6.
  e->distance += 1;  // receivers may write into the record
  return Note("event", eventResult);
}

intptr_t EcTest(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTTEST::statics, EntMake<ENTTEST>, node, kind, a, p, b);
}

intptr_t EcTestPlaced(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTTESTPLACED::statics, EntMake<ENTTESTPLACED>, node, kind, a, p, b);
}

void EntTreeTest::SetUp() {
  gEntTestLog.clear();
  gEntTestDebug.clear();
  ASSERT_EQ(EntClassRegistryStart(), 0);
  ASSERT_EQ(EntCreateClass(EcNull, nullptr, 0), 0);
  ASSERT_EQ(EntCreateClass(EcTest, nullptr, 0), 0);
  ASSERT_EQ(EntCreateClass(EcTestPlaced, nullptr, 0), 0);
  root = EntCreate("EntNull", nullptr);
  ASSERT_NE(root, nullptr);
  root->SetName("Root");
}

void EntTreeTest::TearDown() {
  if (root)
    root->DestroyTree();
  EntClassRegistryStop();
  // Checks ENTTEST's own instance list, after the whole tree has been destroyed.
  EXPECT_EQ(ENTTEST::statics.instances, nullptr) << "an entity outlived the tree";
}

ENTTEST *EntTreeTest::Make(const char *name, ENTBASE *parent, const char *className) {
  ENTBASE *e = EntCreate(className, parent);
  EXPECT_NE(e, nullptr);
  if (e)
    e->SetName(name);
  // Unchecked cast: className must name ENTTEST or a class derived from it.
  return static_cast<ENTTEST *>(e);
}

std::string EntTreeTest::Log() const {
  std::string text;
  for (const std::string &s : gEntTestLog)
    text += (text.empty() ? "" : " ") + s;
  return text;
}
