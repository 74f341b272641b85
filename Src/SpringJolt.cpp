/*
 * Drives one spring in two phases: Kick resets it to the kick value and arms the timer, and Update
 * releases it towards 0 when the timer runs out.
 */
#include "Src/SpringJolt.h"

SPRINGJOLT::SPRINGJOLT() : kick(-0.25f), kickTime(0.025f), recoverTime(0.3f), timer(0.0f) { Reset(); }

void SPRINGJOLT::Reset() {
  spring.Reset(0.0f);
  timer = 0.0f;
}

void SPRINGJOLT::SetKick(float newKick, float newKickTime, float newRecoverTime) {
  kick = newKick;
  kickTime = newKickTime;
  recoverTime = newRecoverTime;
  Kick();
}

void SPRINGJOLT::Kick() {
  timer = 0.01f;
  spring.Reset(kick);
}

void SPRINGJOLT::Update(float dt) {
  if (timer > 0.0f) {
    timer -= dt;
    // Passes once per kick, since timer then stays at or below 0.
    if (timer <= 0.0f) {
      spring.SetTarget(0.0f);
      spring.SetSmoothTime(recoverTime);
    }
  }
  spring.Update(dt);
}
