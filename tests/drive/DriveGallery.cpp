// The gallery: once the main menu is up, the driver opens the screens a
// short play-through does not reach (results of every mode with the
// largest numbers a round can give, the lodge, each shop page, the trophy
// room, every manual page), pictures each and measures what can be
// measured: texts that leave the screen, and the results medal over texts.
#include <SDL2/SDL_scancode.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Src/Dx9KernelState.h"
#include "app/Game.h"
#include "entity/EntBase.h"
#include "game/EntTmb1Game.h"
#include "game/PlayerState.h"
#include "game/Profile.h"
#include "game/StageInfo.h"
#include "gui/Ctl3Base.h"
#include "gui/Ctl3ButtonBase.h"
#include "gui/Ctl3Model2.h"
#include "gui/Ctl3StaticText.h"
#include "gui/TexFont2.h"
#include "menus/Menu3Base.h"
#include "menus/MenuBuyEquip.h"
#include "menus/MenuClass.h"
#include "menus/MenuLodge.h"
#include "menus/MenuStack.h"
#include "menus/MenuTrophyRoom.h"
#include "tests/drive/Drive.h"

namespace {

const int kShotFrame = 50;  // tickers have counted, models faded in
const int kStepFrames = 60;
const int kTopScore = 999999, kTopShots = 999;

ENTBASE *Menus() { return GAME::Get()->GetMenuEntity(); }

void ClearScreens() {
  while (MenuTop())
    MenuPop();
  MenuStackClear();
  if (ENTBASE *menus = Menus())
    menus->DestroyChildren();
}

// Every player of the round with the largest numbers.
void FillRound(ENTTMB1GAME *rules, int players, int score) {
  for (int i = 0; i < 4; ++i) {
    PLAYERSTATE *p = rules->GetPlayerState(i);
    if (!p)
      continue;
    if (i < players)
      rules->ActivatePlayer(i);
    p->score = score;
    p->shotsFired = kTopShots;
    p->shotsHit = kTopShots;
    p->kills = kTopShots;
    p->coins = 99;
    p->coinsShot = 99;
    p->coinValue = score / 10;
    p->hearts = 5;
  }
}

MENU3BASE *Results(const char *screen, int mode, int players, int score) {
  ENTTMB1GAME *rules = Tmb1GameGet();
  rules->SetGameMode(mode);
  rules->SetStageInfo(rules->GetStageList()->GetItem(0));
  FillRound(rules, players, score);
  return MenuOpen(screen, Menus());
}

MENU3BASE *RoundOverGold() { return Results("MenuRoundOver", GM_PROFILE, 1, kTopScore); }
MENU3BASE *RoundOverNone() { return Results("MenuRoundOver", GM_PROFILE, 1, 10); }
MENU3BASE *CoopTotals() { return Results("MenuMultiCoopTotals", GM_SINGLE, 4, kTopScore); }
MENU3BASE *CoopRoundOver() { return Results("MenuMultiCoopRoundOver", GM_SINGLE, 4, kTopScore); }
MENU3BASE *VersusWinner() { return Results("MenuMultiVsWinner", GM_VERSUS, 4, kTopScore); }
MENU3BASE *VersusRoundOver() { return Results("MenuMultiVsRoundOver", GM_VERSUS, 4, kTopScore); }

MENU3BASE *Lodge() {
  MENULODGE::SetReturnClass("MenuMain");
  return MenuPush(Menus(), "MenuLodge");
}

// The shop and the trophy room stand over the lodge, as the lodge opens them.
MENU3BASE *OverLodge(MENU3BASE *screen) {
  if (screen && !MenuPushEntity(screen)) {
    screen->DestroyTree();
    return nullptr;
  }
  return screen;
}
MENU3BASE *Shop(int category) {
  if (!Lodge())
    return nullptr;
  return OverLodge(MENUBUYEQUIP::Open(Menus(), category));
}
MENU3BASE *Shop0() { return Shop(0); }
MENU3BASE *Shop3() { return Shop(3); }
MENU3BASE *Shop4() { return Shop(4); }
MENU3BASE *Shop5() { return Shop(5); }
MENU3BASE *TrophyRoom() {
  if (!Lodge())
    return nullptr;
  return OverLodge(MENUTROPHYROOM::Open(nullptr, nullptr, Menus()));
}
MENU3BASE *Manual() { return MenuOpen("MenuManual", Menus()); }

// The notices a hunt pushes, here over the front end.
MENU3BASE *AccessoryNotice() { return MenuPush(Menus(), "MenuAccessoryChange"); }
MENU3BASE *AchieveNotice() {
  Tmb1GameGet()->GetProfile()->lastAchievement = 2;
  return MenuPush(Menus(), "MenuAchieveNotice");
}
MENU3BASE *WeaponNotice() { return MenuPush(Menus(), "MenuWeaponChange"); }

struct GALLERYSTEP {
  const char *name;
  MENU3BASE *(*open)();
  int pages;  // pictures, Return pressed between them (the manual's next)
};

const GALLERYSTEP kSteps[] = {
    {"RoundOverGold", RoundOverGold, 1}, {"RoundOverNoMedal", RoundOverNone, 1},
    {"CoopTotals", CoopTotals, 1},       {"CoopRoundOver", CoopRoundOver, 1},
    {"VersusWinner", VersusWinner, 1},   {"VersusRoundOver", VersusRoundOver, 1},
    {"Lodge", Lodge, 1},                 {"ShopRifles", Shop0, 1},
    {"ShopGlasses", Shop3, 1},           {"ShopScopes", Shop4, 1},
    {"ShopAccessories", Shop5, 1},       {"TrophyRoom", TrophyRoom, 1},
    {"Manual", Manual, 5},               {"NoticeAccessory", AccessoryNotice, 1},
    {"NoticeAchievement", AchieveNotice, 1}, {"NoticeWeapons", WeaponNotice, 1},
};
const int kStepCount = sizeof kSteps / sizeof kSteps[0];

// The rectangle a text control's text covers on the screen, in menu units.
bool TextRect(const CTL3BASE *c, CTL3RECT *out) {
  if (!EntIsKindOf(&CTL3STATICTEXT::classInfo, c) || !c->font || !c->visible)
    return false;
  const char16_t *shown = static_cast<const CTL3STATICTEXT *>(c)->GetShownText();
  std::u16string text = shown ? shown : u"";
  while (!text.empty() && text.back() == u'\n')  // trailing breaks draw nothing
    text.pop_back();
  if (text.empty())
    return false;
  c->font->SetScale(c->horizScale, c->vertScale);
  c->font->SetCharSpacing(static_cast<const CTL3STATICTEXT *>(c)->charSpacing);
  float w = 0, h = 0;
  if (c->font->MeasureText(text.c_str(), &w, &h, 0) != 0 || w <= 0)
    return false;
  VECTOR3 at;
  c->AnchorPoint(&at, &c->position);
  const float left = c->horizAlign == CTL3AL_FAR ? at.x - w : c->horizAlign == CTL3AL_CENTER ? at.x - w / 2 : at.x;
  const float top = c->vertAlign == CTL3AL_FAR ? at.y - h : c->vertAlign == CTL3AL_CENTER ? at.y - h / 2 : at.y;
  *out = CTL3RECT{left, top, left + w, top + h};
  return true;
}

std::string TmbNarrow(const char16_t *text) {
  std::string out;
  for (; text && *text; ++text)
    out += *text < 128 && *text >= 32 ? static_cast<char>(*text) : '?';
  return out;
}

bool Overlap(const CTL3RECT &a, const CTL3RECT &b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void Note(DRIVESTATE *s, const char *format, const char *step, const char *what) {
  size_t used = strlen(s->galleryFaults);
  snprintf(s->galleryFaults + used, sizeof s->galleryFaults - used, format, used ? ";" : "", step, what);
}

// Texts must lie on the screen; a results medal must cover no text and
// show whole in its view.
void Measure(DRIVESTATE *s, const char *step, MENU3BASE *menu) {
  const float width = static_cast<float>(gDx9.screenWidth), height = static_cast<float>(gDx9.screenHeight);
  CTL3RECT medal{0, 0, 0, 0}, view{0, 0, 0, 0};
  bool hasMedal = false;
  for (ENTBASE *c = menu->GetChild(); c; c = c->GetNext())
    if (EntIsKindOf(&CTL3MODEL2::classInfo, c) && static_cast<CTL3MODEL2 *>(c)->visible &&
        static_cast<CTL3MODEL2 *>(c)->GetModelBounds(&medal)) {
      hasMedal = strncmp(step, "RoundOver", 9) == 0;
      auto *m = static_cast<CTL3MODEL2 *>(c);
      VECTOR3 at;
      m->AnchorPoint(&at, &m->position);
      view = CTL3RECT{at.x - m->viewport[2] / 2.0f, at.y - m->viewport[3] / 2.0f, at.x + m->viewport[2] / 2.0f,
                      at.y + m->viewport[3] / 2.0f};
    }
  if (hasMedal) {
    s->galleryMedals++;
    if (medal.left < view.left || medal.right > view.right || medal.top < view.top || medal.bottom > view.bottom)
      Note(s, "%s%s: medal cut by its view%s", step, "");
  }
  std::vector<std::pair<CTL3RECT, std::string>> taken;  // texts and buttons so far
  for (ENTBASE *c = menu->GetChild(); c; c = c->GetNext()) {
    CTL3RECT r;
    const auto *control = static_cast<CTL3BASE *>(c);
    if (EntIsKindOf(&CTL3BUTTONBASE::classInfo, c) && control->visible && !TextRect(control, &r)) {
      taken.push_back({control->screenRect, "a button"});
      continue;
    }
    if (!TextRect(control, &r))
      continue;
    s->galleryTexts++;
    char text[64];
    snprintf(text, sizeof text, "%s", TmbNarrow(static_cast<CTL3STATICTEXT *>(c)->GetShownText()).c_str());
    if (r.left < 0 || r.top < 0 || r.right > width || r.bottom > height)
      Note(s, "%s%s: off screen: %s", step, text);
    if (hasMedal && Overlap(r, medal))
      Note(s, "%s%s: medal over %s", step, text);
    for (const auto &[other, what] : taken)
      if (Overlap(r, other))
        Note(s, "%s%s: texts run into each other: %s", step, (text + std::string(" and ") + what).c_str());
    taken.push_back({r, text});
  }
}

}  // namespace

// One frame of the gallery; true while it runs (the play rules rest).
bool DriveGalleryFrame(DRIVESTATE *s, const char *screen) {
  if (!s->gallery)
    return false;
  if (s->galleryStep < 0) {
    if (strcmp(screen, "MenuMain") != 0)
      return false;
    s->galleryStep = 0;
    s->galleryFrame = 0;
  }
  if (s->galleryStep >= kStepCount) {
    if (!s->quitRequested) {
      s->quitRequested = true;
      GAME::Get()->RequestQuit();
    }
    return true;
  }
  const GALLERYSTEP &step = kSteps[s->galleryStep];
  const int frame = s->galleryFrame++;
  if (frame == 0) {
    ClearScreens();
    s->galleryScreen = step.open();
    if (!s->galleryScreen)
      Note(s, "%s%s: cannot open%s", step.name, "");
    return true;
  }
  const int page = frame / kStepFrames, pageFrame = frame % kStepFrames;
  if (pageFrame == kShotFrame && s->galleryScreen) {
    char name[64];
    snprintf(name, sizeof name, step.pages > 1 ? "%s%d" : "%s", step.name, page + 1);
    DriveSaveShot(name);
    Measure(s, name, s->galleryScreen);
    s->galleryShots++;
    if (page + 1 < step.pages)
      DriveKeyTap(SDL_SCANCODE_RETURN);
  }
  if (pageFrame == kStepFrames - 1 && page + 1 >= step.pages) {
    s->galleryStep++;
    s->galleryFrame = 0;
    s->galleryScreen = nullptr;
  }
  return true;
}
