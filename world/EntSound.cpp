/*
 * Ties a sample and its 3D emitter to the life of one entity. Init leaves the entity silent, Start
 * loads the sample and builds the emitter, and Refresh copies the entity's properties into that
 * emitter. The two pointers are the shared state: Start and the destructor both clear them through
 * DropSound, and Refresh does nothing while the emitter is null.
 */
#include "world/EntSound.h"

#include <new>

#include "Graphics/D3dPrimitives.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Src/Ds2Emitter.h"
#include "Src/Ds2Sample.h"
#include "Src/SlDataPath.h"

const EntClassInfo ENTSOUND::classInfo("ENTSOUND", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTSOUND::statics("Sound");

enum { SOUND_EFFECTS_GROUP = 1 };

static void SoundDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddSeparator("General:");
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddString("sampleIo", VAR2_OFFSET(ENTSOUND, sampleIo), sizeof(ENTSOUND::sampleIo), VF_DEFAULT);
  db.AddBool("enable", VAR2_OFFSET(ENTSOUND, enable), true, VF_DEFAULT);
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTSOUND, position), 0, 0, 0, VF_DEFAULT);
  db.AddFloat("volume", VAR2_OFFSET(ENTSOUND, volume), 1, VF_DEFAULT);
  db.AddFloat("maxDist", VAR2_OFFSET(ENTSOUND, maxDist), 100, VF_DEFAULT);
  db.AddFloat("minDist", VAR2_OFFSET(ENTSOUND, minDist), 1, VF_DEFAULT);
  db.AddBool("testBox", VAR2_OFFSET(ENTSOUND, testBox), false, VF_DEFAULT);
  db.AddVector3Xyz("soundBoxMin", VAR2_OFFSET(ENTSOUND, soundBoxMin), 0, 0, 0, VF_DEFAULT);
  db.AddVector3Xyz("soundBoxMax", VAR2_OFFSET(ENTSOUND, soundBoxMax), 0, 0, 0, VF_DEFAULT);
}

intptr_t EcSound(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTSOUND::statics, EntMake<ENTSOUND>, SoundDeclare,
                             node, kind, a, p, b);
}

ENTSOUND::~ENTSOUND() { DropSound(); }

void ENTSOUND::DropSound() {
  // The emitter was given the sample through SetSample, so it goes before the sample's reference
  // is dropped. Both pointers end up null, which lets Start and the destructor call this in any
  // state.
  delete emitter;
  emitter = nullptr;
  if (sample)
    sample->Release();
  sample = nullptr;
}

int ENTSOUND::Init(EntNode *) {
  if (varDb)
    varDb->ResetDefaults(this);
  // These values override the table's defaults: a new sound has minDist 4 and maxDist 200, not 1
  // and 100. The box settings are left to the table.
  enable = true;
  volume = 1;
  sample = nullptr;
  emitter = nullptr;
  maxDist = 200;
  minDist = 4;
  sampleIo[0] = 0;
  position.Set(0, 0, 0);
  SetFlag(EF_PASSABLE);
  return 0;
}

int ENTSOUND::Start() {
  DropSound();
  char path[SL_MAX_PATH];
  // An empty name or a path that can't be made leaves sample null, and then no emitter is made
  // either.
  if (sampleIo[0] && gDp.MakePathTo(sampleIo, path) == 0)
    sample = Ds2LoadSample(path);
  if (sample) {
    emitter = new (std::nothrow) DS2EMITTER;
    if (emitter) {
      emitter->SetSample(sample);
      emitter->SetGroup(SOUND_EFFECTS_GROUP);
    }
  }
  Refresh();
  return 0;
}

int ENTSOUND::Refresh() {
  if (!emitter)
    return 1;
  emitter->SetVolume(volume);
  emitter->SetDistances(minDist, maxDist);
  emitter->SetPosition(&position);
  emitter->SetBoxTest(testBox);
  emitter->SetBox(&soundBoxMin, &soundBoxMax);
  return 1;
}

int ENTSOUND::Destroy() {
  // The node must be marked before the delete, since node is a member of the object being deleted.
  EntNodeMarkDead(node);
  delete this;
  return 0;
}

// A translucent sphere of that radius about the position, coloured by the
// texture factor.
static void SoundDrawSphere(const VECTOR3 *centre, float radius, uint32_t argb) {
  MATRIX4 world;
  I3dSetWorldTransform(Mat4ScaleTranslate(&world, radius, centre));
  I3dSetTextureFactor(argb);
  D3dDrawSphere();
}

int ENTSOUND::DrawDev() {
  if (!D3dPrimitivesReady())
    return 1;
  I3dSetLighting(0);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  // Without depth writes the small sphere, drawn first, can't hide the large one around it. Alpha
  // 0x50 is 80 of 255, about 31 percent.
  I3dSetZWriteEnable(0);
  I3dSetColorStage(0, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT);
  I3dSetAlphaStage(0, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT);
  SoundDrawSphere(&position, minDist, 0x50FF0000);
  SoundDrawSphere(&position, maxDist, 0x5000FFFF);
  I3dSetZWriteEnable(1);
  I3dSetAlphaBlendEnable(0);
  return 1;
}
