#include "menus/MenuProfiles.h"

#include <cmath>

#include "entity/GameEvents.h"
#include "game/EntTmb1Game.h"
#include "game/VoiceLines.h"
#include "gui/Ctl3Base.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuProfileCorrupt.h"
#include "menus/MenuProfileCreated.h"
#include "menus/MenuProfileDelete.h"
#include "menus/MenuTrail.h"
#include "menus/MenuVKeyboard.h"
#include "menus/MenuWideText.h"

const EntClassInfo MENUPROFILES::classInfo("MENUPROFILES", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUPROFILES::statics("MenuProfiles");

intptr_t EcMenuProfiles(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUPROFILES::statics, EntMake<MENUPROFILES>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUPROFILES::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

enum {
  MENU_MUSIC_ROW = 189,
  STR_EMPTY_SLOT = 0,
  STR_DAMAGED_SLOT = 1,
  STR_DELETE = 73,
  STR_NAME_PROMPT = 84,
  STR_TITLE = 189,
  BAR_COLOR = 0xFFFED946,
  POINTED_ROW_COLOR = 0xFF9CD8FF,  // pale blue: lit, not chosen
};

int MENUPROFILES::SlotState(const PROFILE *record) {
  if (!record || !record->saved)
    return PROFSLOT_EMPTY;
  return record->valid ? PROFSLOT_VALID : PROFSLOT_DAMAGED;
}

// Names and the empty-slot word show in capitals (the table keeps its
// case); the damaged-save word shows as the table has it.
void MENUPROFILES::SlotLabel(const PROFILE *record, char16_t *out) {
  switch (SlotState(record)) {
  case PROFSLOT_VALID:
    MenuUpperCopy(out, PROFILES_LABEL_MAX, record->name);
    break;
  case PROFSLOT_DAMAGED:
    MenuTextCopy(out, PROFILES_LABEL_MAX, GameGetString(STR_DAMAGED_SLOT));
    break;
  default:
    MenuUpperCopy(out, PROFILES_LABEL_MAX, GameGetString(STR_EMPTY_SLOT));
    break;
  }
}

int MENUPROFILES::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  currentSlot = -1;
  highlight.SetSmoothTime(0.1f);
  PlayVoice(VOX_CHOOSE_PROFILE);
  return 0;
}

static CTL3BASE *ProfilesAddBar(ENTBASE *menu) {
  CTL3BASE *bar = MenuCreateControl("StaticGraphic", menu);
  if (!bar)
    return nullptr;
  bar->SetHorizAlign(CTL3AL_CENTER)->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  bar->SetId(-1);
  bar->SetPosXY(0, -50);
  bar->SetWidth(340)->SetHeight(40);
  bar->SetName("HighlightBar");
  bar->SetColor(BAR_COLOR);
  bar->Start();
  return bar;
}

int MENUPROFILES::Start() {
  ENTTMB1GAME *rules = MenuRules(this);
  for (int slot = 0; slot < PROFILE_SLOTS; ++slot)
    slotProfiles[slot].reset(rules ? rules->ReadSaveSlot(slot) : nullptr);
  TMB1MENUBASE::Start();
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDialogBig(this);
  MenuAddTitle(GameGetString(STR_TITLE), 0, -190, CTL3AL_CENTER, this);
  acceptButton = MenuAddAcceptButton(PROFILES_ACCEPT, 0, 85, this);
  highlightBar = ProfilesAddBar(this);
  for (int slot = 0; slot < PROFILE_SLOTS; ++slot) {
    char16_t label[PROFILES_LABEL_MAX];
    SlotLabel(slotProfiles[slot].get(), label);
    MenuAddTextButtonMedium(slot, label, 0, -120 + PROFILES_SLOT_STEP * slot, this);
  }
  deleteButton = MenuAddTextButton(PROFILES_DELETE, GameGetString(STR_DELETE), -120, 120, this);
  if (deleteButton) {
    deleteButton->SetHorizScale(0.75f)->SetVertScale(0.75f);
    deleteButton->Refresh();
  }
  // A profile in use is one loaded and saved (not the one just deleted).
  const PROFILE *inUse = rules && rules->IsProfileLoaded() ? rules->GetProfile() : nullptr;
  inUseSlot = inUse && inUse->saved ? rules->GetProfileSlot() : -1;
  if (inUseSlot >= 0) {
    MenuAddBackButton(PROFILES_BACK, 120, 85, this);
    SetBackControl(PROFILES_BACK);
  }
  LinkVertical(0, inUseSlot >= 0 ? PROFILES_BACK : PROFILES_DELETE);
  MouseCursorSetShape(0);
  if (rules && rules->GetProfileSlot() < 0)
    rules->SetProfileSlot(0);
  SelectSlot(rules ? rules->GetProfileSlot() : 0);
  // The focus starts on the chosen row, under the bar (on the first row it
  // stood on another row than the bar whenever a later slot was chosen).
  SetDefaultFocus(currentSlot >= 0 && currentSlot < PROFILE_SLOTS ? currentSlot : 0);
  PlaySongRow(MENU_MUSIC_ROW);
  return 0;
}

void MENUPROFILES::SelectSlot(int slot) {
  currentSlot = slot;
  if (slot < 0 || slot >= PROFILE_SLOTS)
    return;
  highlight.SetTarget(static_cast<float>(PROFILES_SLOT_STEP * slot + PROFILES_BAR_TOP));
  MenuEnableControl(deleteButton, slotProfiles[slot] && slotProfiles[slot]->saved);
  // Gold, with the bar, marks the chosen row alone: a row the pointer
  // lights on its way shows pale blue, so that no two rows look chosen.
  for (int row = 0; row < PROFILE_SLOTS; ++row)
    if (CTL3BASE *button = FindControl(row))
      button->SetColorHighlight(row == slot ? uint32_t{MENU_GOLD_HIGHLIGHT} : uint32_t{POINTED_ROW_COLOR});
}

// Delete's question and note, the keyboard and the damaged-save notice lead
// back here with the slot they were opened on.
void MENUPROFILES::TakeChoice(int slot) {
  if (slot < 0 || slot >= PROFILE_SLOTS)
    return;
  SelectSlot(slot);
  const int focused = MenuFocusedId(this);
  if (focused >= 0 && focused < PROFILE_SLOTS)
    SetDefaultFocus(slot);
}

int MENUPROFILES::Update(float dt) {
  highlight.Update(dt);
  if (highlightBar) {
    highlightBar->SetPosXYF(0, highlight.GetValue());
    const float level = std::fabs(std::sin(4 * GameTotalTime)) * 0.4f + 0.2f;
    const uint32_t alpha = static_cast<uint32_t>(level * 255);
    highlightBar->SetColor(alpha << 24 | (BAR_COLOR & 0xFFFFFF));
  }
  return 1;
}

int MENUPROFILES::Destroy() {
  for (std::unique_ptr<PROFILE> &record : slotProfiles)
    record.reset();
  return TMB1MENUBASE::Destroy();
}

int MENUPROFILES::OnInput(SLEVENT *ev) {
  if (!active)
    return 0;
  // The bar goes to a slot pressed (Enter, pad A, a click) and stays on it
  // while the focus moves, which the buttons below act on. The keys and the
  // pointer only light the slots they pass: on their way from a slot to
  // Accept or Delete they cross others, and the buttons would act on the
  // last one crossed.
  if (ev->type == SL_CONTROL && ev->data0 >= 0 && ev->data0 < PROFILE_SLOTS && ev->data1 == CTL3N_ACTIVATED) {
    SelectSlot(ev->data0);
    return 1;
  }
  int id = -1;
  if (!MenuActivated(ev, &id))
    return 1;
  if (id == PROFILES_ACCEPT)
    return Accept();
  if (id == PROFILES_BACK && inUseSlot >= 0)
    return MenuReplace(this, "MenuMain");  // the profile in use and its slot stay
  if (id == PROFILES_DELETE) {
    MENUPROFILEDELETE::SetSlot(currentSlot);  // asked about, not loaded: Back keeps the profile in play
    return MenuReplace(this, MENUPROFILEDELETE::ClassName());
  }
  return 1;
}

int MENUPROFILES::Accept() {
  if (currentSlot < 0 || currentSlot >= PROFILE_SLOTS)
    return 1;
  switch (SlotState(slotProfiles[currentSlot].get())) {
  case PROFSLOT_EMPTY:
    return OpenKeyboard();
  case PROFSLOT_DAMAGED:
    MENUPROFILECORRUPT::SetSlot(currentSlot);  // its start deletes this slot's save
    return MenuReplace(this, MENUPROFILECORRUPT::ClassName());
  default:
    if (ENTTMB1GAME *rules = MenuRules(this))
      rules->LoadProfile(currentSlot);
    return MenuReplace(this, "MenuMain");
  }
}

// The keyboard names the new profile (preset with the default name, at most
// 10 characters); its accept creates it in this slot, its cancel comes back
// here with the game's slot as it was.
int MENUPROFILES::OpenKeyboard() {
  MENUVKEYBOARD::SetAcceptTarget(MENUPROFILECREATED::ClassName());
  MENUVKEYBOARD::SetCancelTarget(ClassName());
  MENUVKEYBOARD::SetPrompt(GameGetString(STR_NAME_PROMPT));
  MENUVKEYBOARD::AllowCancel();
  MenuTextCopy(MENUVKEYBOARD::textBuffer, VKEY_TEXT_MAX, GameGetString(PROFILE_NAME_STRING_ID));
  MENUVKEYBOARD::SetCapacity(PROFILES_NAME_CAPACITY);
  MENUPROFILECREATED::SetSlot(currentSlot);
  return MenuReplaceBy(this, MENUVKEYBOARD::Open(MENUPROFILECREATED::ClassName(), ClassName(), GetParent()));
}
