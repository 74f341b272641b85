/*
 * Counts a timer down in Update and, when it runs out, picks new targets before advancing the
 * springs.
 */
#include "Src/SpringSway.h"

#include "Src/SlSys.h"

SPRINGSWAY::SPRINGSWAY() : timer(0.0f), shortest(0.25f), longest(1.0f) {
  for (int i = 0; i < 3; i++) {
    springs[i].Reset(0.0f);
    amplitudes[i] = 0.1f;
  }
}

void SPRINGSWAY::Update(float dt) {
  timer -= dt;
  if (timer < 0.0f) {
    for (int i = 0; i < 3; i++)
      springs[i].SetTarget(SlRandFloatRange(-amplitudes[i], amplitudes[i]));
    float interval = SlRandFloatRange(shortest, longest);
    // Adding keeps the overshoot: -0.02 plus 0.5 leaves 0.48 seconds.
    timer += interval;
    for (auto &spring : springs) spring.SetSmoothTime(interval);
  }
  for (auto &spring : springs) spring.Update(dt);
}
