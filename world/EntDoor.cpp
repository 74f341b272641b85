/*
 * Runs a door as a state machine that turns it about its yaw. SetState does the work of entering a
 * state, such as restarting timers and playing the closing sound, and Update counts the timers,
 * swings the door and asks for the next state. Opening lowers yaw toward kOpenYaw and closing
 * raises it toward 0. Update never leaves DOOR_CLOSED by itself, so opening begins with a call to
 * SetState. Start finds the waypoints and loads the sounds that Destroy later releases.
 */
#include "world/EntDoor.h"

#include <initializer_list>

#include "Src/Ds2Device.h"
#include "Src/Ds2Sample.h"
#include "Src/MathBox3Hit.h"
#include "Src/SlDataPath.h"

const EntClassInfo ENTDOOR::classInfo("ENTDOOR", &STATICOBJECT::classInfo);
ENTCLASSSTATICS ENTDOOR::statics("Door");

namespace {

const int kSoundGroup = 2;
const float kRayReach = 10000;

void DoorDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddInt("id", VAR2_OFFSET(ENTDOOR, id), 1, VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3("pos", VAR2_OFFSET(ENTDOOR, position), VF_DEFAULT);
  db.AddBool("agl", VAR2_OFFSET(ENTDOOR, agl), true, VF_DEFAULT);
  db.AddFloat("aglOffset", VAR2_OFFSET(ENTDOOR, aglOffset), 1, VF_DEFAULT);
  db.AddSeparator("Orientation:");
  db.AddAngleZero("yaw", VAR2_OFFSET(ENTDOOR, yaw), VF_DEFAULT);
  db.AddAngleZero("pitch", VAR2_OFFSET(ENTDOOR, pitch), VF_DEFAULT);
  db.AddAngleZero("roll", VAR2_OFFSET(ENTDOOR, roll), VF_DEFAULT);
  db.AddSeparator("Misc:");
  db.AddVector3Xyz("scale", VAR2_OFFSET(ENTDOOR, scale), 1, 1, 1, VF_DEFAULT);
  db.AddStringDefault("modelFile", VAR2_OFFSET(ENTDOOR, modelFile), "", sizeof(ENTDOOR::modelFile), VF_DEFAULT);
  db.AddFloat("visDist", VAR2_OFFSET(ENTDOOR, visFactor), 38, VF_DEFAULT);
  db.AddFloat("speed", VAR2_OFFSET(ENTDOOR, speed), 5, VF_DEFAULT);
  db.AddFloat("openedDelay", VAR2_OFFSET(ENTDOOR, openedDelay), 2, VF_DEFAULT);
  db.AddFloat("openDelay", VAR2_OFFSET(ENTDOOR, openDelay), 2, VF_DEFAULT);
  const char *const wptKeys[DOOR_WPTS] = {"wptEnterLookAtName", "wptEnterThroughName", "wptExitLookAtName",
                                          "wptExitThroughName"};
  for (int i = 0; i < DOOR_WPTS; ++i)
    db.AddStringDefault(wptKeys[i], VAR2_OFFSET(ENTDOOR, wptNames) + i * int(sizeof(ENTDOOR::wptNames[0])), "",
                        sizeof(ENTDOOR::wptNames[0]), VF_DEFAULT);
  db.AddInt("state", VAR2_OFFSET(ENTDOOR, state), DOOR_CLOSED, VF_DEFAULT);
  db.AddStringDefault("smpOpenFile", VAR2_OFFSET(ENTDOOR, smpOpenFile), "", sizeof(ENTDOOR::smpOpenFile),
                      VF_DEFAULT);
  db.AddStringDefault("smpCloseFile", VAR2_OFFSET(ENTDOOR, smpCloseFile), "", sizeof(ENTDOOR::smpCloseFile),
                      VF_DEFAULT);
}

// An empty name or a path that cannot be made gives null, which DoorPlay accepts, so a door
// without sounds still works silently.
DS2SAMPLE *DoorLoadSample(const char *file) {
  char path[SL_MAX_PATH];
  return file[0] && gDp.MakePathTo(file, path) == 0 ? Ds2LoadSample(path) : nullptr;
}

void DoorPlay(DS2SAMPLE *sample) {
  if (sample)
    Ds2Play2d(kSoundGroup, sample, 1, 1.0f, 0, 1.0f);
}

}  // namespace

intptr_t EcDoor(EntNode *node, int kind, int a, void *p, int b) {
  if (kind == ECM_RELEASE)
    return 0;  // the class keeps its data until exit
  if (kind == ECM_RESET)
    return STATICOBJECT::ResetClass();
  return EntTypicalClassProc(&ENTDOOR::statics, EntMake<ENTDOOR>, DoorDeclare, node, kind, a, p, b);
}

int ENTDOOR::Init(EntNode *node) {
  STATICOBJECT::Init(node);
  id = 1;
  smpOpenFile[0] = smpCloseFile[0] = 0;
  openSample = closeSample = nullptr;
  holdOpen = openSoundPlayed = false;
  collisionCats = 0x4000;
  visFactor = 10;
  yaw = pitch = roll = 0;
  scale.Set(1, 1, 1);
  state = previousState = DOOR_CLOSED;
  speed = 5;
  openDelay = openedDelay = 2;
  openDelayTimer = holdTimer = 2;
  for (int i = 0; i < DOOR_WPTS; ++i) {
    wptNames[i][0] = 0;
    waypoints[i] = nullptr;
  }
  return 0;
}

// The loop goes over the addresses of the members so that each pointer is cleared as well as
// released. That lets Start call this before every load and Destroy call it again later.
void ENTDOOR::ReleaseSamples() {
  for (DS2SAMPLE **s : {&openSample, &closeSample}) {
    if (*s)
      (*s)->Release();
    *s = nullptr;
  }
}

int ENTDOOR::Start() {
  STATICOBJECT::Start();
  for (int i = 0; i < DOOR_WPTS; ++i)
    waypoints[i] = GetRoot()->FindName(wptNames[i]);
  ReleaseSamples();
  openSample = DoorLoadSample(smpOpenFile);
  closeSample = DoorLoadSample(smpCloseFile);
  // A state given by the world file runs without its entering action; its
  // timers start from the delays all the same.
  openDelayTimer = openDelay;
  holdTimer = openedDelay;
  return 0;
}

int ENTDOOR::Destroy() {
  // The removal is announced before anything is released, while the door is still whole for those
  // who hear of it.
  GetRoot()->BroadcastEntityRemoved(this);
  ReleaseSamples();
  return STATICOBJECT::Destroy();
}

// Entering a state again repeats its entry work: DOOR_OPEN on an open door refills holdTimer and
// so keeps it open longer, and previousState then equals state.
void ENTDOOR::SetState(int newState) {
  previousState = state;
  if (state == DOOR_OPENING)
    openSoundPlayed = false;
  state = newState;
  if (state == DOOR_CLOSING) {
    DoorPlay(closeSample);
  } else if (state == DOOR_OPEN) {
    holdTimer = openedDelay;
  } else if (state == DOOR_OPENING) {
    openDelayTimer = openDelay;
    openSoundPlayed = false;
  }
}

// Refresh follows each change of yaw, so code that moves the door should turn it through here.
void ENTDOOR::Swing(float step) {
  yaw += step;
  Refresh();
}

int ENTDOOR::Update(float dt) {
  switch (state) {
  case DOOR_CLOSING:
    // An update either turns the door or changes the state, so DOOR_CLOSED comes one update after
    // yaw has reached 0.
    if (yaw < 0)
      Swing(speed * dt);
    else
      SetState(DOOR_CLOSED);
    break;
  case DOOR_OPEN:
    // The timer keeps running while holdOpen is set. If the time is already up when holdOpen is
    // cleared, the door starts closing on the next update.
    holdTimer -= dt;
    if (holdTimer < 0 && !holdOpen)
      SetState(DOOR_CLOSING);
    break;
  case DOOR_OPENING:
    // With a delay of 2 and dt of 0.5, the fourth update reaches 0 and still waits; the fifth goes
    // below it, plays the sound and makes the first swing.
    openDelayTimer -= dt;
    if (openDelayTimer >= 0)
      break;
    // The timer stays negative for the rest of the swing, so this flag is what keeps the sound
    // from starting again on every update.
    if (!openSoundPlayed) {
      DoorPlay(openSample);
      openSoundPlayed = true;
    }
    if (yaw > kOpenYaw)
      Swing(-speed * dt);
    else
      SetState(DOOR_OPEN);
    break;
  default:
    break;
  }
  return 1;
}

bool ENTDOOR::RayTest(const VECTOR3 *origin, const VECTOR3 *direction, float *distance) {
  return RayHitsWorldBox(origin, direction, kRayReach, distance);
}
