/*
 * Lists achievement names in a grid over two pages and colours those the profile has earned. The
 * class's declare and release callbacks hold the record list, and Open stores where the buttons
 * lead. Init makes a fixed set of text entries once; ShowPage then refills them for each page and
 * keeps in shown the record behind each entry, which EntryFor searches. OnInput turns the page,
 * pops the room, or opens a stored target class.
 */
#include "menus/MenuTrophyRoom.h"

#include <cstring>

#include "game/AchievementInfo.h"
#include "game/EntTmb1Game.h"
#include "game/Profile.h"
#include "gui/Ctl3Base.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuHunt.h"
#include "menus/MenuStack.h"

const EntClassInfo MENUTROPHYROOM::classInfo("MENUTROPHYROOM", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUTROPHYROOM::statics("MenuTrophyRoom");

namespace {

// Held from TrophyRoomDeclare to TrophyRoomRelease. The shown pointers come from this list, so
// they are good only while it is held. ShowPage copes with null by showing empty entries.
ACHIEVEMENTINFOLIST *gAchievements;
// An empty string means no target: the button press is then taken and the room stays open.
char gBackClass[MENU_CLASS_NAME_MAX];
char gSecondClass[MENU_CLASS_NAME_MAX];

// Three columns of 180 units and twelve rows of 21 between the heading and
// the buttons: the whole list stays inside 640 x 480, on a dark panel that
// keeps the backdrop's sun and tree from behind the names.
const int kLeft = -280, kColumnStep = 190, kColumnWidth = 180, kTop = -136, kRowStep = 21;
// Centred at 0, -21 the panel spans -300 to 300 across and -166 to 124 down. The columns run from
// -280 to -280 + 2 * 190 + 180 = 280 and the last row starts at -136 + 11 * 21 = 95, so changing
// the grid means checking the panel too.
const int kPanelY = -21, kPanelWidth = 600, kPanelHeight = 290;
const uint32_t kPanelColor = 0xD0140E08;

void TrophyRoomDeclare(VARDB2 *) {
  gAchievements = ACHIEVEMENTINFOLIST::Acquire(MENU3BASE::MakePath("Achievements.ini"));
}

void TrophyRoomRelease() {
  if (gAchievements)
    gAchievements->Release();
  gAchievements = nullptr;
}

// Null leaves the field as it is, which is how a target outlasts an opening that does not name it;
// an empty string clears it.
void CopyClass(char *field, const char *className) {
  if (!className)
    return;
  strncpy(field, className, MENU_CLASS_NAME_MAX - 1);
  // strncpy writes no terminator when the name fills the space, so the last byte is set by hand; a
  // longer name is cut.
  field[MENU_CLASS_NAME_MAX - 1] = 0;
}

void AddPanel(ENTBASE *menu) {
  CTL3STATICGRAPHIC *panel = MenuAddGraphic("Background", -1, menu);
  if (!panel)
    return;
  panel->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  panel->SetHorizAlign(CTL3AL_CENTER)->SetVertAlign(CTL3AL_CENTER);
  panel->SetPosXY(0, kPanelY);
  panel->SetWidth(kPanelWidth)->SetHeight(kPanelHeight);
  panel->SetColor(kPanelColor);
  panel->Start();
}

// True when both sides agree: with treasures from id 100, id 99 belongs to page 0 and id 100 to
// page 1.
bool OnPage(const AchievementInfo *record, int page) {
  return (record->id >= ACHIEVEMENT_TREASURE_BASE) == (page == 1);
}

}  // namespace

intptr_t EcMenuTrophyRoom(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUTROPHYROOM::statics, EntMake<MENUTROPHYROOM>, TrophyRoomDeclare,
                                TrophyRoomRelease};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

// The targets are read only when a button is pressed, so they also apply to a room that a script
// created without Open.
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
  page = 0;
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDimmer(this);
  AddPanel(this);
  MenuAddTitle(GameGetString(TROPHYROOM_STR_TITLE), 0, -200, CTL3AL_CENTER, this);
  heading = MenuAddText(u"", 0, -162, CTL3AL_CENTER, this);
  for (int i = 0; i < TROPHYROOM_ENTRIES; ++i) {
    // Fills down a column before starting the next: entry 25 is column 2, row 1, at x = -280 + 380
    // = 100 and y = -136 + 21 = -115.
    const int x = kLeft + kColumnStep * (i / TROPHYROOM_ROWS), y = kTop + kRowStep * (i % TROPHYROOM_ROWS);
    entries[i] = MenuAddTextGothic15(u"", x, y, CTL3AL_NEAR, this);
    shown[i] = nullptr;
  }
  MenuAddArrowLeftSmall(TROPHYROOM_PREV, -200, 150, this);
  MenuAddBackButton(TROPHYROOM_BACK, 0, 150, this);
  SetBackControl(TROPHYROOM_BACK);
  MenuAddArrowRightSmall(TROPHYROOM_NEXT, 200, 150, this);
  // The last two ids of each call join the buttons in a ring, previous, back, next and round
  // again, in the order of their x positions -200, 0 and 200.
  SetNeighbours(TROPHYROOM_PREV, -2, -2, TROPHYROOM_NEXT, TROPHYROOM_BACK);
  SetNeighbours(TROPHYROOM_BACK, -2, -2, TROPHYROOM_PREV, TROPHYROOM_NEXT);
  SetNeighbours(TROPHYROOM_NEXT, -2, -2, TROPHYROOM_BACK, TROPHYROOM_PREV);
  // Needs the heading, the entries and both arrows to exist, since it writes to the former and
  // looks the arrows up by id.
  ShowPage(0);
  // Back is usable on either page, whereas the previous arrow is shut off on the page shown first.
  SetDefaultFocus(TROPHYROOM_BACK);
  MouseCursorSetShape(0);
  PlaySongRow(189);
  if (rules)
    rules->ForceResume();
  return 0;
}

// Walks the whole list and counts in slot only the records that belong to the page, so the entries
// fill without gaps even when achievements and treasures are mixed. Records beyond the 36 entries
// are not shown.
void MENUTROPHYROOM::ShowPage(int number) {
  page = number;
  MenuSetControlText(heading,
                     GameGetString(page == 0 ? TROPHYROOM_STR_ACHIEVEMENTS : TROPHYROOM_STR_TREASURES));
  int slot = 0;
  for (int i = 0; gAchievements && i < gAchievements->GetCount() && slot < TROPHYROOM_ENTRIES; ++i) {
    const AchievementInfo *record = gAchievements->GetItem(i);
    if (!OnPage(record, page))
      continue;
    shown[slot] = record;
    if (CTL3BASE *entry = entries[slot]) {
      // Entries are reused from page to page, so the scale goes back to 1 before the new name is
      // fitted; otherwise the scale left by a former long name would carry over.
      entry->SetHorizScale(1)->SetVertScale(1);
      MenuSetControlText(entry, record->GetName());
      MenuFitTextWidth(entry, kColumnWidth, 0);
      // Without a profile no name counts as earned and the page is shown in the plain colour.
      const bool earned = profile && profile->IsAchievementUnlocked(record->id);
      entry->SetColor(earned ? TROPHYROOM_EARNED_COLOR : TROPHYROOM_PLAIN_COLOR);
    }
    ++slot;
  }
  // Clears what a fuller page left behind, both the text and the record, so that EntryFor cannot
  // find a record of the other page.
  for (; slot < TROPHYROOM_ENTRIES; ++slot) {
    shown[slot] = nullptr;
    MenuSetControlText(entries[slot], u"");
  }
  MenuAllowControl(FindControl(TROPHYROOM_PREV), page > 0);
  MenuAllowControl(FindControl(TROPHYROOM_NEXT), page + 1 < TROPHYROOM_PAGES);
  // If no control holds the focus once the arrows have changed, back takes it, so the keys still
  // have a control to act on.
  if (!Ctl3GetFocus())
    FocusControl(TROPHYROOM_BACK);
}

CTL3BASE *MENUTROPHYROOM::EntryFor(int id) const {
  for (int i = 0; i < TROPHYROOM_ENTRIES; ++i)
    if (shown[i] && shown[i]->id == id)
      return entries[i];
  return nullptr;
}

int MENUTROPHYROOM::OnInput(SLEVENT *ev) {
  int id = 0, result = 0;
  // On false the event is not a press to handle here, and result already holds the value to
  // return.
  if (!MenuActiveControl(active, ev, &id, &result))
    return result;
  if (id == TROPHYROOM_PREV || id == TROPHYROOM_NEXT) {
    const int next = page + (id == TROPHYROOM_NEXT ? 1 : -1);
    // A page number outside 0-1 is ignored but the press still counts as handled.
    if (next >= 0 && next < TROPHYROOM_PAGES)
      ShowPage(next);
    return 1;
  }
  if (id != TROPHYROOM_BACK && id != TROPHYROOM_SECOND)
    return 0;
  // Pushed over the lodge: back returns to it.
  if (id == TROPHYROOM_BACK && MenuPopIfTop(this))
    return 0;
  const char *target = id == TROPHYROOM_BACK ? gBackClass : gSecondClass;
  // The new screen is made under the same parent while this one still exists, then takes its
  // place.
  return target[0] ? MenuReplaceBy(this, MenuOpen(target, GetParent())) : 1;
}
