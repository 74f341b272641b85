/*
 * Checks how a career profile is kept in memory and in its save file. Most file tests start from
 * MarkedProfile, write it, change bytes of the stored image, store that again and compare what
 * Read makes of it with the record before. Other tests cover the limits on credits, bests and
 * array indices, the new career that Reset gives, the giving of ids and the file names of the save
 * slots. The last one makes writing fail and expects the earlier profile and settings files to
 * survive.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <string>

#include "SaveFolderTest.h"
#include "Src/StrTable.h"
#include "game/Profile.h"
#include "game/Settings.h"
#include "platform/sys/PlatFs.h"
#include "support/HeapBytes.h"

namespace {

// The file tests share the base fixture's save folder; Store puts raw bytes into it and Stored
// reads a file back, which lets a test damage a save between Write and Read.
class ProfileTest : public SaveFolderTest {};

// Every field that the save file places, with a value no default holds.
PROFILE MarkedProfile() {
  PROFILE p;
  p.profileId = 0x01020304;
  // Ten bytes are the four UTF-16 letters and their terminator, two bytes each.
  memcpy(p.name, u"Zola", 10);
  p.achievements[7] = 1;
  p.weaponUnlocked[39] = 1;
  p.weaponPurchased[1] = 1;
  p.itemUnlocked[127] = 1;
  p.itemPurchased[2] = 1;
  p.stageUnlocked[34] = 1;
  p.primaryWeapons[3] = 5;
  p.secondaryWeapons[1] = 9;
  p.equipped[5] = 77;
  p.credits = 123456;
  p.lastAchievement = 103;
  p.lastWeapon = 6;
  p.lastItem = 12;
  p.careerKills[33] = 41;
  p.headShots = 11;
  p.tourneyNoFemKill = 13;
  p.stageBest[34] = 9001;
  p.teamBest[0] = 8001;
  p.goldStage[1] = 1;
  p.accurateStage[2] = 1;
  p.noDamageStage[4][6] = 1;
  p.noFemaleStage[0][1] = 1;
  p.treasureCounted[3] = 1;
  p.leaderboardId = 0x0A0B0C0D;
  p.saved = 1;
  return p;
}

// Pins the layout of the file, since saves already on disk are read by these offsets. The marks
// sit mostly at the last index or inside an array, so a changed array length moves the ones after
// it. For example, stageBest[34] at 1020 is followed by teamBest[0] at 1024, and the name's fourth
// letter lies at 20 + 3 * 2 = 26.
TEST_F(ProfileTest, SaveFileKeepsGoldenOffsets) {
  PROFILE p = MarkedProfile();
  ASSERT_EQ(p.Write("save01.sav"), 0);
  std::string image = Stored("save01.sav");
  ASSERT_EQ(image.size(), 2400u);
  struct Golden {
    size_t offset, size;
    uint32_t value;
  } const golden[] = {
      {0, 4, 0x12345678}, {4, 4, 2400},   {16, 4, 0x01020304}, {20, 2, u'Z'},     {26, 2, u'a'},
      {28, 2, 0},         {60, 1, 1},     {292, 1, 1},         {294, 1, 1},       {460, 1, 1},
      {463, 1, 1},        {623, 1, 1},    {636, 4, 5},         {644, 4, 9},       {656, 4, 0},
      {660, 4, 0xFFFFFFFF}, {676, 4, 77}, {680, 4, 123456},    {688, 4, 103},     {692, 4, 6},
      {696, 4, 12},       {832, 4, 41},   {836, 4, 11},        {856, 4, 1},       {860, 4, 2},
      {880, 4, 13},       {1020, 4, 9001}, {1024, 4, 8001},    {1165, 1, 1},      {1201, 1, 1},
      {1268, 1, 1},       {1270, 1, 1},   {1307, 1, 1},        {1340, 4, 0x0A0B0C0D}, {1344, 1, 1},
  };
  // Each row reads 1, 2 or 4 bytes at its offset; the row at 660 expects 0xFFFFFFFF, the -1 of an
  // empty equipment slot.
  for (const Golden &g : golden)
    EXPECT_EQ(Bytes(image, g.offset, g.size), g.value) << "offset " << g.offset;
}

TEST_F(ProfileTest, RoundTripKeepsEveryByte) {
  PROFILE out = MarkedProfile();
  ASSERT_EQ(out.Write("save03.sav"), 0);
  PROFILE in;
  ASSERT_TRUE(in.Read("save03.sav"));
  EXPECT_EQ(in.valid, 1);
  // Read marks the record it fills as valid, so the source gets the same flag before the two are
  // compared byte by byte, padding included.
  out.valid = 1;
  EXPECT_EQ(memcmp(&in, &out, sizeof in), 0);
}

TEST_F(ProfileTest, FilesOfAnotherSizeOrMagicLeaveTheLiveProfile) {
  PROFILE source = MarkedProfile();
  ASSERT_EQ(source.Write("save02.sav"), 0);
  std::string good = Stored("save02.sav");
  std::string reversed = good;
  // The magic 0x12345678 is stored low byte first, as 78 56 34 12; this writes the same four bytes
  // the other way round.
  reversed[0] = 0x12, reversed[1] = 0x34, reversed[2] = 0x56, reversed[3] = 0x78;
  struct Case {
    const char *what;
    std::string bytes;
  } const cases[] = {
      {"one byte short", good.substr(0, 2399)},
      {"one byte long", good + '\0'},
      {"magic reversed", reversed},
      {"empty", ""},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(Store("save02.sav", c.bytes));
    PROFILE live;
    // Starting from valid 1 shows that a failed Read clears the flag; it is the only byte allowed
    // to differ from the copy taken before.
    live.valid = 1;
    PROFILE before = live;
    EXPECT_FALSE(live.Read("save02.sav")) << c.what;
    EXPECT_EQ(live.valid, 0) << c.what;
    before.valid = 0;
    EXPECT_EQ(memcmp(&live, &before, sizeof live), 0) << c.what << ": the live profile changed";
  }
  PROFILE live;
  EXPECT_FALSE(live.Read("save05.sav")) << "missing file";
}

TEST_F(ProfileTest, SizeFieldIsNotRequired) {
  PROFILE source = MarkedProfile();
  ASSERT_EQ(source.Write("save01.sav"), 0);
  std::string image = Stored("save01.sav");
  // Zeroes the length word at offset 4. Read has to go by the real size of the file, which is
  // still 2400 bytes, and not by this word.
  image.replace(4, 4, std::string(4, '\0'));
  ASSERT_TRUE(Store("save01.sav", image));
  PROFILE p;
  EXPECT_TRUE(p.Read("save01.sav"));
  EXPECT_EQ(p.credits, 123456);
}

// A record holding what the game never makes (from a script or a data
// table gone wrong) is saved held to what it makes: the game never writes
// a save it would refuse.
TEST_F(ProfileTest, ARecordOutOfRangeIsSavedAsTheGameMakesIt) {
  PROFILE source = MarkedProfile();
  // Fills all 16 units, leaving no terminator. The saved name must come back as 15 characters with
  // an end, and the control character placed at index 3 below must come back as a question mark.
  for (char16_t &c : source.name)
    c = u'W';
  source.name[3] = u'\x7';
  source.primaryWeapons[0] = 40;
  source.primaryWeapons[1] = -1;
  source.secondaryWeapons[2] = 1 << 30;
  source.equipped[0] = 128;
  source.equipped[1] = -2;
  source.lastWeapon = 40;
  source.lastItem = -9;
  source.lastAchievement = 200;
  source.credits = INT32_MAX;
  source.headShots = -5;
  source.careerKills[3] = INT32_MAX;
  source.careerKills[4] = INT32_MIN;
  ASSERT_EQ(source.Write("save01.sav"), 0);
  PROFILE p;
  ASSERT_TRUE(p.Read("save01.sav"));
  EXPECT_EQ(std::u16string(p.name), u"WWW?WWWWWWWWWWW");
  // A bad primary index falls back to weapon 0 and a bad secondary one to weapon 8, the two
  // weapons a new career owns. Equipment and the last weapon or item fall back to -1, meaning
  // none, and the last achievement to 0.
  EXPECT_EQ(p.primaryWeapons[0], 0);
  EXPECT_EQ(p.primaryWeapons[1], 0);
  EXPECT_EQ(p.primaryWeapons[3], 5) << "good indices stay";
  EXPECT_EQ(p.secondaryWeapons[2], 8);
  EXPECT_EQ(p.equipped[0], -1);
  EXPECT_EQ(p.equipped[1], -1);
  EXPECT_EQ(p.equipped[5], 77);
  EXPECT_EQ(p.lastWeapon, -1);
  EXPECT_EQ(p.lastItem, -1);
  EXPECT_EQ(p.lastAchievement, 0);
  // Counters are clamped to the nearer end of their range: too large becomes PROFILE_COUNT_MAX,
  // below zero becomes 0.
  EXPECT_EQ(p.GetCredits(), PROFILE_COUNT_MAX);
  EXPECT_EQ(p.GetHeadShots(), 0);
  EXPECT_EQ(p.GetAnimalKills(3), PROFILE_COUNT_MAX);
  EXPECT_EQ(p.GetAnimalKills(4), 0);
  EXPECT_EQ(p.GetAnimalKills(33), 41) << "counters in range stay";
  p.deaths = PROFILE_COUNT_MAX;
  p.IncDeaths();  // a counter stepped past its range is saved at its end
  ASSERT_EQ(p.Write("save01.sav"), 0);
  ASSERT_TRUE(p.Read("save01.sav"));
  EXPECT_EQ(p.GetDeaths(), PROFILE_COUNT_MAX);
}

// A file of the right magic and size that the game could not have written
// is refused (a damaged save: the menus keep it as ".bad"), the live
// profile untouched; every name the name keyboard and the string tables
// make is taken. Each case writes one value into a good save.
TEST_F(ProfileTest, AFileTheGameCouldNotHaveWrittenIsRefused) {
  // The offsets come from the struct itself because the file is the record's memory image. Added
  // bytes pick an element: stageBest + 4 is index 1, teamBest + 136 is index 34, and noDamageStage
  // + 34 is [4][6], the last flag of five rows of seven. The pairs around a limit show that it is
  // inclusive, as with a meter of 100 taken and 101 refused.
  const struct {
    const char *field;
    size_t offset, size;  // in the file
    int32_t written;
    bool taken;
  } values[] = {
      {"stage best at the int maximum", offsetof(PROFILE, stageBest), 4, INT32_MAX, false},
      {"stage best below 0", offsetof(PROFILE, stageBest) + 4, 4, -1, false},
      {"stage best at the top", offsetof(PROFILE, stageBest) + 8, 4, PROFILE_COUNT_MAX, true},
      {"team best at the int minimum", offsetof(PROFILE, teamBest) + 136, 4, INT32_MIN, false},
      {"credits one past the top", offsetof(PROFILE, credits), 4, PROFILE_COUNT_MAX + 1, false},
      {"no credits", offsetof(PROFILE, credits), 4, 0, true},
      {"kills below 0", offsetof(PROFILE, careerKills) + 8, 4, -3, false},
      {"meter below 0", offsetof(PROFILE, hunterMeter), 4, -5, false},
      {"meter above full", offsetof(PROFILE, hunterMeter), 4, 101, false},
      {"meter full", offsetof(PROFILE, hunterMeter), 4, 100, true},
      {"an achievement flag of 7", offsetof(PROFILE, achievements) + 7, 1, 7, false},
      {"a stage unlocked flag of 255", offsetof(PROFILE, stageUnlocked) + 1, 1, 255, false},
      {"a no-damage flag of 3", offsetof(PROFILE, noDamageStage) + 34, 1, 3, false},
      {"the saved flag 9", offsetof(PROFILE, saved), 1, 9, false},
      {"the saved flag 0", offsetof(PROFILE, saved), 1, 0, true},
      {"a primary weapon of 40", offsetof(PROFILE, primaryWeapons) + 4, 4, 40, false},
      {"an accessory of -2", offsetof(PROFILE, equipped) + 8, 4, -2, false},
      {"no accessory", offsetof(PROFILE, equipped) + 8, 4, -1, true},
      {"reserved bytes", offsetof(PROFILE, reserved1345) + 9, 4, -1, true},
  };
  // Refused are control characters, both below 0x20 and in 0x7F-0x9F, and units above Latin-1,
  // including the surrogate pair in the last row. An empty name is allowed.
  const struct {
    const char16_t *name;
    bool taken;
  } names[] = {
      {u"anna", true},
      {u"Jos\u00e9 \u00c5sa-\u00d8ye!", true},  // the string tables' Latin-1
      {u"~ @.:;-&*() 09", true},              // the keyboard's signs
      {u"", true},
      {u"tab\tname", false},
      {u"del\x7f", false},
      {u"c1\x85", false},
      {u"\u4e00\u8d77", false},
      {u"\xd83d\xde00", false},
  };
  PROFILE source = MarkedProfile();
  ASSERT_EQ(source.Write("save01.sav"), 0);
  const std::string good = Stored("save01.sav");
  // Read and IsProfileFile must give the same verdict on the same bytes, since a disagreement
  // would let a slot be listed that cannot be loaded. A failed ASSERT in here leaves only the
  // lambda, so the remaining rows still run.
  auto expectRead = [this](const std::string &image, bool taken) {
    ASSERT_TRUE(Store("save01.sav", image));
    PROFILE live;
    live.valid = 1;
    PROFILE before = live;
    EXPECT_EQ(live.Read("save01.sav"), taken);
    EXPECT_EQ(PROFILE::IsProfileFile("save01.sav"), taken);
    EXPECT_EQ(live.valid, taken ? 1 : 0);
    if (!taken) {
      before.valid = 0;
      EXPECT_EQ(memcmp(&live, &before, sizeof live), 0) << "the live profile changed";
    }
  };
  for (const auto &c : values) {
    SCOPED_TRACE(c.field);
    std::string image = good;
    // For one-byte flags only the low byte of the value is copied, so the written 255 lands as
    // 0xFF and the bytes next to it stay good.
    memcpy(&image[c.offset], &c.written, c.size);
    expectRead(image, c.taken);
  }
  for (const auto &c : names) {
    SCOPED_TRACE(testing::Message() << "name #" << (&c - names));
    std::string image = good;
    std::u16string name(c.name);
    // Pads with zeros to the full field, so no letters of the old name remain behind a shorter
    // one.
    name.resize(PROFILE_NAME_LEN, 0);
    memcpy(&image[offsetof(PROFILE, name)], name.data(), sizeof(char16_t) * PROFILE_NAME_LEN);
    expectRead(image, c.taken);
  }
  std::string unended = good;
  // Sixteen letters fill the field and leave no room for the terminator, which a reader of the
  // name would run past.
  const std::u16string sixteen(PROFILE_NAME_LEN, u'W');
  memcpy(&unended[offsetof(PROFILE, name)], sixteen.data(), sizeof(char16_t) * PROFILE_NAME_LEN);
  SCOPED_TRACE("a name without its end");
  expectRead(unended, false);
}

// A career the game saved may hold what memory held in the fields that only
// feed the achievement notice or the leaderboard, and an id of 0: such a
// file is taken, those fields mended, the rest of the career as it was.
TEST_F(ProfileTest, FieldsThatOnlyFeedANoticeOrTheLeaderboardAreMended) {
  // As a signed value this pattern is negative, so it is out of range for an index and for an id.
  const int32_t kNeverSet = (int32_t)0xCDCDCDCDu;
  const struct {
    const char *what;
    size_t offset;
    int32_t written, mended;  // mended 1: any id above 0
  } cases[] = {
      {"a last achievement never set", offsetof(PROFILE, lastAchievement), kNeverSet, 0},
      {"no last achievement", offsetof(PROFILE, lastAchievement), -1, 0},
      {"a last achievement of 200", offsetof(PROFILE, lastAchievement), 200, 0},
      {"a leaderboard id never set", offsetof(PROFILE, leaderboardId), kNeverSet, 0},
      {"a leaderboard id below 0", offsetof(PROFILE, leaderboardId), -7, 0},
      {"a profile id of 0", offsetof(PROFILE, profileId), 0, 1},
      {"a profile id below 0", offsetof(PROFILE, profileId), -5, 1},
  };
  PROFILE written = MarkedProfile();
  ASSERT_EQ(written.Write("save01.sav"), 0);
  const std::string good = Stored("save01.sav");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::string image = good;
    memcpy(&image[c.offset], &c.written, sizeof c.written);
    ASSERT_TRUE(Store("save01.sav", image));
    PROFILE p;
    ASSERT_TRUE(p.Read("save01.sav"));
    EXPECT_TRUE(PROFILE::IsProfileFile("save01.sav"));
    int32_t value;
    // Offsets in the file and in the record are the same, so the mended field can be read from
    // memory by the offset it was damaged at.
    memcpy(&value, reinterpret_cast<const char *>(&p) + c.offset, sizeof value);
    if (c.mended == 1)
      EXPECT_GT(value, 0);
    else
      EXPECT_EQ(value, c.mended);
    ASSERT_EQ(p.Write("save02.sav"), 0);
    EXPECT_EQ(Bytes(Stored("save02.sav"), c.offset, 4), (uint32_t)value) << "saved as mended";
    // Puts the original value back into the one damaged field and evens out the valid flag;
    // whatever still differs was changed by the mending.
    memcpy(reinterpret_cast<char *>(&p) + c.offset, reinterpret_cast<const char *>(&written) + c.offset, 4);
    p.valid = written.valid;
    EXPECT_EQ(memcmp(&p, &written, sizeof p), 0) << "the rest of the career changed";
  }
}

// The bests the game stores stay in the range a saved file reads back in.
TEST_F(ProfileTest, BestsAreStoredWithinTheirRange) {
  PROFILE p;
  // Both setters clamp rather than refuse: too large is stored as PROFILE_COUNT_MAX and -5 as 0.
  // An unclamped best would make a save that Read turns down.
  p.SetStageBest(3, INT32_MAX);
  p.SetTeamBest(3, -5);
  EXPECT_EQ(p.GetStageBest(3), PROFILE_COUNT_MAX);
  EXPECT_EQ(p.GetTeamBest(3), 0);
}

// Credits saturate at the range a saved file reads back in, whatever a
// round's score or a price adds, and never turn negative.
TEST_F(ProfileTest, CreditsSaturateInsteadOfWrapping) {
  const struct {
    int32_t credits, add, after;
  } cases[] = {
      {500, 2500, 3000},
      {PROFILE_COUNT_MAX - 10, 100, PROFILE_COUNT_MAX},
      {PROFILE_COUNT_MAX, INT32_MAX, PROFILE_COUNT_MAX},
      {2000000000, 2000000000, PROFILE_COUNT_MAX},  // past the int range
      {600, -550, 50},
      {10, INT32_MIN, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.credits << " + " << c.add);
    PROFILE p;
    p.credits = c.credits;
    // The addition may leave the int range at either end, as 2000000000 + 2000000000 and 10 +
    // INT32_MIN show, so the clamp has to work on a sum that has not wrapped.
    p.AddCredits(c.add);
    EXPECT_EQ(p.GetCredits(), c.after);
  }
}

TEST_F(ProfileTest, ResetGivesTheNewCareer) {
  PROFILE p = MarkedProfile();
  // Fills whole arrays first, so Reset has to clear every entry and not just the marked ones.
  p.UnlockAllAchievements();
  p.PurchaseAllItems();
  p.Reset();
  EXPECT_EQ(p.credits, 500);
  for (int w = 0; w < PROFILE_WEAPONS; ++w) {
    // A new career owns weapons 0 and 8, which are also each player's primary and secondary; hence
    // the count of 2 guns bought below.
    bool starter = w == 0 || w == 8;
    EXPECT_EQ(p.IsWeaponUnlocked(w), starter) << w;
    EXPECT_EQ(p.IsWeaponPurchased(w), starter) << w;
  }
  EXPECT_TRUE(p.IsItemUnlocked(0) && p.IsItemPurchased(0));
  EXPECT_FALSE(p.IsItemUnlocked(1) || p.IsItemPurchased(2));
  EXPECT_TRUE(p.IsStageUnlocked(0));
  EXPECT_FALSE(p.IsStageUnlocked(1));
  EXPECT_FALSE(p.IsAchievementUnlocked(7));
  const int32_t equipped[PROFILE_EQUIP_SLOTS] = {0, -1, -1, -1, -1, -1};
  EXPECT_EQ(memcmp(p.equipped, equipped, sizeof equipped), 0);
  for (int player = 0; player < PROFILE_PLAYERS; ++player) {
    EXPECT_EQ(p.GetPrimaryWeapon(player), 0);
    EXPECT_EQ(p.GetSecondaryWeapon(player), 8);
  }
  EXPECT_EQ(p.GetGunsPurchased(), 2);
  EXPECT_EQ(p.GetEquipPurchased(), 1);
  EXPECT_EQ(p.lastWeapon, -1);
  EXPECT_EQ(p.lastItem, -1);
  EXPECT_EQ(p.saved, 0);
  EXPECT_EQ(p.GetStageBest(34), 0);
  EXPECT_EQ(p.GetTeamBest(0) + p.goldStage[1] + p.accurateStage[2] + p.noDamageStage[4][6] + p.noFemaleStage[0][1] +
                p.treasureCounted[3] + p.careerKills[33] + p.headShots + p.tourneyNoFemKill,
            0);
  EXPECT_EQ(p.GetAnimalKills(33), 0);
  EXPECT_EQ(p.leaderboardId, 0x0A0B0C0D) << "the leaderboard copy is not reset";
  // The default name comes from the string table and is cut to 15 characters to leave room for the
  // terminator.
  EXPECT_EQ(std::u16string(p.name), std::u16string(LocGetString(PROFILE_NAME_STRING_ID)).substr(0, 15));
}

// Construction and Reset each draw a new id, so 3000 rounds must put 3000 * 2 = 6000 different
// values into the set.
TEST_F(ProfileTest, IdsNeverRepeat) {
  std::set<int> ids;
  for (int i = 0; i < 3000; ++i) {
    PROFILE p;
    EXPECT_GT(p.GetProfileId(), 0);
    ids.insert(p.GetProfileId());
    p.Reset();
    ids.insert(p.GetProfileId());
  }
  EXPECT_EQ(ids.size(), 6000u);
}

// Ids keep nothing for each one given: a run that makes many profiles (the
// profile fuzz harness makes one for every input) does not grow.
TEST_F(ProfileTest, GivingIdsHoldsNoMemory) {
  // One call before the measurement keeps anything allocated on first use out of the difference.
  ProfileNewId();
  const size_t before = TmbHeapBytes();
  for (int i = 0; i < 100000; ++i)
    ProfileNewId();
  // Keeping even four bytes for each id would take 400000 bytes, far over the 65536 allowed here.
  EXPECT_LT(TmbHeapBytes(), before + 64 * 1024);
}

TEST_F(ProfileTest, UnlocksRememberTheLastOne) {
  PROFILE p;
  p.UnlockWeapon(5);
  EXPECT_EQ(p.lastWeapon, 5);
  p.UnlockAllWeapons();
  // Unlocking everything at once leaves no single last weapon, so the field returns to -1.
  EXPECT_EQ(p.lastWeapon, -1);
  EXPECT_TRUE(p.IsWeaponUnlocked(39));
  p.UnlockItem(9);
  EXPECT_EQ(p.lastItem, 9);
  // A treasure is kept as the achievement 100 above its index, so treasure 3 unlocks achievement
  // 103 and also becomes the last one.
  p.FindTreasure(3);
  EXPECT_TRUE(p.IsAchievementUnlocked(103));
  EXPECT_TRUE(p.IsTreasureFound(3));
  EXPECT_EQ(p.lastAchievement, 103);
  p.UnlockAllAchievements();
  EXPECT_EQ(p.lastAchievement, 134);
  p.PurchaseAllWeapons();
  // The 2 guns of a new career are already counted, and buying all 40 adds to them.
  EXPECT_EQ(p.GetGunsPurchased(), 42);
}

// Setters given an index just past an array or below 0 must write nothing, which the byte
// comparison shows for the whole record; the getters answer false or 0. Treasure 100 would be
// achievement 200, one past the last valid index of 199.
TEST_F(ProfileTest, IndicesOutsideTheArraysAreIgnored) {
  PROFILE p;
  PROFILE before = p;
  p.UnlockWeapon(40);
  p.UnlockItem(-1);
  p.PurchaseWeapon(-1);
  p.PurchaseItem(128);
  p.UnlockAchievement(200);
  p.FindTreasure(100);
  p.UnlockStage(35);
  p.SetGoldStage(-1);
  p.SetStageBest(35, 1);
  p.SetTeamBest(-1, 1);
  p.IncAnimalKills(34);
  EXPECT_EQ(memcmp(&p, &before, sizeof p), 0);
  EXPECT_FALSE(p.IsWeaponUnlocked(-1) || p.IsItemPurchased(128) || p.IsStageUnlocked(35) ||
               p.IsAchievementUnlocked(-5) || p.IsTreasureFound(100));
  EXPECT_EQ(p.GetPrimaryWeapon(4) + p.GetStageBest(-1) + p.GetAnimalKills(34), 0);
}

// Slots count from 0 and file names from 1, so slot 4 is save05.sav; with five slots, 5 and -1 are
// refused.
TEST(ProfileSlots, FileNames) {
  char name[16];
  ASSERT_TRUE(PROFILE::SlotFileName(0, name, sizeof name));
  EXPECT_STREQ(name, "save01.sav");
  ASSERT_TRUE(PROFILE::SlotFileName(4, name, sizeof name));
  EXPECT_STREQ(name, "save05.sav");
  EXPECT_FALSE(PROFILE::SlotFileName(5, name, sizeof name));
  EXPECT_FALSE(PROFILE::SlotFileName(-1, name, sizeof name));
}

}  // namespace

namespace {

// Stands in for the platform's write and reports an error on each call, as a full disk would.
long FailingWrite(int, const void *, size_t) { return -1; }

TEST_F(ProfileTest, FailedSavesKeepThePreviousFiles) {
  PROFILE profile;
  SETTINGS settings;
  ASSERT_EQ(profile.Write("save04.sav"), 0);
  ASSERT_EQ(settings.SaveBinary("Config.dat"), 0);
  std::string oldProfile = Stored("save04.sav"), oldSettings = Stored("Config.dat");
  profile.credits = 77;
  settings.language = 3;
  PlatFsSetWriteHook(FailingWrite);
  // These are EXPECT and not ASSERT so that a failure still reaches the line that removes the
  // hook; left in place, it would break later tests that save.
  EXPECT_EQ(profile.Write("save04.sav"), -1);
  EXPECT_EQ(settings.SaveBinary("Config.dat"), -1);
  PlatFsSetWriteHook(nullptr);
  EXPECT_EQ(Stored("save04.sav"), oldProfile);
  EXPECT_EQ(Stored("Config.dat"), oldSettings);
  EXPECT_EQ(profile.credits, 77) << "the profile in memory stays";
}

}  // namespace
