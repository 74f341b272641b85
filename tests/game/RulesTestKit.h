// A world for the rules entity's tests, on the recording device: the animal
// world of AnimalTestKit.h with its own record tables (two animal records,
// three weapons, two accessories, one stage, one treasure achievement), a
// string table whose string i reads "s<i>", a save folder in a scratch
// folder, an in-hunt screen and an application host that record what they
// are told, and the rules entity "Game" started under "Root" beside
// "World", "Blips", "Cursors" and "Menus" (the players, reticles, blips,
// coins and treasures are the game's own classes).
// The engine log is caught: Voices() lists the spoken rows in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AnimalTestKit.h"
#include "Src/StrTable.h"
#include "entity/EntTree.h"
#include "GameTestSupport.h"
#include "game/EntTmb1Game.h"
#include "game/EntCoin.h"
#include "game/EntScoreBlip.h"
#include "game/EntShooterPlayer.h"
#include "game/EntTreasure.h"
#include "game/HuntScreen.h"
#include "game/Tmb1GameHost.h"


// A blip of the pool, in slot order: a text line (one layer), or the
// points with the colour of the burst beside them (two layers).
struct BLIPRECORD {
  bool score;
  std::u16string text;
  uint32_t color, burstColor;
  float x, y, hold;
};

class FAKESCREEN : public HUNTSCREEN {
public:
  void SetScore(int player, int score) override { Note("score", player, score); }
  void SetChain(int player, int chain) override { Note("chain", player, chain); }
  void SetAmmo(int player, int rounds) override { Note("ammo", player, rounds); }
  void SetCalibre(int player, int calibre) override { Note("calibre", player, calibre); }
  void ShowCaption(const char16_t *text, const char *, float) override { caption = text; }
  void ShowVisionPrompt(bool on) override { prompt = on; }
  void SetVisionActive(bool on, uint32_t t) override { visionActive = on, tint = t; }
  void FlashStrike() override { strikes++; }
  void FlashZoom() override { zooms++; }
  float GetCountersBottom() const override { return countersBottom; }
  void Note(const char *what, int player, int value);

  std::string values;  // "score 0=10 ..." of the last frames
  std::u16string caption;
  bool prompt = false, visionActive = false;
  uint32_t tint = 0;
  int strikes = 0, zooms = 0;
  float countersBottom = 0;
};

class FAKEHOST : public TMB1HOST {
public:
  void SetTimeScale(float f) override { scale = f; }
  void PushPause() override { pause++; }
  void PopPause() override { pause--; }
  void ForcePause() override { pause = 1; }
  void ForceResume() override { pause = 0; }
  bool IsPaused() const override { return pause == 1; }
  int SetLanguage(int id) override { return language = id, 0; }
  void ClearWorld() override;
  ENTBASE *GetMenuEntity() override { return menus; }
  void SetKeyboardEnt(ENTBASE *e) override { keyboard = e; }
  const char *GetBasePath() const override { return "Tembrook"; }

  float scale = 1;
  int pause = 0, language = -1, clears = 0;
  ENTBASE *menus = nullptr, *keyboard = nullptr, *world = nullptr;
};

class RulesTest : public ImmediateTest, public AnimalWorld {
protected:
  void SetUp() override;
  void TearDown() override;

  // An unstarted animal of the record under "Last" with its hit points
  // after the shot, the zone struck (head and heart damage 50 and 40).
  ENTANIMAL1 *Animal(int record, int hitPoints, int zone);
  // GE_ANIMALHIT from the root, as a shooter's shot sends it.
  void Hit(int player, ENTBASE *animal, float distance, ENTBASE *weapon = nullptr, float x = 640, float y = 360);
  // The rules' update for that long in steps of dt (the rules entity only).
  void Run(float seconds, float dt);
  // The spoken rows since the last call, in order.
  std::vector<int> Voices();
  // Text blips since the last call, their texts in order.
  std::vector<std::u16string> Texts();
  void RegisterScreen() { rules->SetMenuGameRunning(&screen); }
  // Every blip shown in the pool, in slot order.
  std::vector<BLIPRECORD> Blips() const;
  template <class T>
  T *Make(const char *className, ENTBASE *parent) {
    return static_cast<T *>(EntCreate(className, parent));
  }

  ENTTMB1GAME *rules = nullptr;
  FAKESCREEN screen;
  FAKEHOST host;
  ENTBASE *world = nullptr;
  std::unique_ptr<GameLogCapture> log;
  std::unique_ptr<STRTABLE> strings;
  size_t logSeen = 0, blipsSeen = 0;

private:
  std::unique_ptr<ScopedDataHome> home;
};
