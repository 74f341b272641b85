/*
 * Supplies two placed entity classes and the fixture that runs them among the engine's own
 * classes. SetUp registers the class procs, which declare the properties and pass the other
 * messages to the common proc, and then creates the root through that registry. Calls are recorded
 * in the log shared with the simpler test entities. Flags and the terrain hook are global, so
 * TearDown resets them for the next test.
 */
#include "EntPlacedTestKit.h"

#include "entity/EntClassTestKit.h"
#include "entity/EntClasses.h"
#include "entity/EntClass.h"

const EntClassInfo ENTTESTTYPICAL::classInfo("ENTTESTTYPICAL", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTTESTTYPICAL::statics("TestTypical");
const EntClassInfo ENTTESTSUN::classInfo("ENTTESTSUN", &ENTTESTTYPICAL::classInfo);
ENTCLASSSTATICS ENTTESTSUN::statics("Sun");

// ORTHO lets the base fill the whole view first and then overwrites three fields; the other order
// would lose them. NO_VIEW returns 0 and leaves out unwritten.
int ENTTESTTYPICAL::GetCameraView(EntView *out) {
  switch (cameraMode) {
  case ORTHO:
    ENTTYPICAL::GetCameraView(out);
    out->perspective = 0;
    out->width = 200;
    out->height = 100;
    return 1;
  case NO_VIEW:
    return 0;
  case PLACED:
    break;
  }
  return ENTTYPICAL::GetCameraView(out);
}

int ENTTESTTYPICAL::DrawPost() {
  gEntTestLog.push_back(std::string(name) + ":post");
  return 1;
}

// Serves both classes: the offsets are those of ENTBASE and ENTTYPICAL, from which both derive.
static void EntDeclarePlaced(VARDB2 &db, const char *name) {
  db.SetName(name);
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
  db.AddBool("agl", VAR2_OFFSET(ENTTYPICAL, agl), false, VF_DEFAULT);
  db.AddFloat("aglOffset", VAR2_OFFSET(ENTTYPICAL, aglOffset), 0, VF_DEFAULT);
}

intptr_t EcTestTypical(EntNode *node, int kind, int a, void *p, int b) {
  if (kind == ECM_DECLARE) {
    EntDeclarePlaced(ENTTESTTYPICAL::statics.varDb, ENTTESTTYPICAL::statics.name);
    return 0;
  }
  if (kind == ECM_RESET)
    return ENTTYPICAL::ResetClass();
  return EntClassProcCommon(&ENTTESTTYPICAL::statics, EntMake<ENTTESTTYPICAL>, node, kind, a, p, b);
}

intptr_t EcTestSun(EntNode *node, int kind, int a, void *p, int b) {
  if (kind == ECM_DECLARE) {
    EntDeclarePlaced(ENTTESTSUN::statics.varDb, ENTTESTSUN::statics.name);
    return 0;
  }
  return EntClassProcCommon(&ENTTESTSUN::statics, EntMake<ENTTESTSUN>, node, kind, a, p, b);
}

// Only x counts: at x = 10 the ground is at 5, whatever y, z or the terrain entity are.
static int EntTestTerrainHeight(ENTBASE *, const VECTOR3 *pos, float *out) {
  *out = pos->x / 2;
  return 0;
}

void EntEngineTest::SetUp() {
  ImmediateTest::SetUp();
  gEntTestLog.clear();
  // An assert inside the helper only leaves the helper; this wrapper stops SetUp as well.
  ASSERT_NO_FATAL_FAILURE(EntTestStartClasses({EcTest, EcTestTypical, EcTestSun}));
  EntSetTerrainHeightFn(EntTestTerrainHeight);
  ENTTYPICAL::ResetClass();
  root = EntCreate("EntNull", nullptr);
  ASSERT_NE(root, nullptr);
  root->SetName("Root");
}

void EntEngineTest::TearDown() {
  // Root is null when SetUp stopped early. The tree goes before the registry, while its classes
  // are still registered.
  if (root)
    root->DestroyTree();
  EntClassRegistryStop();
  EntSetTerrainHeightFn(nullptr);
  ENTTYPICAL::ResetClass();
  ENTTESTTYPICAL::statics.classFlags = ECF_DEFAULT;
  ENTTESTSUN::statics.classFlags = ECF_DEFAULT;
  ImmediateTest::TearDown();
}

std::string EntEngineTest::Log() const {
  std::string text;
  for (const std::string &s : gEntTestLog)
    text += (text.empty() ? "" : " ") + s;
  return text;
}
