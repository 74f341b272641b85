/*
 * Runs a small state machine for each player, out, choosing and ready, and keeps the panels, the
 * rules entity and the accept button in step with it. A derived screen calls BuildPlayers with its
 * layout; after that Update feeds the pads' new presses to HandlePad, while OnInput turns keyboard
 * events into the same pad buttons. Both end in RefreshPlayer, which applies the new state. The
 * ready players' weapons go to the rules entity, so the next screen needs nothing from this one.
 */
#include "menus/MenuJoinBase.h"

#include "Graphics/EnvProjection.h"
#include "game/EntTmb1Game.h"
#include "game/EquipInfo.h"
#include "game/ShopPage.h"
#include "gui/Ctl3Base.h"
#include "gui/Ctl3Model2.h"
#include "menus/MenuClass.h"
#include "menus/MenuFactory.h"
#include "menus/MenuHunt.h"
#include "menus/MenuLoadout.h"
#include "menus/MenuMultiGrid.h"
#include "menus/MenuWideText.h"

namespace {

// Pad-button glyphs of the menu fonts.
const char16_t kPadA[] = u"\u0140";
const char16_t kPadB[] = u"\u0141";
const char16_t kPadDpad[] = u"\u0147";
const char16_t kEsc[] = u"Esc";
const char16_t kNoWeapon[] = u"No weapon bought: visit the lodge";

enum {
  STR_READY_BACK = 21,
  STR_READY_HINT = 76,
  STR_WEAPON = 136,
  STR_PRESS = 176,
  STR_READY = 195,
  STR_TO_JOIN = 235,
  STR_WEAPONS = 247,
};

// Appends the pieces to out in order.
void JoinText(char16_t *out, std::initializer_list<const char16_t *> pieces) {
  // MenuTextAppend adds to the text already there, so out must begin as an empty string. It must
  // have room for JOIN_TEXT_MAX characters.
  out[0] = 0;
  for (const char16_t *piece : pieces)
    MenuTextAppend(out, JOIN_TEXT_MAX, piece);
}

}  // namespace

void MENUJOINBASE::AddPlayerTitle(int player, int x, int y) {
  char16_t name[JOIN_TEXT_MAX];
  MultiPlayerName(name, JOIN_TEXT_MAX, player);
  ENTTMB1GAME *rules = MenuRules(this);
  title[player] = MenuAddText(name, x, y, CTL3AL_CENTER, this);
  if (title[player])
    title[player]->SetColor(rules ? rules->GetPlayerColor(player) : MENU_TEXT_COLOR);
}

// The look is kept by pointer and read until the menu ends, so it must outlive the menu. It is set
// first because the hint and status texts depend on it. The shop list acquired here is released in
// Destroy.
void MENUJOINBASE::BuildPlayers(const JOINLOOK *screenLook) {
  look = screenLook;
  ENTTMB1GAME *rules = MenuRules(this);
  profile = rules ? rules->GetProfile() : nullptr;
  settings = rules ? rules->GetSettings() : nullptr;
  shop = SHOPLIST::Acquire(0);
  for (int i = 0; i < look->players; ++i) {
    const JOINQUADRANT &q = look->quadrants[i];
    model[i] = MenuAddSpinningModel(0, q.modelX, q.modelY, q.modelW, q.modelH, this);
    status[i] = MenuAddTextSmall(u"", q.statusX, q.statusY, CTL3AL_CENTER, this);
    weaponName[i] = MenuAddTextSmall(GameGetString(STR_WEAPON), q.weaponX, q.weaponY, CTL3AL_CENTER, this);
    char16_t text[JOIN_TEXT_MAX];
    BuildHintText(i, text);
    hint[i] = MenuAddTextSmall(text, q.hintX, q.hintY, CTL3AL_CENTER, this);
    state[i] = i == 0 ? JOIN_CHOOSING : JOIN_OUT;
  }
  // Inside the frame's foot (at 150 they stood on its border).
  MenuAddBackButton(look->backId, -210, 140, this);
  acceptButton = MenuAddAcceptButton(look->acceptId, 210, 140, this);
  if (acceptButton && look->fourPlayer)
    acceptButton->Disable();
  // A second loop, because RefreshPlayer ends in UpdateAcceptButton, which looks at all players
  // and needs the button to exist.
  for (int i = 0; i < look->players; ++i) {
    weaponIndex[i] = 0;
    // Player 0 begins in choosing without pressing A, but still has to pass the weapon test;
    // failing it leaves the player out with the notice showing.
    if (state[i] == JOIN_CHOOSING && !TryJoin(i))
      state[i] = JOIN_OUT;
    RefreshPlayer(i);
    ShowWeapon(i);
  }
}

void MENUJOINBASE::BuildHintText(int player, char16_t *out) const {
  const char16_t *weapons = GameGetString(STR_WEAPONS), *ready = GameGetString(STR_READY_HINT);
  if (look->fourPlayer && player == 0)
    JoinText(out, {kPadDpad, u" ", weapons, u" ", ready});
  else
    JoinText(out, {kPadDpad, u" ", weapons, u" ", kPadA, u" ", ready});
}

void MENUJOINBASE::SetStatusText(int player) {
  CTL3BASE *text = status[player];
  if (!text)
    return;
  char16_t line[JOIN_TEXT_MAX];
  // Remembered so that Update can tell when a pad has come or gone and rewrite the text only then.
  if (player == 0)
    keyboardNamed = KeyboardHunter();
  if (state[player] == JOIN_READY) {
    // The keyboard's hunter cancels with Esc, a pad's with B.
    const char16_t *cancel = player == 0 && keyboardNamed ? kEsc : kPadB;
    if (look->fourPlayer)
      JoinText(line, {GameGetString(STR_READY), cancel, u" ", GameGetString(STR_READY_BACK)});
    else
      JoinText(line, {GameGetString(STR_READY)});
    text->SetTextW(line);
  } else if (noWeaponNotice[player]) {
    text->SetTextW(kNoWeapon);
  } else if (look->fourPlayer) {
    JoinText(line, {GameGetString(STR_PRESS), kPadA, u" ", GameGetString(STR_TO_JOIN)});
    text->SetTextW(line);
  } else {
    text->SetText("Press A to Join");
  }
}

bool MENUJOINBASE::HasPurchasedWeapon() const {
  const int count = shop ? shop->GetCount() : 0;
  for (int i = 0; i < count; ++i)
    if (profile && profile->IsWeaponPurchased(shop->GetItemId(shop->GetItem(i))))
      return true;
  return false;
}

// Joining needs a weapon to carry: without one the player stays out, told why.
bool MENUJOINBASE::TryJoin(int player) {
  noWeaponNotice[player] = !HasPurchasedWeapon();
  if (noWeaponNotice[player])
    return false;
  state[player] = JOIN_CHOOSING;
  return true;
}

bool MENUJOINBASE::StepPurchasedWeapon(int player, int step) {
  const int count = shop ? shop->GetCount() : 0;
  int index = weaponIndex[player];
  // With a step of 1 or -1 the last try lands on the starting entry again, so a player with a
  // single purchased weapon gets true and an unchanged index.
  for (int tries = 0; tries < count; ++tries) {
    // The remainder of a negative number is negative in C++, hence the added count: with 5
    // entries, index 0 and step -1 give -1, then 4, the last entry.
    index = ((index + step) % count + count) % count;
    if (profile && profile->IsWeaponPurchased(shop->GetItemId(shop->GetItem(index)))) {
      weaponIndex[player] = index;
      return true;
    }
  }
  return false;
}

void MENUJOINBASE::ShowWeapon(int player) {
  const BUYEQUIPINFO *entry = shop ? shop->GetItem(weaponIndex[player]) : nullptr;
  if (!entry)
    return;
  if (model[player]) {
    auto *view = static_cast<CTL3MODEL2 *>(model[player]);
    view->SetModel(entry->modelFile);
    view->SetViewDistance(entry->viewDist);
  }
  MenuSetControlText(weaponName[player], entry->shortName);
}

// The choice is the round's: the career's loadout is not touched, so
// there is nothing to save.
void MENUJOINBASE::StoreWeaponChoice(int player) {
  const BUYEQUIPINFO *entry = shop ? shop->GetItem(weaponIndex[player]) : nullptr;
  ENTTMB1GAME *rules = MenuRules(this);
  // The list can hold other kinds of equipment; only an entry of the weapon class is passed on.
  if (entry && rules && entry->GetClassInfo() == &gWeaponInfoClass)
    rules->SetRoundWeapon(player, shop->GetItemId(entry), entry->primaryWeapon);
}

// Call this after any change of state[player]. The rules entity hears of out and ready only: a
// player who goes from ready back to choosing stays active there, but accept is closed until the
// choice is made or dropped.
void MENUJOINBASE::RefreshPlayer(int player) {
  ENTTMB1GAME *rules = MenuRules(this);
  const bool choosing = state[player] == JOIN_CHOOSING;
  if (choosing)
    noWeaponNotice[player] = false;
  if (rules && state[player] == JOIN_OUT)
    rules->DeactivatePlayer(player);
  if (state[player] == JOIN_READY) {
    if (rules)
      rules->ActivatePlayer(player);
    StoreWeaponChoice(player);
  }
  SetStatusText(player);
  // The status line and the weapon panel take turns: the line shows while out or ready, the model,
  // name and hint while choosing.
  MenuShowControl(status[player], !choosing);
  for (CTL3BASE *c : {model[player], weaponName[player], hint[player]})
    MenuShowControl(c, choosing);
  if (look->fourPlayer)
    MenuEnableControl(hint[player], choosing);
  UpdateAcceptButton();
}

// Set once, not disabled on the way: a disabled focused button hands its
// focus on.
void MENUJOINBASE::UpdateAcceptButton() {
  if (!acceptButton)
    return;
  bool anyReady = false, choosing = false;
  for (int i = 0; i < look->players; ++i) {
    choosing = choosing || state[i] == JOIN_CHOOSING;
    anyReady = anyReady || state[i] == JOIN_READY;
  }
  // One ready player and three out open the button; one ready and one still choosing keep it
  // closed.
  const bool ready = anyReady && !choosing;
  if (ready && look->fourPlayer)
    SetDefaultFocus(look->acceptId);
  MenuEnableControl(acceptButton, ready);
}

// The order of the tests counts when buttons go down together. The d-pad comes before A, so
// readying stores the weapon just stepped to; B comes last, so A and B together bring a choosing
// player through ready back to choosing.
void MENUJOINBASE::HandlePad(int player, uint32_t pressed) {
  const bool steps = !look->fourPlayer || state[player] == JOIN_CHOOSING;
  if (steps && (pressed & SLPAD_DPADLEFT)) {
    StepPurchasedWeapon(player, -1);
    ShowWeapon(player);
  }
  if (steps && (pressed & SLPAD_DPADRIGHT)) {
    StepPurchasedWeapon(player, 1);
    ShowWeapon(player);
  }
  if (pressed & SLPAD_A) {
    if (state[player] == JOIN_OUT) {
      TryJoin(player);
      RefreshPlayer(player);
    } else if (state[player] == JOIN_CHOOSING) {
      state[player] = JOIN_READY;
      RefreshPlayer(player);
    }
  }
  if (pressed & SLPAD_B) {
    if (state[player] == JOIN_READY)
      state[player] = JOIN_CHOOSING;
    else if (state[player] == JOIN_CHOOSING)
      state[player] = JOIN_OUT;
    RefreshPlayer(player);
  }
}

int MENUJOINBASE::Update(float) {
  if (look && keyboardNamed != KeyboardHunter())
    SetStatusText(0);  // a pad bound to player 0, or gone
  for (int i = 0; look && i < look->players; ++i)
    if (const SLPAD *pad = SlGetPad(i))
      HandlePad(i, pad->pressedButtons);
  return 1;
}

int MENUJOINBASE::Draw() {
  EnvSetReflectionMap(-1);
  return 1;
}

int MENUJOINBASE::Destroy() {
  if (shop)
    shop->Release();
  // Cleared so that a second Destroy does not release the list twice.
  shop = nullptr;
  return TMB1MENUBASE::Destroy();
}

// Keys reach the menus as navigation events of pad 0 (Enter select, the
// arrows left and right); without a pad bound to player 0 they are the
// keyboard's.
bool MENUJOINBASE::KeyboardHunter() const { return look && look->players > 0 && !SlPadIsConnected(0); }

bool MENUJOINBASE::KeyboardPlays(const SLEVENT *ev) const { return ev->data0 == 0 && KeyboardHunter(); }

int MENUJOINBASE::OnKeyboard(SLEVENT *ev) {
  if (MenuIsEsc(ev)) {
    // Esc cancels player 0's ready, as B does by the screen's word; else it leaves.
    if (state[0] == JOIN_READY)
      HandlePad(0, SLPAD_B);
    else
      MenuPostControl(look->backId);
    return 0;
  }
  const bool keyboard = KeyboardPlays(ev);
  switch (ev->type) {
  case SL_MENUSELECT:
    // Enter joins and readies player 0; once ready the focused button acts,
    // or accept when nothing has the focus.
    if (!keyboard || (state[0] == JOIN_READY && Ctl3GetFocus()))
      return 1;
    // Player 0 normally starts in choosing, so the first Enter readies and the next accepts. The
    // enabled test is needed because a posted activation does not pass through the button, and
    // OnInput acts on the accept id without looking at the states.
    if (state[0] != JOIN_READY)
      HandlePad(0, SLPAD_A);
    else if (acceptButton && acceptButton->enabled)
      MenuPostControl(look->acceptId);
    break;
  // Sideways steps a weapon here, never the focus: the pads' d-pads are read
  // in Update.
  case SL_MENULEFT:
  case SL_MENURIGHT:
    // The event is spent even when it comes from a pad and no step is made here; otherwise the
    // focus would move as well.
    if (keyboard)
      HandlePad(0, ev->type == SL_MENULEFT ? SLPAD_DPADLEFT : SLPAD_DPADRIGHT);
    break;
  default: return 1;
  }
  // Changing the type keeps later handlers from taking the key for navigation.
  ev->type = SL_SPENT;
  return 0;
}

int MENUJOINBASE::OnInput(SLEVENT *ev) {
  if (!active)
    return 2;
  // Keys come before the control test, since some of them only queue an activation that arrives
  // here as an event of its own.
  if (look && OnKeyboard(ev) == 0)
    return 0;
  int id = -1;
  if (!look || !MenuActivated(ev, &id))
    return 1;
  if (id == look->acceptId)
    return MenuReplace(this, "MenuLoadScript");
  if (id == look->backId) {
    // Player 0 stays active; the others are taken out so that none who joined here is carried back
    // to the stage menu.
    if (ENTTMB1GAME *rules = MenuRules(this))
      for (int i = 1; i < TMB1_PLAYERS; ++i)
        rules->DeactivatePlayer(i);
    return LoadoutBack(this);  // the stage card it came from, one screen back
  }
  const int n = look->players;
  // No control sends these: the steps and the ready a script may post.
  if (id >= look->prevBase && id < look->prevBase + n) {
    const int count = shop ? shop->GetCount() : 0;
    const int i = id - look->prevBase;
    // Adding count before taking 1 off avoids a negative index: with 4 entries, index 0 gives 3.
    // An empty list is skipped, as the remainder by zero is undefined.
    if (count > 0)
      weaponIndex[i] = (weaponIndex[i] + count - 1) % count;
    ShowWeapon(i);
    return 0;
  }
  if (id >= look->nextBase && id < look->nextBase + n) {
    const int count = shop ? shop->GetCount() : 0;
    const int i = id - look->nextBase;
    if (count > 0)
      weaponIndex[i] = (weaponIndex[i] + 1) % count;
    ShowWeapon(i);
    return 0;
  }
  if (id >= look->readyBase && id < look->readyBase + n) {
    state[id - look->readyBase] = JOIN_READY;
    RefreshPlayer(id - look->readyBase);
    return 0;
  }
  if (id >= look->idleBase && id < look->idleBase + n)
    return 0;
  return look->otherIdResult;
}
