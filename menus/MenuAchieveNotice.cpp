/*
 * Builds the notice for a profile's last achievement and holds the input and start steps shared
 * with another notice. The record list is kept in a file-wide pointer between the class's declare
 * and release steps, and Init searches it by the id stored in the profile. If the rules entity,
 * profile, list or record is missing, Init skips the model and the description but still builds a
 * dialog that can be closed.
 */
#include "menus/MenuAchieveNotice.h"

#include <string>

#include "Src/Dx9KernelState.h"
#include "Src/SwPrintf.h"
#include "game/AchievementInfo.h"
#include "game/EntTmb1Game.h"
#include "game/Profile.h"
#include "game/VoiceLines.h"
#include "gui/Ctl3Model2.h"
#include "gui/Ctl3StaticTextBox.h"
#include "gui/TexFont2.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuStack.h"
#include "menus/MenuWideText.h"

const EntClassInfo MENUACHIEVENOTICE::classInfo("MENUACHIEVENOTICE", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUACHIEVENOTICE::statics("MenuAchieveNotice");

namespace {

ACHIEVEMENTINFOLIST *gAchievements;

void AchieveDeclare(VARDB2 *) { gAchievements = ACHIEVEMENTINFOLIST::Acquire(MENU3BASE::MakePath("Achievements.ini")); }

// Clearing the pointer makes a second release do nothing and lets Init see that there is no list.
void AchieveRelease() {
  if (gAchievements)
    gAchievements->Release();
  gAchievements = nullptr;
}

// The record's name, then its description wrapped to the dialog's width: in
// one line the longer descriptions ran past the dialog's frame.
void AddRecordText(const AchievementInfo *record, MENU3BASE *menu) {
  const float kTextWidth = 480;
  // Added empty at first, because the wrapping below needs the control's font and scale.
  CTL3BASE *line = MenuAddText(u"", 0, -135, CTL3AL_CENTER, menu);
  if (!line)
    return;
  char16_t text[CTL3_TEXT_MAX + 1], wrapped[CTL3_TEXT_MAX + 1];
  SwPrintf(text, CTL3_TEXT_MAX + 1, u"%s: ", record->GetName());
  // The scale is state of the font, which controls share, so another control's scale may still be
  // set; the line's own must be in place before its text is measured.
  if (line->font)
    line->font->SetScale(line->horizScale, line->vertScale);
  const int lines = Ctl3WrapText(line->font, record->GetDescription(), kTextWidth, wrapped, CTL3_TEXT_MAX + 1);
  const char16_t *piece = wrapped;  // the lines one after another, each ended by a zero
  for (int i = 0; i < lines; ++i) {
    MenuTextAppend(text, CTL3_TEXT_MAX + 1, u"\n");
    MenuTextAppend(text, CTL3_TEXT_MAX + 1, piece);
    // Steps over the piece and its closing zero: a piece of 12 characters moves the pointer by 13.
    piece += std::char_traits<char16_t>::length(piece) + 1;
  }
  line->SetTextW(text);
}

}  // namespace

intptr_t EcMenuAchieveNotice(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUACHIEVENOTICE::statics, EntMake<MENUACHIEVENOTICE>, AchieveDeclare,
                                AchieveRelease};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

int MenuAnnounceInput(TMB1MENUBASE *menu, SLEVENT *ev) {
  int result = 0;
  if (!MenuAcceptInput(menu->IsActive(), ev, false, &result))
    return result;
  // The rules entity is looked up through the menu, so this comes before the pop, which may
  // destroy the menu. Without rules the notice still closes.
  if (ENTTMB1GAME *rules = MenuRules(menu))
    rules->SetFlag(GF_READYTOSTART);
  MenuPop();
  return 0;
}

void MenuAnnounceStart(TMB1MENUBASE *menu, int first, int last) {
  MenuEnablePlayerControl(MenuRules(menu), false);
  MouseCursorSetShape(0);
  TMB1MENUBASE::PlayRandomVoice(first, last);
}

MENU3BASE *MENUACHIEVENOTICE::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

int MENUACHIEVENOTICE::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  // Stays null when there is no record or the model cannot be made; Refresh tests for that.
  model = nullptr;
  ENTTMB1GAME *rules = MenuRules(this);
  const PROFILE *profile = rules ? rules->GetProfile() : nullptr;
  const AchievementInfo *record =
      profile && gAchievements ? gAchievements->FindById(profile->lastAchievement) : nullptr;
  MenuAddDialogHuge(this);
  // Drops the focus held so far. The accept button, which has id 0, is added further down, so
  // FocusControl(0) at the end of Init is what gives it the focus.
  SetDefaultFocus(0);
  if (record) {
    // Centres a view of 640 by 480: on a screen of 1920 by 1080 its corner lies at 640, 300.
    model = static_cast<CTL3MODEL2 *>(
        MenuAddModel((gDx9.screenWidth - 640) / 2, (gDx9.screenHeight - 480) / 2, 640, 480, nullptr, this));
    if (model) {
      model->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
      model->spinAngle = record->yaw;
      model->SetFadeTime(0.25f);
      model->SetAutoFit(false);
      model->SetOtherLightColor(1, 1, 1);
      // The record's offset counts from 50, so a yOffset of 10 places the model at 60.
      model->SetPosXYF(0, record->yOffset + 50);
      model->SetViewDistance(record->viewDist);
      model->SetModel(record->modelFile);
      model->SetKeepOrigin(true);
    }
  }
  MenuAddTitle(GameGetString(13), 0, -210, CTL3AL_CENTER, this);
  MenuAddAcceptButton(0, 180, 120, this);
  if (record)
    AddRecordText(record, this);
  FocusControl(0);
  return 0;
}

int MENUACHIEVENOTICE::Start() {
  TMB1MENUBASE::Start();
  // First and last are the same line, so the choice of voice is fixed here.
  MenuAnnounceStart(this, VOX_EARNED_ACHIEVEMENT, VOX_EARNED_ACHIEVEMENT);
  return 1;
}

int MENUACHIEVENOTICE::Refresh() {
  // Init set this light to 1 in each channel; a refresh halves it.
  if (model)
    model->SetOtherLightColor(0.5f, 0.5f, 0.5f);
  return 0;
}

int MENUACHIEVENOTICE::OnInput(SLEVENT *ev) { return MenuAnnounceInput(this, ev); }
