#include "menus/MenuTrophyRoom.h"

#include <cstring>

#include "game/EntTmb1Game.h"
#include "game/Profile.h"
#include "gui/Ctl3Base.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuHunt.h"
#include "menus/MenuStack.h"

const EntClassInfo MENUTROPHYROOM::classInfo("MENUTROPHYROOM", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUTROPHYROOM::statics("MenuTrophyRoom");

namespace {

const char16_t *const kNames[TROPHYROOM_ENTRIES] = {
    u"ACH_BUFFALO",          u"ACH_ELAND",         u"ACH_GEMSBOK",         u"ACH_HARE",
    u"ACH_HIPPO",            u"ACH_IMPALA",        u"ACH_KUDU",            u"ACH_LEOPARD",
    u"ACH_LION",             u"ACH_NILECROCK",     u"ACH_DUCK",            u"ACH_SABLE",
    u"ACH_ELEPHANT",         u"ACH_RHINO",         u"ACH_WILDEBEEST",      u"ACH_RARE",
    u"ACH_HEADSHOTS",        u"ACH_VITALS",        u"ACH_ROUNDS_100",      u"ACH_DIFFICULTY",
    u"ACH_DIFFICULTY_X",     u"ACH_COOP_EXPERT",   u"ACH_PURCHASE",        u"ACH_MILLION",
    u"ACH_RIFLE_100",        u"ACH_RIFLE_100_EXPERT", u"ACH_PISTOL_100",   u"ACH_PISTOL_100_EXPERT",
    u"ACH_DIE_100",          u"ACH_GOLD",          u"ACH_STAGE_HERO_HARD", u"ACH_TOURN_HERO_HARD",
    u"ACH_GAME_HERO",        u"ACH_TOURN_NINJA_HARD", u"ACH_TOURN_NINJA_EXPERT", u"ACH_SUBMIT",
    u"ACH_ALL_WEAPONS",      u"ACH_ALL_TREASURES", u"ACH_ALL_ACCESSORIES", u"ACH_ALL_COINS",
};

char gBackClass[MENU_CLASS_NAME_MAX];
char gSecondClass[MENU_CLASS_NAME_MAX];

void CopyClass(char *field, const char *className) {
  if (!className)
    return;
  strncpy(field, className, MENU_CLASS_NAME_MAX - 1);
  field[MENU_CLASS_NAME_MAX - 1] = 0;
}

}  // namespace

intptr_t EcMenuTrophyRoom(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUTROPHYROOM::statics, EntMake<MENUTROPHYROOM>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

const char16_t *TrophyRoomName(int id) { return id >= 0 && id < TROPHYROOM_ENTRIES ? kNames[id] : nullptr; }

MENU3BASE *MENUTROPHYROOM::Open(const char *backClass, const char *secondClass, ENTBASE *parent) {
  CopyClass(gBackClass, backClass);
  CopyClass(gSecondClass, secondClass);
  return MenuOpen(statics.name, parent);
}

void MENUTROPHYROOM::ClearTargets() { gBackClass[0] = gSecondClass[0] = 0; }

int MENUTROPHYROOM::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  ENTTMB1GAME *rules = MenuRules(this);
  profile = rules ? rules->GetProfile() : nullptr;
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddBackButton(TROPHYROOM_BACK, 0, 150, this);
  for (int i = 0; i < TROPHYROOM_ENTRIES; ++i) {
    const int x = 200 * (i / TROPHYROOM_ROWS) + 100, y = 25 * (i % TROPHYROOM_ROWS) + 50;
    CTL3BASE *entry = MenuAddTextGothic15(kNames[i], x, y, CTL3AL_NEAR, this);
    entries[i] = entry;
    if (!entry)
      continue;
    entry->SetAnchor(CTL3A_START, CTL3A_START);
    if (profile && profile->IsAchievementUnlocked(i))
      entry->SetColor(TROPHYROOM_EARNED_COLOR);
  }
  SetDefaultFocus(TROPHYROOM_BACK);
  MouseCursorSetShape(0);
  PlaySongRow(189);
  if (rules)
    rules->ForceResume();
  return 0;
}

int MENUTROPHYROOM::OnInput(SLEVENT *ev) {
  int id = 0, result = 0;
  if (!MenuActiveControl(active, ev, &id, &result))
    return result;
  if (id != TROPHYROOM_BACK && id != TROPHYROOM_SECOND)
    return 0;
  // Pushed over the lodge: back returns to it.
  if (id == TROPHYROOM_BACK && MenuPopIfTop(this))
    return 0;
  const char *target = id == TROPHYROOM_BACK ? gBackClass : gSecondClass;
  return target[0] ? MenuReplaceBy(this, MenuOpen(target, GetParent())) : 1;
}
