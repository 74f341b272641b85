/*
 * Builds a small entity tree in which an animal can follow a path, steps it through time and
 * reports what happened. Open writes the model files if asked, registers the classes and makes the
 * tree; Spawn puts an animal under "last" and on the path; Step and StepUntil update from the
 * root; Close takes it all down. A recorder entity under the event root adds the events that reach
 * it to a count per id, which Events reads. That count is shared by the whole file, so Open
 * empties it.
 */
#include "AnimalTestKit.h"

#include <map>

#include "Graphics/Hyp2.h"
#include "Graphics/I3dParticles.h"
#include "entity/EntClass.h"
#include "entity/EntClasses.h"
#include "entity/EntLive.h"
#include "entity/EntTree.h"
#include "entity/GameEvents.h"
#include "game/GameClasses.h"
#include "tools/datagen/DgAnimalEffects.h"
#include "tools/datagen/DgAnimalModel.h"
#include "world/EntWptPath.h"
#include "world/WorldClasses.h"

namespace {

std::map<int, int> gAnimalEvents;

// Counts every game event that reaches it.
class ENTEVENTLOG : public ENTBASE {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  int GameEvent(int id, GAMEEVENT *) override {
    ++gAnimalEvents[id];
    return 1;
  }
};
const EntClassInfo ENTEVENTLOG::classInfo("ENTEVENTLOG", &ENTBASE::classInfo);
// Open creates the recorder by this name, so the two strings must match.
ENTCLASSSTATICS ENTEVENTLOG::statics("TestEventLog");

intptr_t EcEventLog(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTEVENTLOG::statics, EntMake<ENTEVENTLOG>, node, kind, a, p, b);
}

ENTBASE *AnimalMakePoint(ENTBASE *parent, const char *name, float x, float y, float z) {
  ENTBASE *point = EntCreate("WaypointGeneric", parent);
  point->SetName(name);
  VECTOR3 at(x, y, z);
  point->SetPos(&at);
  point->Start();
  return point;
}

}  // namespace

void AnimalWorld::Open(bool withSpecies) {
  const DGANIMALKIND &kind = gDgAnimalKinds[SPECIES_IMPALA];
  if (withSpecies) {
    ASSERT_EQ(0, DgAnimalWriteModel(kind, data.File("Models/Animals/").c_str()));
    ASSERT_TRUE(TmbWriteFile(data.File("Models/Animals/Impala.ini"), DgAnimalIni(kind, false, 3)));
    ASSERT_EQ(0, DgWriteFeather(data.File("Models/Effects/Feather.md3")));
    ASSERT_EQ(0, DgWriteFur(data.File("Models/Effects/Fur.md3")));
  }
  Hyp2Init(7000);
  ASSERT_EQ(I3dParticlesInit(3000, 50), 0);
  ASSERT_EQ(EntClassRegistryStart(), 0);
  for (int i = 0; i < gEntEngineClassCount; ++i)
    ASSERT_EQ(EntCreateClass(gEntEngineClasses[i].proc, nullptr, 0), 0);
  for (int i = 0; i < gWorldClassCount; ++i)
    ASSERT_EQ(EntCreateClass(gWorldClasses[i].proc, data.Path().c_str(), 0), 0);
  for (int i = 0; i < gGameClassCount; ++i)
    ASSERT_EQ(EntCreateClass(gGameClasses[i].proc, data.Path().c_str(), 0), 0);
  ASSERT_EQ(EntCreateClass(EcEventLog, nullptr, 0), 0);
  root = EntCreate("EntNull", nullptr);
  ASSERT_NE(root, nullptr);
  root->SetName("Root");
  GameSetEventRoot(root);
  gAnimalEvents.clear();
  EntCreate("TestEventLog", root);
  AnimalMakePoint(root, "W0", 0, 0, 0);
  AnimalMakePoint(root, "W1", 0, 0, 20);
  AnimalMakePoint(root, "W2", 0, 0, 40);
  path = static_cast<ENTWPTPATH *>(EntCreate("WptPath", root));
  path->SetName("Path");
  snprintf(path->wptName[0], sizeof path->wptName[0], "W0");
  snprintf(path->wptName[1], sizeof path->wptName[1], "W1");
  snprintf(path->wptName[2], sizeof path->wptName[2], "W2");
  path->Start();
  ASSERT_EQ(path->GetCount(), 3);
  // On the path's line between W1 (z = 20) and W2 (z = 40), so 30 units ahead of waypoint 0.
  player = AnimalMakePoint(root, "Player", 0, 0, 30);
  last = EntCreate("EntNull", root);
  last->SetName("Last");
}

void AnimalWorld::Close() {
  // A failed ASSERT leaves Open early, perhaps before the tree exists, so root may still be null.
  // The tree goes first, while the classes of its entities are still registered.
  if (root)
    root->DestroyTree();
  GameSetEventRoot(nullptr);
  // Both settings are static and would otherwise carry over into the next world.
  ENTANIMAL1::SetAttackDefenceRecord(0);
  ENTANIMAL1::SetHitSphereScale(1);
  EntResetClasses();
  EntClassRegistryStop();
  I3dParticlesShutdown();
  Hyp2Shutdown();
}

ENTANIMAL1 *AnimalWorld::Spawn(int state, int record) {
  auto *animal = static_cast<ENTANIMAL1 *>(EntCreate("Animal1", last));
  EXPECT_NE(animal, nullptr);
  animal->SetName("Animal");
  animal->SetSpecies(record);
  animal->SetFileName(AFILE_MODEL, "Models\\Animals\\Impala.ini");
  animal->walkSpeed = 1.2f;
  animal->runSpeed = 8;
  animal->staticAttackDist = animal->strafeAttackDist = 3;
  animal->goneFadeTime = 0.5f;
  animal->playerEntity = player;
  animal->Start();
  animal->SetPath(path, 0);
  animal->SetState(state);
  return animal;
}

void AnimalWorld::Step(float seconds, float dt) {
  // The half step taken off the limit rounds to the nearest whole number of steps, so rounding in
  // the sum cannot add one: 1 s at 1/32 gives 32 updates, 0.1 s gives 3.
  for (float t = 0; t < seconds - dt / 2; t += dt)
    root->UpdateTree(dt);
}

bool AnimalWorld::StepUntil(ENTANIMAL1 *animal, int state, float limit, float dt) {
  for (float t = 0; t < limit; t += dt) {
    // An update may destroy the animal, so it is looked up by address before its state is read.
    if (!Alive(animal))
      return false;
    if (animal->state == state)
      return true;
    root->UpdateTree(dt);
  }
  // The loop ends on an update, whose result is still unchecked here.
  return Alive(animal) && animal->state == state;
}

bool AnimalWorld::Alive(const ENTBASE *entity) { return EntLiveFind(entity) != nullptr; }

int AnimalWorld::Events(int id) const {
  auto found = gAnimalEvents.find(id);
  return found == gAnimalEvents.end() ? 0 : found->second;
}
