/*
 * Runs the HUD and input of a hunt in progress. Init registers the screen with the rules entity
 * and builds the elements, hidden apart from the caption; the TMB1_START event then reveals and
 * places those the game mode uses. Values arrive two ways: the rules entity calls setters such as
 * SetScore and SetAmmo, while Update polls the stage time, hunter meter and hearts. Update also
 * checks for the end of the stage before it feeds the HUD, and returns early once another screen
 * has taken over. An element that could not be created is null, so its users test the pointer.
 */
#include "menus/MenuGameRunning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "Src/Ds2Device.h"
#include "Src/Dx9KernelState.h"
#include "Src/I3dWideScale.h"
#include "Src/SlKeyboard.h"
#include "entity/GameEvents.h"
#include "game/EntScoreBlip.h"
#include "game/EntTmb1Game.h"
#include "game/EntWeapon1.h"
#include "game/EquipInfo.h"
#include "game/PlayerState.h"
#include "game/Profile.h"
#include "game/Tmb1GameHost.h"
#include "gui/Ctl3StaticText.h"
#include "gui/HudAmmo.h"
#include "gui/HudCaption.h"
#include "gui/HudHealth.h"
#include "gui/HudIconBar.h"
#include "gui/HudLayout.h"
#include "gui/HudScore.h"
#include "gui/HudStrike.h"
#include "gui/HudTimer.h"
#include "gui/HudVision.h"
#include "gui/HudWarn.h"
#include "gui/HudZoom.h"
#include "gui/MouseCursor1.h"
#include "gui/TexFont2.h"
#include "menus/MenuEquipLists.h"
#include "menus/MenuFactory.h"
#include "menus/MenuHunt.h"
#include "menus/MenuScoreRecord.h"
#include "menus/MenuStack.h"

const EntClassInfo MENUGAMERUNNING::classInfo("MENUGAMERUNNING", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUGAMERUNNING::statics("MenuGameRunning");

namespace {

// One set of equipment lists for the module, not for each screen; FillIconBar reads it and copes
// with either list being null.
MENUEQUIPLISTS gEquip;
bool gDevGlowOn = true;  // the next Ctrl+S starts the developer glow

void HuntDeclare(VARDB2 *) { MenuEquipListsAcquire(&gEquip); }

void HuntRelease() { MenuEquipListsRelease(&gEquip); }

enum { KEY_CTRL_LEFT = 29, KEY_CTRL_RIGHT = 157, KEY_S = 31, KEY_Z = 44, KEY_X = 45, KEY_C = 46, KEY_SPACE = 57 };
enum { ID_PAUSE = 0, ID_DEV_TEXT = 4, ID_DEV_TEXT2 = 5, ID_POSITION = 13 };
enum { STR_VISION_LABEL = 241 };

// The ids are those OnInput switches on and ShowDevItems lists, so a new button needs an entry in
// both. The last row starts empty because Update writes the position and frame rate into it.
const struct {
  int id, y;
  const char16_t *text;
} kDevButtons[] = {{10, 24, u"Drive Player0"}, {11, 38, u"Drive Player1"},        {6, 52, u"Fly Cam"},
                   {7, 66, u"RTS Cam"},        {8, 94, u"Enable Player Control"}, {9, 108, u"Disable Player Control"},
                   {14, 136, u"2:1 Time"},     {15, 150, u"1:1 Time"},             {16, 164, u"1:20 Time"},
                   {17, 178, u"Pause Time"},   {ID_POSITION, 206, u""}};

// The HUD element of class T made by class name under the menu, its
// common settings applied; null when the class is missing.
template <class T>
T *AddHud(ENTBASE *menu, const char *className, const char *name, int x, int y, int hAnchor, int vAnchor) {
  T *c = MenuCreateAs<T>(className, menu);
  if (!c)
    return nullptr;
  c->SetName(name);
  // Id -1 matches no id that OnInput handles or ShowDevItems looks up, so the developer switch
  // leaves the HUD elements alone.
  c->SetId(-1);
  c->SetPosXY(x, y);
  c->SetAnchor(hAnchor, vAnchor);
  c->ClearFlag(EF_VISIBLE);
  return c;
}

void Shown(CTL3BASE *c, bool on) {
  if (!c)
    return;
  if (on)
    c->SetFlag(EF_VISIBLE);
  else
    c->ClearFlag(EF_VISIBLE);
}

}  // namespace

HUDCAPTION *MenuAddHuntCaption(ENTBASE *menu) {
  auto *c = AddHud<HUDCAPTION>(menu, "HudCaption", "Caption", 0, -100, CTL3A_CENTER, CTL3A_END);
  if (c) {
    c->SetTextW(GameGetString(108));
    c->SetWidth(200)->SetHeight(20);
    c->SetFont("Fonts\\Mafuta20o.abc");
    c->SetFlag(EF_VISIBLE);
    c->Start();
  }
  return c;
}

namespace {

HUDWARN *AddWarn(ENTBASE *menu) {
  HUDWARN *w = AddHud<HUDWARN>(menu, "HudWarn", "Warn", 0, 0, CTL3A_CENTER, CTL3A_CENTER);
  if (w) {
    // devGlow keeps this size, while Update refits visionGlow to the screen on each call.
    w->SetHorizAlign(CTL3AL_CENTER)->SetColor(0xFFFFFFFF)->SetWidth(845)->SetHeight(640);
    w->Start();
  }
  return w;
}

}  // namespace

intptr_t EcMenuGameRunning(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUGAMERUNNING::statics, EntMake<MENUGAMERUNNING>, HuntDeclare, HuntRelease};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUGAMERUNNING::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

int MENUGAMERUNNING::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  if (ENTTMB1GAME *rules = MenuRules(this))
    rules->SetMenuGameRunning(this);
  fps = fpsTime = 0;
  fpsFrames = 0;
  // With false here, an Activate that comes before any Deactivate leaves the counters alone.
  countersCovered = false;
  devText[0] = 0;
  devItemsShown = false;
  pulseClock = 0;
  multiplierLine = nullptr;
  visionGlow = devGlow = nullptr;
  health = nullptr;
  timer = nullptr;
  vision = nullptr;
  visionLabel = nullptr;
  iconBar = nullptr;
  caption = nullptr;
  strike = nullptr;
  zoom = nullptr;
  for (int i = 0; i < HUNT_PLAYERS; ++i) {
    ammo[i] = nullptr;
    score[i] = nullptr;
    reloadHint[i] = nullptr;
  }
  for (const auto &button : kDevButtons)
    MenuAddDebugButton(button.id, button.text, 10, button.y, this);
  for (int i = 0; i < 2; ++i) {
    CTL3BASE *text = MenuCreateControl("StaticText", this);
    if (!text)
      continue;
    if (i == 0)
      text->SetTextSource(devText);
    text->SetId(i == 0 ? ID_DEV_TEXT : ID_DEV_TEXT2);
    text->SetPosXY(10, i == 0 ? 220 : 234);
    text->SetColor(0xFFFFFFFF);
    text->SetFontRes(TEXFONT2::Find("CourierNew9o"));
    text->SetHorizAlign(CTL3AL_NEAR);
    text->Start();
  }
  // Finds its controls by id, so it must run after the buttons and text lines exist.
  ShowDevItems(false);
  BuildHud();
  return 0;
}

void MENUGAMERUNNING::BuildHud() {
  visionGlow = AddWarn(this);
  zoom = AddHud<HUDZOOM>(this, "HudZoom", "Zoom", 0, 0, CTL3A_CENTER, CTL3A_CENTER);
  if (zoom) {
    zoom->SetHorizAlign(CTL3AL_CENTER)->SetColor(0xFFFFFFFF)->SetWidth(845)->SetHeight(640);
    zoom->Start();
  }
  strike = AddHud<HUDSTRIKE>(this, "HudStrike", "Strike", 0, 0, CTL3A_CENTER, CTL3A_CENTER);
  if (strike) {
    strike->SetPosXYF(-128.0f, -128.0f);
    strike->SetHorizAlign(CTL3AL_CENTER)->SetColor(0xFFFFFFFF);
    strike->Start();
  }
  devGlow = AddWarn(this);
  vision = AddHud<HUDVISION>(this, "HudVision", "huntervision", HUDLAYOUT_METER_X, HUDLAYOUT_METER_Y, CTL3A_CENTER,
                             CTL3A_END);
  if (vision) {
    vision->SetValue(0);
    vision->SetWidth(HUDLAYOUT_METER_WIDTH)->SetHeight(HUDLAYOUT_METER_HEIGHT);
    vision->SetGlowOffset(0, 0);
    vision->SetLeftInset(HUDLAYOUT_METER_LEFT_INSET);
    vision->SetRightInset(HUDLAYOUT_METER_RIGHT_INSET);
    vision->Start();
  }
  // The strip's name, so that an empty meter still says what it is for.
  visionLabel = MenuAddTextSmall(GameGetString(STR_VISION_LABEL), HUDLAYOUT_LABEL_X, HUDLAYOUT_LABEL_Y, CTL3AL_NEAR,
                                 this);
  // This label does not come from AddHud, so its anchor and hidden state are set by hand.
  if (visionLabel) {
    visionLabel->SetAnchor(CTL3A_CENTER, CTL3A_END);
    visionLabel->SetColor(0xFFFFFFFF);
    Shown(visionLabel, false);
  }
  iconBar = AddHud<HUDICONBAR>(this, "HudIconBar", "IconBar", HUDLAYOUT_ICONS_X, HUDLAYOUT_ICONS_Y, CTL3A_CENTER,
                               CTL3A_END);
  if (iconBar) {
    // FillIconBar uses iconBar without a test, so the call must stay inside this check.
    FillIconBar();
    iconBar->Start();
  }
  // A reload hint has two switches, its visible field and its EF_VISIBLE flag, and both start off.
  // ShowPlayerParts and CoverCounters work the flag, SetAmmo shows or hides the hint by the rounds
  // left, and UpdateHud pulses only a hint whose field is set.
  for (CTL3BASE *&hint : reloadHint) {
    hint = MenuAddTextSmall(GameGetString(196), -200, -35, CTL3AL_CENTER, this);
    if (hint) {
      hint->SetAnchor(CTL3A_CENTER, CTL3A_END);
      hint->SetVisible(false);
      hint->ClearFlag(EF_VISIBLE);
    }
  }
  multiplierLine = AddHud<CTL3BASE>(this, "StaticText", "Multiplier", 0, -120, CTL3A_CENTER, CTL3A_END);
  if (multiplierLine) {
    multiplierLine->SetTextW(GameGetString(8));
    multiplierLine->SetHorizAlign(CTL3AL_CENTER)->SetColor(0xFFFFDF1B);
    multiplierLine->SetFont("Fonts\\Hard Compound_20.abc");
    multiplierLine->Start();
  }
  for (int i = 0; i < HUNT_PLAYERS; ++i) {
    ammo[i] = AddHud<HUDAMMO>(this, "HudAmmo", "Ammo", HUDLAYOUT_AMMO_X, HUDLAYOUT_AMMO_Y, CTL3A_CENTER, CTL3A_END);
    if (ammo[i]) {
      ammo[i]->SetTextW(GameGetString(14));
      ammo[i]->SetTextColor(0xFFFED946);
      ammo[i]->SetFont("Fonts\\Hard Compound_20");
      ammo[i]->Start();
    }
    // Places used when ShowPlayerParts is called with multi false: players 0 to 3 stand at x 150,
    // 310, 470 and 630. With multi true it moves them into columns.
    score[i] = AddHud<HUDSCORE>(this, "HudScore", "Score", i * 160 + 150, 30, CTL3A_START, CTL3A_START);
    if (score[i]) {
      score[i]->SetTextW(GameGetString(110));
      score[i]->SetColor(0xFFFED946);
      score[i]->SetFont("Fonts\\Mafuta28o");
      score[i]->SetScore(0);
      score[i]->Start();
    }
  }
  health = AddHud<HUDHEALTH>(this, "HudHealth", "Health", HUDLAYOUT_HEALTH_X, HUDLAYOUT_HEALTH_Y, CTL3A_CENTER,
                             CTL3A_END);
  if (health) {
    health->SetTextW(GameGetString(109));
    health->SetSpacing(HUDLAYOUT_HEALTH_SPACING);
    health->Start();
  }
  // Starts at the top right; ShowRound moves it to the bottom centre when the hunters' columns
  // take the top.
  timer = AddHud<HUDTIMER>(this, "HudTimer", "Timer", -130, 30, CTL3A_END, CTL3A_START);
  if (timer) {
    timer->SetTextW(GameGetString(111));
    timer->SetHorizAlign(CTL3AL_NEAR)->SetColor(0xFFFED946);
    timer->SetFont("Fonts\\Mafuta28o");
    timer->Start();
  }
  caption = MenuAddHuntCaption(this);
}

void MENUGAMERUNNING::FillIconBar() {
  // Clearing comes first so that, without rules or a profile, the bar is left with no icons rather
  // than old ones.
  for (int slot = 0; slot < HUDICONBAR_SLOTS; ++slot)
    iconBar->SetIcon(slot, nullptr);
  ENTTMB1GAME *rules = MenuRules(this);
  const PROFILE *profile = rules ? rules->GetProfile() : nullptr;
  if (!profile)
    return;
  if (const WEAPONINFO *weapon = gEquip.weapons ? gEquip.weapons->GetItem(profile->GetSecondaryWeapon(0)) : nullptr)
    iconBar->SetIcon(5, weapon->thumbFile);
  // Maps a bar slot to its entry in profile->equipped, as the two orders differ: slot 0 reads
  // entry 2, slot 1 reads entry 0. The second field is the picture for a slot with nothing in it.
  static const struct {
    int entry;
    const char *none;
  } kSlots[5] = {{2, "Models\\Accessories\\ThumbBrelinNone.dds"},
                 {0, "Models\\Accessories\\ThumbGlassesNone.dds"},
                 {1, "Models\\Accessories\\ThumbGloveNone.dds"},
                 {4, "Models\\Accessories\\ThumbScentNone.dds"},
                 {3, "Models\\Accessories\\ThumbCamoNone.dds"}};
  for (int slot = 0; slot < 5; ++slot) {
    const int index = profile->equipped[kSlots[slot].entry];
    // A negative index means nothing is worn there. That, a missing accessory list and an item not
    // found all lead to the slot's "none" picture.
    const ACCINFO *item = index >= 0 && gEquip.accessories ? gEquip.accessories->GetItem(index) : nullptr;
    iconBar->SetIcon(slot, item ? item->thumbFile : kSlots[slot].none);
  }
}

int MENUGAMERUNNING::Start() {
  TMB1MENUBASE::Start();
  return 1;
}

int MENUGAMERUNNING::Destroy() {
  if (ENTTMB1GAME *rules = MenuRules(this)) {
    // Unregisters only itself: if another hunt screen has registered since, clearing the pointer
    // would cut that one off from the rules.
    if (rules->GetMenuGameRunning() == this)
      rules->SetMenuGameRunning(nullptr);
    Shown(rules->GetScoreBlips(), true);  // the rules' pool outlives a hunt left covered
  }
  MenuStackClear();
  return TMB1MENUBASE::Destroy();
}

// The ammunition rows and reload hints stand at the top with several
// hunters only.
int MENUGAMERUNNING::TopParts(CTL3BASE *out[HUNT_TOP_PARTS]) const {
  int n = 0;
  for (int i = 0; i < HUNT_PLAYERS; ++i) {
    // Each player takes three entries, null where a part does not count, so positions stay fixed:
    // player 1 has 3 to 5, the timer has 12. CoverCounters relies on this to match counterShown by
    // index.
    out[n++] = score[i];
    for (CTL3BASE *part : {static_cast<CTL3BASE *>(ammo[i]), reloadHint[i]})
      out[n++] = part && part->vertAnchor == CTL3A_START ? part : nullptr;
  }
  out[n++] = timer;
  return n;
}

// A part reaches a line of its font below its point (a pulsing score a
// tenth more), a score its chain line 40 below that; a reload hint at the
// top shows whenever the weapon runs empty.
float MENUGAMERUNNING::GetCountersBottom() const {
  CTL3BASE *parts[HUNT_TOP_PARTS];
  const int count = TopParts(parts);
  float bottom = 0;
  for (int i = 0; i < count; ++i) {
    const CTL3BASE *part = parts[i];
    bool isScore = false, isHint = false;
    for (int p = 0; p < HUNT_PLAYERS; ++p) {
      isScore |= part == score[p];
      isHint |= part == reloadHint[p];
    }
    if (!part || part->vertAnchor != CTL3A_START || !(isHint || part->TestFlag(EF_VISIBLE)))
      continue;
    const float line = part->font ? 1.1f * part->font->GetLineHeight() : 0.0f;
    // For a score whose anchored y is 30 and a font line of 20 this gives 30 + 40 + 22 = 92. The
    // lowest such edge wins, and the result is 0 if no part counts.
    bottom = std::max(bottom, HudAnchoredPos(part).y + (isScore ? 40 : 0) + line);
  }
  return bottom;
}

void MENUGAMERUNNING::CoverCounters(bool covered) {
  // Covering twice must not reach the loop: the second pass would record the parts as hidden, and
  // uncovering would then not bring them back.
  if (covered == countersCovered)
    return;
  countersCovered = covered;
  CTL3BASE *parts[HUNT_TOP_PARTS];
  const int count = TopParts(parts);
  // They draw by their entity flag, not the controls' visible field.
  for (int i = 0; i < count; ++i) {
    if (!parts[i])
      continue;
    if (covered)
      counterShown[i] = parts[i]->TestFlag(EF_VISIBLE);
    Shown(parts[i], !covered && counterShown[i]);
  }
  // The score pop-ups stand still while the hunt waits: under a notice a
  // kill's "+150" stood over its title.
  if (ENTTMB1GAME *rules = MenuRules(this))
    Shown(rules->GetScoreBlips(), !covered);
}

void MENUGAMERUNNING::Activate() {
  MENU3BASE::Activate();
  CoverCounters(false);
  if (ENTTMB1GAME *rules = MenuRules(this)) {
    rules->ForceResume();
    rules->ApplySettings();
  }
}

void MENUGAMERUNNING::Deactivate() {
  MENU3BASE::Deactivate();
  CoverCounters(true);
  if (ENTTMB1GAME *rules = MenuRules(this))
    rules->Pause();
  Ds2SetGroupVolume(1, 0.0f);
  Ds2SetGroupVolume(8, 0.0f);
}

void MENUGAMERUNNING::SetScore(int player, int value) {
  // The range test stands before the array access, so a player number outside 0 to 3 is dropped
  // without reading score. SetChain and SetCalibre follow the same order.
  if (player >= 0 && player < HUNT_PLAYERS && score[player])
    score[player]->SetScore(value);
}

void MENUGAMERUNNING::SetChain(int player, int chain) {
  if (player >= 0 && player < HUNT_PLAYERS && score[player])
    score[player]->SetChain(chain);
}

void MENUGAMERUNNING::SetAmmo(int player, int rounds) {
  if (player < 0 || player >= HUNT_PLAYERS)
    return;
  if (ammo[player])
    ammo[player]->SetAmmo(rounds);
  // The hint follows the count even when the ammunition row is missing: 0 rounds shows it, 1 hides
  // it again.
  MenuShowControl(reloadHint[player], rounds <= 0);
}

void MENUGAMERUNNING::SetCalibre(int player, int calibre) {
  if (player >= 0 && player < HUNT_PLAYERS && ammo[player])
    ammo[player]->SetCalibre(calibre);
}

void MENUGAMERUNNING::ShowCaption(const char16_t *text, const char *, float seconds) {
  if (caption)
    caption->ShowText(text, seconds);
}

void MENUGAMERUNNING::ShowVisionPrompt(bool on) {
  if (!vision)
    return;
  if (on)
    vision->ShowPrompt();
  else
    vision->HidePrompt();
}

void MENUGAMERUNNING::SetVisionActive(bool on, uint32_t tint) {
  ENTTMB1GAME *rules = MenuRules(this);
  if (on) {
    // Without rules the multiplier counts as 1, and at 1 or below no line appears; 1.5 gives "1.5x
    // Score".
    const float multiplier = rules ? rules->GetScoreMultiplier() : 1.0f;
    if (multiplierLine && multiplier > 1.0f) {
      char line[32];
      snprintf(line, sizeof line, "%1.1fx Score", multiplier);
      multiplierLine->SetText(line);
      multiplierLine->SetFlag(EF_VISIBLE);
    }
    if (visionGlow) {
      visionGlow->StartGlow();
      // Splits tint into red, green and blue from 0 to 255: 0xFF8000 becomes 255, 128, 0. The top
      // byte is ignored.
      visionGlow->SetColor(static_cast<float>((tint >> 16) & 0xFF), static_cast<float>((tint >> 8) & 0xFF),
                           static_cast<float>(tint & 0xFF));
    }
    return;
  }
  Shown(multiplierLine, false);
  if (visionGlow)
    visionGlow->Stop();
}

void MENUGAMERUNNING::FlashStrike() {
  if (strike)
    strike->Trigger();
}

void MENUGAMERUNNING::FlashZoom() {
  if (zoom)
    zoom->Hide();
}

void MENUGAMERUNNING::ShowRound() {
  ENTTMB1GAME *rules = MenuRules(this);
  if (!rules)
    return;
  const int mode = rules->GetGameMode();
  // GM_SINGLE counts as multi, so it gets the column layout and the bottom timer, and further down
  // also the vision strip. GM_PROFILE keeps the places from BuildHud.
  const bool multi = mode == GM_COOP || mode == GM_SINGLE || mode == GM_VERSUS;
  for (int i = 0; i < HUNT_PLAYERS; ++i)
    if (rules->IsPlayerActive(i))
      ShowPlayerParts(i, multi);
  Shown(health, true);
  if (timer) {
    if (multi) {
      timer->SetAnchor(CTL3A_CENTER, CTL3A_END);
      timer->SetHorizAlign(CTL3AL_CENTER);
      timer->SetPosXY(0, -55);
    }
    Shown(timer, true);
  }
  if (mode == GM_SINGLE || mode == GM_PROFILE) {
    Shown(vision, true);
    Shown(visionLabel, true);
    Shown(iconBar, true);
    // The bar's flag is set in both modes, but SetShown receives true only for GM_PROFILE.
    if (iconBar)
      iconBar->SetShown(mode == GM_PROFILE);
  }
  MouseCursorSetShape(-1);
}

// One hunter's score stands at the top left, the ammunition row and reload
// hint in the bottom panel. Several hunters each have a column across the
// top: the score in the player's colour, the row and the hint under it, so
// each sees when to reload.
void MENUGAMERUNNING::ShowPlayerParts(int i, bool multi) {
  const int column = HUDLAYOUT_COLUMNS_LEFT + i * HUDLAYOUT_COLUMN_WIDTH;
  const struct {
    CTL3BASE *part;
    int x, y;
  } places[] = {{score[i], HUDLAYOUT_COLUMN_SCORE_X, HUDLAYOUT_COLUMN_SCORE_Y},
                {ammo[i], HUDLAYOUT_COLUMN_AMMO_X, HUDLAYOUT_COLUMN_AMMO_Y},
                {reloadHint[i], HUDLAYOUT_COLUMN_HINT_X, HUDLAYOUT_COLUMN_HINT_Y}};
  for (const auto &place : places) {
    if (!place.part)
      continue;
    if (multi) {
      place.part->SetAnchor(CTL3A_CENTER, CTL3A_START);
      place.part->SetPosXY(column + place.x, place.y);
    }
    Shown(place.part, true);
  }
  if (score[i])
    if (ENTTMB1GAME *rules = MenuRules(this))
      score[i]->SetColor(rules->GetPlayerColor(i));
}

int MENUGAMERUNNING::GameEvent(int id, GAMEEVENT *e) {
  switch (id) {
  case TMB1_START:
    ShowRound();
    break;
  case GE_SCOPEIN:
    if (zoom)
      zoom->Show();
    break;
  case GE_SCOPEOUT:
    if (zoom)
      zoom->StartHide();
    break;
  case GE_PLAYERSTATE:
    // If the event or a live weapon of this class is missing, the calibre shown stays as it was.
    if (ENTWEAPON1 *weapon = e ? Tmb1LiveAs<ENTWEAPON1>(e->weapon) : nullptr)
      SetCalibre(e->player, weapon->GetWeaponType());
    break;
  }
  return 1;
}

int MENUGAMERUNNING::Draw() {
  ENTTMB1GAME *rules = MenuRules(this);
  // Answers 0 while the rules hide the HUD; the elements' own flags stay as they are, so nothing
  // has to be restored afterwards.
  return rules && rules->IsHudHidden() ? 0 : 1;
}

int MENUGAMERUNNING::Update(float dt) {
  MENU3BASE::Update(dt);
  if (visionGlow) {
    // Refitted on each call, so a change of screen size is followed. At 1920 by 1080 with a scale
    // of 0.75 the glow is 1440 wide and 1080 high, placed at 720, 540.
    const float s = I3dGetWideScale(), w = static_cast<float>(gDx9.screenWidth), h = static_cast<float>(gDx9.screenHeight);
    visionGlow->SetPosXYF(w * s / 2, h / 2);
    visionGlow->SetWidthF(w * s)->SetHeightF(h);
  }
  pulseClock += GameGetDelta();
  ENTTMB1GAME *rules = MenuRules(this);
  // A notice over the hunt ends first: the stage's end takes over from the
  // screen taking input, never beside it. A round already over (the last
  // heart went in this walk) has its own end.
  if (active && rules && rules->GetStageTimer() < 0.0f && !rules->IsRoundOver() &&
      MenuReplace(this, "MenuPostStage") == 0) {
    // Reached only after MenuReplace has reported success with 0; if it fails, the round stays
    // open and the next Update tries again. From here on the code uses the local rules pointer and
    // no member, since the screen has been replaced.
    rules->EndRound();
    // The score and pay are final: on disk before "Time's Up" gives way.
    MenuBookRound(rules);
    return 0;
  }
  fpsTime += GameGetRealDelta();  // the game step slows in hunter vision
  ++fpsFrames;
  // Averages over at least a second of real time: 75 frames in 1.25 s give 60. Until the first
  // second is up fps is 0, which is why the text below tests it before dividing.
  if (fpsTime >= 1.0f) {
    fps = fpsFrames / fpsTime;
    fpsTime = 0;
    fpsFrames = 0;
  }
  if (devItemsShown && rules && rules->GetInputEntity())
    if (CTL3BASE *line = FindControl(ID_POSITION)) {
      const VECTOR3 *pos = rules->GetInputEntity()->GetPos();
      char text[112];
      snprintf(text, sizeof text, "pos %6.2f, %6.2f, %6.2f\nfps:%5.1f  %5.1f ms", pos ? pos->x : 0.0,
               pos ? pos->y : 0.0, pos ? pos->z : 0.0, static_cast<double>(fps),
               fps > 0 ? 1000.0 / static_cast<double>(fps) : 0.0);
      line->SetText(text);
    }
  UpdateHud();
  return 1;
}

void MENUGAMERUNNING::UpdateHud() {
  ENTTMB1GAME *rules = MenuRules(this);
  if (!rules)
    return;
  // Rounds to the nearest second: 59.6 shows 60, 59.4 shows 59.
  if (timer)
    timer->SetTime(static_cast<int>(rules->GetStageTimer() + 0.5f));
  // The meter and hearts show player 0 whatever the number of hunters.
  const PLAYERSTATE *player = rules->GetPlayerState(0);
  if (vision && player)
    vision->SetValue(player->hunterMeter);
  if (health && player)
    health->SetHealth(player->hearts);
  // Two pulses per second of pulseClock: about half opacity at 0, full at 0.125 s, clear at 0.375
  // s. The value goes into the top byte of the colour, above the RGB part.
  const uint32_t alpha = static_cast<uint32_t>((std::sin(pulseClock * 3.141592f * 4) + 1) * 0.5f * 255);
  if (multiplierLine && multiplierLine->TestFlag(EF_VISIBLE))
    multiplierLine->SetColor(alpha << 24 | 0xFED946);
  for (CTL3BASE *hint : reloadHint)
    if (hint && hint->visible)
      hint->SetColor(alpha << 24 | 0xFFFFFF);
}

void MENUGAMERUNNING::ShowDevItems(bool shown) {
  // A debug control needs its id in this list, or Ctrl+C will not reach it. The method does not
  // set devItemsShown; the caller keeps that in step.
  for (int id : {4, 6, 7, 10, 11, 13, 14, 15, 16, 17, 5, 8, 9})
    MenuAllowControl(FindControl(id), shown);
}

void MENUGAMERUNNING::BindTo(const char *name) {
  ENTBASE *root = GetRoot();
  ENTBASE *entity = root ? root->FindName(name) : nullptr;
  ENTTMB1GAME *rules = MenuRules(this);
  if (entity && rules) {
    rules->BindCameraToEntity(entity);
    rules->BindInputToEntity(entity);
  }
}

// After the stage's PostStage, which may have destroyed this screen.
static void ShowRoundDead() {
  if (MENU3BASE *screen = MenuFindScreen(MENUGAMERUNNING::statics.name))
    MenuReplace(screen, "MenuRoundDead");
}

int MENUGAMERUNNING::DevKey(int scanCode) {
  ENTTMB1GAME *rules = MenuRules(this);
  switch (scanCode) {
  case KEY_S:
    if (devGlow) {
      if (gDevGlowOn)
        devGlow->StartGlow();
      else
        devGlow->Stop();
    }
    gDevGlowOn = !gDevGlowOn;
    break;
  case KEY_Z:
    if (PLAYERSTATE *player = rules ? rules->GetPlayerState(0) : nullptr) {
      player->RemoveHearts(1);
      if (player->hearts <= 0)
        rules->RequestStageEnd(ShowRoundDead);
    }
    break;
  case KEY_X:
    if (rules) {
      for (int i = 0; i < 2; ++i)
        if (PLAYERSTATE *player = rules->GetPlayerState(i))
          player->AddScore(10000, true);
      // Leaves the ending to Update, which replaces the screen once the countdown has passed below
      // 0.
      rules->SetStageTimer(2.0f);
    }
    break;
  case KEY_C:
    devItemsShown = !devItemsShown;
    ShowDevItems(devItemsShown);
    break;
  case KEY_SPACE:
    if (rules)
      rules->ClearFlag(GF_DEBUGWAIT);
    break;
  }
  // No key returns 0, so the test in OnInput lets the event run on through the normal handling.
  return 1;
}

int MENUGAMERUNNING::OnInput(SLEVENT *ev) {
  if (!active)
    return 2;
  // Developer keys change scores and the stage's end: only for developers.
  TMB1HOST *host = Tmb1GameGetHost();
  // DevKey stands last in the chain, so it runs only for a key press by a developer with a Ctrl
  // key held.
  if (ev->type == SL_KEYDOWN && host && host->IsDeveloper() &&
      (SlKeyIsDown(KEY_CTRL_LEFT) || SlKeyIsDown(KEY_CTRL_RIGHT)) && DevKey(ev->data0) == 0)
    return 0;
  if (MenuIsEsc(ev)) {
    // Posting instead of opening the menu here sends Esc, and pad start below, through the
    // ID_PAUSE case, where the readiness test stands once for both.
    MenuPostControl(ID_PAUSE);
    return 1;
  }
  if (ev->type == SL_MENUSTART)
    MenuPostControl(ID_PAUSE);
  int id = 0;
  // id starts at 0, which is also ID_PAUSE, so an event that activates nothing has to leave before
  // the switch.
  if (!MenuActivated(ev, &id))
    return 1;
  ENTTMB1GAME *rules = MenuRules(this);
  switch (id) {
  case ID_PAUSE:
    if (!rules || !rules->GetFlag(GF_READYTOSTART))
      return 1;
    MenuPush(GetParent(), "MenuInGame");
    return 0;
  case 6:
    BindTo("Observer0");
    break;
  case 7:
    BindTo("Observer1");
    break;
  case 8:
  case 9:
    MenuEnablePlayerControl(rules, id == 8);
    break;
  case 10:
    BindTo("Player0");
    break;
  case 11:
    BindTo("Player1");
    break;
  case 14:
  case 15:
  case 16:
    if (rules) {
      rules->SetTimeScale(id == 14 ? 2.0f : id == 15 ? 1.0f : 0.1f);
      // Choosing a speed also pops a pause, the counterpart to the level that Pause Time pushes.
      rules->PopPause();
    }
    break;
  case 17:
    if (rules)
      rules->PushPauseLevel();
    break;
  }
  return 1;
}
