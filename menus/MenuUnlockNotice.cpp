/*
 * Presents the weapon or accessory waiting in the profile as a turning model with its name.
 * AnnounceOver only looks whether something is pending and pushes the notice; Init then takes it
 * through TakePending, which looks the record up in the shared equipment lists and clears the
 * profile's marks. Start and OnInput pass on to the announcement functions shared with other
 * notices. The notice can also be built with nothing pending, and then has neither model nor name.
 */
#include "menus/MenuUnlockNotice.h"

#include "Src/Dx9KernelState.h"
#include "Src/SlSys.h"
#include "game/EntTmb1Game.h"
#include "game/EquipInfo.h"
#include "game/Profile.h"
#include "game/VoiceLines.h"
#include "gui/Ctl3Model2.h"
#include "gui/Ctl3StaticGraphic.h"
#include "menus/MenuAchieveNotice.h"
#include "menus/MenuEquipLists.h"
#include "menus/MenuFactory.h"
#include "menus/MenuHunt.h"
#include "menus/MenuStack.h"

const EntClassInfo MENUUNLOCKNOTICE::classInfo("MENUUNLOCKNOTICE", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUUNLOCKNOTICE::statics("MenuUnlockNotice");

namespace {

// Filled when the class is declared and given up when it is released. TakePending tests each list
// for null before using it.
MENUEQUIPLISTS gEquip;

void UnlockDeclare(VARDB2 *) { MenuEquipListsAcquire(&gEquip); }

void UnlockRelease() { MenuEquipListsRelease(&gEquip); }

// A StaticGraphic of the notice's backdrop or frame; null when it cannot be made.
CTL3STATICGRAPHIC *AddSheet(ENTBASE *menu, int x, int y, int w, int h, float u1, float v1, const char *texture) {
  auto *g = MenuCreateAs<CTL3STATICGRAPHIC>("StaticGraphic", menu);
  if (!g)
    return nullptr;
  g->SetId(-1);
  g->SetHorizAlign(CTL3AL_CENTER);
  g->SetPosXY(x, y);
  g->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  g->SetWidth(w)->SetHeight(h);
  g->SetName("Background");
  g->SetColor(0xFFFFFFFF);
  g->SetTexture(texture)->SetUv(0, 0, u1, v1);
  return g;
}

}  // namespace

intptr_t EcMenuUnlockNotice(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUUNLOCKNOTICE::statics, EntMake<MENUUNLOCKNOTICE>, UnlockDeclare, UnlockRelease};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

// The accessory is read first and the weapon second, so a weapon found overwrites the accessory in
// shown. Swapping the two blocks would turn that precedence round.
UNLOCKSHOWN MENUUNLOCKNOTICE::TakePending(PROFILE *profile) {
  UNLOCKSHOWN shown = {nullptr, u"", 0, 0};
  if (!profile)
    return shown;
  if (profile->lastItem > 0) {
    if (const ACCINFO *item = gEquip.accessories ? gEquip.accessories->GetItem(profile->lastItem) : nullptr)
      shown = {item->modelFile, item->shortName, item->viewDist, item->yaw};
    // Cleared even when the list or the record is missing, so an index that cannot be shown does
    // not stay pending for good.
    profile->lastItem = -1;
  }
  // A weapon goes by its short name, as in the weapon list and the shop.
  if (profile->lastWeapon > 0) {
    // Accessories bring their own yaw from the record; weapons all start at 90.
    if (const WEAPONINFO *weapon = gEquip.weapons ? gEquip.weapons->GetItem(profile->lastWeapon) : nullptr)
      shown = {weapon->modelFile, weapon->shortName, weapon->viewDist, 90.0f};
    profile->lastWeapon = -1;
  }
  return shown;
}

// Tests the same marks as TakePending, with the same limit of above 0, but leaves them set,
// because the notice's Init must still find them.
bool MENUUNLOCKNOTICE::AnnounceOver(MENU3BASE *screen) {
  ENTTMB1GAME *rules = Tmb1GameGet();
  const PROFILE *profile = rules ? rules->GetProfile() : nullptr;
  if (!screen || !profile || (profile->lastWeapon <= 0 && profile->lastItem <= 0))
    return false;
  // The screen must be on top of the stack before the notice goes over it. If it cannot be pushed,
  // no notice is made and the unlocks stay pending.
  if (MenuTop() != screen && !MenuPushStarted(screen))
    return false;
  return MenuPush(screen->GetParent(), statics.name) != nullptr;
}

// OK's top: its foot 3 units inside the pattern's bottom (30 + 360 / 2).
static const int kOkY = 128;

int MENUUNLOCKNOTICE::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  // Set before the early returns below, because Refresh tests it whether or not a model was made.
  model = nullptr;
  CTL3STATICGRAPHIC *pattern = AddSheet(this, 3, 30, 495, 360, 1, 1, "Menu\\Tmb1DialogZebraPattern.dds");
  // Leaving here comes before TakePending, so the unlocks are still pending when the backdrop
  // cannot be made.
  if (!pattern)
    return 0;
  pattern->SetScrollRate(0.01f)->SetScrollOffset(SlRandFloat(1.0f));
  pattern->Start();
  ENTTMB1GAME *rules = MenuRules(this);
  const UNLOCKSHOWN shown = TakePending(rules ? rules->GetProfile() : nullptr);
  if (shown.model) {
    model = static_cast<CTL3MODEL2 *>(
        MenuAddModel((gDx9.screenWidth - 500) / 2, (gDx9.screenHeight - 390) / 2, 500, 390, nullptr, this));
    if (model) {
      model->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
      model->spinAngle = shown.yaw;
      model->SetSpinRate(0.392699f)->SetFadeTime(0.25f);
      model->SetAutoFit(false);
      model->SetOtherLightColor(1, 1, 1);
      // With the centre anchor this offset replaces the corner worked out from the screen size
      // above; 30 down matches the pattern's own offset, so the model sits in its middle.
      model->SetPosXYF(0, 30);
      model->SetViewDistance(shown.viewDist);
      model->SetModel(shown.model);
      model->SetKeepOrigin(false);
    }
  }
  // The last two fractions are 854 / 1024 and 480 / 512: the part of a 1024 x 512 sheet that an
  // 854 x 480 frame covers.
  CTL3STATICGRAPHIC *frame =
      AddSheet(this, 0, 0, 854, 480, 0.833984375f, 0.9375f, "Menu\\Tmb1DialogFrameHugeNoBkg.dds");
  if (!frame)
    return 0;
  frame->Start();
  MenuAddTitle(GameGetString(140), 0, -200, CTL3AL_CENTER, this);
  // The two lines under the stand, then OK at the foot of the dialog,
  // inside its frame (at 210, 120 it stood over the frame's corner).
  MenuAddAcceptButton(0, 0, kOkY, this);
  SetDefaultFocus(0);  // once the button exists: Return and pad A confirm
  if (shown.model)
    MenuAddText(shown.name, 0, -125, CTL3AL_CENTER, this);
  // Both lines are placed from OK's top, at 128 - 54 = 74 and 128 - 26 = 102, so they move along
  // when kOkY changes.
  MenuAddText(GameGetString(112), 0, kOkY - 54, CTL3AL_CENTER, this);
  MenuAddTextSmall(GameGetString(242), 0, kOkY - 26, CTL3AL_CENTER, this);
  return 0;
}

int MENUUNLOCKNOTICE::Start() {
  TMB1MENUBASE::Start();
  MenuAnnounceStart(this, VOX_WEAPON_DO_NICELY, VOX_WEAPON_FINE_ONE);
  return 1;
}

// Brings the model's other light down from the full 1 that Init set to one half. There is no model
// when nothing was pending or it could not be made.
int MENUUNLOCKNOTICE::Refresh() {
  if (model)
    model->SetOtherLightColor(0.5f, 0.5f, 0.5f);
  return 0;
}

int MENUUNLOCKNOTICE::OnInput(SLEVENT *ev) { return MenuAnnounceInput(this, ev); }
