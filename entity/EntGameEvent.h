// The argument record of a game event. Senders fill what their event id
// carries and call GameEventPre on "Root"; one record travels to every
// receiver, which may write into it (the menu root does).
#pragma once

#include <cstdint>

class ENTBASE;

struct GAMEEVENT {
  int32_t player;
  ENTBASE *animal;
  ENTBASE *weapon;
  ENTBASE *coin;
  ENTBASE *treasure;
  int32_t spare;  // filled by no sender
  float screenX;
  float screenY;
  float distance;
  float time;
};
