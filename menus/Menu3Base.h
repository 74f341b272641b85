// MENU3BASE: the engine-level base of every menu. A menu is an entity under
// "Menus" whose children are its controls; it reacts to input while active
// and draws them while visible. Leaf menus answer the tree's input walk
// with the walk codes below and wire their controls for keyboard and pad
// navigation with the focus operations here.
//
// Walk codes (what OnInput returns):
//   1  go on into this menu's controls, then its later siblings;
//   2  skip its controls (every leaf menu while it is not active);
//   0  end the walk at once: the menu changed screens or destroyed itself.
//
// Menus act on control events, never on keys directly: a menu turns its
// back key into the activation of one of its own buttons by posting
// (SL_CONTROL, id, CTL3N_ACTIVATED), which the queue hands back later in
// the same input pass. Every new menu empties the event queue in Init, so
// no event outlives a screen change. Window thread only.
#pragma once

#include <cstdint>

#include "entity/EntBase.h"

class CTL3BASE;

enum {
  MENU_CLASS_NAME_MAX = 64,
  MENU_FILE_MAX = 260,
  // Menus draw every frame, a title card over the whole screen: a script
  // may not make one while this many exist (its maker fails).
  MENU_LIVE_MAX = 32,
};

class MENU3BASE : public ENTBASE {
public:
  static const EntClassInfo classInfo;
  const EntClassInfo *GetClassInfo() const override { return &classInfo; }
  MENU3BASE();
  ~MENU3BASE() override;
  static int CountLive();  // menus that exist now

  int Init(EntNode *node) override;  // active, visible, opaque; flushes events; 0
  int Shutdown() override;           // deactivates; Destroy unless a fade-out time is set; 0
  int Destroy() override;            // tells the tree, marks the node dead, deletes; 1
  int Update(float) override { return 1; }
  int Draw() override { return visible ? 1 : 0; }
  int Refresh() override { return 0; }
  int OnInput(SLEVENT *ev) override;  // HandleEvent: OnMenuEvent while active, else 0

  virtual void Activate() { active = true; }
  virtual void Deactivate() { active = false; }
  virtual void Show() { visible = true; }
  virtual void Hide() { visible = false; }
  virtual int OnMenuEvent(SLEVENT *) { return 1; }

  // The first child, in child order, with that control id; null when none.
  CTL3BASE *FindControl(int id) const;
  // Gives control id its four neighbours by id (an id naming no control,
  // such as -2, gives none that way); nothing when id names none. true.
  bool SetNeighbours(int id, int up, int down, int left, int right);
  // Chains ids first..last for up and down (left and right for
  // LinkHorizontal), wrapping at both ends. true.
  bool LinkVertical(int first, int last);
  bool LinkHorizontal(int first, int last);
  // Chains the controls of ids[0..count) for up and down in that order, the
  // order they are drawn in from the top, wrapping at both ends. true.
  bool LinkVerticalOrder(const int *ids, int count);
  // The focus to that control, or to none when the id is missing; whether it exists.
  bool FocusControl(int id);
  // The focus to that control afresh; a resting pointer does not take it.
  void SetDefaultFocus(int id);

  void SetNextClass(const char *className);    // null empties it
  void SetReturnClass(const char *className);  // null empties it
  void SetScriptFile(const char *fileName);
  void SetOpenArg(int value) { openArg = value; }
  // What the screen holds chosen beside its focus (the profile list's
  // slot; -1: nothing), noted on the way to a screen it opens and taken
  // again when that way leads back to it (MenuTrail.h).
  virtual int GetChoice() const { return -1; }
  virtual void TakeChoice(int) {}
  // The control the back key presses while this screen takes input and the
  // control shows and is enabled; -1 (after Init): none.
  void SetBackControl(int id) { backControl = id; }
  float GetFadeLevel() const { return fadeLevel; }
  bool IsActive() const { return active; }

  // Class steps every menu class shares: the menu data path (also installs
  // the controls' fade-with-parent and body-text hooks and the menu stack
  // the rules entity pushes through), forgetting the interned world-file
  // paths, and nothing to release.
  static int SetDataPath(const char *dataPath);
  static int ResetClass();
  static int ReleaseClass() { return 0; }
  // Menu data folder + fileName (valid until the next call).
  static const char *MakePath(const char *fileName);

  char nextClass[MENU_CLASS_NAME_MAX];
  char returnClass[MENU_CLASS_NAME_MAX];
  char scriptFile[MENU_FILE_MAX];
  bool active;
  bool visible;
  float fadeOutTime;  // non-zero: Shutdown starts the fade timer instead of destroying
  float fadeTimer;
  float fadeLevel;  // 1.0 opaque; controls multiply their alpha by it
  int32_t openArg;
  int32_t backControl;
};

// The back key for the menu root, before its walk: when a menu among root's
// children and grandchildren takes input and its back control shows and is
// enabled, ev (SL_MENUBACK) is spent and that control's activation queued,
// which the menu then handles as a click on it. The last such menu in tree
// order takes it. True when it did.
bool MenuTakeBackKey(ENTBASE *root, SLEVENT *ev);

// The fade level controls under this parent inherit: the menu's, or 1.0
// (opaque) under any other parent.
float MenuParentFade(ENTBASE *parent);
