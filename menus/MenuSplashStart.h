// The press-start screen "MenuSplashStart": runs its menu script, shows the
// loading animation while the rules entity loads the shared resources (in
// the third frame, after the animation has been drawn once), then from the
// fourth frame a pulsing "press start" prompt with the pad's A icon, the
// menu music and the controller watch. Input counts only after the fourth
// frame; the first accept makes sure the save area exists and goes on to
// the profiles ("MenuProfiles"), or to the no-save-space notice
// ("MenuNoSaveSpace", argument 1 when the disk is full) with saving off.
// Its start begins a new session of menus: the way back through the
// screens (MenuTrail.h) is forgotten.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class CTL3BASE;

enum { SPLASH_LOAD_FRAME = 3, SPLASH_PROMPT_FRAME = 4, SPLASH_ANIM_FRAMES = 12 };

class MENUSPLASHSTART : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // script constants, the greeting line; 0
  int Start() override;              // script, backdrop, prompt, icon, animation; 0
  int Update(float dt) override;     // the pulse and the frame steps; 1
  int Draw() override;               // the next animation frame; 1
  int OnInput(SLEVENT *ev) override;

  // The hand-over after CreateSaveArea gave result: walk code 0 when the
  // screen was replaced, 1 when it stays.
  int Proceed(int result);
  void ShowPrompt();  // the fourth frame: prompt, icon, pointer, music, watch

  static void Declare(VARDB2 *table);
  static MENU3BASE *Open(ENTBASE *parent);

  float elapsed;
  int32_t frameCount;
  int32_t animFrame;
  CTL3BASE *prompt;
  CTL3BASE *buttonIcon;
  CTL3BASE *loadingAnim;
};

intptr_t EcMenuSplashStart(EntNode *node, int kind, int a, void *p, int b);
