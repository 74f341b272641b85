// Rumble of the four pads: steady motor levels plus an optional timed pulse,
// scaled by a per-pad strength; changes go to the pad once a frame in
// RumbleUpdate. Levels are 0..1; the sum of steady and pulse is clamped
// on its way to the motors. Window thread only.
#pragma once

struct RUMBLE {
  int pad;
  float low, high;            // steady levels
  float pulseLow, pulseHigh;  // pulse levels
  int pulseActive;
  float pulseTime;  // seconds left
  int dirty;
  float scale;
};

void RumbleInit();
void RumbleShutdown();
void RumbleUpdate(float dt);
void RumbleSet(int i, float low, float high);
void RumblePulse(int i, float low, float high, float seconds);
void RumbleSetScale(int i, float x);  // below 0.02 silent, else 0.3 + 0.7 x
void RumbleStop(int i);
void RumbleStopAll();
void RumblePause(int i);
void RumblePauseAll();
void RumbleResume(int i);
void RumbleResumeAll();
const RUMBLE *RumbleGet(int i);  // null outside 0..3
