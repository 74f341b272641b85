// The animal's movement steps, its animation and sound helpers: the pieces
// the states put together (AnimalStates.cpp).
#include <cmath>

#include "Graphics/Hyp2Inst.h"
#include "Graphics/Hyp2Model.h"
#include "Src/Ds2Device.h"
#include "Src/Ds2Voice.h"
#include "Src/SlSys.h"
#include "game/EntAnimal1.h"
#include "world/EntWptPath.h"
#include "world/ParticleSpray.h"

namespace {

const float kTwoPi = 6.2831853f;
const float kGravity = -9.8f;

// Brings an angle into one turn from 0. fmod keeps the sign, so -1 stays -1 and needs the added
// turn to become about 5.28.
float AnimalWrapAngle(float a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// Heading of a horizontal direction: 0 along +z, growing toward +x.
float AnimalHeadingOf(float x, float z) {
  float length = std::sqrt(x * x + z * z);
  // A zero vector has no direction and would divide by zero below.
  if (length == 0)
    return 0;
  float c = z / length;
  // Rounding can push the quotient just past 1 or -1, where acos gives no number. It covers half a
  // circle, so the sign of x picks the side: x = -1, z = 0 ends as about 4.71.
  float angle = c > 1 ? 0 : c < -1 ? 3.1415927f : std::acos(c);
  return AnimalWrapAngle(x < 0 ? -angle : angle);
}

}  // namespace

// Takes the next waypoint once the animal is within 1 unit of it on the ground plane; height does
// not count.
void ENTANIMAL1::AdvanceWaypoint() {
  ENTBASE *next = LiveWaypoint(&nextWaypoint);
  if (!next || !LiveWaypoint(&prevWaypoint))
    return;
  const VECTOR3 *at = next->GetPos();
  float dx = at->x + pathOffset.x - position.x, dz = at->z + pathOffset.z - position.z;
  if (dx * dx + dz * dz >= 1.0f)
    return;
  ENTWPTPATH *live = LivePath();
  if (!live)
    return;
  // nextIndex is the waypoint being approached, so on a path of 5 the end is index 4. A looping
  // animal is set back at waypoint 0 at once and heads for 1.
  if (live->GetCount() == nextIndex + 1) {
    if (!loopAtPathEnd) {
      SetState(ST_GONE);
      return;
    }
    prevWaypoint = live->GetWaypoint(0);
    nextIndex = 1;
    nextWaypoint = live->GetWaypoint(1);
    if (prevWaypoint) {
      VECTOR3 start;
      SetPos(Vec3Add(prevWaypoint->GetPos(), &pathOffset, &start));
    }
  } else {
    prevWaypoint = next;
    nextWaypoint = live->GetWaypoint(++nextIndex);
  }
  // Kept without pathOffset, which Steer adds.
  if (nextWaypoint)
    targetPoint = *nextWaypoint->GetPos();
}

void ENTANIMAL1::Steer(float dt) {
  float current = AnimalWrapAngle(heading.value);
  // The target shifts as far as the wrapped value, so the angle left to turn stays the same.
  heading.target += current - heading.value;
  heading.value = current;
  float wanted =
      AnimalHeadingOf(targetPoint.x + pathOffset.x - position.x, targetPoint.z + pathOffset.z - position.z);
  float positive = AnimalWrapAngle(wanted - current);
  float negative = AnimalWrapAngle(current - wanted);
  // Turns the shorter way, even past zero: from 0.2 to a wanted 6.0 the ways are 5.8 and about
  // 0.48, so the target becomes about -0.28.
  heading.SetTarget(positive > negative ? current - negative : current + positive);
  heading.Update(dt);
}

void ENTANIMAL1::StepVelocity(float dt) {
  speed.Update(dt);
  // Sine goes to x and cosine to z because heading 0 points along +z. The zero for y would wipe
  // out the speed that Fall builds up.
  velocity.Set(std::sin(heading.value) * speed.value, 0, std::cos(heading.value) * speed.value);
}

void ENTANIMAL1::Move(float dt) {
  position.x += velocity.x * dt;
  position.y += velocity.y * dt;
  position.z += velocity.z * dt;
}

void ENTANIMAL1::Snap() {
  ENTBASE *terrain = ENTTYPICAL::GetTerrain();
  if (!terrain || !snapToTerrain)
    return;
  float height;
  EntTerrainGetHeight(terrain, &position, &height);
  position.y = height + elevationOffset;
}

void ENTANIMAL1::FlyHeight(float dt) {
  ENTBASE *next = LiveWaypoint(&nextWaypoint);
  if (!next)
    return;
  float wanted = next->GetPos()->y + pathOffset.y;
  // Climbs or sinks at a fifth of the flying speed, but at least 1 unit a second: at speed 10 that
  // is 2.
  float step = dt * std::fmax(1.0f, speed.value / 5);
  if (position.y < wanted - 0.1f)
    position.y += step;
  else if (position.y > wanted + 0.1f)
    position.y -= step;
  else
    position.y = wanted;
}

void ENTANIMAL1::Fall(float dt) {
  velocity.y += kGravity * dt;
  position.x += velocity.x * dt;
  position.y += velocity.y * dt + kGravity * dt * dt / 2;
  position.z += velocity.z * dt;
}

void ENTANIMAL1::BuildMatrix() {
  Mat4Identity(&matrix);
  Mat4RotateY(&matrix, heading.value);
  matrix.m[3][0] = position.x;
  matrix.m[3][1] = position.y;
  matrix.m[3][2] = position.z;
}

void ENTANIMAL1::Call(float dt) {
  callTimer -= dt;
  if (callTimer > 0)
    return;
  PlaySampleHere(AFILE_CALL0 + SlRand(2), 1.0f, SlRandFloatRange(0.8f, 1.2f));
  callTimer = SlRandFloatRange(callDelayMin, callDelayMax);
}

void ENTANIMAL1::StartRunVoice() {
  StopRunVoice();
  runVoice = Ds2Play3d(1, samples[AFILE_RUN - 1], 0, 0.25f, &position, 5, 20, SlRandFloatRange(0.8f, 1.2f));
  // The serial tells whether the voice is still this animal's; StopRunVoice and RunVoiceFollow
  // leave it alone once the two differ.
  runVoiceSerial = runVoice ? runVoice->serial : 0;
}

void ENTANIMAL1::StopRunVoice() {
  if (runVoice && runVoice->serial == runVoiceSerial)
    runVoice->Release();
  runVoice = nullptr;
}

void ENTANIMAL1::RunVoiceFollow() {
  if (runVoice && runVoice->serial == runVoiceSerial)
    runVoice->SetPosition(&position);
}

void ENTANIMAL1::DustOn(float rate) {
  currentDustRate = rate;
  if (PARTICLESPRAY *dust = LiveDust())
    dust->SetRate(rate);
}

// Drops a pending clear of the same animation, which would otherwise stop the cycle just asked
// for.
void ENTANIMAL1::Blend(int animation, float delay) {
  if (animation == clipToClear)
    clipToClear = -1;
  if (instance)
    instance->BlendCycle(animation, 1.0f, delay);
}

void ENTANIMAL1::BlendRandom(int animation, float delay) {
  if (animation == clipToClear)
    clipToClear = -1;
  if (instance)
    instance->BlendCycleRandom(animation, 1.0f, delay);
}

void ENTANIMAL1::Clear(int animation, float delay) {
  // During a state change the clear is only noted, so that the new state can keep the animation by
  // blending it again. There is room for one: a second clear replaces the first.
  if (changingState) {
    clipToClear = animation;
    clipClearDelay = delay;
  } else if (instance) {
    instance->ClearCycle(animation, delay);
  }
}

float ENTANIMAL1::Duration(int animation) const { return model ? model->GetAnimationDuration(animation) : 0.0f; }

// Sound files count from 1 and samples from 0, so file must be at least 1.
void ENTANIMAL1::PlaySample(int file, int group, float volume, float pitch) {
  Ds2Play2d(group, samples[file - 1], 1, volume, 0, pitch);
}

void ENTANIMAL1::PlaySampleHere(int file, float volume, float pitch) {
  Ds2Play3d(1, samples[file - 1], 1, volume, &position, 10, 30, pitch);
}

// Full volume within 2 units of the player or without one, then down to 0.3 at 22 units: at 12, d
// is 10 and the result 0.65.
float ENTANIMAL1::DistanceVolume() {
  float d = -2;
  if (ENTTYPICAL *player = LivePlayer())
    d = Vec3Distance(&position, &player->position) - 2;
  return d > 20 ? 0.3f : d < 0 ? 1.0f : 1 - d / 20 * 0.7f;
}
