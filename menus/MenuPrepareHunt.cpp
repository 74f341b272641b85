/*
 * Builds the screen shown before a stage from the game's current stage and profile, and routes its
 * four buttons. Init copies the stage group, stage number and profile pointer out of the rules
 * entity, and later input uses those copies instead of asking again. The stage list in gStages is
 * shared by all instances: PrepareDeclare acquires it along with the loadout lists, and it has to
 * be there before Init for the stage name to appear. OnInput turns an activated control into a
 * start, a step back or another menu.
 */
#include "menus/MenuPrepareHunt.h"

#include "game/EntTmb1Game.h"
#include "game/StageInfo.h"
#include "gui/Ctl3Base.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFormat.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuLeaderboard.h"
#include "menus/MenuLoadout.h"
#include "menus/MenuLodge.h"
#include "menus/MenuLodgeLink.h"
#include "menus/MenuWideText.h"

const EntClassInfo MENUPREPAREHUNT::classInfo("MENUPREPAREHUNT", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUPREPAREHUNT::statics("MenuPrepareHunt");

namespace {

STAGEINFOLIST *gStages;

void PrepareDeclare(VARDB2 *) {
  gStages = STAGEINFOLIST::Acquire(MENU3BASE::MakePath("StageData.ini"));
  LoadoutAcquireLists();
}

void PrepareRelease() {
  if (gStages)
    gStages->Release();
  // Cleared so that a second release leaves the list alone and StageLine stops reading it.
  gStages = nullptr;
  LoadoutReleaseLists();
}

enum { MENU_MUSIC_ROW = 189, STR_TITLE = 194, STR_LEADERBOARD = 213, STR_STAGE = 227, STR_LODGE = 85 };

const LOADOUTBOX kWeapons[2] = {{-54, -35, 256, 64}, {-144, -4, 84, 42}};
// The array is sized by LOADOUT_TYPES, so a missing row would compile and quietly get a default
// box.
const LOADOUTBOX kTypes[LOADOUT_TYPES] = {
    {-154, 35, 42, 42},  // glasses
    {-54, 37, 42, 42},   // glove
    {-59, 0, 84, 42},    // scope
    {-154, 80, 42, 42},  // camouflage
    {-54, 80, 42, 42},   // scent
};

}  // namespace

intptr_t EcMenuPrepareHunt(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUPREPAREHUNT::statics, EntMake<MENUPREPAREHUNT>, PrepareDeclare, PrepareRelease};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUPREPAREHUNT::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

void MENUPREPAREHUNT::StageLine(int group, int number, char16_t *out) {
  // Both indices count from zero but show from one: group 0, number 2 gives 1 and 3.
  const int numbers[2] = {group + 1, number + 1};
  MenuFormatInts(out, 32, GameGetString(STR_STAGE), 2, numbers);
  MenuTextAppend(out, PREPARE_LINE_MAX, u": ");
  // The separator is already in place, so without a list or a record the line ends in ": ".
  if (const STAGEINFO *stage = gStages ? gStages->GetItem(ENTTMB1GAME::StageIndexOf(group, number)) : nullptr)
    MenuTextAppend(out, PREPARE_LINE_MAX, stage->name);
}

int MENUPREPAREHUNT::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  ENTTMB1GAME *rules = MenuRules(this);
  stageGroup = rules ? rules->GetStageGroup() : 0;
  stageNumber = rules ? rules->GetStageNumber() : 0;
  profile = rules ? rules->GetProfile() : nullptr;
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDialogHuge(this);
  MenuAddTitle(GameGetString(STR_TITLE), 0, -200, CTL3AL_CENTER, this);
  char16_t line[PREPARE_LINE_MAX];
  StageLine(stageGroup, stageNumber, line);
  MenuAddText(line, 0, -120, CTL3AL_CENTER, this);
  MenuAddAcceptButton(PREPARE_START, 138, 128, this);
  MenuAddTextButton(PREPARE_LODGE, GameGetString(STR_LODGE), 125, -60, this);
  MenuAddTextButton(PREPARE_LEADERBOARD, GameGetString(STR_LEADERBOARD), 125, 0, this);
  MenuAddBackButton(PREPARE_BACK, -138, 128, this);
  SetBackControl(PREPARE_BACK);
  LoadoutAddThumbnails(profile, kWeapons, kTypes, "Models\\Accessories\\ThumbSunglassesNone.dds", this);
  // Follows the layout from top to bottom: y -60, 0, then start and back, which share y 128.
  static const int kOrder[] = {PREPARE_LODGE, PREPARE_LEADERBOARD, PREPARE_START, PREPARE_BACK};
  LinkVerticalOrder(kOrder, 4);
  SetDefaultFocus(PREPARE_START);
  MouseCursorSetShape(0);
  if (rules)
    rules->ForceResume();
  PlaySongRow(MENU_MUSIC_ROW);
  return 0;
}

int MENUPREPAREHUNT::OnInput(SLEVENT *ev) {
  int id = 0, result = 0;
  // On false the helper has already settled the answer in result, which goes back unchanged.
  if (!MenuActiveControl(active, ev, &id, &result))
    return result;
  switch (id) {
  case PREPARE_START: {
    const int code = LoadoutStart(this, MenuRules(this));
    // A negative code from LoadoutStart is turned into 1; zero and above pass through.
    return code < 0 ? 1 : code;
  }
  case PREPARE_BACK:
    return LoadoutBack(this);
  case PREPARE_LEADERBOARD:
    // The leaderboard is opened on this menu's parent, not on this menu, which is about to be
    // replaced.
    return MenuReplaceBy(this, MENULEADERBOARD::Open(ClassName(), stageGroup, stageNumber, GetParent()));
  case PREPARE_LODGE:
    MENULODGE::SetStartStation("WptRifles");  // straight to the armory
    return MenuGoToLodge(this, ClassName());
  default:
    return 0;
  }
}
