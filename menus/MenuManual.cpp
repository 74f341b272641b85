#include "menus/MenuManual.h"

#include <cstdio>

#include "entity/ScriptMgr.h"
#include "game/EntTmb1Game.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/Ctl3StaticTextBox.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuInGame.h"
#include "menus/MenuMain.h"

const EntClassInfo MENUMANUAL::classInfo("MENUMANUAL", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUMANUAL::statics("MenuManual");
bool MENUMANUAL::inGame = false;

intptr_t EcMenuManual(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUMANUAL::statics, EntMake<MENUMANUAL>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUMANUAL::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

bool MENUMANUAL::SlideFile(int page, char out[MANUAL_FILE_MAX]) {
  out[0] = 0;
  if (page < 0 || page >= MANUAL_PAGES)
    return false;
  if (page == 0)
    snprintf(out, MANUAL_FILE_MAX, "Menu\\Tutorial\\Tmb1Tutorial00PC.dds");
  else if (page == 1)
    snprintf(out, MANUAL_FILE_MAX, "Menu\\Tutorial\\Tmb1Tutorial%02iAPC.dds", page - 1);
  else
    snprintf(out, MANUAL_FILE_MAX, "Menu\\Tutorial\\Tmb1Tutorial%02i.dds", page - 1);
  return true;
}

// The slide's 3:2 picture above the words, the buttons below them, all
// inside the frame's pattern (-197 to 203): the picture clear of its top
// border, room for four lines of words, the buttons above its bottom one.
static const int kSlideY = -90, kSlideWidth = 300, kSlideHeight = 200, kWordsTop = 14, kWordsHalfWidth = 280,
                 kButtonsY = 118;

static CTL3STATICGRAPHIC *ManualAddPicture(const char *name, const char *texture, int x, int y, float uvRight,
                                           float uvBottom, int width, int height, ENTBASE *menu) {
  CTL3STATICGRAPHIC *picture = MenuAddPicture(name, texture, x, y, width, height, uvRight, uvBottom, menu);
  if (picture)
    picture->Start();
  return picture;
}

int MENUMANUAL::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  page = 0;
  pageCount = MANUAL_PAGES;
  words = nullptr;
  ScriptMgrGet()->SetGlobalInt(MANUAL_OK, "C_OK");
  if (inGame)
    MenuAddDimmer(this);
  else
    MenuAddBackground("Menu\\Tmb1Background.dds", this);
  // The dialogs' calm pattern inside the frame, under the slide and the
  // words (the backdrop's sun shone through them).
  MenuAddDialogFullScreen(this);
  char file[MANUAL_FILE_MAX];
  SlideFile(0, file);
  // The slide shrinks to the upper part of the frame (centred: the frame
  // fits 640 x 480) to leave four lines of words above the buttons.
  slide = ManualAddPicture("Slide", file, 0, kSlideY, 0.58691406f, 0.78125f, kSlideWidth, kSlideHeight, this);
  // Centred on x = 0, wrapped to the box's width.
  words = MenuAddInfoBox(-1, u"", 0, kWordsTop, 2 * kWordsHalfWidth, kButtonsY - 30, CTL3AL_CENTER, this);
  prevButton = MenuAddArrowLeftSmall(MANUAL_PREV, -200, kButtonsY, this);
  nextButton = MenuAddArrowRightSmall(MANUAL_NEXT, 200, kButtonsY, this);
  MenuAddAcceptButton(MANUAL_OK, 0, kButtonsY, this);
  SetBackControl(MANUAL_OK);
  LinkHorizontal(MANUAL_PREV, MANUAL_OK);
  SetDefaultFocus(MANUAL_NEXT);
  ShowPage();
  MouseCursorSetShape(0);
  return 0;
}

void MENUMANUAL::ShowPage() {
  char file[MANUAL_FILE_MAX];
  if (slide && SlideFile(page, file)) {
    slide->SetTexture(file);
    slide->Start();
  }
  if (words) {
    auto *box = static_cast<CTL3STATICTEXTBOX *>(words);
    const char16_t *text = GameGetString(MANUAL_STR_FIRST + page);
    box->FadeToText(text ? text : u"");
    box->SwapText();
  }
  MenuAllowControl(nextButton, page < pageCount - 1);
  MenuAllowControl(prevButton, page > 0);
}

int MENUMANUAL::OnInput(SLEVENT *ev) {
  int id = 0, result = 0;
  if (!MenuActiveControl(active, ev, &id, &result))
    return result;
  switch (id) {
  case MANUAL_PREV:
  case MANUAL_NEXT: {
    const int step = id == MANUAL_NEXT ? 1 : -1;
    if (page + step >= 0 && page + step < pageCount)
      page += step;
    ShowPage();
    return 1;
  }
  case MANUAL_OK:
    return MenuSwap(this, inGame, inGame ? MENUINGAME::ClassName() : MENUMAIN::ClassName());
  default:
    return 1;
  }
}
