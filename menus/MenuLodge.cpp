#include "menus/MenuLodge.h"

#include <cmath>
#include <cstring>

#include "Src/MathPick.h"
#include "Src/SlLog.h"
#include "entity/EntLive.h"
#include "entity/EntRayPick.h"
#include "entity/EntTreeWalk.h"
#include "game/AchievementInfo.h"
#include "game/EntTmb1Game.h"
#include "game/GameModelQueue.h"
#include "game/Profile.h"
#include "game/Tmb1GameHost.h"
#include "game/VoiceLines.h"
#include "gui/Ctl3Base.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuBuyEquip.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFormat.h"
#include "menus/MenuHunt.h"
#include "menus/MenuMain.h"
#include "menus/MenuStack.h"
#include "menus/MenuTrail.h"
#include "menus/MenuTrophyRoom.h"
#include "world/EntCameraLookAt.h"
#include "world/EntCameraWaypoint.h"
#include "world/EntDoor.h"
#include "world/StaticObject.h"
#include "world/StaticObjectDefer.h"

const EntClassInfo MENULODGE::classInfo("MENULODGE", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENULODGE::statics("MenuLodge");

const char kLodgeScript[] = "Maps\\HuntingLodge\\HuntingLodgeMain.lua";

namespace {

ACHIEVEMENTINFOLIST *gAchievements;
char gReturnClass[MENU_CLASS_NAME_MAX];
char gStartStation[ENT_NAME_MAX + 1];

const char *const kShopStations[] = {"WptRiflesCu", "WptHandgunsCu",    "WptShotgunsCu", "WptGlassesCu",
                                     "WptScopesCu", "WptAccessoriesCu", "WptArCase1Cu",  nullptr};

enum { LODGE_MUSIC_ROW = 194 };
const float kGlide = 0.4f, kPickReach = 1000.0f, kPulse = 0.1f, kPulseRate = 10.0f, kBirdDrop = 2.3f;

void LodgeDeclare(VARDB2 *) { gAchievements = ACHIEVEMENTINFOLIST::Acquire(MENU3BASE::MakePath("Achievements.ini")); }

void LodgeRelease() {
  if (gAchievements)
    gAchievements->Release();
  gAchievements = nullptr;
}

void CopySetting(char *field, size_t size, const char *text) {
  field[0] = 0;
  if (text) {
    strncpy(field, text, size - 1);
    field[size - 1] = 0;
  }
}

// The entity when it still lives, else null.
template <class T>
T *Live(T *entity) {
  return static_cast<T *>(EntLiveFind(entity));
}

const AchievementInfo *FindTrophy(const char *entityName, int *index) {
  for (int i = 0; gAchievements && i < gAchievements->GetCount(); ++i) {
    const AchievementInfo *record = gAchievements->GetItem(i);
    if (record->lodgeName[0] && strcmp(record->lodgeName, entityName) == 0) {
      *index = i;
      return record;
    }
  }
  return nullptr;
}

bool IsPickable(const ENTBASE *entity) {
  return (EntIsClass(&STATICOBJECT::classInfo, entity) || EntIsClass(&STATICOBJECTDEFER::classInfo, entity)) &&
         (entity->flags & EF_VISIBLE);
}

// The nearest hit of the placed models in top's subtree.
void PickTree(ENTBASE *top, EntRayQuery *query) {
  EntWalkPlain(top, [query](ENTBASE *e) {
    if (IsPickable(e))
      EntRayPickTest(e, query);
    return true;
  });
}

bool IsBird(const ENTBASE *trophy) {
  return strcmp(trophy->name, "Vulture") == 0 || strcmp(trophy->name, "SpurwingGoose") == 0;
}

void SetScale(STATICOBJECT *object, const VECTOR3 &scale) {
  if (!object)
    return;
  object->scale = scale;
  object->Refresh();
}

// The lodge's texts stand over its world (bright cases, gold pedestals):
// outlined, as the hunt's are, they read over whatever is behind them.
CTL3BASE *AddWorldText(int x, int y, int align, float scale, ENTBASE *menu) {
  CTL3BASE *text = MenuAddTextNamedFont(u"", x, y, align, MENU_TEXT_COLOR, "FranklinGothic20os", menu);
  if (text && scale != 1) {
    text->SetHorizScale(scale)->SetVertScale(scale);
    text->Refresh();
  }
  return text;
}

}  // namespace

intptr_t EcMenuLodge(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENULODGE::statics, EntMake<MENULODGE>, LodgeDeclare, LodgeRelease};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

int LodgeShopCategory(const char *stationName) {
  for (int i = 0; stationName && i < LODGE_SHOP_PAGES; ++i)
    if (strcmp(kShopStations[i], stationName) == 0)
      return i;
  return -1;
}

void MENULODGE::SetReturnClass(const char *className) { CopySetting(gReturnClass, sizeof gReturnClass, className); }
void MENULODGE::SetStartStation(const char *stationName) {
  CopySetting(gStartStation, sizeof gStartStation, stationName);
}
const char *MENULODGE::GetReturnClass() { return gReturnClass[0] ? gReturnClass : nullptr; }
MENU3BASE *MENULODGE::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

ENTBASE *MENULODGE::Find(const char *entityName) const {
  ENTBASE *root = GetRoot();
  return root ? root->FindName(entityName) : nullptr;
}

static ENTCAMERAWAYPOINT *AsStation(ENTBASE *entity) { return EntAs<ENTCAMERAWAYPOINT>(entity); }

// A station's label is the string its gameEvent names (0 or none: empty).
static const char16_t *StationLabel(const ENTCAMERAWAYPOINT *s) {
  const int label = s ? s->GetGameEvent() : 0;
  return label > 0 && GameGetString(label) ? GameGetString(label) : u"";
}

void MENULODGE::ShowCredits() {
  ENTTMB1GAME *rules = MenuRules(this);
  const PROFILE *profile = rules ? rules->GetProfile() : nullptr;
  const int credits = profile ? profile->GetCredits() : 0;
  char16_t text[CTL3_TEXT_MAX + 1];
  MenuFormatAmount(text, CTL3_TEXT_MAX + 1, GameGetString(LODGE_CREDITS_STRING), credits);
  MenuSetControlText(creditsText, text);
}

int MENULODGE::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  currentStation = previousStation = nullptr;
  stationText = selectLabel = creditsText = nullptr;
  camera = nullptr;
  door = nullptr;
  hovered = hoveredFrame = nullptr;
  baseScale.Set(0, 0, 0);
  frameBaseScale.Set(0, 0, 0);
  trophyIndex = trophyType = -1;
  hoverTime = fadeTime = 0;
  ray.hit = nullptr;
  ray.distance = kPickReach;
  pointerX = pointerY = 0;
  overlayFocus = -1;
  if (ENTTMB1GAME *rules = MenuRules(this)) {
    const ENTWATCH self = EntLiveWatch(this);
    rules->FreeStageScript();
    rules->DestroyWorld();
    rules->RunScript(kLodgeScript);
    // The lodge's script may destroy the lodge, or the rules entity.
    if (!EntLiveWatched(self))
      return 0;
  }
  ENTTMB1GAME *rules = MenuRules(this);
  nextButton = MenuAddLodgeNextButton(LODGE_NEXT, 120, 100, this);
  prevButton = MenuAddLodgePrevButton(LODGE_PREV, -120, 100, this);
  selectButton = MenuAddLodgeSelectButton(LODGE_SELECT, 0, 50, this);
  exitButton = MenuAddAcceptButton(LODGE_EXIT, 0, 130, this);
  SetBackControl(LODGE_EXIT);
  // The outlined button font, as the world's texts have.
  trophyButton =
      MenuAddTextButtonMedium(LODGE_TROPHY_ROOM, GameGetString(LODGE_TROPHY_ROOM_STRING), -220, 170, this);
  if (trophyButton) {
    trophyButton->SetHorizScale(0.85f)->SetVertScale(0.85f);
    trophyButton->Refresh();
  }
  stationText = MenuAddTitle(u"", 0, -190, CTL3AL_CENTER, this);
  selectLabel = AddWorldText(36, 80, CTL3AL_NEAR, 0.7f, this);
  creditsText = AddWorldText(300, 172, CTL3AL_FAR, 1, this);  // grows to the left as the credits do
  ShowCredits();
  // A pointed trophy's name and description stand under the station's
  // title, above the wall's plaques (at 640 x 480 the description stood on
  // its row of plaques): at 1024 x 768 the title's foot and the plaques'
  // tops are three of the world texts' lines apart.
  nameText = AddWorldText(0, -154, CTL3AL_CENTER, 0.9f, this);
  descriptionText = AddWorldText(0, -130, CTL3AL_CENTER, 0.9f, this);
  // Down the screen: select, the previous and next pair side by side, exit,
  // the trophy room.
  static const int kColumn[] = {LODGE_SELECT, LODGE_NEXT, LODGE_EXIT, LODGE_TROPHY_ROOM};
  LinkVerticalOrder(kColumn, 4);
  SetNeighbours(LODGE_PREV, LODGE_SELECT, LODGE_EXIT, -2, LODGE_NEXT);
  SetNeighbours(LODGE_NEXT, LODGE_SELECT, LODGE_EXIT, LODGE_PREV, -2);
  SetDefaultFocus(LODGE_SELECT);
  MouseCursorSetShape(0);
  PlaySongRow(LODGE_MUSIC_ROW);
  if (rules) {
    rules->ForceResume();
    rules->ApplySettings();
  }
  camera = EntFindNamed<ENTCAMERALOOKAT>(GetRoot(), "Camera");
  const bool selecting = selectButton && selectButton->HasFocus();
  MoveTo(EntFindNamed<ENTCAMERAWAYPOINT>(GetRoot(), "WptLodgeStart"));
  if (gStartStation[0]) {
    ENTCAMERAWAYPOINT *start = EntFindNamed<ENTCAMERAWAYPOINT>(GetRoot(), gStartStation);
    gStartStation[0] = 0;
    MoveTo(start);
    PlayVoice(VOX_WELCOME_TO_ARMORY);
  } else {
    PlayVoice(VOX_WELCOME_TO_LODGE);
  }
  if (camera && currentStation) {
    camera->MoveEyeTo(*currentStation->GetPos(), kGlide, true);
    camera->MoveTargetTo(currentStation->GetTargetPoint(), kGlide, true);
  }
  previousStation = currentStation;
  door = EntFindNamed<ENTDOOR>(GetRoot(), "ArmoryDoor");
  UpdateTrophies();
  KeepFocus(selecting);
  return 0;
}

// Whether the lodge stands among the menus, in front of the world: one a
// script made elsewhere (inside the world itself) does not own the world.
static bool MenuLodgeAmongMenus(const ENTBASE *lodge) {
  TMB1HOST *host = Tmb1GameGetHost();
  const ENTBASE *menus = host ? host->GetMenuEntity() : nullptr;
  for (const ENTBASE *p = lodge->GetParent(); menus && p; p = p->GetParent())
    if (p == menus)
      return true;
  return false;
}

// The lodge takes its world with it. Clearing the world from a lodge inside
// it would destroy the lodge again, within its own Destroy.
int MENULODGE::Destroy() {
  GameModelQueueReleaseAll();
  // The rules entity may go first when the whole tree is torn down.
  ENTTMB1GAME *rules = MenuRules(this);
  if (rules && MenuLodgeAmongMenus(this))
    rules->DestroyWorld();
  return TMB1MENUBASE::Destroy();
}

void MENULODGE::MoveTo(ENTCAMERAWAYPOINT *s) {
  if (!s)
    return;
  previousStation = currentStation;
  currentStation = s;
  ENTCAMERAWAYPOINT *entered = AsStation(s->GetLink(LODGE_LINK_SELECT));
  MenuAllowControl(selectButton, entered != s);
  MenuShowControl(selectLabel, entered != s);
  MenuSetControlText(stationText, StationLabel(s));
  MenuSetControlText(selectLabel, StationLabel(entered));
  if (ENTCAMERALOOKAT *eye = Live(camera)) {
    eye->MoveEyeTo(*s->GetPos(), kGlide, false);
    eye->MoveTargetTo(s->GetTargetPoint(), kGlide, false);
  }
}

void MENULODGE::Step(int link) {
  ENTCAMERAWAYPOINT *from = Live(currentStation);
  ENTCAMERAWAYPOINT *target = from ? AsStation(from->GetLink(link)) : nullptr;
  if (!target)
    return;
  const bool selecting = selectButton && selectButton->HasFocus();
  MoveTo(target);
  DoorRules();
  KeepFocus(selecting);
}

// A station without a select action disables the select button, whose
// focus would go on down its links to exit: keys and pads go on from
// select where it acts, else from next.
void MENULODGE::KeepFocus(bool selecting) {
  if (!Ctl3GetFocus() || (selecting && !selectButton->enabled))
    FocusButton();
}

void MENULODGE::FocusButton() { FocusControl(selectButton && selectButton->enabled ? LODGE_SELECT : LODGE_NEXT); }

void MENULODGE::DoorRules() {
  ENTDOOR *d = Live(door);
  if (!d)
    return;
  const ENTBASE *at = currentStation;
  if (at == d->GetWaypoint(DOOR_ENTER_LOOKAT)) {
    d->SetHoldOpen(true);
    d->SetState(DOOR_OPENING);
  } else if (at == d->GetWaypoint(DOOR_EXIT_LOOKAT)) {
    UpdateTrophies();
    d->SetHoldOpen(true);
    d->SetState(DOOR_OPENING);
  } else if (at == d->GetWaypoint(DOOR_ENTER_THROUGH)) {
    d->SetHoldOpen(false);
    if (previousStation && previousStation == d->GetWaypoint(DOOR_ENTER_LOOKAT))
      PlayVoice(VOX_WELCOME_TO_ARMORY);
  } else if (at == d->GetWaypoint(DOOR_EXIT_THROUGH)) {
    d->SetHoldOpen(false);
  } else {
    d->SetHoldOpen(false);
    if (d->state == DOOR_OPEN)
      d->SetState(DOOR_CLOSING);
  }
}

void MENULODGE::CheckShop(int focusLeft) {
  ENTCAMERAWAYPOINT *at = Live(currentStation);
  const int category = at ? LodgeShopCategory(at->name) : -1;
  if (category < 0)
    return;
  MENU3BASE *shop = MENUBUYEQUIP::Open(GetParent(), category);
  if (shop && MenuPushEntity(shop))
    overlayFocus = focusLeft;
}

void MENULODGE::OpenTrophyRoom() {
  const int focusLeft = MenuFocusedId(this);
  MENU3BASE *room = MENUTROPHYROOM::Open(nullptr, nullptr, GetParent());
  if (!room)
    return;
  // The room's pop glides the camera to the previous station: here.
  previousStation = currentStation;
  if (!MenuPushEntity(room)) {
    room->DestroyTree();
    return;
  }
  overlayFocus = focusLeft;
  PlayVoice(VOX_TROPHY_ROOM);
}

void MENULODGE::UpdateTrophies() {
  ENTTMB1GAME *rules = MenuRules(this);
  const PROFILE *profile = rules ? rules->GetProfile() : nullptr;
  for (int i = 0; gAchievements && i < gAchievements->GetCount(); ++i) {
    const AchievementInfo *record = gAchievements->GetItem(i);
    ENTBASE *trophy = record->lodgeName[0] ? Find(record->lodgeName) : nullptr;
    ENTBASE *frame = record->lodgeFrameName[0] ? Find(record->lodgeFrameName) : nullptr;
    if (!trophy)
      continue;
    if (profile && profile->IsAchievementUnlocked(record->id)) {
      trophy->SetFlag(EF_VISIBLE);
      if (frame)
        frame->SetFlag(EF_VISIBLE);
      continue;
    }
    trophy->ClearFlag(EF_VISIBLE);
    if (frame && record->type == 0)
      frame->ClearFlag(EF_VISIBLE);
  }
}

void MENULODGE::RestoreScales() {
  SetScale(Live(hovered), baseScale);
  SetScale(Live(hoveredFrame), frameBaseScale);
}

// The pick ray's nearest placed model, measured with the hovered trophy at
// its base size; the texts follow the trophy it names.
void MENULODGE::PickTrophy() {
  MouseCursorGetNormalized(&pointerX, &pointerY);
  ray.hit = nullptr;
  ray.distance = kPickReach;
  STATICOBJECT *trophy = Live(hovered), *frame = Live(hoveredFrame);
  const VECTOR3 trophyScale = trophy ? trophy->scale : baseScale;
  const VECTOR3 frameScale = frame ? frame->scale : frameBaseScale;
  RestoreScales();
  if (::PickRay(pointerX, pointerY, &ray.origin, &ray.direction))
    PickTree(GetRoot(), &ray);
  SetScale(trophy, trophyScale);
  SetScale(frame, frameScale);

  STATICOBJECT *candidate = nullptr;
  if (ray.hit) {
    int index = -1;
    const AchievementInfo *record = FindTrophy(ray.hit->name, &index);
    if (record) {
      candidate = static_cast<STATICOBJECT *>(ray.hit);
      trophyIndex = index;
      trophyType = record->type;
    }
    if (nameText)
      nameText->SetTextSource(record ? record->GetName() : u"");
    if (descriptionText)
      descriptionText->SetTextSource(record ? record->GetDescription() : u"");
  }
  if (Live(hovered) && candidate != hovered)
    RestoreScales();
  HoverChange(candidate);
}

void MENULODGE::HoverChange(STATICOBJECT *candidate) {
  if (candidate == hovered)
    return;
  hoverTime = fadeTime = 0;
  hovered = candidate;
  hoveredFrame = nullptr;
  if (!candidate)
    return;
  baseScale = candidate->scale;
  const AchievementInfo *record = gAchievements ? gAchievements->GetItem(trophyIndex) : nullptr;
  STATICOBJECT *frame =
      record && record->lodgeFrameName[0] ? EntFindNamed<STATICOBJECT>(GetRoot(), record->lodgeFrameName) : nullptr;
  if (frame) {
    hoveredFrame = frame;
    frameBaseScale = hoveredFrame->scale;
  }
}

void MENULODGE::Pulse(float dt) {
  STATICOBJECT *trophy = Live(hovered);
  if (!trophy)
    return;
  hoverTime += dt;
  fadeTime += dt;
  const float factor = kPulse * std::sin(kPulseRate * hoverTime);
  const VECTOR3 grown(baseScale.x * (1 + factor), baseScale.y * (1 + factor), baseScale.z * (1 + factor));
  if (IsBird(trophy)) {
    // The birds hang from their perch: they grow about a point below it.
    const VECTOR3 at = *trophy->GetPos();
    trophy->SetPosXYZ(at.x, at.y - kBirdDrop, at.z);
    SetScale(trophy, grown);
    trophy->SetPosXYZ(at.x, at.y, at.z);
    trophy->Refresh();
  } else {
    SetScale(trophy, grown);
    if (STATICOBJECT *frame = Live(hoveredFrame))
      SetScale(frame, VECTOR3(frameBaseScale.x * (1 + factor), frameBaseScale.y * (1 + factor),
                              frameBaseScale.z * (1 + factor)));
  }
  if (fadeTime <= 1.0f) {
    const uint32_t alpha = uint32_t(fadeTime * 255) << 24;
    if (nameText)
      nameText->SetColor(alpha | LODGE_NAME_COLOR);
    if (descriptionText)
      descriptionText->SetColor(alpha | LODGE_TEXT_COLOR);
  }
}

int MENULODGE::Update(float dt) {
  PickTrophy();
  Pulse(dt);
  return 1;
}

void MENULODGE::ShowButtons(bool on) {
  MenuAllowControl(nextButton, on);
  MenuAllowControl(prevButton, on);
  MenuAllowControl(selectButton, on);
  MenuAllowControl(exitButton, on);
  MenuAllowControl(trophyButton, on);
  MenuShowControl(selectLabel, on);
  MenuShowControl(stationText, on);  // the overlay has its own title
  MenuShowControl(creditsText, on);
}

void MENULODGE::Activate() {
  TMB1MENUBASE::Activate();
  ShowButtons(true);
  ShowCredits();  // the shop may have spent some
  MoveTo(Live(previousStation));
  // The focus is still on the overlay's control, which goes: back to the
  // button the player left by, where it still acts.
  const CTL3BASE *left = overlayFocus >= 0 ? FindControl(overlayFocus) : nullptr;
  if (!left || !left->enabled || !FocusControl(overlayFocus))
    FocusButton();
  overlayFocus = -1;
}

void MENULODGE::Deactivate() {
  TMB1MENUBASE::Deactivate();
  ShowButtons(false);
}

// The return class (the main menu when none) replaces the lodge; the lodge
// stays when it cannot be created.
int MENULODGE::Exit() {
  PlayVoice(VOX_COME_BACK_OFTEN);
  MENU3BASE *next = gReturnClass[0] ? MenuOpen(gReturnClass, GetParent()) : MENUMAIN::Open(GetParent());
  if (!next)
    return 0;
  MenuTrailHandOver(ClassName(), MenuTrailFocusLeft(this), GetChoice(), next);
  if (MenuTop() == this)
    MenuPop();
  else
    DestroyTree();
  return 0;
}

int MENULODGE::OnInput(SLEVENT *ev) {
  if (!active)
    return 2;
  // A click on a trophy is a developer's note: the debug log's, not the
  // console's.
  if (ev->type == SL_MENUSELECT) {
    if (Live(hovered))
      SlLog(SLLOG_INFO, "Just clicked!\n");
    return 1;
  }
  int id = 0;
  if (!MenuActivated(ev, &id))
    return 1;
  switch (id) {
  case LODGE_NEXT:
  case LODGE_NEXT + 4:
    Step(LODGE_LINK_NEXT);
    return 1;
  case LODGE_PREV:
  case LODGE_PREV + 4:
    Step(LODGE_LINK_PREV);
    return 1;
  case LODGE_SELECT:
  case LODGE_SELECT + 4: {
    const int focusLeft = MenuFocusedId(this);  // before the close-up moves it
    Step(LODGE_LINK_SELECT);
    CheckShop(focusLeft);
    return 1;
  }
  case LODGE_EXIT:
    return Exit();
  case LODGE_TROPHY_ROOM:
    OpenTrophyRoom();
    return 1;
  default:
    return 0;
  }
}
