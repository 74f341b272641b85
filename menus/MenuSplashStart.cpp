/*
 * Runs the opening screen by counting frames. Init clears the state, Start builds the controls
 * with prompt and icon hidden, and Update advances frameCount, which triggers the loading and then
 * the prompt. OnInput reads the same count to ignore early input, then turns key, mouse and pad
 * events into one activation of C_START, whose handling creates the save area and lets Proceed
 * choose the next screen.
 */
#include "menus/MenuSplashStart.h"

#include <cmath>

#include "Src/SlEvent.h"
#include "entity/EntClass.h"
#include "entity/ScriptMgr.h"
#include "entity/VarDb2.h"
#include "game/EntTmb1Game.h"
#include "game/Tmb1GameHost.h"
#include "game/VoiceLines.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/MouseCursor1.h"
#include "gui/TexFont2.h"
#include "menus/MenuFactory.h"
#include "menus/MenuHunt.h"
#include "menus/MenuNoSaveSpace.h"
#include "menus/MenuTrail.h"
#include "world/EntMusic.h"

const EntClassInfo MENUSPLASHSTART::classInfo("MENUSPLASHSTART", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUSPLASHSTART::statics("MenuSplashStart");

intptr_t EcMenuSplashStart(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUSPLASHSTART::statics, EntMake<MENUSPLASHSTART>, MENUSPLASHSTART::Declare,
                                nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

enum { C_START = 0, MENU_MUSIC_ROW = 189, STR_PRESS_START_LOADING = 117, STR_PRESS_START = 177 };
static const float kAnimCell = 0.08203125f;
static const float kAnimRight = 0.65625f;

void MENUSPLASHSTART::Declare(VARDB2 *t) {
  t->AddString("MusicFile", VAR2_OFFSET(MENUSPLASHSTART, musicFile), MENU_MUSIC_MAX, VF_DEFAULT);
}

MENU3BASE *MENUSPLASHSTART::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

int MENUSPLASHSTART::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  fadeLevel = 1.0f;
  elapsed = 0;
  frameCount = 0;
  animFrame = 0;
  // Start can return before it builds anything, and Update and Draw test these pointers, so they
  // must be null from here on.
  prompt = buttonIcon = loadingAnim = nullptr;
  // Set before Start runs the menu script, so that the script can use both names.
  if (SCRIPTMGR *scripts = ScriptMgrGet()) {
    scripts->SetGlobalInt(-1, "C_STATIC");
    scripts->SetGlobalInt(C_START, "C_START");
  }
  PlayVoice(VOX_TMB_A);
  return 0;
}

// Leaves Start to the caller, which sets the texture rectangle first. Null when the control cannot
// be created.
static CTL3STATICGRAPHIC *SplashGraphic(const char *name, int x, int y, int size, const char *texture,
                                        ENTBASE *menu) {
  auto *g = MenuCreateAs<CTL3STATICGRAPHIC>("StaticGraphic", menu);
  if (!g)
    return nullptr;
  g->SetName(name);
  g->SetId(-1);
  g->SetHorizAlign(CTL3AL_NEAR)->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  g->SetPosXY(x, y);
  g->SetWidth(size)->SetHeight(size);
  g->SetColor(0xFFFFFFFF);
  g->SetTexture(texture);
  return g;
}

int MENUSPLASHSTART::Start() {
  MenuTrailClear();  // the front end starts afresh: no way back leads before it
  if (!RunStartScript())
    return 0;
  TMB1MENUBASE::Start();
  MenuAddBackground("Menu\\Tmb1MainMenu", this);
  prompt = MenuAddText(GameGetString(STR_PRESS_START_LOADING), 0, 152, CTL3AL_CENTER, this);
  if (prompt) {
    prompt->SetColorNormal(0xFFFFFFFF);
    prompt->SetVisible(false);
  }
  if (CTL3STATICGRAPHIC *icon = SplashGraphic("A", 32, 172, 44, "Qvr1ContextButtons.dds", this)) {
    icon->SetUv(0.186f, 0.589f, 0.352f, 0.75f);
    icon->Start();
    buttonIcon = icon->SetVisible(false);
  }
  if (CTL3STATICGRAPHIC *anim = SplashGraphic("LoadingAnim", -42, 160, 84, "Menu\\Loading\\Tmb1LoadingAnim.dds", this)) {
    anim->SetUv(0, 0, kAnimRight, kAnimCell);
    anim->Start();
    loadingAnim = anim->SetVisible(true);
  }
  SetDefaultFocus(C_START);
  MouseCursorSetShape(-1);
  if (ENTTMB1GAME *rules = MenuRules(this))
    rules->ApplySettings();
  frameCount = 0;
  animFrame = 0;
  return 0;
}

// The new text is set before it is measured, because the icon's place depends on its width. The
// prompt is centred on 0, so half the width is its right edge: a width of 200 puts the icon at x =
// 108, and without a font it lands at 8.
void MENUSPLASHSTART::ShowPrompt() {
  if (TMB1HOST *host = Tmb1GameGetHost())
    host->SetControllerWatch(true);
  if (prompt) {
    prompt->SetTextSource(GameGetString(STR_PRESS_START));
    prompt->SetVisible(true);
    const int width = prompt->font ? static_cast<int>(prompt->font->GetTextWidth(prompt->textSource)) : 0;
    if (buttonIcon)
      buttonIcon->SetVisible(true)->SetPosXY(width / 2 + 8, 164);
  }
  MouseCursorSetShape(0);
  PlaySongRow(MENU_MUSIC_ROW);
  MusicSkipFadeIn(GetRoot());
  MenuShowControl(loadingAnim, false);
}

int MENUSPLASHSTART::Update(float dt) {
  elapsed += dt;
  // Maps the sine to 0..1 and then to an alpha of 100..255, which still fits its byte. At elapsed
  // 0 the pulse is 0.5 and the alpha 100 + 77 = 177.
  const float pulse = (std::sin(4 * elapsed) + 1) * 0.5f;
  const uint32_t alpha = 100 + static_cast<uint32_t>(pulse * 155);
  // The count is read before its increment, so the fourth call, which reveals the prompt, already
  // uses the second colour.
  if (prompt)
    prompt->SetColor(alpha << 24 | (frameCount < SPLASH_LOAD_FRAME ? 0xFFFFFFu : 0xFEE942u));
  ++frameCount;
  // Tested for equality, so each step runs once as the count passes it; loading comes a frame
  // before the prompt.
  if (frameCount == SPLASH_LOAD_FRAME) {
    if (ENTTMB1GAME *rules = MenuRules(this))
      rules->LoadResources();
  } else if (frameCount == SPLASH_PROMPT_FRAME) {
    ShowPrompt();
  }
  return 1;
}

int MENUSPLASHSTART::Draw() {
  // Advances per draw, not by time, and wraps from 11 to 0. Cell 11 spans v 0.90234375 to
  // 0.984375.
  animFrame = (animFrame + 1) % SPLASH_ANIM_FRAMES;
  if (loadingAnim)
    static_cast<CTL3STATICGRAPHIC *>(loadingAnim)->SetUv(0, animFrame * kAnimCell, kAnimRight, (animFrame + 1) * kAnimCell);
  return 1;
}

int MENUSPLASHSTART::OnInput(SLEVENT *ev) {
  if (!active || frameCount <= SPLASH_PROMPT_FRAME)
    return 0;
  switch (ev->type) {
  case SL_MENUSTART:
  case SL_MENUSELECT:
  case SL_KEYDOWN:
  case SL_MOUSE0DOWN:
    // Posts the activation instead of proceeding here, so raw input and a real control activation
    // share the case below.
    SlAddEvent(SL_CONTROL, C_START, CTL3N_ACTIVATED);
    return 1;
  case SL_CONTROL:
    if (ev->data0 == C_START && ev->data1 == CTL3N_ACTIVATED) {
      ENTTMB1GAME *rules = MenuRules(this);
      // Without rules the result is -1, which leads to the notice with argument 0.
      return Proceed(rules ? rules->CreateSaveArea() : -1);
    }
    return 1;
  default:
    return 1;
  }
}

// Takes 0 as success. Any other result switches saving off before the notice opens; -2 passes 1 to
// it, the rest 0.
int MENUSPLASHSTART::Proceed(int result) {
  if (result == 0)
    return MenuReplace(this, "MenuProfiles");
  if (ENTTMB1GAME *rules = MenuRules(this))
    rules->SetSavingEnabled(false);
  return MenuReplaceBy(this, MENUNOSAVESPACE::Open(GetParent(), result == -2 ? 1 : 0));
}
