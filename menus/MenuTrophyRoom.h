// "MenuTrophyRoom": the game's own achievements by their names from
// "Achievements.ini", those the profile has earned highlighted, on two
// pages that fit the smallest screen (640 x 480): the achievements, then
// the treasures (ids from 100), each in three columns of up to twelve
// names, the arrows turning the page. A back button (also Esc and pad B) opens the back class.
// The lodge pushes it over itself, and then back pops it; scripts may
// create it by class name, and Open sets where its back button leads. The
// back targets are class settings: Open replaces only those it is given,
// so they last from one opening to the next.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class PROFILE;
struct AchievementInfo;

enum {
  TROPHYROOM_COLUMNS = 3,
  TROPHYROOM_ROWS = 12,
  TROPHYROOM_ENTRIES = TROPHYROOM_COLUMNS * TROPHYROOM_ROWS,  // names a page shows
  TROPHYROOM_BACK = 0,
  TROPHYROOM_SECOND = 1,
  TROPHYROOM_PREV = 2,
  TROPHYROOM_NEXT = 3,
  TROPHYROOM_PAGES = 2,  // achievements, treasures
  TROPHYROOM_STR_TITLE = 239,
  TROPHYROOM_STR_ACHIEVEMENTS = 332,
  TROPHYROOM_STR_TREASURES = 333,
};

enum : uint32_t { TROPHYROOM_EARNED_COLOR = 0xFF00FFFF, TROPHYROOM_PLAIN_COLOR = 0xFFB0A890 };

class MENUTROPHYROOM : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // the list; 0
  int Update(float) override { return 1; }
  int Draw() override { return 1; }  // drawn while hidden too
  int OnInput(SLEVENT *ev) override;

  // Creates the room under parent; each class name given (not null)
  // replaces the stored one. The room, or null.
  static MENU3BASE *Open(const char *backClass, const char *secondClass, ENTBASE *parent);
  static void ClearTargets();  // both back targets forgotten

  // Shows page 0 (achievements) or 1 (treasures): names in list order,
  // column after column; the rest of the entries empty.
  void ShowPage(int page);
  // The entry showing the record of that id on this page, or null.
  CTL3BASE *EntryFor(int id) const;

  PROFILE *profile;
  int32_t page;
  CTL3BASE *heading;
  CTL3BASE *entries[TROPHYROOM_ENTRIES];
  const AchievementInfo *shown[TROPHYROOM_ENTRIES];
};

intptr_t EcMenuTrophyRoom(EntNode *node, int kind, int a, void *p, int b);
