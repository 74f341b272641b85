// Settings and profile slots as the rules read and write them: save, list,
// reset and delete a slot, a damaged slot refused, the first-run save area,
// the saving switch, names cut to the profile's field, and what the
// settings give the engine.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <string>

#include "Graphics/Mdl3Lod.h"
#include "RulesTestKit.h"
#include "Src/Ds2Device.h"
#include "Src/Dx9KernelView.h"
#include "Src/SlFile.h"
#include "game/Profile.h"
#include "game/Settings.h"
#include "platform/sys/PlatHeap.h"
#include "support/KthRefusal.h"
#include "world/EntTerrain2.h"
#include "world/FenceGroup.h"

namespace {

class SlotTest : public RulesTest {
protected:
  std::string Stored(const char *name) const { return TmbReadFile(std::string(SlSaveGetFolder()) + name); }
};

TEST_F(SlotTest, ProfilesAreSavedListedResetAndDeleted) {
  EXPECT_EQ(rules->SaveProfile(), -1);  // no slot chosen
  EXPECT_EQ(rules->ResetProfile(), -1);
  rules->LoadProfile(2);
  rules->GetProfile()->credits = 1234;
  ASSERT_EQ(rules->SaveProfile(), 0);
  EXPECT_EQ(Stored("save03.sav").size(), (size_t)PROFILE_FILE_SIZE);
  EXPECT_TRUE(ENTTMB1GAME::SaveSlotExists(2));
  EXPECT_FALSE(ENTTMB1GAME::SaveSlotExists(1));
  EXPECT_FALSE(ENTTMB1GAME::SaveSlotExists(5));
  PROFILE *listed = rules->ReadSaveSlot(2);
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->credits, 1234);
  EXPECT_EQ(listed->saved, 1);
  EXPECT_EQ(listed->valid, 1);
  delete listed;
  EXPECT_EQ(rules->ReadSaveSlot(1), nullptr);

  ASSERT_EQ(rules->ResetProfile(), 0);
  EXPECT_EQ(rules->GetProfile()->credits, 500);
  rules->LoadProfile(2);
  EXPECT_EQ(rules->GetProfile()->credits, 500);
  EXPECT_EQ(rules->GetProfile()->saved, 0);
  EXPECT_EQ(rules->IsProfileLoaded(), 1);

  ASSERT_TRUE(TmbWriteFile(std::string(SlSaveGetFolder()) + "save03.ini", "x"));
  EXPECT_EQ(rules->DeleteProfile(), 0);
  EXPECT_FALSE(ENTTMB1GAME::SaveSlotExists(2));
  EXPECT_FALSE(SlSaveExists("save03.ini"));
  EXPECT_EQ(rules->IsProfileLoaded(), 0);
  rules->SetProfileLoaded(1);
  rules->DeleteSaveSlot(0);  // another slot: the career in play stays
  EXPECT_EQ(rules->IsProfileLoaded(), 1);
  rules->DeleteSaveSlot(2);  // its own, nothing there: the flag still drops
  EXPECT_EQ(rules->IsProfileLoaded(), 0);
}

// The list screens read every slot from a script's call: a refused
// allocation ends the read, and takes the record back with it.
TEST_F(SlotTest, ASlotReadWithEachAllocationRefusedInTurnLeavesNothingCharged) {
  rules->LoadProfile(2);
  ASSERT_EQ(rules->SaveProfile(), 0);
  size_t asks = 0;
  {
    KTHREFUSAL none(0);
    delete rules->ReadSaveSlot(2);
    asks = KTHREFUSAL::Asks();
  }
  ASSERT_GT(asks, 1u) << "only the record is asked for";
  const size_t charged = PlatHeapCharged();
  for (size_t k = 1; k <= asks; ++k) {
    PROFILE *read = nullptr;
    {
      KTHREFUSAL refusing(k);
      try {
        read = rules->ReadSaveSlot(2);
      } catch (const std::bad_alloc &) {
      }
    }
    delete read;
    EXPECT_EQ(PlatHeapCharged(), charged) << "ask " << k << " of " << asks << " refused";
  }
}

// Slot 1 holds Anna's career. Only a profile this run loaded from a slot or
// created in it is ever written there: a slot merely named (by the settings
// or a screen) gets nothing, nor does one left for another, reset or deleted.
TEST_F(SlotTest, OnlyTheProfileThisRunLoadedOrCreatedIsSavedToItsSlot) {
  const struct {
    const char *what;
    void (*steps)(ENTTMB1GAME *);
    int slot;     // the slot the save would go to
    bool writes;  // whether SaveProfile writes it
  } cases[] = {
      {"the settings name slot 1, nothing loaded", [](ENTTMB1GAME *r) { r->SetProfileSlot(1); }, 1, false},
      {"slot 0 loaded, then slot 1 named",
       [](ENTTMB1GAME *r) {
         r->LoadProfile(0);
         r->SetProfileSlot(1);
       },
       1, false},
      {"slot 1 loaded", [](ENTTMB1GAME *r) { r->LoadProfile(1); }, 1, true},
      {"slot 1 loaded, named again", [](ENTTMB1GAME *r) { r->LoadProfile(1), r->SetProfileSlot(1); }, 1, true},
      {"slot 1 reset", [](ENTTMB1GAME *r) { r->LoadProfile(1), r->ResetProfile(); }, 1, false},
      {"slot 1 deleted", [](ENTTMB1GAME *r) { r->LoadProfile(1), r->DeleteProfile(); }, 1, false},
      {"created in slot 3",
       [](ENTTMB1GAME *r) {
         r->SetProfileSlot(3);
         r->NewProfile(u"Bo");
       },
       3, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    rules->SetProfileSlot(-1);  // the last case's profile goes to its slot, then the files are laid anew
    PROFILE anna;
    anna.name[0] = u'A';
    anna.credits = 4321;
    anna.saved = 1;
    ASSERT_EQ(anna.Write("save02.sav"), 0);
    SlSaveDelete("save04.sav");
    c.steps(rules);
    char name[16];
    ENTTMB1GAME::FormatSaveName(name, c.slot);
    const std::string before = Stored(name);
    rules->GetProfile()->credits = 99;
    EXPECT_EQ(rules->SaveProfile(), c.writes ? 0 : -1);
    EXPECT_EQ(Stored(name) != before, c.writes);
  }
}

// Another slot named while a profile is in play (a damaged save or an empty
// slot chosen in the list) first saves what the profile in play earned to
// its own slot; it was dropped unsaved.
TEST_F(SlotTest, NamingAnotherSlotFirstSavesTheProfileInPlay) {
  rules->LoadProfile(0);
  rules->GetProfile()->credits = 5150;
  rules->SetProfileSlot(2);
  EXPECT_FALSE(rules->IsProfileLoaded());
  std::unique_ptr<PROFILE> saved(rules->ReadSaveSlot(0));
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->credits, 5150);
  EXPECT_FALSE(ENTTMB1GAME::SaveSlotExists(2));
}

// Leaving before a profile is chosen (the rules entity's end saves) keeps
// the last used slot's career as it was.
TEST_F(SlotTest, LeavingBeforeAProfileIsChosenWritesNoSlot) {
  PROFILE anna;
  anna.credits = 4321;
  anna.saved = 1;
  ASSERT_EQ(anna.Write("save01.sav"), 0);
  ASSERT_TRUE(TmbWriteFile(std::string(SlSaveGetFolder()) + "Config.ini", "[Settings]\ncurProfileSlot=0\n"));
  rules->LoadSettings();
  ASSERT_EQ(rules->GetProfileSlot(), 0);
  const std::string before = Stored("save01.sav");
  rules->DestroyTree();
  rules = nullptr;
  EXPECT_EQ(Stored("save01.sav"), before);
}

TEST_F(SlotTest, ADamagedSlotIsRefusedAndLoadsAsANewProfile) {
  rules->LoadProfile(0);
  rules->GetProfile()->credits = 999;
  ASSERT_EQ(rules->SaveProfile(), 0);
  std::string image = Stored("save01.sav");
  ASSERT_TRUE(TmbWriteFile(std::string(SlSaveGetFolder()) + "save01.sav", image.substr(0, 2000)));
  PROFILE *listed = rules->ReadSaveSlot(0);
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->valid, 0);
  EXPECT_EQ(listed->credits, 500);
  delete listed;
  EXPECT_EQ(rules->LoadProfile(0), 1);
  EXPECT_EQ(rules->GetProfile()->credits, 500);
  EXPECT_EQ(rules->IsProfileLoaded(), 0) << "the blank is never saved over the damaged save";
  EXPECT_EQ(rules->LoadProfile(3), 1);  // missing: a reset profile, still success
  EXPECT_EQ(rules->IsProfileLoaded(), 1);
  EXPECT_EQ(rules->LoadProfile(-4), 1);
}

// The damaged save: the record's size and a saved byte of 0, all
// else wrong (magic, name, credits). Whatever writes its slot keeps it
// whole as ".bad" first, and the slot then holds the new profile.
TEST_F(SlotTest, EveryWriteOfASlotKeepsADamagedSaveFirst) {
  PROFILE damaged;
  memcpy(damaged.name, u"Damaged", 16);
  damaged.credits = 777777;
  damaged.saved = 0;
  std::string bytes(reinterpret_cast<const char *>(&damaged), sizeof damaged);
  bytes[0] ^= 0x5A;
  const struct {
    const char *writer;
    void (*write)(ENTTMB1GAME *rules);
  } writers[] = {
      {"a new profile", [](ENTTMB1GAME *r) { r->NewProfile(u"eve"); }},
      {"a round's save of the profile loaded before", [](ENTTMB1GAME *r) { r->SaveProfile(); }},
      {"the delete's blank", [](ENTTMB1GAME *r) { r->ResetProfile(); }},
      {"a blank written to the slot", [](ENTTMB1GAME *r) {
         PROFILE blank;
         r->WriteProfile(&blank, 1);
       }},
  };
  for (const auto &w : writers) {
    SCOPED_TRACE(w.writer);
    SlSaveDelete("save02.sav.bad");
    rules->LoadProfile(1);
    ASSERT_EQ(rules->SaveProfile(), 0);
    ASSERT_TRUE(TmbWriteFile(std::string(SlSaveGetFolder()) + "save02.sav", bytes));
    w.write(rules);
    EXPECT_EQ(Stored("save02.sav.bad"), bytes);
    EXPECT_TRUE(PROFILE::IsProfileFile("save02.sav"));
  }
  // The developer start loads the slot it starts on and its round saves: a
  // record of the right magic with a name of junk is not taken, so the
  // round's save leaves it as it is.
  PROFILE junk;
  junk.saved = 1;
  for (int i = 0; i < PROFILE_NAME_LEN - 1; ++i)
    junk.name[i] = static_cast<char16_t>(0x9E37 * (i + 1));
  junk.magic = PROFILE_MAGIC;
  const std::string junkBytes(reinterpret_cast<const char *>(&junk), sizeof junk);
  ASSERT_TRUE(TmbWriteFile(std::string(SlSaveGetFolder()) + "save03.sav", junkBytes));
  rules->LoadProfile(2);
  EXPECT_EQ(rules->IsProfileLoaded(), 0);
  EXPECT_EQ(rules->SaveProfile(), -1);
  EXPECT_EQ(Stored("save03.sav"), junkBytes);
}

// A damaged save02.sav is kept when a new profile is named on its slot.
// Deleting that profile later deletes the game's own file (no keeping), so
// the damaged copy stays; a second damaged file of the slot is kept beside
// the first, past a player's file of the next name: no kept copy is ever
// replaced.
TEST_F(SlotTest, AKeptSaveStaysKept) {
  const std::string first = std::string(PROFILE_FILE_SIZE - 1, 'x'), second = "cut short";
  const std::string folder = SlSaveGetFolder();
  ASSERT_TRUE(TmbWriteFile(folder + "save02.sav", first));
  rules->SetProfileSlot(1);
  ASSERT_EQ(rules->NewProfile(u"eve"), 0);
  EXPECT_EQ(Stored("save02.sav.bad"), first);
  rules->LoadProfile(1);
  ASSERT_EQ(rules->DeleteProfile(), 0);
  EXPECT_FALSE(SlSaveExists("save02.sav"));
  EXPECT_EQ(Stored("save02.sav.bad"), first);
  EXPECT_FALSE(SlSaveExists("save02.sav.bad2")) << "the game's own profile was kept";

  ASSERT_TRUE(TmbWriteFile(folder + "save02.sav.bad2", "mine"));
  ASSERT_TRUE(TmbWriteFile(folder + "save02.sav", second));
  ASSERT_EQ(rules->DeleteSaveSlot(1), 0);
  EXPECT_EQ(Stored("save02.sav.bad"), first);
  EXPECT_EQ(Stored("save02.sav.bad2"), "mine");
  EXPECT_EQ(Stored("save02.sav.bad3"), second);
}

TEST_F(SlotTest, NamesAreCutToFifteenUnitsWithTheTerminator) {
  rules->SetProfileSlot(4);
  ASSERT_EQ(rules->NewProfile(u"A name far longer than sixteen units"), 0);
  EXPECT_EQ(std::u16string(rules->GetProfile()->name), u"A name far long");
  EXPECT_EQ(rules->GetProfile()->name[PROFILE_NAME_LEN - 1], 0);
  EXPECT_FALSE(rules->GetProfile()->IsStageUnlocked(3));
  rules->settings.defaultAllUnlocked = 1;
  rules->NewProfile(nullptr);
  EXPECT_EQ(rules->GetProfile()->name[0], 0);
  EXPECT_TRUE(rules->GetProfile()->IsStageUnlocked(34));
}

TEST_F(SlotTest, TheSaveAreaIsMadeOnceWithFiveProfilesAndTheSettings) {
  EXPECT_EQ(rules->CreateSaveArea(), 0);
  for (const char *name : {"save01.sav", "save02.sav", "save03.sav", "save04.sav", "save05.sav"})
    EXPECT_EQ(Stored(name).size(), (size_t)PROFILE_FILE_SIZE) << name;
  EXPECT_EQ(Stored("Config.dat").size(), (size_t)SETTINGS_FILE_SIZE);
  EXPECT_NE(Stored("Config.ini").find("hasBeenRun"), std::string::npos);
  SlSaveDelete("save02.sav");
  EXPECT_EQ(rules->CreateSaveArea(), 0);  // save01.sav exists: nothing to do
  EXPECT_FALSE(SlSaveExists("save02.sav"));
}

// Slot 1 damaged and deleted by its notice (kept as ".bad"), slot 3
// damaged, slot 5 never made: a new save area fills the missing slots and
// leaves every file that is there byte for byte.
TEST_F(SlotTest, TheSaveAreaNeverWritesOverASlotThatIsThere) {
  enum Kind { MISSING, KEPT_AS_BAD, VALID, DAMAGED };
  const Kind kinds[PROFILE_SLOTS] = {KEPT_AS_BAD, VALID, DAMAGED, VALID, MISSING};
  std::string before[PROFILE_SLOTS];
  for (int slot = 0; slot < PROFILE_SLOTS; ++slot) {
    if (kinds[slot] == MISSING)
      continue;
    char name[16];
    ENTTMB1GAME::FormatSaveName(name, slot);
    PROFILE record;
    record.credits = 1000 + slot;
    record.saved = 1;
    ASSERT_EQ(record.Write(name), 0);
    if (kinds[slot] == DAMAGED || kinds[slot] == KEPT_AS_BAD) {
      ASSERT_TRUE(TmbWriteFile(std::string(SlSaveGetFolder()) + name, Stored(name).substr(0, 1999)));
    }
    before[slot] = Stored(name);
    if (kinds[slot] == KEPT_AS_BAD) {
      ASSERT_EQ(rules->DeleteSaveSlot(slot), 0);
    }
  }
  EXPECT_EQ(rules->CreateSaveArea(), 0);
  for (int slot = 0; slot < PROFILE_SLOTS; ++slot) {
    SCOPED_TRACE(slot);
    char name[16];
    ENTTMB1GAME::FormatSaveName(name, slot);
    if (kinds[slot] == VALID || kinds[slot] == DAMAGED) {
      EXPECT_EQ(Stored(name), before[slot]);
      continue;
    }
    PROFILE *fresh = rules->ReadSaveSlot(slot);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->credits, 500);
    EXPECT_EQ(fresh->saved, 0);
    delete fresh;
    if (kinds[slot] == KEPT_AS_BAD) {
      EXPECT_EQ(Stored((std::string(name) + ".bad").c_str()), before[slot]);
    }
  }
}

// A "Config.dat" that is there but cannot be taken (cut short, or of
// another build) is set aside as "Config.dat.bad" before the settings are
// saved over it: the local high scores it holds are not lost for good. A
// later one that cannot be taken is kept beside it as "Config.dat.bad2".
TEST_F(SlotTest, AnUnreadableConfigDatIsKeptAsBadBeforeTheSettingsAreSaved) {
  rules->SetSavingEnabled(true);
  ASSERT_EQ(SlSaveWrite("Config.dat", "cut short", 9), 0);
  rules->LoadSettings();
  ASSERT_EQ(rules->SaveSettings(), 0);
  EXPECT_EQ(Stored("Config.dat.bad"), "cut short");
  EXPECT_EQ(Stored("Config.dat").size(), (size_t)SETTINGS_FILE_SIZE);
  rules->LoadSettings();  // the saved one is taken: nothing set aside again
  EXPECT_EQ(Stored("Config.dat.bad"), "cut short");
  EXPECT_FALSE(SlSaveExists("Config.dat.bad2"));
  ASSERT_EQ(SlSaveWrite("Config.dat", "another build", 13), 0);
  rules->LoadSettings();
  ASSERT_EQ(rules->SaveSettings(), 0);
  EXPECT_EQ(Stored("Config.dat.bad"), "cut short");
  EXPECT_EQ(Stored("Config.dat.bad2"), "another build");
}

TEST_F(SlotTest, NothingIsWrittenWhileSavingIsDisabled) {
  rules->SetSavingEnabled(false);
  rules->LoadProfile(1);
  EXPECT_EQ(rules->SaveProfile(), 0);
  EXPECT_EQ(rules->SaveSettings(), 0);
  EXPECT_FALSE(SlSaveExists("save02.sav"));
  EXPECT_FALSE(SlSaveExists("Config.dat"));
}

// "Config.ini" may hold the online password: a new one is made private,
// and one that holds it is written private whatever mode it had.
TEST_F(SlotTest, SavingTheSettingsKeepsConfigIniPrivate) {
  namespace fs = std::filesystem;
  const fs::path path = std::string(SlSaveGetFolder()) + "Config.ini";
  const struct {
    const char *name;
    bool exists;
    fs::perms before, after;
  } cases[] = {
      {"a new file", false, fs::perms::none, fs::perms(0600)},
      {"the user's 0600", true, fs::perms(0600), fs::perms(0600)},
      {"a 0640 with the password", true, fs::perms(0640), fs::perms(0600)},
      {"an open 0644 with the password", true, fs::perms(0644), fs::perms(0600)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code error;
    fs::remove(path, error);
    if (c.exists) {
      ASSERT_TRUE(TmbWriteFile(path.string(), "[Online]\npassword=secret\n"));
      fs::permissions(path, c.before, fs::perm_options::replace);
    }
    ASSERT_EQ(rules->SaveSettings(), 0);
    EXPECT_NE(Stored("Config.ini").find("hasBeenRun"), std::string::npos);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, c.after);
    if (c.exists) {
      EXPECT_NE(Stored("Config.ini").find("password=secret"), std::string::npos);
    }
  }
}

TEST_F(SlotTest, SettingsReadBackWithHelpIconsTwoAsOne) {
  ASSERT_TRUE(TmbWriteFile(std::string(SlSaveGetFolder()) + "Config.ini",
                           "[Settings]\nshowHelpIcons=2\nvisDist=0.25\n"));
  rules->LoadSettings();
  EXPECT_EQ(rules->settings.showHelpIcons, 1);
  EXPECT_EQ(rules->settings.visDist, 0.25f);
}

// Options that are no numbers or lie outside 0-1, from either file, never
// reach the sound groups, the draw distance or the aim: each is held to its
// range, or takes its default when it is no number at all.
TEST_F(SlotTest, HostileOptionValuesAreHeldToTheirRanges) {
  const struct {
    const char *key, *text;
    float SETTINGS::*field;
    float held;
  } cases[] = {
      {"volMaster", "nan", &SETTINGS::volMaster, 1.0f},   {"volSfx", "inf", &SETTINGS::volSfx, 0.7f},
      {"volMusic", "-3", &SETTINGS::volMusic, 0.0f},      {"volVoice", "1e30", &SETTINGS::volVoice, 1.0f},
      {"volEngine", "-infinity", &SETTINGS::volEngine, 0.5f}, {"visDist", "7", &SETTINGS::visDist, 1.0f},
      {"visDist", "-nan", &SETTINGS::visDist, 0.5f},     {"volSfx", "0.25", &SETTINGS::volSfx, 0.25f},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text);
    ASSERT_TRUE(TmbWriteFile(std::string(SlSaveGetFolder()) + "Config.ini",
                             std::string("[Settings]\n") + c.key + "=" + c.text + "\n"));
    rules->LoadSettings();
    EXPECT_EQ(rules->settings.*c.field, c.held);
  }
  const struct {
    const char *text;
    float held;
  } aims[] = {{"nan", 0.5f}, {"-inf", 0.5f}, {"-0.5", 0.0f}, {"2", 1.0f}, {"0.75", 0.75f}};
  for (const auto &a : aims) {
    SCOPED_TRACE(std::string("sensitivity3=") + a.text);
    ASSERT_TRUE(TmbWriteFile(std::string(SlSaveGetFolder()) + "Config.ini",
                             std::string("[Settings]\nsensitivity3=") + a.text + "\n"));
    rules->LoadSettings();
    EXPECT_EQ(rules->settings.sensitivity[2], a.held);
  }
  // The same values in "Config.dat".
  SETTINGS hostile;
  hostile.volMaster = std::numeric_limits<float>::quiet_NaN();
  hostile.visDist = -std::numeric_limits<float>::infinity();
  hostile.sensitivity[0] = 40.0f;
  ASSERT_EQ(hostile.SaveBinary("Config.dat"), 0);
  SETTINGS read;
  ASSERT_EQ(read.LoadBinary("Config.dat"), 0);
  EXPECT_EQ(read.volMaster, 1.0f);
  EXPECT_EQ(read.visDist, 0.5f);
  EXPECT_EQ(read.sensitivity[0], 1.0f);
  // What the engine is given from the worst file.
  ASSERT_TRUE(TmbWriteFile(std::string(SlSaveGetFolder()) + "Config.ini", "[Settings]\nvisDist=inf\nvolMusic=nan\n"));
  rules->LoadSettings();
  rules->ApplySettings();
  EXPECT_FLOAT_EQ(D3dGetLodFactor(), 1.0f);
  EXPECT_FLOAT_EQ(Ds2GetGroupVolume(5), 0.5f);
  D3dSetLodFactor(1.0f);
  Mdl3SetLodScale(1.0f);
  for (int group = 0; group < DS2_GROUPS; ++group)
    Ds2SetGroupVolume(group, 1.0f);
  Ds2SetListenerGain(1.0f);
}

// The launcher's detail choice (written with detailOverride set) becomes
// the view distance and the cloud shadows once, saved with the choice spent;
// without the override the settings stay as they were.
TEST_F(SlotTest, TheLaunchersDetailChoiceSetsViewDistanceAndCloudShadows) {
  struct {
    const char *config;
    float visDist;
    int shadows;
  } cases[] = {
      {"defaultDetail=0\ndetailOverride=1\n", 0.2f, 0},
      {"defaultDetail=1\ndetailOverride=1\n", 0.5f, 1},
      {"defaultDetail=2\ndetailOverride=1\n", 0.9f, 1},
      {"defaultDetail=7\ndetailOverride=1\n", 0.5f, 1},
      {"defaultDetail=2\ndetailOverride=0\n", 0.7f, 0},
  };
  const std::string ini = std::string(SlSaveGetFolder()) + "Config.ini";
  for (const auto &c : cases) {
    ASSERT_TRUE(TmbWriteFile(ini, std::string("[Settings]\nvisDist=0.7\ndrawCloudShadows=0\n[kZ Config]\n") + c.config));
    rules->LoadSettings();
    rules->ApplyDetailOverride();
    EXPECT_FLOAT_EQ(rules->settings.visDist, c.visDist) << c.config;
    EXPECT_EQ(rules->settings.drawCloudShadows, c.shadows) << c.config;
    EXPECT_EQ(rules->settings.detailOverride, 0) << c.config;
    rules->LoadSettings();
    EXPECT_FLOAT_EQ(rules->settings.visDist, c.visDist) << "saved: " << c.config;
  }
  // The rules entity takes the choice as it starts (the old one saves its
  // settings as it goes).
  rules->DestroyTree();
  ASSERT_TRUE(TmbWriteFile(ini, "[Settings]\nvisDist=0.7\n[kZ Config]\ndefaultDetail=0\ndetailOverride=1\n"));
  rules = static_cast<ENTTMB1GAME *>(EntCreate("Tmb1Game", root));
  ASSERT_NE(rules, nullptr);
  rules->SetName("Game");
  rules->Start();
  EXPECT_FLOAT_EQ(rules->settings.visDist, 0.2f);
  EXPECT_EQ(rules->settings.drawCloudShadows, 0);
}

// The level-of-detail factor is visDist x 1.6 + 0.2: 1.0 at 0.5.
TEST_F(SlotTest, ApplySettingsGivesTheEngineItsFactorsAndSwitches) {
  struct {
    float visDist, factor;
  } cases[] = {{0.0f, 0.2f}, {0.5f, 1.0f}, {1.0f, 1.8f}};
  for (const auto &c : cases) {
    rules->settings.visDist = c.visDist;
    rules->ApplySettings();
    EXPECT_FLOAT_EQ(D3dGetLodFactor(), c.factor);
    EXPECT_FLOAT_EQ(Mdl3GetLodScale(), c.factor);
  }
  rules->settings.drawCloudShadows = 0;
  rules->ApplySettings();
  EXPECT_EQ(EntTerrain2GetCloudShadows(), 0);
  EXPECT_FALSE(FenceGetCloudShadows());
  rules->settings.drawCloudShadows = 1;
  rules->ApplySettings();
  EXPECT_EQ(EntTerrain2GetCloudShadows(), 1);
  EXPECT_TRUE(FenceGetCloudShadows());
  D3dSetLodFactor(1.0f);
  Mdl3SetLodScale(1.0f);
  for (int group = 0; group < DS2_GROUPS; ++group)
    Ds2SetGroupVolume(group, 1.0f);
  Ds2SetListenerGain(1.0f);
}

}  // namespace
