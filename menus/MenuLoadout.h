// What the two loadout screens ("MenuPrepareHunt", "MenuHunterSetup")
// share: the shared weapon and accessory lists they read, the thumbnails of
// player 0's equipment with a placeholder for each accessory type left
// empty, and where start and back lead by the game mode. Neither screen
// changes the equipment. Window thread only.
#pragma once

class ACCINFO;
class ENTTMB1GAME;
class MENU3BASE;
class PROFILE;
class WEAPONINFO;

// The accessory types the screens show, in the profile's equipment order.
enum {
  LOADOUT_GLASSES = 0,
  LOADOUT_GLOVE = 1,
  LOADOUT_SCOPE = 2,
  LOADOUT_CAMO = 3,
  LOADOUT_SCENT = 4,
  LOADOUT_TYPES = 5,
};

// One thumbnail: its centre and size.
struct LOADOUTBOX {
  int x, y, w, h;
};

// The lists (shared and counted) under the menu data path; Release gives
// back what is held.
void LoadoutAcquireLists();
void LoadoutReleaseLists();

// Player 0's primary (or secondary) weapon record; null without a profile
// or a record for its id.
const WEAPONINFO *LoadoutWeapon(const PROFILE *profile, bool primary);
// The accessory of that type player 0 has equipped; null when none (or no
// record for it).
const ACCINFO *LoadoutAccessory(const PROFILE *profile, int type);

// The thumbnails of both weapons and the five accessory types at their
// boxes (weapons: primary, secondary; accessories by type); an empty type
// shows its placeholder, glassesNone for type 0. A weapon without a record
// shows nothing.
void LoadoutAddThumbnails(const PROFILE *profile, const LOADOUTBOX weapons[2], const LOADOUTBOX types[LOADOUT_TYPES],
                          const char *glassesNone, MENU3BASE *menu);

// Start: the join screen in the multiplayer modes, the stage loading screen
// in profile mode; the walk code, or -1 for any other mode (nothing done).
int LoadoutStart(MENU3BASE *self, const ENTTMB1GAME *rules);
// Back to the stage menu on the stage last chosen, a pending next-stage
// request dropped; the walk code.
int LoadoutBack(MENU3BASE *self);
