#include "menus/MenuTitleCard.h"

#include <cstring>

#include "Src/SlEvent.h"
#include "Src/SlLog.h"
#include "entity/EntClass.h"
#include "entity/EntLive.h"
#include "entity/EntTree.h"
#include "entity/ScriptMgr.h"
#include "entity/Var2.h"
#include "entity/VarDb2.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuSplashStart.h"

const EntClassInfo MENUTITLECARD::classInfo("PLW2MENUTITLECARD", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUTITLECARD::statics("MenuTitleCard");

intptr_t EcMenuTitleCard(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUTITLECARD::statics, EntMake<MENUTITLECARD>, MENUTITLECARD::Declare, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

void MENUTITLECARD::Declare(VARDB2 *t) {
  t->AddFloat("fadeInDuration", VAR2_OFFSET(MENUTITLECARD, fadeInDuration), 1, VF_DEFAULT);
  t->AddFloat("holdDuration", VAR2_OFFSET(MENUTITLECARD, holdDuration), 4, VF_DEFAULT);
  t->AddFloat("fadeOutDuration", VAR2_OFFSET(MENUTITLECARD, fadeOutDuration), 1, VF_DEFAULT);
  t->AddString("nextClass", VAR2_OFFSET(MENUTITLECARD, nextClass), MENU_CLASS_NAME_MAX, VF_DEFAULT);
  t->AddString("nextMenuScript", VAR2_OFFSET(MENUTITLECARD, nextMenuScript), MENU_FILE_MAX, VF_DEFAULT);
  t->AddString("scriptFile", VAR2_OFFSET(MENUTITLECARD, scriptFile), MENU_FILE_MAX, VF_DEFAULT);
  t->AddString("textureFile", VAR2_OFFSET(MENUTITLECARD, textureFile), MENU_FILE_MAX, VF_DEFAULT);
  t->AddColor4bDefault("backgroundColor", VAR2_OFFSET(MENUTITLECARD, backgroundColor), 0xFF000000, VF_DEFAULT);
  t->AddFloat("width", VAR2_OFFSET(MENUTITLECARD, width), 1, VF_DEFAULT);
  t->AddFloat("height", VAR2_OFFSET(MENUTITLECARD, height), 1, VF_DEFAULT);
  t->AddFloat("u", VAR2_OFFSET(MENUTITLECARD, u), 1, VF_DEFAULT);
  t->AddFloat("v", VAR2_OFFSET(MENUTITLECARD, v), 1, VF_DEFAULT);
}

int MENUTITLECARD::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  fadeInDuration = 1;
  holdDuration = 4;
  fadeOutDuration = 1;
  nextClass[0] = 0;
  nextMenuScript[0] = 0;
  scriptFile[0] = 0;
  textureFile[0] = 0;
  backgroundColor = 0xFF000000;
  width = 1024;
  height = 768;
  u = 1;
  v = 1;
  phase = TITLECARD_FADE_IN;
  timer = 0;
  if (SCRIPTMGR *scripts = ScriptMgrGet())
    scripts->SetGlobalInt(-1, "C_STATIC");
  return 0;
}

static CTL3STATICGRAPHIC *TitleCardGraphic(const char *name, uint32_t color, ENTBASE *menu) {
  CTL3STATICGRAPHIC *graphic = MenuAddGraphic(name, -1, menu);
  if (graphic)
    graphic->SetColor(color);
  return graphic;
}

int MENUTITLECARD::Start() {
  if (!RunStartScript())
    return 0;
  TMB1MENUBASE::Start();
  if (CTL3STATICGRAPHIC *backdrop = TitleCardGraphic("BackgroundColor", backgroundColor, this)) {
    backdrop->SetHorizAlign(CTL3AL_CENTER);
    backdrop->SetPosXY(512, 384);
    backdrop->SetWidth(1024)->SetHeight(768);
    backdrop->SetInheritFade(false);
    backdrop->Start();
  }
  if (CTL3STATICGRAPHIC *picture = TitleCardGraphic("Background", 0xFFFFFFFF, this)) {
    picture->SetHorizAlign(CTL3AL_CENTER)->SetVertAlign(CTL3AL_CENTER);
    picture->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
    picture->SetPosXY(0, 0);
    picture->SetWidthF(width)->SetHeightF(height);
    picture->SetUv(0, 0, u, v);
    picture->SetInheritFade(true);
    picture->SetTexture(textureFile);
    picture->Start();
    Ctl3SetFocus(picture);
  }
  SetName("PublisherSplash");
  MouseCursorSetShape(-1);
  if (fadeInDuration > 0) {
    phase = TITLECARD_FADE_IN;
    timer = fadeInDuration;
    fadeLevel = 0;
  } else {
    phase = TITLECARD_HOLD;
    timer = holdDuration;
    fadeLevel = 1.0f;
  }
  return 1;
}

int MENUTITLECARD::Update(float dt) {
  TMB1MENUBASE::Update(dt);
  timer -= dt;
  switch (phase) {
  case TITLECARD_FADE_IN:
    fadeLevel += dt / fadeInDuration;
    if (timer < 0) {
      timer = holdDuration;
      phase = TITLECARD_HOLD;
      fadeLevel = 1.0f;
    }
    break;
  case TITLECARD_HOLD:
    if (timer < 0) {
      if (fadeOutDuration > 0) {
        timer = fadeOutDuration;
        phase = TITLECARD_FADE_OUT;
      } else {
        phase = TITLECARD_DONE;
      }
    }
    break;
  case TITLECARD_FADE_OUT:
    fadeLevel -= dt / fadeOutDuration;
    if (timer < 0) {
      phase = TITLECARD_DONE;
      fadeLevel = 0;
    }
    break;
  default:
    Finish();
    return 0;
  }
  return 1;
}

int MENUTITLECARD::OnInput(SLEVENT *ev) {
  if (!active)
    return 0;
  switch (ev->type) {
  case SL_KEYDOWN:
  case SL_MOUSE0DOWN:
  case SL_MOUSE1DOWN:
  case SL_MOUSE2DOWN:
  case SL_MENUSTART:
  case SL_MENUSELECT:
    Finish();
    return 0;
  default:
    return 1;
  }
}

// A screen of that class in card's tree, open or being opened (made, its
// start under way); null when there is none, or the class is the card's
// own: a card chained to a card is a screen of its own.
static MENU3BASE *OpenAlready(const char *className, MENUTITLECARD *card) {
  if (EntClassNameEqual(className, MENUTITLECARD::ClassName()))
    return nullptr;
  ENTBASE *found = nullptr;
  card->GetRoot()->CollectClass(className, &found, 1);
  return EntIsKindOf(&MENU3BASE::classInfo, found) ? static_cast<MENU3BASE *>(found) : nullptr;
}

// A card whose next class names no menu would leave no screen at all: the
// front end's first screen follows instead, without the script meant for
// the missing class. A screen that is open (or being opened) already is
// not opened again: cards a script starts by the dozen from their own
// scripts end together, and each would open one (the press-start screen
// loading the game's resources each time).
void MENUTITLECARD::GoOn() {
  ENTBASE *parent = GetParent();
  MENU3BASE *open = OpenAlready(nextClass, this);
  if (!open) {
    if (MENU3BASE *next = MenuCreateAs<MENU3BASE>(nextClass, parent)) {
      next->SetScriptFile(nextMenuScript);
      next->Start();
      return;
    }
    open = OpenAlready(MENUSPLASHSTART::ClassName(), this);
  }
  if (open) {
    SlLog(SLLOG_INFO, "MenuTitleCard: %s is open already\n", open->GetClassName());
    return;
  }
  SlLog(SLLOG_INFO, "MenuTitleCard: no menu class \"%s\" to go on to: opening %s\n", nextClass,
        MENUSPLASHSTART::ClassName());
  MENUSPLASHSTART::Open(parent);
}

void MENUTITLECARD::Finish() {
  const ENTWATCH self = EntLiveWatch(this);
  GoOn();
  // The next screen's start runs its script, which may have taken the card away.
  if (EntLiveWatched(self))
    DestroyTree();
}
