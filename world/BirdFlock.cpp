/*
 * Creates a flock of birds as child entities and steps them in turn, a bounded number per frame.
 * Start drops the old resources and birds, loads the model, poses and sounds, and only then makes
 * the birds, since each is handed the flock's model and pose table. Update resumes at the bird
 * where the last frame stopped and then refits the boxes that DrawDev shows. The flock releases
 * what it loaded on the next Start and in Destroy.
 */
#include "world/BirdFlock.h"

#include <cstdio>

#include "Graphics/Mdl3Ex.h"
#include "Src/Ds2Sample.h"
#include "Src/Dx9KernelView.h"
#include "Src/SlDataPath.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "entity/EntLive.h"
#include "entity/EntTree.h"
#include "world/WorldModel.h"

const EntClassInfo FLOCKBIRD::classInfo("FLOCKBIRD", &ENTTYPICAL::classInfo);
const EntClassInfo BIRDFLOCK::classInfo("BIRDFLOCK", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS BIRDFLOCK::statics("BirdFlock");

namespace {

// The position in this list is the index in the pose table. The name is a bare prefix with no
// separator added: "Birds/Crow" gives "Birds/CrowFlap00.MD3".
const char *const kPoseFormats[BIRDFLOCK_POSES] = {
    "%sFlap00.MD3", "%sFlap01.MD3", "%sFlap02.MD3", "%sFlap03.MD3",
    "%sFlap04.MD3", "%sDive.MD3",   "%sPerched.MD3",
};

int gBirdCounter;  // numbers the birds of every flock; never reset

void BirdFlockDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Bird Constraints:");
  db.AddVector3("minRange", VAR2_OFFSET(BIRDFLOCK, range.min), VF_DEFAULT);
  db.AddVector3("maxRange", VAR2_OFFSET(BIRDFLOCK, range.max), VF_DEFAULT);
  db.AddFloat("minSpeed", VAR2_OFFSET(BIRDFLOCK, minSpeed), 1, VF_DEFAULT);
  db.AddFloat("maxSpeed", VAR2_OFFSET(BIRDFLOCK, maxSpeed), 3, VF_DEFAULT);
  db.AddFloat("spawnRange", VAR2_OFFSET(BIRDFLOCK, spawnRange), 20, VF_DEFAULT);
  db.AddFloat("neighborDist", VAR2_OFFSET(BIRDFLOCK, neighborDist), 8, VF_DEFAULT);
  db.AddFloat("minDistance", VAR2_OFFSET(BIRDFLOCK, minDistance), 3.5f, VF_DEFAULT);
  db.AddFloat("driftFrequency", VAR2_OFFSET(BIRDFLOCK, driftFrequency), 30, VF_DEFAULT);
  db.AddFloat("driftTime", VAR2_OFFSET(BIRDFLOCK, driftTime), 4, VF_DEFAULT);
  db.AddFloat("perchFrequency", VAR2_OFFSET(BIRDFLOCK, perchFrequency), 100, VF_DEFAULT);
  db.AddFloat("perchDuration", VAR2_OFFSET(BIRDFLOCK, perchDuration), 100, VF_DEFAULT);
  db.AddFloat("searchFrequency", VAR2_OFFSET(BIRDFLOCK, searchFrequency), 1, VF_DEFAULT);
  db.AddSeparator("Rule Weights:");
  const float weights[5] = {1, 0.5f, 0.1f, 1, 0.25f};
  for (int i = 0; i < 5; ++i) {
    char key[8];
    snprintf(key, sizeof key, "Rule%d", i + 1);
    // Keys count from 1 and the array from 0, so "Rule1" fills rules[0], just as GetRuleWeight(1)
    // reads it.
    db.AddFloat(key, VAR2_OFFSET(BIRDFLOCK, rules) + i * static_cast<int>(sizeof(float)), weights[i],
                VF_DEFAULT);
  }
  db.AddSeparator("Position:");
  db.AddVector3("pos", VAR2_OFFSET(ENTTYPICAL, position), VF_DEFAULT);
  db.AddBool("agl", VAR2_OFFSET(ENTTYPICAL, agl), true, VF_DEFAULT);
  db.AddSeparator("Misc:");
  db.AddVector3Xyz("scale", VAR2_OFFSET(BIRDFLOCK, scale), 1, 1, 1, VF_DEFAULT);
  db.AddFloat("visFactor", VAR2_OFFSET(BIRDFLOCK, visFactor), 1, VF_DEFAULT);
  db.AddInt("numBirds", VAR2_OFFSET(BIRDFLOCK, numBirds), 10, VF_DEFAULT);
  db.AddCommand("Start", EntCmdStart, VF_DEFAULT);
  db.AddStringDefault("modelFile", VAR2_OFFSET(BIRDFLOCK, modelFile), "", sizeof(BIRDFLOCK::modelFile),
                      VF_DEFAULT);
  for (int i = 0; i < BIRDFLOCK_SAMPLES; ++i) {
    char key[16];
    snprintf(key, sizeof key, "sampleIo%d", i + 1);
    // The 260 both steps from one path to the next and bounds each, so it must equal the row
    // length of sampleIo.
    db.AddStringDefault(key, VAR2_OFFSET(BIRDFLOCK, sampleIo) + i * 260, "", 260, VF_DEFAULT);
  }
  db.AddStringDefault("animModelName", VAR2_OFFSET(BIRDFLOCK, animModelName), "",
                      sizeof(BIRDFLOCK::animModelName), VF_DEFAULT);
}

// Takes the address of the pointer so that it can be nulled after the release; a null model is
// accepted.
void BirdFlockRelease(MDL3EX **model) {
  if (*model)
    (*model)->Release();
  *model = nullptr;
}

}  // namespace

intptr_t EcBirdFlock(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&BIRDFLOCK::statics, EntMake<BIRDFLOCK>, BirdFlockDeclare, node, kind,
                             a, p, b);
}

int BIRDFLOCK::Init(EntNode *node) {
  // Fields the list below leaves alone keep the table's defaults, so an
  // entity a script makes has no unset property.
  if (varDb)
    varDb->ResetDefaults(this);
  ENTTYPICAL::Init(node);
  scale.Set(1, 1, 1);
  position.Set(0, 0, 0);
  // Start calls ReleaseResources before it loads anything, and that tests these pointers, so they
  // must be null by then.
  poses = nullptr;
  model = nullptr;
  agl = 0;
  visFactor = 1;
  for (DS2SAMPLE *&s : samples)
    s = nullptr;
  flags = (flags & ~uint32_t(EF_PICKUPABLE)) | EF_PASSABLE;
  return 0;
}

// Gives up the flock's reference to each model and sound, then frees the pose table itself. Every
// pointer is nulled after use, so a second call in a row finds nothing to do, as when Destroy
// follows an earlier release.
void BIRDFLOCK::ReleaseResources() {
  BirdFlockRelease(&model);
  if (poses) {
    for (int i = 0; i < BIRDFLOCK_POSES; ++i)
      BirdFlockRelease(&poses[i]);
    delete[] poses;
  }
  poses = nullptr;
  for (DS2SAMPLE *&s : samples) {
    if (s)
      s->Release();
    s = nullptr;
  }
}

void BIRDFLOCK::LoadPoses() {
  char resolved[SL_MAX_PATH], resolvedPose[SL_MAX_PATH];
  gDp.MakePathTo(animModelName, resolved);
  for (int i = 0; i < BIRDFLOCK_POSES; ++i) {
    // The extra 16 leave room for the suffix, of which the longest, "Perched.MD3", has 11
    // characters.
    char file[SL_MAX_PATH + 16];
    snprintf(file, sizeof file, kPoseFormats[i], animModelName);
    gDp.MakePathTo(file, resolvedPose);
    // A pose that fails to load stays null in the table and is logged; the remaining poses are
    // still tried.
    poses[i] = MDL3EX::Create(resolvedPose);
    if (!poses[i])
      SlLog(SLLOG_LOAD, "** WARNING ** could not find model for pose #%i of %s\n", i, resolved);
  }
}

// At most BIRDFLOCK_MAX_BIRDS, so a damaged count cannot stall the start.
static int BirdFlockCount(int requested) {
  // A negative count becomes 0, so the flock is simply empty.
  return requested < 0 ? 0 : (requested > BIRDFLOCK_MAX_BIRDS ? BIRDFLOCK_MAX_BIRDS : requested);
}

// Each bird is a piece of a long start: told to stop between two
// (SlProgress), the flock is left without birds.
void BIRDFLOCK::MakeBirds() {
  // The same limit is applied in Update, so the number made and the number stepped agree.
  for (int i = BirdFlockCount(numBirds); i > 0; --i) {
    if (SlProgress(1, "Making birds...") == SL_PROGRESS_STOP) {
      DestroyChildren();
      return;
    }
    ENTBASE *made = EntCreate("Bird", this);
    if (!made)
      return;
    // The entity is made by class name, so its type is checked before the unchecked static_cast
    // below. A wrong type is destroyed and ends the loop, as the next try would ask for the same
    // class.
    if (!made->IsKindOf(&FLOCKBIRD::classInfo)) {
      made->DestroyTree();
      return;
    }
    auto *bird = static_cast<FLOCKBIRD *>(made);
    bird->SetModel(model, modelFile);
    if (animModelName[0])
      bird->SetPoseTable(poses);
    // Spreads the birds over the box that UpdateBoxes builds as spawnBox: with spawnRange 20, up
    // to 20 either way in x and z, but only upwards in y.
    float x = position.x + SlRandFloatRange(-spawnRange, spawnRange);
    float y = position.y + SlRandFloatRange(0, spawnRange);
    float z = position.z + SlRandFloatRange(-spawnRange, spawnRange);
    bird->SetPosXYZ(x, y, z);
    bird->SetVisFactor(visFactor);
    // All three ranges begin at 0, so the birds set off towards the same quarter instead of
    // scattering.
    float vx = SlRandFloatRange(0, 20), vy = SlRandFloatRange(0, 2), vz = SlRandFloatRange(0, 20);
    bird->SetVelocityXyz(vx, vy, vz);
    char birdName[32];
    snprintf(birdName, sizeof birdName, "Bird %d", gBirdCounter++);
    bird->SetName(birdName);
    bird->Start();
  }
}

int BIRDFLOCK::Start() {
  ENTTYPICAL::Start();
  ReleaseResources();
  // The parentheses zero the table, so every pose reads as null when no animModelName is given.
  poses = new MDL3EX *[BIRDFLOCK_POSES]();
  DestroyChildren();
  model = WorldLoadModel(modelFile, nullptr);
  if (animModelName[0])
    LoadPoses();
  for (int i = 0; i < BIRDFLOCK_SAMPLES; ++i) {
    char path[SL_MAX_PATH];
    // A slot with an empty name or a path that cannot be resolved keeps the null left by
    // ReleaseResources.
    if (sampleIo[i][0] && gDp.MakePathTo(sampleIo[i], path) == 0)
      samples[i] = Ds2LoadSample(path);
  }
  MakeBirds();
  // The birds it could have pointed at were destroyed above, so the round begins anew.
  cursor = nullptr;
  Refresh();
  return 1;
}

int BIRDFLOCK::Destroy() {
  ReleaseResources();
  return ENTTYPICAL::Destroy();
}

// Rules are numbered 1 to 5; any other number weighs 0.
float BIRDFLOCK::GetRuleWeight(int rule) const { return rule >= 1 && rule <= 5 ? rules[rule - 1] : 0; }

// Draws from all slots, filled or not, so the result may be null.
DS2SAMPLE *BIRDFLOCK::GetRandomSound() const { return samples[SlRand(BIRDFLOCK_SAMPLES)]; }

// Steps at most BIRDFLOCK_STEPS_PER_FRAME birds and stretches their time step to make up for the
// frames they sit out. A flock of twice that limit has factor 2: each bird moves about every
// second frame, by twice dt, and so keeps its speed.
int BIRDFLOCK::Update(float dt) {
  int n = BirdFlockCount(numBirds);
  float factor = 1;
  if (n > BIRDFLOCK_STEPS_PER_FRAME) {
    factor = static_cast<float>(n) / BIRDFLOCK_STEPS_PER_FRAME;
    n = BIRDFLOCK_STEPS_PER_FRAME;
  }
  for (int i = 0; i < n; ++i) {
    // A bird destroyed or moved away since the last frame is not stepped.
    ENTBASE *live = EntLiveFind(cursor);
    // A cursor that no longer finds a child of this flock sends the round back to the first child;
    // with no children the loop ends.
    if (!live || live->GetParent() != this)
      live = GetChild();
    if (!live)
      break;
    if (live->IsKindOf(&FLOCKBIRD::classInfo))
      static_cast<FLOCKBIRD *>(live)->FlockUpdate(dt * factor);
    // Kept across frames so that the next Update carries on here. A child that is not a bird is
    // passed over but still uses up one step.
    cursor = live->GetNext();
  }
  UpdateBoxes();
  return 1;
}

// Fits extentBox around the birds' positions, then lifts it and the other boxes by the ground
// height to get world space.
void BIRDFLOCK::UpdateBoxes() {
  bool any = false;
  for (ENTBASE *child = GetChild(); child; child = child->GetNext()) {
    if (!child->IsKindOf(&FLOCKBIRD::classInfo))
      continue;
    const VECTOR3 *at = child->GetPos();
    // The first bird starts the box and later ones widen it; adding to the old box instead would
    // keep last frame's extent and never shrink.
    if (any)
      Box3AddPoint(&extentBox, at);
    else
      Box3FromPoint(&extentBox, at);
    any = true;
  }
  // Without birds the box shrinks to the flock's own position.
  if (!any)
    Box3FromPoint(&extentBox, &position);
  VECTOR3 lo(position.x - spawnRange, position.y, position.z - spawnRange);
  VECTOR3 hi(position.x + spawnRange, position.y + spawnRange, position.z + spawnRange);
  Box3Set(&spawnBox, &lo, &hi);
  Mat4Identity(&matrix);
  matrix.m[3][1] = groundHeight;
  localBox = range;
  Box3Transform(&localBox, &matrix, &worldBox);
  Box3TransformInPlace(&extentBox, &matrix);
  Box3TransformInPlace(&spawnBox, &matrix);
}

int BIRDFLOCK::Refresh() {
  // Stays 0 when agl is off, so heights then count from zero instead of from the terrain.
  groundHeight = 0;
  if (agl) {
    ENTTYPICAL::Start();
    EntTerrainGetHeight(GetTerrain(), &position, &groundHeight);
  }
  UpdateBoxes();
  return 1;
}

// The given height is ignored and position.y kept. Refresh must follow because the ground height
// depends on x and z.
void BIRDFLOCK::SetPosXYZ(float x, float, float z) {
  position.x = x;
  position.z = z;
  Refresh();
}

// UpdateBoxes has already put both boxes in world space. Each is tested for visibility by itself,
// since birds can stray far from where they spawned.
int BIRDFLOCK::DrawDev() {
  ENTTYPICAL::DrawDev();
  if (D3dBoxVisibleView(&spawnBox.min.x))
    EntDrawWireBox(&spawnBox.min.x, nullptr, 0xFF0000FF);
  if (D3dBoxVisibleView(&extentBox.min.x))
    EntDrawWireBox(&extentBox.min.x, nullptr, 0xFFFF0000);
  return 1;
}
