// The game screens' setting: the menu tests' setting with the rules entity
// "Tmb1Game" started under the root, its record tables written into the
// data folder (two stages: 1-1 selectable in the picker with targets
// 1000/2000/3000, 1-2 not; four weapons; two accessories), a save folder in
// a scratch folder, and an application host that counts its world
// clearings and pauses. Stage scripts are not run: the screens are driven
// through the events the scripts would send.
#pragma once

#include <memory>
#include <string>

#include "MenuTestKit.h"
#include "entity/EntLive.h"
#include "game/EntTmb1Game.h"
#include "game/Tmb1GameHost.h"

class HUNTHOST : public TMB1HOST {
public:
  void SetTimeScale(float) override {}
  void PushPause() override { ++pause; }
  void PopPause() override { --pause; }
  void ForcePause() override { pause = 1; }
  void ForceResume() override { pause = 0; }
  bool IsPaused() const override { return pause > 0; }
  int SetLanguage(int) override { return 0; }
  void ClearWorld() override { ++clears; }
  ENTBASE *GetMenuEntity() override { return EntLiveFind(menus); }  // the game forgets it once gone
  void SetKeyboardEnt(ENTBASE *) override {}
  const char *GetBasePath() const override { return "Tembrook"; }
  bool IsDeveloper() override { return developer; }

  int pause = 0, clears = 0;
  bool developer = false;
  ENTBASE *menus = nullptr;
};

class HuntTest : public MenuTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // The one menu under "Menus" of that class, or null.
  MENU3BASE *Screen(const char *className) const;
  // Updates every menu under "Menus" (and their controls) by dt, then the
  // rules entity's step after the walk, as a frame does.
  void Update(float dt);

  ENTTMB1GAME *rules = nullptr;
  HUNTHOST host;
  // The "Achievements.ini" written before the classes read it (set before
  // SetUp); empty: the kit's one record.
  std::string achievementsIni;

private:
  std::unique_ptr<TmbTempDir> home;
  std::string oldHome;
  bool hadHome = false;
};
