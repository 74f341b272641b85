#include "menus/MenuLoadScript.h"

#include <cstring>

#include "Src/Rumble.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "Src/SlTimer.h"
#include "Src/SwPrintf.h"
#include "entity/EntLive.h"
#include "entity/GameEvents.h"
#include "entity/Script.h"
#include "game/EntTmb1Game.h"
#include "game/StageInfo.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/Ctl3StaticTextBox.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFormat.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuLoadout.h"

const EntClassInfo MENULOADSCRIPT::classInfo("MENULOADSCRIPT", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENULOADSCRIPT::statics("MenuLoadScript");

int MENULOADSCRIPT::pageHandedOver = -1;

intptr_t EcMenuLoadScript(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENULOADSCRIPT::statics, EntMake<MENULOADSCRIPT>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

namespace {

const float kFrameV = 0.08203125f, kFrameU = 0.65625f;
const float kTitleWidth = 600;  // menu units: a 640-wide screen less two margins

// A StaticGraphic under the menu, centred on its anchor point.
CTL3STATICGRAPHIC *AddGraphic(ENTBASE *menu, const char *name, int align, int x, int y, int w, int h,
                              const char *texture, float u1, float v1) {
  auto *g = MenuCreateAs<CTL3STATICGRAPHIC>("StaticGraphic", menu);
  if (!g)
    return nullptr;
  g->SetId(-1);
  g->SetHorizAlign(align);
  g->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  g->SetPosXY(x, y);
  g->SetWidth(w)->SetHeight(h);
  g->SetTextW(nullptr);
  g->SetName(name);
  g->SetColor(0xFFFFFFFF);
  g->SetTexture(texture)->SetUv(0, 0, u1, v1);
  g->Start();
  return g;
}

}  // namespace

MENU3BASE *MENULOADSCRIPT::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

// Single play has one hunter: no highest score among hunters to win.
void LoadScriptRulesText(char16_t *out, int size, int mode) {
  if (mode == GM_COOP || mode == GM_VERSUS)
    SwPrintf(out, size, u"%s%s", GameGetString(mode == GM_COOP ? 218 : 262), GameGetString(245));
  else
    SwPrintf(out, size, u"%s", GameGetString(245));
}

void LoadScriptTargetText(char16_t *out, int size, const STAGEINFO *stage, int medal) {
  static const int kStrings[3] = {211, 212, 210};
  const int values[3] = {stage ? stage->gold : 0, stage ? stage->silver : 0, stage ? stage->bronze : 0};
  MenuFormatAmount(out, size, GameGetString(kStrings[medal]), values[medal]);
}

void MENULOADSCRIPT::AddModeTexts(bool profileMode) {
  ENTTMB1GAME *rules = MenuRules(this);
  const STAGEINFO *stage = rules ? rules->GetStageInfo() : nullptr;
  char16_t text[128] = {};
  LoadScriptRulesText(text, 128, rules ? rules->GetGameMode() : GM_PROFILE);
  if (profileMode) {
    medalStrip = AddGraphic(this, "Medal", CTL3AL_CENTER, -120, 5, 64, 256, "Menu\\Tmb1MenuMedalsSmall.dds", 1, 1);
    const uint32_t colors[3] = {0xFFFEE96D, 0xFFE9E9E9, 0xFFDE9149};
    for (int i = 0; i < 3; ++i) {
      char16_t line[64];
      LoadScriptTargetText(line, 64, stage, i);
      targets[i] = MenuAddText(line, -80, -105 + 50 * i, CTL3AL_NEAR, this);
      if (targets[i])
        targets[i]->SetColor(colors[i]);
    }
  }
  // Under the bronze target: the rules line is one line, kept short enough
  // to end above the accept button.
  modeBox = MenuAddInfoBox(-1, text, 0, profileMode ? 45 : -80, 380, 100, CTL3AL_CENTER, this);
}

int MENULOADSCRIPT::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  updateCount = 0;
  worldLoaded = loadFailed = backOffered = false;
  stallTime = 0;
  loadingAnim = background = accept = back = title = description = modeBox = medalStrip = hintGraphic = hintBox = nullptr;
  targets[0] = targets[1] = targets[2] = nullptr;
  nextPageTime = SlGetMilliseconds() + LOADSCRIPT_PAGE_MS;
  page = LOADSCRIPT_PAGE_STAGE;
  pageAtPress = -1;
  pageHandedOver = -1;
  fadeTimer = 0;
  background = MenuAddBackground("Menu\\Tmb1Background.dds", this);
  // The dialog's zebra pattern (the control made just before its frame)
  // stands still here, at a random offset.
  if (CTL3BASE *frameControl = MenuAddDialogBig(this))
    for (ENTBASE *c = GetChild(); c && c->GetNext(); c = c->GetNext())
      if (c->GetNext() == frameControl && EntIsKindOf(&CTL3STATICGRAPHIC::classInfo, c))
        static_cast<CTL3STATICGRAPHIC *>(c)->SetScrollRate(0)->SetScrollOffset(SlRandFloat(1.0f));
  title = MenuAddTitle(GameGetString(116), 0, -190, CTL3AL_CENTER, this);
  ENTTMB1GAME *rules = MenuRules(this);
  const STAGEINFO *stage = rules ? rules->GetStageInfo() : nullptr;
  descriptionText[0] = 0;
  if (stage)
    SwPrintf(descriptionText, 256, u"%s", stage->description);
  description = MenuAddInfoBox(-1, descriptionText, -190, -110, 190, 100, CTL3AL_NEAR, this);
  AddModeTexts(!rules || rules->GetGameMode() == GM_PROFILE);
  const char *hint = stage ? stage->hintTexFile : "";
  hintGraphic = AddGraphic(this, "HintGraphic", CTL3AL_CENTER, 0, 0, 512, 256, hint, 1, 1);
  hintBox = MenuAddInfoBox(-1, stage ? stage->hintText : u"", 0, -120, 380, 100, CTL3AL_CENTER, this);
  // Written on the hint picture's light card: dark ink.
  if (hintBox)
    static_cast<CTL3STATICTEXTBOX *>(hintBox)->SetTextColor(LOADSCRIPT_HINT_INK);
  accept = MenuAddAcceptButton(LOADSCRIPT_ACCEPT, 0, 75, this);
  MenuAllowControl(accept, false);
  back = MenuAddBackButton(LOADSCRIPT_BACK, 0, 75, this);
  MenuAllowControl(back, false);
  loadingAnim = AddGraphic(this, "LoadingAnim", CTL3AL_NEAR, -42, 120, 84, 84, "Menu\\Loading\\Tmb1LoadingAnim.dds",
                           kFrameU, kFrameV);
  LinkVertical(LOADSCRIPT_ACCEPT, LOADSCRIPT_BACK);
  SetDefaultFocus(LOADSCRIPT_ACCEPT);
  pageCount = hint[0] ? 3 : 2;
  ShowPage(page);
  MouseCursorSetShape(-1);
  MouseCursorHidden = true;
  frame = 0;
  if (rules)
    rules->ClearFlag(GF_READYTOSTART);
  return 0;
}

void MENULOADSCRIPT::ShowPage(int shown) {
  for (CTL3BASE *c : {description, targets[0], targets[1], targets[2], modeBox, medalStrip, hintBox, hintGraphic})
    MenuShowControl(c, false);
  if (shown == LOADSCRIPT_PAGE_STAGE)
    MenuShowControl(description, true);
  if (shown == LOADSCRIPT_PAGE_AIM)
    for (CTL3BASE *c : {targets[0], targets[1], targets[2], modeBox, medalStrip})
      MenuShowControl(c, true);
  if (shown == LOADSCRIPT_PAGE_HINT) {
    MenuShowControl(hintBox, true);
    MenuShowControl(hintGraphic, true);
  }
}

int MENULOADSCRIPT::Draw() {
  frame = (frame + 1) % LOADSCRIPT_FRAMES;
  if (loadingAnim)
    static_cast<CTL3STATICGRAPHIC *>(loadingAnim)->SetUv(0, frame * kFrameV, kFrameU, (frame + 1) * kFrameV);
  const uint32_t now = SlGetMilliseconds();
  if (static_cast<int32_t>(now - nextPageTime) > 0) {
    nextPageTime = now + LOADSCRIPT_PAGE_MS;
    page = (page + 1) % pageCount;
    ShowPage(page);
  }
  return 1;
}

int MENULOADSCRIPT::Update(float dt) {
  MENU3BASE::Update(dt);
  if (updateCount == 2) {
    RumbleStopAll();
    if (ENTTMB1GAME *rules = MenuRules(this)) {
      const ENTWATCH self = EntLiveWatch(this);
      rules->DestroyWorld();
      rules->RestartStageScript();
      // The stage script may destroy this screen (or every menu) at once.
      if (!EntLiveWatched(self))
        return 0;
    }
    stallTime = SlGetMilliseconds() + LOADSCRIPT_STALL_MS;
  }
  ++updateCount;
  if (updateCount > 2 && !worldLoaded && !loadFailed)
    WatchLoad();
  if (worldLoaded && background) {
    fadeTimer -= dt;
    const uint32_t alpha = fadeTimer < 0 ? 0 : static_cast<uint32_t>(fadeTimer * 255) << 24;
    background->SetColor(alpha | 0xFFFFFF);
  }
  return 1;
}

int MENULOADSCRIPT::GameEvent(int id, GAMEEVENT *) {
  // Without its stage script no round could start on that world.
  if (id != GE_WORLDLOADED || loadFailed)
    return 1;
  worldLoaded = true;
  fadeTimer = 1.0f;
  MouseCursorSetShape(0);
  MouseCursorHidden = false;
  MenuAllowControl(accept, true);
  MenuAllowControl(back, false);  // after accept shows, so a focused back hands it on
  backOffered = false;
  MenuAllowControl(loadingAnim, false);
  if (title) {
    // The longer ready text still fits a 4:3 screen, margins included.
    title->SetTextW(GameGetString(194));
    MenuFitTextWidth(title, kTitleWidth, MENU_TITLE_CHAR_SPACING);
  }
  return 1;
}

int MENULOADSCRIPT::OnInput(SLEVENT *ev) {
  if (!active)
    return 2;
  if (ev->type == SL_KEYDOWN && ev->data0 == 30) {
    page = (page + 1) % pageCount;
    ShowPage(page);
  }
  // Input comes before the frame's draw, which may turn the page: what is
  // up now is what the player saw (after the A key, the page it turned to).
  if (ev->type == SL_MOUSE0DOWN || ev->type == SL_KEYDOWN || ev->type == SL_MENUSELECT)
    pageAtPress = page;
  if (MenuIsEsc(ev)) {
    // Only a loaded world may be handed over: before that the old world
    // may not even be torn down yet.
    if (worldLoaded || backOffered)
      MenuPostControl(worldLoaded ? LOADSCRIPT_ACCEPT : LOADSCRIPT_BACK);
    return 1;
  }
  int id = 0;
  if (!MenuActivated(ev, &id))
    return 1;
  if (id == LOADSCRIPT_BACK && backOffered)
    return LeaveForStageMenu();
  if (id != LOADSCRIPT_ACCEPT || !worldLoaded)
    return 1;
  pageHandedOver = pageAtPress >= 0 ? pageAtPress : page;
  MenuHandOverRound(MenuRules(this));
  DestroyTree();
  return 0;
}

// Called on every update after the restart until the world is loaded.
void MENULOADSCRIPT::WatchLoad() {
  ENTTMB1GAME *rules = MenuRules(this);
  const SCRIPT *script = rules ? rules->GetStageScript() : nullptr;
  const int wait = script ? script->GetWaitState() : LSS_NOTLOADED;
  if (wait == LSS_NOTLOADED || wait == LSS_DONE) {
    SlLog(SLLOG_INFO, "MenuLoadScript: the stage script %s ended without loading the world\n",
          rules ? rules->GetStageScriptPath() : "");
    ShowFailure();
  } else if (!backOffered && static_cast<int32_t>(SlGetMilliseconds() - stallTime) > 0) {
    SlLog(SLLOG_INFO, "MenuLoadScript: no world after %d ms: offering the way back\n", LOADSCRIPT_STALL_MS);
    OfferBack();
  }
}

void MENULOADSCRIPT::OfferBack() {
  backOffered = true;
  MenuAllowControl(back, true);
  FocusControl(LOADSCRIPT_BACK);  // the accept button is hidden till the world loads
  MouseCursorSetShape(0);
  MouseCursorHidden = false;
}

void MENULOADSCRIPT::ShowFailure() {
  loadFailed = true;
  OfferBack();
  MenuAllowControl(loadingAnim, false);
  if (title) {
    title->SetTextW(GameGetString(LOADSCRIPT_FAILED_STRING));
    MenuFitTextWidth(title, kTitleWidth, MENU_TITLE_CHAR_SPACING);
  }
}

// Whatever the script built goes with it; the stage menu opens on the
// stage that was chosen. The screen stays when that menu cannot be made.
int MENULOADSCRIPT::LeaveForStageMenu() {
  if (ENTTMB1GAME *rules = MenuRules(this)) {
    rules->FreeStageScript();
    rules->DestroyWorld();
  }
  return LoadoutBack(this);
}
