// The in-hunt screen as the rules entity sees it: the receiver of the HUD
// values the rules push every frame and on events. The screen registers
// itself with ENTTMB1GAME::SetMenuGameRunning; while none is registered
// the rules push nothing and the stage timer stands still. Window thread
// only.
#pragma once

#include <cstdint>

class HUNTSCREEN {
public:
  virtual ~HUNTSCREEN() = default;
  virtual void SetScore(int player, int score) = 0;
  virtual void SetChain(int player, int chain) = 0;
  virtual void SetAmmo(int player, int rounds) = 0;
  // The cartridges the ammunition row shows: the current weapon's type.
  virtual void SetCalibre(int player, int calibre) = 0;
  virtual void ShowCaption(const char16_t *text, const char *sound, float seconds) = 0;
  virtual void ShowVisionPrompt(bool on) = 0;
  virtual void SetVisionActive(bool on, uint32_t tint) = 0;
  virtual void FlashStrike() = 0;
  virtual void FlashZoom() = 0;
  // Called by the rules after their own per-frame work; the screen ends the
  // stage once the stage timer is below 0.
  virtual void AfterRulesUpdate() {}
  // The lowest y (in HUD pixels from the top) the counters across the top
  // of the screen can reach, so that texts shown over the hunt stay below.
  virtual float GetCountersBottom() const { return 0; }
};
