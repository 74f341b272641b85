// TMB1MENUBASE: the game-level base of every game menu (all but the
// developer overlay). It finds the rules entity "Tmb1Game" at Init, may run
// a Lua script whose global "Start" (or "Create") is called with the menu,
// and plays its music file through the "Music" entity when started.
#pragma once

#include "menus/Menu3Base.h"

class SCRIPT;

enum { MENU_MUSIC_MAX = 64 };

class TMB1MENUBASE : public MENU3BASE {
public:
  static const EntClassInfo classInfo;
  const EntClassInfo *GetClassInfo() const override { return &classInfo; }

  // MENU3BASE::Init; without a parent 1 (no game, name stays "Menu3Base");
  // else the rules entity found from the tree's root, the class name as
  // entity name; 0.
  int Init(EntNode *node) override;
  int Start() override;    // the music file, when set; 1
  int Destroy() override;  // frees the script; 1
  int OnInput(SLEVENT *) override { return active ? 1 : 0; }

  // Menu data path + script file: false when missing or no instance could
  // be made; else the script is loaded and started (kept, not self-deleting).
  bool LoadScript();
  // Calls the script's global "Start" / "Create" with the menu; false
  // without a script.
  bool CallScriptStart() { return CallScript("Start"); }
  bool CallScriptCreate() { return CallScript("Create"); }
  // LoadScript, then its "Start": how a scripted menu begins its start.
  // False when the script took this menu away (destroyed it, or every
  // menu): the caller must not touch it again.
  bool RunStartScript();

  // A line of the voice table on sound group 6 at full volume, not cutting
  // a line that still plays; and a row of it as the music.
  static void PlayVoice(int row);
  static void PlayRandomVoice(int first, int last);
  void PlaySongRow(int row);

  ENTBASE *game;  // the rules entity found at Init, not owned: reach it through MenuRules
  SCRIPT *script;  // nulled when the script deletes itself
  char musicFile[MENU_MUSIC_MAX];

private:
  bool CallScript(const char *function);
};
