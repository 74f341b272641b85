// What the two player join screens ("MenuMultiVsJoin" for four pads,
// "MenuMultiCoopJoin" for two) share: player i is driven by pad i. A player
// joins with A (out -> choosing a weapon), steps through the purchased
// weapons of shop category 0 with the d-pad, and is ready with A again; B
// goes back a step. Accept (enabled once somebody is ready and nobody is
// still choosing) opens the stage loading screen; back opens the stage
// menu on the stage it came from. A player whose profile has no purchased weapon in the list cannot
// join and is told so. Without a pad bound to player 0 the keyboard plays
// player 0: Enter joins, readies and then accepts, the left and right
// arrows step the weapon; Esc cancels player 0's ready (its panel says so,
// where a pad's says B), else leaves as back does. Left and right never
// move the focus here. Window thread only.
#pragma once

#include "Src/SlPad.h"
#include "game/Profile.h"
#include "menus/Tmb1MenuBase.h"

class SETTINGS;
class SHOPLIST;

enum { JOIN_OUT = 0, JOIN_CHOOSING = 1, JOIN_READY = 2 };
enum { JOIN_PLAYERS_MAX = 4, JOIN_TEXT_MAX = 128 };

// Where one player's controls stand.
struct JOINQUADRANT {
  int modelX, modelY, modelW, modelH;
  int statusX, statusY;
  int weaponX, weaponY;
  int hintX, hintY;
};

// What makes one screen.
struct JOINLOOK {
  int players;
  int acceptId, backId;
  int prevBase, nextBase, readyBase, idleBase;  // per-player ids: base + player
  int otherIdResult;                            // walk code for any other id
  bool fourPlayer;  // d-pad only while choosing, hint disabled when hidden, accept focused when it opens
  const JOINQUADRANT *quadrants;
};

class MENUJOINBASE : public TMB1MENUBASE {
public:
  int Update(float dt) override;  // the pads; 1
  int Draw() override;            // weapon models without the world's cube map; 1
  int Destroy() override;         // gives back the shop list
  int OnInput(SLEVENT *ev) override;  // inactive: 2

  // Pad input for player i: the newly pressed buttons, in the screen's order.
  void HandlePad(int player, uint32_t pressed);
  void RefreshPlayer(int player);
  void ShowWeapon(int player);
  // The weapon shown becomes player's for this round (the rules' round
  // weapon); the career's loadout stays.
  void StoreWeaponChoice(int player);
  // Steps the index by step (+1 / -1) with wrap-around until an entry's id
  // is a purchased weapon: after one full cycle without one the index stays
  // and the answer is false.
  bool StepPurchasedWeapon(int player, int step);
  // Whether any entry of the list passes the purchase test.
  bool HasPurchasedWeapon() const;
  void UpdateAcceptButton();
  // Player's name over its panel at x, y in the player's colour, as the
  // results name it.
  void AddPlayerTitle(int player, int x, int y);

  int state[JOIN_PLAYERS_MAX] = {};
  int weaponIndex[JOIN_PLAYERS_MAX] = {};
  bool noWeaponNotice[JOIN_PLAYERS_MAX] = {};
  CTL3BASE *model[JOIN_PLAYERS_MAX] = {};
  CTL3BASE *status[JOIN_PLAYERS_MAX] = {};
  CTL3BASE *weaponName[JOIN_PLAYERS_MAX] = {};
  CTL3BASE *hint[JOIN_PLAYERS_MAX] = {};
  CTL3BASE *title[JOIN_PLAYERS_MAX] = {};
  CTL3BASE *acceptButton = nullptr;
  PROFILE *profile = nullptr;    // the game's, not owned
  SETTINGS *settings = nullptr;  // the game's, not owned
  SHOPLIST *shop = nullptr;
  bool keyboardNamed = false;  // player 0's status names the keyboard's key

protected:
  // Builds the players' controls and the buttons after the screen's own
  // backdrop; the caller adds its titles, links and sounds.
  void BuildPlayers(const JOINLOOK *look);
  const JOINLOOK *look = nullptr;

private:
  // No pad is bound to player 0: the keyboard plays it.
  bool KeyboardHunter() const;
  bool KeyboardPlays(const SLEVENT *ev) const;
  int OnKeyboard(SLEVENT *ev);  // 0: the key acted (and is spent)
  void SetStatusText(int player);
  void BuildHintText(int player, char16_t *out) const;
  bool TryJoin(int player);
};
