// Settings and profile slots: when "Config.dat", "Config.ini" and the five
// "save%02i.sav" files are read and written, and how the settings reach the
// engine. Nothing is written while saving is disabled.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3Lod.h"
#include "Src/Ds2Device.h"
#include "Src/Dx9KernelView.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "game/EntTmb1Game.h"
#include "game/Profile.h"
#include "world/EntMusic.h"
#include "world/EntTerrain2.h"
#include "world/FenceGroup.h"

namespace {

const char kConfigDat[] = "Config.dat";
const char kConfigIni[] = "Config.ini";

bool SlotValid(int slot) { return slot >= 0 && slot < PROFILE_SLOTS; }

// A save that cannot be taken is set aside beside it under a name of its
// own (SlSaveKeep), so a misjudged file is never lost and a kept copy never
// replaced. 0, also when there was no file; -1 when it could not be moved
// (it then stays where it is).
int KeepSaveCopy(const char *name) {
  if (!SlSaveExists(name))
    return 0;
  char kept[SL_MAX_PATH];
  if (SlSaveKeep(name, kept, sizeof kept) != 0) {
    SlLog(SLLOG_ERROR, "Tmb1Game: %s%s cannot be read and could not be set aside; it is left in place\n",
          SlSaveGetFolder(), name);
    return -1;
  }
  SlLog(SLLOG_ERROR, "Tmb1Game: %s%s cannot be read; it is kept as %s\n", SlSaveGetFolder(), name, kept);
  return 0;
}

}  // namespace

void ENTTMB1GAME::LoadSettings() {
  // One that is there but cannot be taken is set aside before the settings
  // are saved over it, high scores and all.
  if (settings.LoadBinary(kConfigDat) != 0)
    KeepSaveCopy(kConfigDat);
  settings.LoadIni(kConfigIni);
  // The online account of its "Online" section; without one the online
  // screens report missing settings.
  LEADERBOARDCONFIG online;
  if (LeaderboardConfigLoad(&online, kConfigIni) == 0)
    leaderboard.SetConfig(online);
}

int ENTTMB1GAME::SaveSettings() {
  if (!savingEnabled)
    return 0;
  settings.hasBeenRun = 1;
  const int ini = settings.SaveIni(kConfigIni);
  const int dat = settings.SaveBinary(kConfigDat);
  if (ini != 0)
    ReportSaveFault(SAVEFAULT_WRITE, kConfigIni);
  if (dat != 0)
    ReportSaveFault(SAVEFAULT_WRITE, kConfigDat);
  return ini == 0 && dat == 0 ? 0 : -1;
}

void ENTTMB1GAME::ApplySettings() {
  Ds2SetListenerGain(settings.volMaster);
  Ds2SetGroupVolume(5, settings.volMusic);
  Ds2SetGroupVolume(4, settings.volMusic);
  MusicSetVolume(GetRoot(), settings.volMusic);
  Ds2SetGroupVolume(8, settings.volEngine);
  Ds2SetGroupVolume(1, settings.volSfx);
  Ds2SetGroupVolume(2, settings.volSfx);
  Ds2SetGroupVolume(6, settings.volVoice);
  EntTerrain2SetCloudShadows(settings.drawCloudShadows);
  MDL3EX::SetProjectedTextures(settings.drawCloudShadows);
  FenceSetCloudShadows(settings.drawCloudShadows != 0);
  const float lod = settings.visDist * 1.6f + 0.2f;
  D3dSetLodFactor(lod);
  Mdl3SetLodScale(lod);
}

void ENTTMB1GAME::ApplyDetailOverride() {
  if (!settings.detailOverride)
    return;
  settings.detailOverride = 0;
  switch (settings.defaultDetail) {
  case 0:
    settings.drawCloudShadows = 0;
    settings.visDist = 0.2f;
    break;
  case 2:
    settings.drawCloudShadows = 1;
    settings.visDist = 0.9f;
    break;
  default:
    settings.drawCloudShadows = 1;
    settings.visDist = 0.5f;
    break;
  }
  SaveSettings();
}

void ENTTMB1GAME::ReportSaveFault(int fault, const char *what) {
  char line[2 * SL_MAX_PATH + 96];
  if (fault == SAVEFAULT_FOLDER)
    snprintf(line, sizeof line, "Tmb1Game: the save folder %s cannot be written; the saves go to %s\n", what,
             SlSaveGetFolder());
  else
    snprintf(line, sizeof line, "Tmb1Game: saving %s%s failed; the previous file stays\n", SlSaveGetFolder(), what);
  if (SlLogGetLevels() & SLLOG_ERROR)
    SlLog(SLLOG_ERROR, "%s", line);
  else
    SlDebugOutput(line);
  saveFaults |= fault;
}

int ENTTMB1GAME::TakeSaveFaults() {
  const int faults = saveFaults;
  saveFaults = 0;
  return faults;
}

// One notice at a time, never over a system notice (which holds the input
// until it goes); a notice already up counts as having told the new fault.
void ENTTMB1GAME::ShowSaveNotice() {
  ENTBASE *menus = saveFaults ? FindFromRoot("Menus") : nullptr;
  if (!menus || menus->FindClass("MenuSystemError"))
    return;
  if (menus->FindClass("MenuSaveError") || !PushMenu("MenuSaveError"))
    saveFaults = 0;
}

void ENTTMB1GAME::FormatSaveName(char *out, int slot) {
  if (!PROFILE::SlotFileName(slot, out, 16))
    out[0] = 0;
}

bool ENTTMB1GAME::SaveSlotExists(int slot) {
  char name[16];
  FormatSaveName(name, slot);
  return SlotValid(slot) && SlSaveExists(name);
}

// The profile in memory belongs to the slot it was loaded from or created
// in: another slot gets it only by a load or a new profile. What it holds
// is kept in its own slot before another is named.
void ENTTMB1GAME::SetProfileSlot(int slot) {
  const int chosen = SlotValid(slot) ? slot : -1;
  if (chosen != settings.curProfileSlot) {
    if (profileLoaded)
      SaveProfile();
    profileLoaded = 0;
  }
  settings.curProfileSlot = chosen;
}

int ENTTMB1GAME::WriteProfile(PROFILE *record, int slot) {
  if (!savingEnabled)
    return 0;
  if (!record || !SlotValid(slot))
    return -1;
  char name[16];
  FormatSaveName(name, slot);
  // Whatever writes the slot, a damaged save there is kept first.
  if (SlSaveExists(name) && !PROFILE::IsProfileFile(name) && KeepSaveCopy(name) != 0) {
    ReportSaveFault(SAVEFAULT_WRITE, name);
    return -1;
  }
  const int result = record->Write(name);
  if (result != 0)
    ReportSaveFault(SAVEFAULT_WRITE, name);
  return result;
}

int ENTTMB1GAME::SaveProfile() {
  if (!SlotValid(settings.curProfileSlot) || !profile || !profileLoaded)
    return -1;
  profile->saved = 1;
  return WriteProfile(profile, settings.curProfileSlot);
}

int ENTTMB1GAME::LoadProfile(int slot) {
  // The profile in play is kept before another slot's takes its place (a
  // load of its own slot takes the file as it is).
  SetProfileSlot(slot);
  bool refused = false;
  if (profile) {
    profile->Reset();
    char name[16];
    FormatSaveName(name, slot);
    refused = SaveSlotExists(slot) && !profile->Read(name);
  }
  // A save that is there but refused is never written over by the blank
  // that stands in for it.
  profileLoaded = refused ? 0 : 1;
  return 1;
}

int ENTTMB1GAME::ResetProfile() {
  if (!SlotValid(settings.curProfileSlot) || !profile)
    return -1;
  profile->Reset();
  profile->saved = 0;
  // A blank is no career: it is never saved over the slot as one.
  profileLoaded = 0;
  return WriteProfile(profile, settings.curProfileSlot);
}

int ENTTMB1GAME::NewProfile(const char16_t *name) {
  if (!profile)
    return -1;
  profile->Reset();
  // At most 15 units and the terminator, whatever a menu or script hands in.
  int n = 0;
  for (; name && name[n] && n < PROFILE_NAME_LEN - 1; ++n)
    profile->name[n] = name[n];
  memset(profile->name + n, 0, sizeof(char16_t) * (PROFILE_NAME_LEN - n));
  if (settings.defaultAllUnlocked)
    profile->UnlockAllStages();
  profileLoaded = 1;
  return SaveProfile();
}

int ENTTMB1GAME::DeleteProfile() { return DeleteSaveSlot(settings.curProfileSlot); }

// The career in play goes only with its own slot: a damaged save deleted
// from another slot leaves it loaded.
int ENTTMB1GAME::DeleteSaveSlot(int slot) {
  if (slot == settings.curProfileSlot)
    profileLoaded = 0;
  if (!SlotValid(slot))
    return -1;
  char name[16];
  FormatSaveName(name, slot);
  // A profile the game wrote is deleted; anything else there is kept.
  int result = 0;
  if (PROFILE::IsProfileFile(name)) {
    SlSaveDelete(name);
    result = SlSaveExists(name) ? -1 : 0;
  } else {
    result = KeepSaveCopy(name);
  }
  char twin[16];
  FormatSaveName(twin, slot);
  SlSetExtension(twin, "ini");
  SlSaveDelete(twin);
  return result;
}

PROFILE *ENTTMB1GAME::ReadSaveSlot(int slot) {
  if (!SaveSlotExists(slot))
    return nullptr;
  // Held until read: the read may run out of memory.
  std::unique_ptr<PROFILE> record(new (std::nothrow) PROFILE);
  if (!record)
    return nullptr;
  char name[16];
  FormatSaveName(name, slot);
  // A file refused is a damaged save, whatever its saved byte says: only a
  // file the game wrote as empty lists as an empty slot.
  if (!record->Read(name))
    record->saved = 1;
  return record.release();
}

int ENTTMB1GAME::CreateSaveArea() {
  if (SlSaveMount() == 0 && SaveSlotExists(0))
    return 0;
  if (int space = SlSaveCheckSpace(8, 7))
    return space;
  SlSaveBusyBegin();
  SaveSettings();
  // Only missing slots get a blank profile: a slot file that is there,
  // damaged or not, is a player's and stays as it is.
  PROFILE fresh;
  fresh.saved = 0;
  for (int slot = 0; slot < PROFILE_SLOTS; ++slot)
    if (!SaveSlotExists(slot))
      WriteProfile(&fresh, slot);
  int banner = SlSaveSetBanner("data/saveicons/banner.tpl", "data/saveicons/icon.tpl", "Tembrook", "Wildrun");
  SlSaveBusyEnd();
  return banner != 0 ? -1 : 0;
}
