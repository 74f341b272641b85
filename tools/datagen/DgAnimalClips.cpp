#include "tools/datagen/DgAnimalClips.h"

#include <cmath>

// The strike of the static attack (1.2 s into the cycle in the shipped
// records) and of the strafe attack (1.5 s) fall inside their clips.
const DGCLIPINFO gDgClips[DGCLIP_COUNT] = {
    {"Run", 0.6f},    {"CollapseLeft", 1.4f}, {"CollapseRight", 1.4f}, {"PopUp", 1.0f},
    {"Walk", 1.2f},   {"Idle", 3.0f},         {"Charge", 0.5f},        {"Strafe", 2.0f},
    {"Attack", 1.6f}, {"CollapseForward", 1.4f}, {"Stumble", 2.0f},
};

namespace {

const float kPi = 3.14159265f;

float DgSmooth(float x) {
  x = x < 0 ? 0 : x > 1 ? 1 : x;
  return x * x * (3 - 2 * x);
}

// Half a sine wave from t0 to t1, 0 outside.
float DgBump(float t, float t0, float t1) { return t > t0 && t < t1 ? std::sin(kPi * (t - t0) / (t1 - t0)) : 0; }

DGPOSE DgRest() {
  DGPOSE p = {};
  p.rootShift = VECTOR3(0, 0, 0);
  return p;
}

// A gallop: front legs together, hind legs against them.
void DgGallop(DGPOSE *p, float phase, float swing) {
  p->leg[0] = p->leg[1] = swing * std::sin(phase);
  p->leg[2] = p->leg[3] = -swing * std::sin(phase);
  p->rootPitch = 0.06f * std::sin(phase);
  p->tailYaw = 0.3f * std::sin(2 * phase);
}

// Down onto a side (+1 right, -1 left) by the fraction s.
void DgLieDown(const DGANIMALKIND &k, DGPOSE *p, float side, float s) {
  p->rootRoll = side * kPi / 2 * s;
  p->rootShift.z = (k.bodyWidth / 2 + 0.02f - (k.legLength + k.bodyHeight / 2)) * s;
  p->leg[0] = p->leg[1] = 0.3f * s;
  p->leg[2] = p->leg[3] = -0.3f * s;
  p->neckPitch = -0.4f * s;
  p->headPitch = -0.2f * s;
}

DGPOSE DgPose(const DGANIMALKIND &k, int clip, float t, float duration) {
  DGPOSE p = DgRest();
  const float phase = 2 * kPi * t / duration;
  switch (clip) {
  case DGCLIP_RUN:
    DgGallop(&p, phase, 0.55f);
    p.rootShift.z = 0.04f * k.legLength * std::sin(2 * phase);
    p.neckPitch = 0.1f * std::sin(phase);
    break;
  case DGCLIP_CHARGE:
    DgGallop(&p, phase, 0.65f);
    p.neckPitch = -0.35f + 0.08f * std::sin(phase);
    break;
  case DGCLIP_STRAFE:
    DgGallop(&p, 4 * phase, 0.6f);
    p.neckPitch = -0.2f;
    p.neckYaw = 0.7f * DgBump(t, 1.25f, 1.75f);  // the sideways swipe
    break;
  case DGCLIP_WALK:
    p.leg[0] = p.leg[3] = 0.28f * std::sin(phase);
    p.leg[1] = p.leg[2] = -0.28f * std::sin(phase);
    p.rootShift.z = 0.015f * k.legLength * std::sin(2 * phase);
    p.neckPitch = 0.06f * std::sin(2 * phase);
    p.tailYaw = 0.2f * std::sin(phase);
    break;
  case DGCLIP_IDLE: {
    float graze = 0.5f * (1 - std::cos(phase));
    p.neckPitch = -0.9f * graze;
    p.headPitch = -0.2f * graze;
    p.tailYaw = 0.35f * std::sin(2 * phase);
    break;
  }
  case DGCLIP_ATTACK: {
    float rear = DgBump(t, 0, 1.0f);
    p.rootPitch = 0.45f * rear - 0.12f * DgBump(t, 1.0f, 1.6f);
    p.leg[0] = p.leg[1] = 0.7f * rear;
    p.neckPitch = -0.5f * DgBump(t, 0.9f, 1.6f);
    break;
  }
  case DGCLIP_POPUP:
    p.rootShift.z = -(k.legLength + k.bodyHeight) * (1 - DgSmooth(t / 0.8f));
    break;
  case DGCLIP_COLLAPSE_LEFT:
  case DGCLIP_COLLAPSE_RIGHT:
    DgLieDown(k, &p, clip == DGCLIP_COLLAPSE_LEFT ? -1.0f : 1.0f, DgSmooth(t / 1.0f));
    break;
  case DGCLIP_COLLAPSE_FORWARD: {
    float s = DgSmooth(t / 0.9f);
    p.rootPitch = -0.3f * s;
    p.rootShift.z = (k.bodyHeight * 0.5f + 0.05f - (k.legLength + k.bodyHeight / 2)) * s;
    p.leg[0] = p.leg[1] = -1.5f * s;
    p.leg[2] = p.leg[3] = 1.4f * s;
    p.neckPitch = -0.5f * s;
    p.headPitch = -0.3f * s;
    break;
  }
  case DGCLIP_STUMBLE:
    if (t < 0.9f) {
      float sway = std::sin(3 * kPi * t / 0.9f);
      p.rootRoll = 0.25f * sway;
      p.leg[0] = p.leg[3] = 0.3f * sway;
      p.leg[1] = p.leg[2] = -0.3f * sway;
      p.rootShift.z = -0.05f * k.legLength * std::fabs(sway);
    } else {
      DgLieDown(k, &p, 1.0f, DgSmooth((t - 0.9f) / 0.7f));
    }
    break;
  default:
    break;
  }
  return p;
}

// A bird flies in the clips that move it fast and in its fall; on the
// ground its wings lie folded and its two legs keep the hind legs' steps.
void DgWings(int clip, float t, float duration, DGPOSE *p) {
  const float phase = 2 * kPi * t / duration;
  switch (clip) {
  case DGCLIP_RUN:
  case DGCLIP_CHARGE:
  case DGCLIP_STRAFE:
    p->wingBeat = 0.8f * std::sin(phase) + 0.15f;
    p->rootPitch = 0;
    p->leg[2] = p->leg[3] = -1.2f;  // tucked back in flight
    break;
  case DGCLIP_COLLAPSE_LEFT:
    p->wingBeat = 0.6f * std::sin(4 * phase);  // flailing as it falls
    break;
  default:
    p->wingFold = 1;
    break;
  }
}

}  // namespace

DGPOSE DgClipPose(const DGANIMALKIND &kind, int clip, float t) {
  DGPOSE pose = DgPose(kind, clip, t, gDgClips[clip].duration);
  if (kind.plan == DGPLAN_WINGS)
    DgWings(clip, t, gDgClips[clip].duration, &pose);
  return pose;
}
