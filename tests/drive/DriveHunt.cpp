// The driver's hunt: player 0 aims with the mouse at the nearest coin, else
// the nearest treasure, else the nearest male animal in view, and fires once
// the reticle lies on it.
#include <SDL2/SDL_gamecontroller.h>

#include <algorithm>
#include <cmath>

#include "Src/MathMat4.h"
#include "Src/MathPick.h"
#include "Src/SlSys.h"
#include "app/Game.h"
#include "game/EntAnimal1.h"
#include "game/EntReticleCursor1.h"
#include "game/EntShooterPlayer.h"
#include "game/EntTmb1Game.h"
#include "game/EntWeapon1.h"
#include "game/PlayerState.h"
#include "game/Settings.h"
#include "gui/MouseCursor1.h"
#include "tests/drive/Drive.h"

namespace {

enum { TARGETS_MAX = 64 };
const float kOnTarget = 0.02f;  // normalised screen units
const float kAnimalAimHeight = 0.8f;
const uint32_t kSeed = 20261214;
const int kSoakRoundFrames = 30;

float gMouseX = -1, gMouseY = -1;  // pointer in layer pixels
int gLastShot, gPadShot[4];
float gPadLastX[4], gPadLastY[4];

// Where a world point lies on the screen (-1..1, y up); false behind the
// camera or off the screen's middle part.
bool ProjectToScreen(const VECTOR3 &world, float *nx, float *ny, float *depth) {
  VECTOR3 origin, right, up, c, r, u;
  if (!PickRay(1, 0, &origin, &right) || !PickRay(0, 1, &origin, &up))
    return false;
  const MATRIX4 *view = PickGetView();
  Mat4TransformPoint(&world, view, &c);
  Mat4TransformVector(&right, view, &r);
  Mat4TransformVector(&up, view, &u);
  if (c.z < 1.0f || r.z <= 0 || u.z <= 0)
    return false;
  *nx = (c.x / c.z) / (r.x / r.z);
  *ny = (c.y / c.z) / (u.y / u.z);
  *depth = c.z;
  return std::fabs(*nx) < 0.85f && std::fabs(*ny) < 0.8f;
}

// Animals worth a shot: males still standing (a female costs points).
bool IsQuarry(ENTBASE *e) {
  auto *animal = static_cast<ENTANIMAL1 *>(e);
  return animal->male && animal->hitPoints > 0;
}

bool AnyTarget(ENTBASE *) { return true; }

// Where each target stood last frame, so that a moving one is led by the
// frames a shot takes to leave (the reticle settles, the click lands).
struct LASTPOS {
  const ENTBASE *target;
  VECTOR3 pos;
};
LASTPOS gLast[TARGETS_MAX], gSeen[TARGETS_MAX];
int gLastCount, gSeenCount;
const float kLeadFrames = 3.0f;

VECTOR3 LeadPoint(const ENTBASE *target, const VECTOR3 &pos) {
  if (gSeenCount < TARGETS_MAX)
    gSeen[gSeenCount++] = {target, pos};
  for (int i = 0; i < gLastCount; i++)
    if (gLast[i].target == target) {
      VECTOR3 lead = pos;
      lead.x += (pos.x - gLast[i].pos.x) * kLeadFrames;
      lead.z += (pos.z - gLast[i].pos.z) * kLeadFrames;
      return lead;
    }
  return pos;
}

// The nearest target of that class in view, led; false when none.
bool NearestInView(const char *className, bool (*wanted)(ENTBASE *), float lift, float *nx, float *ny) {
  ENTBASE *found[TARGETS_MAX];
  int n = GAME::Get()->GetRoot()->CollectClass(className, found, TARGETS_MAX);
  float best = 1e30f;
  for (int i = 0; i < n; i++) {
    const VECTOR3 *p = found[i]->GetPos();
    if (!p || !wanted(found[i]))
      continue;
    VECTOR3 aim = LeadPoint(found[i], *p);
    aim.y += lift;
    float x, y, depth;
    if (ProjectToScreen(aim, &x, &y, &depth) && depth < best) {
      best = depth;
      *nx = x;
      *ny = y;
    }
  }
  return best < 1e30f;
}

void NoteScore(DRIVESTATE *s) {
  ENTTMB1GAME *game = Tmb1GameGet();
  PLAYERSTATE *p = game ? game->GetPlayerState(0) : nullptr;
  if (!p)
    return;
  if (p->kills > s->kills)
    s->kills = p->kills;
  if (p->GetCoinsShot() > s->coins)
    s->coins = p->GetCoinsShot();
  if (p->GetShotsFired() > s->shots)
    s->shots = p->GetShotsFired();
  if (p->score > s->score)
    s->score = p->score;
  int teamShots = 0;
  for (int player = 0; player < 4; player++)
    if (PLAYERSTATE *q = game->GetPlayerState(player))
      teamShots += q->GetShotsFired();
  if (teamShots > s->teamShots)
    s->teamShots = teamShots;
}

// A co-op hunt ends once both pads have fired for a while (a kill with a
// pad's spring-smoothed aim is not a given); a single hunt once it has a
// kill, a coin and a place in the high-score table.
const int kCoopHuntFrames = 900;
const int kHuntFramesMax = 9000;  // five minutes of game time

bool HuntDone(const DRIVESTATE *s, ENTTMB1GAME *rules) {
  if (s->timerCut)
    return false;
  if (s->pads >= 2)
    return s->roundHuntFrames >= kCoopHuntFrames && s->teamShots > s->shots && s->shots > 0;
  return s->kills > 0 && s->coins > 0 &&
         rules->GetSettings()->QualifiesForHighScore(rules->GetStageIndex(), s->score, 0);
}

// Pad player i: the left stick steers the reticle towards the target; the
// right shoulder fires once the reticle lies on it and has come to rest
// (the stick's aim is spring-smoothed and runs on after the stick is let go).
void AimPad(DRIVESTATE *s, int pad, float rx, float ry, float tx, float ty) {
  const float ex = tx - rx, ey = ty - ry;
  auto deflect = [](float e) {
    const float x = std::sqrt(std::fabs(e) * 4.0f);
    return (int)((e < 0 ? -1 : 1) * (x < 1 ? x : 1) * 32767);
  };
  const bool near = std::fabs(ex) < 2 * kOnTarget && std::fabs(ey) < 2 * kOnTarget;
  const bool still = std::fabs(rx - gPadLastX[pad]) < 0.002f && std::fabs(ry - gPadLastY[pad]) < 0.002f;
  gPadLastX[pad] = rx;
  gPadLastY[pad] = ry;
  DrivePadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, near ? 0 : deflect(ex));
  DrivePadAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, near ? 0 : -deflect(ey));  // SDL's y grows downwards
  if (near && still && s->huntFrames - gPadShot[pad] > 10) {
    DrivePadTap(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    gPadShot[pad] = s->huntFrames;
  }
  if (s->huntFrames % 45 == pad)
    DrivePadTap(pad, SDL_CONTROLLER_BUTTON_X);  // reload now and then
}

// Player 0 without a pad: the mouse. A shot is an instant click, its press
// and release pushed together as a tool or a touchpad's tap sends them; the
// reload button is held for two frames and let go whether or not a target
// is in view. Both aims keep their rhythm in hunt frames, so how many
// frames the loads before the hunt took leaves the shots alone.
void AimMouse(DRIVESTATE *s, ENTRETICLECURSOR1 *reticle, bool target, float rx, float ry, float tx, float ty) {
  float width, height;
  ReticleGetLayerSize(&width, &height);
  if (gMouseX < 0)
    reticle->GetPixelPos(&gMouseX, &gMouseY);
  if (reticle->GetWantedCell() == 2 && s->huntFrames % 30 == 0)  // the empty-clip mark: reload
    DriveMouseClick(1, 1);
  else if (s->huntFrames % 30 == 2)
    DriveMouseClick(1, 0);
  if (!target)
    return;
  const float ex = tx - rx, ey = ty - ry;
  if (std::fabs(ex) < kOnTarget && std::fabs(ey) < kOnTarget && s->huntFrames - gLastShot > 10) {
    DriveMouseClick(0, 1);
    DriveMouseClick(0, 0);
    gLastShot = s->huntFrames;
    return;
  }
  gMouseX += ex * 0.5f * width * 0.8f;
  gMouseY -= ey * 0.5f * height * 0.8f;
  DriveMouseTo(gMouseX, gMouseY);
}

// A single hunt's kills each drop a coin, so the coin the run checks for
// waits on no draw: a hunt a busy machine played apart from a quiet one's
// paid no coin in 137 shots.
void EveryKillDropsACoin() {
  ENTBASE *animals[TARGETS_MAX];
  const int count = GAME::Get()->GetRoot()->CollectClass("Animal1", animals, TARGETS_MAX);
  for (int i = 0; i < count; i++)
    static_cast<ENTANIMAL1 *>(animals[i])->coinProbability = 100;
}

bool FindTarget(float *tx, float *ty) {
  return NearestInView("Coin", AnyTarget, 0.0f, tx, ty) || NearestInView("Treasure", AnyTarget, 0.0f, tx, ty) ||
         NearestInView("Animal1", IsQuarry, kAnimalAimHeight, tx, ty);
}

}  // namespace

void DriveHuntFrame(DRIVESTATE *s) {
  s->huntSinceResults = true;
  // Coin drops draw from the engine's generator: a fixed start makes runs alike.
  if (++s->huntFrames == 1)
    SlRandSetState(kSeed);
  // A soak round runs its timer out after a second of hunting; a
  // single hunt once it has what the run checks: a kill, a coin and a
  // score for the high-score table.
  ENTTMB1GAME *rules = Tmb1GameGet();
  NoteScore(s);
  ++s->roundHuntFrames;
  if (s->rounds > 0 ? s->roundHuntFrames == kSoakRoundFrames : HuntDone(s, rules)) {
    s->timerCut = true;
    rules->SetStageTimer(0.1f);
  } else if (!s->timerCut && rules->GetStageTimer() < 5 && s->roundHuntFrames < kHuntFramesMax) {
    rules->SetStageTimer(20);  // not there yet: the hunt goes on, as a test may make it
  }
  if (s->huntFrames == 150)
    DriveSaveShot(s->stagesPlayed ? "hunt2" : "hunt");
  if (s->pads == 0 && s->rounds == 0 && !s->gallery)
    EveryKillDropsACoin();
  float tx, ty;
  gSeenCount = 0;
  const bool target = FindTarget(&tx, &ty);
  std::copy(gSeen, gSeen + gSeenCount, gLast);
  gLastCount = gSeenCount;
  for (int player = 0; player < 4; player++) {
    auto *shooter = static_cast<ENTSHOOTERPLAYER *>(rules->GetPlayerEntity(player));
    ENTRETICLECURSOR1 *reticle = shooter && EntIsKindOf(&ENTSHOOTERPLAYER::classInfo, shooter) ? shooter->GetReticle() : nullptr;
    if (!reticle)
      continue;
    float rx, ry;
    reticle->GetNormalizedPos(&rx, &ry);
    if (s->pads > player && target)
      AimPad(s, player, rx, ry, tx, ty);
    else if (s->pads == 0 && player == 0)
      AimMouse(s, reticle, target, rx, ry, tx, ty);
  }
}

// The intro card stands over a hunt whose controls are not the player's
// yet: no reticle may show on it, and the mouse pointer only once the
// mouse was used.
void DriveIntroFrame(DRIVESTATE *s) {
  s->introFrames++;
  ENTBASE *pointers[4];
  const int count = GAME::Get()->GetRoot()->CollectClass("MouseCursor1", pointers, 4);
  for (int i = 0; i < count; i++) {
    auto *pointer = static_cast<ENTMOUSECURSOR1 *>(pointers[i]);
    if (pointer->draw && pointer->placed && !MouseCursorHidden && MouseCursorShape >= 0 &&
        MouseCursorShape < pointer->shapeCount) {
      s->introPointerFrames++;
      break;
    }
  }
  ENTTMB1GAME *rules = Tmb1GameGet();
  for (int player = 0; rules && player < 4; player++) {
    auto *shooter = static_cast<ENTSHOOTERPLAYER *>(rules->GetPlayerEntity(player));
    ENTRETICLECURSOR1 *reticle =
        shooter && EntIsKindOf(&ENTSHOOTERPLAYER::classInfo, shooter) ? shooter->GetReticle() : nullptr;
    const int cell = reticle ? reticle->GetWantedCell() : -1;
    if (reticle && reticle->draw && cell >= 0 && cell < reticle->cellCount) {
      s->introReticleFrames++;
      return;
    }
  }
}

// The hunt as it stands a second after it was handed over, nothing done
// in it yet.
void DriveStartFrame(DRIVESTATE *s) {
  const int kNoteFrame = 30;
  ENTTMB1GAME *rules = Tmb1GameGet();
  if (!rules || !rules->GetFlag(GF_READYTOSTART) || ++s->startHuntFrames != kNoteFrame)
    return;
  auto *shooter = static_cast<ENTSHOOTERPLAYER *>(rules->GetPlayerEntity(0));
  if (shooter && EntIsKindOf(&ENTSHOOTERPLAYER::classInfo, shooter)) {
    if (const PLAYERSTATE *state = rules->GetPlayerState(0))
      s->startShots = state->GetShotsFired();
    if (ENTWEAPON1 *weapon = shooter->GetCurrentWeapon()) {
      s->startRounds = weapon->GetAmmo();
      s->startClip = weapon->GetClipCapacity();
      s->startAimX = weapon->aimX;
      s->startAimY = weapon->aimY;
    }
    if (ENTRETICLECURSOR1 *reticle = shooter->GetReticle()) {
      float x, y, width, height;
      reticle->GetPixelPos(&x, &y);
      ReticleGetLayerSize(&width, &height);
      s->startReticleX = x - width / 2;
      s->startReticleY = y - height / 2;
    }
  }
  s->quitRequested = true;
  GAME::Get()->RequestQuit();
}
