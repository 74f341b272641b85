// "MenuLodge": the hunting lodge between hunts. It clears the game's world
// and runs the lodge script, which builds the lodge world; a look-at camera
// ("Camera") glides between camera-waypoint stations: next and previous
// follow a station's links 1 and 0, select its link 2 (a station linked to
// itself there has nothing to enter). Entering a shop close-up station
// pushes the shop of its category over the lodge; the camera glides back
// when it is popped. The pointer hovers over the trophies on display
// (static objects named by the achievements' lodgeName), which pulse while
// their name and description fade in; trophies of achievements the profile
// has not earned are hidden and cannot be hovered. The armory door
// ("ArmoryDoor") opens and closes as the camera passes its stations.
//
// The station in view is named at the top of the screen: the string whose
// id the station's gameEvent holds (the lodge map's data; 0 names none).
// Beside the select button stands the name of the station it enters, and
// the profile's credits show at the bottom right.
//
// The trophy room button pushes the trophy room (every achievement, the
// earned ones highlighted) over the lodge; its back button pops it.
//
// The lodge is always pushed on the menu stack; its exit (also Esc and pad
// B) opens the return class the pushing menu set (the main menu when none)
// and pops the lodge, whose Destroy unloads the lodge world. Missing lodge entities are
// tolerated: no camera, no door or a missing link only skips their steps.
#pragma once

#include "Src/MathVec3.h"
#include "entity/EntQuery.h"
#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class CTL3BASE;
class ENTCAMERALOOKAT;
class ENTCAMERAWAYPOINT;
class ENTDOOR;
class STATICOBJECT;
struct AchievementInfo;

enum {
  LODGE_NEXT = 0,
  LODGE_PREV = 1,
  LODGE_SELECT = 2,
  LODGE_EXIT = 3,
  LODGE_TROPHY_ROOM = 7,  // ids 4-6 act as 0-2
  LODGE_TROPHY_ROOM_STRING = 239,
  LODGE_CREDITS_STRING = 24,
  LODGE_LINK_PREV = 0,
  LODGE_LINK_NEXT = 1,
  LODGE_LINK_SELECT = 2,
  LODGE_SHOP_PAGES = 6,  // shop stations 0-5 open the shop of that category
  LODGE_NAME_COLOR = 0x00FFFF00,
  LODGE_TEXT_COLOR = 0x00FFFFFF,
};

extern const char kLodgeScript[];  // "Maps\HuntingLodge\HuntingLodgeMain.lua"

// The shop category a close-up station opens, or -1 (other stations, and
// the display case "WptArCase1Cu").
int LodgeShopCategory(const char *stationName);

class MENULODGE : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // the world, controls and camera; 0
  int Destroy() override;            // unloads the lodge world
  int Update(float dt) override;     // trophy hover; 1
  int Draw() override { return 1; }
  int OnInput(SLEVENT *ev) override;
  void Activate() override;    // the shop was popped: buttons back, camera back
  void Deactivate() override;  // the shop was pushed: buttons hidden

  // Class settings read by the next lodge: the class its exit opens (null:
  // the main menu; kept when used) and the station it starts at (null: the
  // lodge's start; cleared when used).
  static void SetReturnClass(const char *className);
  static void SetStartStation(const char *stationName);
  static const char *GetReturnClass();
  static MENU3BASE *Open(ENTBASE *parent);

  // Moves the camera to station s (nothing for null); Step follows link k
  // of the current station, then runs the door rules.
  void MoveTo(ENTCAMERAWAYPOINT *s);
  void Step(int link);
  // After a select step: pushes the shop when the station is a shop page;
  // focusLeft, the control focused before the step, takes the focus back
  // when the shop is popped.
  void CheckShop(int focusLeft);
  // Shows the trophies of earned achievements, hides the others.
  void UpdateTrophies();
  // Pushes the trophy room over the lodge; the camera stays where it is.
  void OpenTrophyRoom();

  ENTCAMERAWAYPOINT *currentStation;
  ENTCAMERAWAYPOINT *previousStation;
  ENTCAMERALOOKAT *camera;
  ENTDOOR *door;
  STATICOBJECT *hovered;
  STATICOBJECT *hoveredFrame;
  VECTOR3 baseScale, frameBaseScale;
  int32_t trophyIndex, trophyType;
  float hoverTime, fadeTime;
  EntRayQuery ray;  // the pointer's pick ray and its nearest placed model
  float pointerX, pointerY;
  CTL3BASE *selectButton, *nextButton, *prevButton, *exitButton, *trophyButton;
  CTL3BASE *nameText, *descriptionText;
  CTL3BASE *stationText;  // the station's label
  CTL3BASE *selectLabel;  // the label of the station select enters
  CTL3BASE *creditsText;
  int32_t overlayFocus;  // the control focused when the shop or the trophy room was pushed; -1 none

private:
  ENTBASE *Find(const char *name) const;
  void DoorRules();
  void PickTrophy();
  void HoverChange(STATICOBJECT *candidate);
  void Pulse(float dt);
  void RestoreScales();
  void ShowCredits();
  void ShowButtons(bool on);
  void KeepFocus(bool selecting);  // whether select had the focus
  void FocusButton();
  int Exit();
};

intptr_t EcMenuLodge(EntNode *node, int kind, int a, void *p, int b);
