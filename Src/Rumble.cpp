/*
 * Keeps steady and pulsed rumble levels for four pads and sends them on to SlPadRumble. Setters
 * only store values and mark the pad dirty; RumbleUpdate, called with the elapsed time, ends
 * pulses and sends what changed. Stop and pause bypass this and send zeros at once.
 */
#include "Src/Rumble.h"

#include "Src/SlPad.h"

namespace {

const int kRumblePads = 4;

RUMBLE MakeRumble(int pad) {
  RUMBLE r = RUMBLE();
  r.pad = pad;
  r.scale = 1.0f;
  return r;
}

RUMBLE rumbles[kRumblePads] = {MakeRumble(0), MakeRumble(1), MakeRumble(2), MakeRumble(3)};

// Gives null for an index out of range, which turns the public setters into no-ops.
RUMBLE *RumbleAt(int i) { return i >= 0 && i < kRumblePads ? &rumbles[i] : nullptr; }

}  // namespace

const RUMBLE *RumbleGet(int i) { return RumbleAt(i); }

void RumbleInit() {
  for (int i = 0; i < kRumblePads; i++)
    rumbles[i].pad = i;
}

void RumbleShutdown() {}

void RumbleUpdate(float dt) {
  for (RUMBLE &r : rumbles) {
    if (r.pulseActive) {
      r.pulseTime -= dt;
      if (r.pulseTime <= 0) {
        r.pulseLow = r.pulseHigh = 0;
        r.pulseActive = 0;
        // The steady levels must be sent again without the pulse, or the pad would keep the old
        // sum.
        r.dirty = 1;
      }
    }
    if (r.dirty) {
      SlPadRumble(r.pad, (r.low + r.pulseLow) * r.scale, (r.high + r.pulseHigh) * r.scale);
      r.dirty = 0;
    }
  }
}

void RumbleSet(int i, float low, float high) {
  if (RUMBLE *r = RumbleAt(i)) {
    r->low = low;
    r->high = high;
    r->dirty = 1;
  }
}

void RumblePulse(int i, float low, float high, float seconds) {
  if (RUMBLE *r = RumbleAt(i)) {
    r->pulseLow = low;
    r->pulseHigh = high;
    r->pulseTime = seconds;
    r->pulseActive = 1;
    r->dirty = 1;
  }
}

void RumbleSetScale(int i, float x) {
  if (RUMBLE *r = RumbleAt(i)) {
    // Below 0.02 rumble is off; above, the scale starts near 0.31 so that weak settings are still
    // passed on noticeably. 0.5 gives 0.65 and 1 gives 1.
    r->scale = x < 0.02f ? 0.0f : 0.3f + 0.7f * x;
    r->dirty = 1;
  }
}

void RumbleStop(int i) {
  if (RUMBLE *r = RumbleAt(i)) {
    r->low = r->high = r->pulseLow = r->pulseHigh = 0;
    r->pulseActive = 0;
    r->dirty = 0;
    SlPadRumble(r->pad, 0, 0);
  }
}

void RumbleStopAll() {
  for (int i = 0; i < kRumblePads; i++)
    RumbleStop(i);
}

void RumblePause(int i) {
  if (RUMBLE *r = RumbleAt(i))
    SlPadRumble(r->pad, 0, 0);
}

void RumblePauseAll() {
  for (int i = 0; i < kRumblePads; i++)
    RumblePause(i);
}

void RumbleResume(int i) {
  if (RUMBLE *r = RumbleAt(i))
    r->dirty = 1;
}

void RumbleResumeAll() {
  for (int i = 0; i < kRumblePads; i++)
    RumbleResume(i);
}
