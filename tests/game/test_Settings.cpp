/*
 * Checks the game's settings and high-score tables, in memory and in their two stored forms, the
 * binary Config.dat and the text Config.ini. Constructing a SETTINGS seeds its tables from the
 * bronze scores in the stage list, so the fixture writes that list and points the data path at it
 * before a test creates one. Most storage tests then save, change the stored bytes or text, load
 * into another object and compare. Saving writes values as they are, and range checks, sorting and
 * name repair are seen on loading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "SaveFolderTest.h"
#include "Src/SlDataPath.h"
#include "game/Settings.h"

namespace {

// Settings over a data folder whose stage list holds the given bronze scores.
class SettingsTest : public SaveFolderTest {
protected:
  void SetUp() override {
    // The base class goes first, because UseStages writes into the folder it sets up.
    SaveFolderTest::SetUp();
    // gDp outlives the test, so its folder is kept here and put back in TearDown.
    oldData_ = gDp.GetFolder();
    UseStages({3000, 0, 5000});
  }
  void TearDown() override {
    // SetPath is given a file path, so a dummy name "x" follows the folder. An empty old folder is
    // restored as null.
    gDp.SetPath(oldData_.empty() ? nullptr : (oldData_ + "x").c_str());
    SaveFolderTest::TearDown();
  }
  // Writes one section per bronze score and moves the data path there. Only SETTINGS objects
  // constructed afterwards are seeded from the new list.
  void UseStages(const std::vector<int> &bronze) {
    std::string text = "[Stage]\nnumStages=" + std::to_string(bronze.size()) + "\n";
    // Enough for any index: "[Stage", at most 20 digits, "]", a newline and the terminator take 29
    // bytes.
    char section[32];
    for (size_t i = 0; i < bronze.size(); ++i) {
      snprintf(section, sizeof section, "[Stage%03zu]\n", i);
      text += section + std::string("bronze=") + std::to_string(bronze[i]) + "\n";
    }
    ASSERT_TRUE(TmbWriteFile(dir_.File("Data/StageData.ini"), text));
    gDp.SetPath(dir_.File("Data/x").c_str());
  }
  // Copies the scores into a vector so that one comparison covers the table and a failure prints
  // all of it.
  static std::vector<int> Scores(const HISCOREENTRY *entries) {
    std::vector<int> scores;
    for (int k = 0; k < HISCORE_ENTRIES; ++k)
      scores.push_back(entries[k].score);
    return scores;
  }
  // Entry k also gets weapon k and the letter A + k, so a test can follow an entry after the table
  // is reordered. The vector needs HISCORE_ENTRIES values.
  static void SetScores(HISCOREENTRY *entries, const std::vector<int> &scores) {
    for (int k = 0; k < HISCORE_ENTRIES; ++k) {
      entries[k].score = scores[k];
      entries[k].weapon = k;
      entries[k].name[0] = u'A' + k;
      entries[k].name[1] = 0;
    }
  }

private:
  std::string oldData_;
};

TEST_F(SettingsTest, ConfigFileKeepsGoldenOffsets) {
  SETTINGS s;
  s.curProfileSlot = 3;
  s.volMaster = 0.25f;
  s.volEngine = 0.125f;
  s.online = 0;
  s.visDist = 0.75f;
  s.drawCaustics = 0;
  // 7 is out of range for a load, as is showHelpIcons 2 below. Both must reach the file unchanged,
  // since saving doesn't check values.
  s.panRange = 7;
  s.shakeToReload = 1;
  s.controlStyle[3] = 2;
  s.sensitivity[1] = 0.875f;
  s.invertCont[2] = 1;
  s.hiScores[1][34][4] = {424242, 39, u"Ndege"};
  s.runHwConfig = 5;
  s.detailOverride = 1;
  s.defaultAllUnlocked = 1;
  s.drawAllIndicators = 1;
  s.showScoreIcons = 0;
  s.showHelpIcons = 2;
  s.showEnglishUnits = 0;
  s.language = 9;
  ASSERT_EQ(s.SaveBinary("Config.dat"), 0);
  std::string image = Stored("Config.dat");
  ASSERT_EQ(image.size(), 15168u);
  // The tables start at 92. One entry is 40 bytes, five make a stage (200) and 35 stages a table
  // (7000), so table 1, stage 34, entry 4 is at 14052. It is the very last entry: 40 bytes on, at
  // 14092, runHwConfig follows.
  const size_t entry = 92 + 7000 + 200 * 34 + 40 * 4;
  // Array elements give away their array's start: controlStyle[3] at 68 means 56, sensitivity[1]
  // at 76 means 72 and invertCont[2] at 90 means 88. In the entry the name begins at 8, so the
  // terminator of the five-letter "Ndege" is at 8 + 2 * 5 = 18. Moving any field breaks files
  // already saved.
  struct Golden {
    size_t offset, size;
    uint32_t value;
  } const golden[] = {
      {12, 4, 3},          {16, 4, FloatBits(0.25f)}, {20, 4, FloatBits(0.7f)},  {24, 4, FloatBits(0.5f)},
      {28, 4, FloatBits(1.0f)}, {32, 4, FloatBits(0.125f)}, {36, 1, 0},          {40, 4, FloatBits(0.75f)},
      {44, 1, 1},          {45, 1, 0},               {48, 4, 7},                 {53, 1, 1},
      {68, 4, 2},          {76, 4, FloatBits(0.875f)}, {90, 1, 1},               {entry, 4, 424242},
      {entry + 4, 4, 39},  {entry + 8, 2, u'N'},     {entry + 18, 2, 0},         {14092, 4, 5},
      {14096, 4, 1},       {14100, 4, 1},            {14113, 1, 1},              {14115, 1, 1},
      {14116, 1, 0},       {14120, 4, 2},            {14124, 1, 0},              {14128, 4, 9},
      {14132, 1, 1},
  };
  for (const Golden &g : golden)
    EXPECT_EQ(Bytes(image, g.offset, g.size), g.value) << "offset " << g.offset;
}

TEST_F(SettingsTest, ConfigFileOfAnotherSizeIsNotRead) {
  SETTINGS source;
  source.language = 4;
  ASSERT_EQ(source.SaveBinary("Config.dat"), 0);
  std::string good = Stored("Config.dat");
  // One byte too few and one too many: only a file of exactly 15168 bytes is accepted.
  for (const std::string &bytes : {good.substr(0, 15167), good + '\0'}) {
    ASSERT_TRUE(Store("Config.dat", bytes));
    SETTINGS s;
    s.language = 2;
    SETTINGS before;
    // Copied as raw bytes because the later memcmp also compares padding, which an ordinary
    // assignment needn't copy.
    memcpy(static_cast<void *>(&before), &s, sizeof s);
    EXPECT_EQ(s.LoadBinary("Config.dat"), -1) << bytes.size();
    EXPECT_EQ(memcmp(&s, &before, sizeof s), 0) << bytes.size();
  }
  ASSERT_TRUE(Store("Config.dat", good));
  SETTINGS s;
  EXPECT_EQ(s.LoadBinary("Config.dat"), 0);
  EXPECT_EQ(s.language, 4);
  EXPECT_EQ(memcmp(s.hiScores, source.hiScores, sizeof s.hiScores), 0);
  EXPECT_EQ(s.LoadBinary("Missing.dat"), -1);
}

TEST_F(SettingsTest, ResetGivesDefaults) {
  SETTINGS s;
  // Fills the object with a value that isn't a default, so a field that Reset forgets shows up.
  memset(static_cast<void *>(&s), 0x5A, sizeof s);
  s.Reset();
  EXPECT_EQ(s.curProfileSlot, -1);
  EXPECT_EQ(s.volMaster, 1.0f);
  EXPECT_EQ(s.volSfx, 0.7f);
  EXPECT_EQ(s.volMusic, 0.5f);
  EXPECT_EQ(s.volVoice, 1.0f);
  EXPECT_EQ(s.volEngine, 0.5f);
  EXPECT_EQ(s.online, 1);
  EXPECT_EQ(s.visDist, 0.5f);
  EXPECT_EQ(s.drawCloudShadows + s.drawCaustics + s.showScoreIcons + s.showEnglishUnits, 4);
  EXPECT_EQ(s.panRange, 1);
  EXPECT_EQ(s.shakeToReload, 0);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(s.controlStyle[p], 0);
    EXPECT_EQ(s.sensitivity[p], 0.5f);
    EXPECT_EQ(s.invertCont[p], 0);
  }
  EXPECT_EQ(s.runHwConfig, -1);
  EXPECT_EQ(s.defaultDetail, 1);
  EXPECT_EQ(s.detailOverride, 0);
  // The sum is 0 only if every switch was cleared; a single byte left at 0x5A would add 90.
  EXPECT_EQ(s.disableEventTimer + s.drawFishOBB + s.drawFishStateLabel + s.startAtMainMenu + s.perfectCasts +
                s.defaultAllUnlocked + s.disableFishHints + s.drawAllIndicators,
            0);
  EXPECT_EQ(s.showHelpIcons, 1);
  EXPECT_EQ(s.language, 0);
  EXPECT_EQ(s.hasBeenRun, 0);
}

TEST_F(SettingsTest, SeedingFollowsBronzeAndSurvivesAShortStageList) {
  SETTINGS s;  // stages 0-2 have records, 3-34 do not
  // Stages 3 and 4 are past the end of the three-stage list and count as bronze 0, as do all later
  // ones.
  const int bronze[] = {3000, 0, 5000, 0, 0};
  for (int t = 0; t < HISCORE_TABLES; ++t)
    for (int stage = 0; stage < HISCORE_STAGES; ++stage) {
      const HISCOREENTRY *e = s.GetHighScores(stage, t);
      int b = stage < 5 ? bronze[stage] : 0;
      for (int k = 0; k < HISCORE_ENTRIES; ++k) {
        // Entry k falls in a span of 200 that starts at bronze + 1000 - 200 * k. For stage 2 with
        // bronze 5000, entry 1 lies in 5800 to 5999. The spans don't overlap, so the seeded table
        // is in order whatever is drawn within them.
        EXPECT_GE(e[k].score, b + 1000 - 200 * k) << t << " " << stage << " " << k;
        EXPECT_LT(e[k].score, b + 1200 - 200 * k) << t << " " << stage << " " << k;
        EXPECT_GE(e[k].weapon, 0);
        EXPECT_LT(e[k].weapon, 7);
        bool known = false;
        for (int n = 0; n < HISCORE_DEFAULT_NAMES; ++n)
          known = known || std::u16string(e[k].name) == HiScoreDefaultName(n);
        EXPECT_TRUE(known);
      }
    }
}

// Seeds stay in their spans without overflowing, whatever bronze score
// reaches the seeding (the sanitizer build checks the arithmetic).
TEST_F(SettingsTest, SeedingAtTheEndsOfTheIntRange) {
  // The top span may start no higher than INT32_MAX - 200. INT32_MAX - 1200 reaches that start
  // exactly, and INT32_MAX - 1300 stays 100 below it and isn't cut. The 64-bit type keeps the
  // test's own sums from overflowing.
  struct Case {
    int bronze;
    int64_t topLow;  // entry 0's span starts here, each next one 200 lower
  } cases[] = {
      {INT32_MAX, int64_t(INT32_MAX) - 200},
      {INT32_MAX - 1200, int64_t(INT32_MAX) - 200},
      {INT32_MAX - 1300, int64_t(INT32_MAX) - 300},
      {INT32_MIN, int64_t(INT32_MIN) + 1000},
  };
  for (const Case &c : cases) {
    HISCOREENTRY e[HISCORE_ENTRIES];
    HiScoreSeed(e, c.bronze);
    for (int k = 0; k < HISCORE_ENTRIES; ++k) {
      EXPECT_GE(e[k].score, c.topLow - 200 * k) << c.bronze << " " << k;
      EXPECT_LT(e[k].score, c.topLow - 200 * k + 200) << c.bronze << " " << k;
    }
  }
}

TEST_F(SettingsTest, SeedingWithoutAStageFileUsesDefaults) {
  UseStages({});
  // Moves the path on to a folder without a stage file before the object is made. Bronze then
  // counts as 0, so the best entry lies in 1000 to 1199.
  gDp.SetPath(dir_.File("Nowhere/x").c_str());
  SETTINGS s;
  EXPECT_GE(s.GetHighScores(34, 1)[0].score, 1000);
  EXPECT_LT(s.GetHighScores(34, 1)[0].score, 1200);
}

TEST_F(SettingsTest, InsertionBeatsStrictlyAndATieGoesBelow) {
  struct Case {
    int score;
    int place;
    // The table after the insertion: 750 goes in at place 2, moves 700 and 600 down and pushes 500
    // out. 500 only equals the last entry, so it gets -1 and changes nothing.
    std::vector<int> after;
  } const cases[] = {
      {750, 2, {900, 800, 750, 700, 600}},
      {800, 2, {900, 800, 800, 700, 600}},
      {901, 0, {901, 900, 800, 700, 600}},
      {501, 4, {900, 800, 700, 600, 501}},
      {500, -1, {900, 800, 700, 600, 500}},
      {-7, -1, {900, 800, 700, 600, 500}},
  };
  SETTINGS s;
  for (const Case &c : cases) {
    // Each case starts from the same table, because a successful insertion alters it.
    SetScores(s.hiScores[1][6], {900, 800, 700, 600, 500});
    EXPECT_EQ(s.InsertHighScore(6, c.score, 12, u"Kofi", 1), c.place) << c.score;
    EXPECT_EQ(Scores(s.GetHighScores(6, 1)), c.after) << c.score;
    if (c.place >= 0) {
      EXPECT_EQ(std::u16string(s.hiScores[1][6][c.place].name), u"Kofi");
      EXPECT_EQ(s.hiScores[1][6][c.place].weapon, 12);
    }
  }
  EXPECT_EQ(std::u16string(s.hiScores[1][6][1].name), u"B") << "the older equal score stays above";
}

TEST_F(SettingsTest, QualifyingNeedsAHigherScore) {
  SETTINGS s;
  SetScores(s.hiScores[0][0], {900, 800, 700, 600, 500});
  EXPECT_FALSE(s.QualifiesForHighScore(0, 500, 0));
  EXPECT_TRUE(s.QualifiesForHighScore(0, 501, 0));
  // Stages run from 0 to 34 and tables from 0 to 1. Outside that a score never qualifies, an
  // insertion gives -1 and GetHighScores returns null, so no index reaches past the arrays.
  EXPECT_FALSE(s.QualifiesForHighScore(35, 99999, 0));
  EXPECT_FALSE(s.QualifiesForHighScore(0, 99999, 2));
  EXPECT_EQ(s.InsertHighScore(-1, 99999, 0, u"X", 0), -1);
  EXPECT_EQ(s.InsertHighScore(0, 99999, 0, u"X", -1), -1);
  EXPECT_EQ(s.GetHighScores(0, 2), nullptr);
}

TEST_F(SettingsTest, LongNamesAreCutAndTerminated) {
  SETTINGS s;
  SetScores(s.hiScores[0][3], {900, 800, 700, 600, 500});
  HISCOREENTRY guard = s.hiScores[0][3][0];  // moves down whole
  ASSERT_EQ(s.InsertHighScore(3, 950, 1, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0), 0);
  // The name field has 16 units: 15 letters and the terminator.
  EXPECT_EQ(std::u16string(s.hiScores[0][3][0].name), u"ABCDEFGHIJKLMNO");
  // The old first entry now sits right behind the long name. Comparing all its bytes shows that
  // the cut name didn't spill over into it.
  EXPECT_EQ(memcmp(&s.hiScores[0][3][1], &guard, sizeof guard), 0);
}

TEST_F(SettingsTest, IniSectionsRoundTripAndMissingKeysTakeDefaults) {
  SETTINGS out;
  out.volSfx = 0.25f;
  out.controlStyle[2] = 1;
  out.invertCont[3] = 1;
  out.detailOverride = 1;
  out.perfectCasts = 1;
  out.curProfileSlot = 4;
  ASSERT_EQ(out.SaveIni("Config.ini"), 0);
  std::string text = Stored("Config.ini");
  // Keys number the players from 1 while the arrays start at 0, so controlStyle[2] is written as
  // controlStyle3 and invertCont[3] as invertCont4. hasBeenRun is TRUE although the test never
  // sets it.
  for (const char *line : {"[Settings]", "[kZ Config]", "[Debug]", "volSfx=0.25", "volMaster=1.0",
                           "controlStyle3=1", "invertCont4=TRUE", "drawCaustics=TRUE", "detailOverride=1",
                           "perfectCasts=TRUE", "hasBeenRun=TRUE", "curProfileSlot=4"})
    EXPECT_NE(text.find(line), std::string::npos) << line;

  SETTINGS in;
  in.hiScores[0][0][0].score = 31337;
  ASSERT_EQ(in.LoadIni("Config.ini"), 0);
  EXPECT_EQ(in.volSfx, 0.25f);
  EXPECT_EQ(in.controlStyle[2], 1);
  EXPECT_EQ(in.invertCont[3], 1);
  EXPECT_EQ(in.detailOverride, 1);
  EXPECT_EQ(in.perfectCasts, 1);
  EXPECT_EQ(in.curProfileSlot, 4);
  EXPECT_EQ(in.hiScores[0][0][0].score, 31337) << "the INI holds no high scores";

  // The object still holds values from the first load. A key absent from the new text must go back
  // to its default and not keep the earlier value.
  ASSERT_TRUE(Store("Config.ini", "[Settings]\nvolSfx=0.5\n"));
  ASSERT_EQ(in.LoadIni("Config.ini"), 0);
  EXPECT_EQ(in.volSfx, 0.5f);
  EXPECT_EQ(in.controlStyle[2], 0) << "missing key: default";
  EXPECT_EQ(in.detailOverride, 0) << "missing section: defaults";
  in.volMusic = 0.1f;
  // Unlike LoadBinary, LoadIni returns 0 for a file that doesn't exist and gives every option its
  // default, leaving the high scores alone.
  ASSERT_EQ(in.LoadIni("Gone.ini"), 0);
  EXPECT_EQ(in.volMusic, 0.5f);
  EXPECT_EQ(in.hiScores[0][0][0].score, 31337);
}

// A "Config.dat" of the right size, or a "Config.ini", whose values the
// game never sets: each option comes back as one the game could have set
// (a choice outside its few takes its default, a flag is 0 or 1), and the
// high scores as the game keeps them. Each case writes one value.
TEST_F(SettingsTest, OutOfRangeValuesComeBackAsTheGameSetsThem) {
  // 92 + 7000 + 1200 + 80 = 8372. The last case adds 80 more, two entries on, to reach the fifth.
  const size_t entry = offsetof(SETTINGS, hiScores) + 7000 + 200 * 6 + 40 * 2;  // table 1, stage 6, third
  const struct {
    const char *field;
    size_t offset, size;  // in "Config.dat"
    int32_t written, read;
  } cases[] = {
      {"language 99", offsetof(SETTINGS, language), 4, 99, 0},
      {"language -1", offsetof(SETTINGS, language), 4, -1, 0},
      {"language 9 stays", offsetof(SETTINGS, language), 4, 9, 9},
      {"control style 7", offsetof(SETTINGS, controlStyle) + 8, 4, 7, 0},
      {"help icons 2", offsetof(SETTINGS, showHelpIcons), 4, 2, 1},
      {"help icons -4", offsetof(SETTINGS, showHelpIcons), 4, -4, 1},
      {"pan range 4", offsetof(SETTINGS, panRange), 4, 4, 1},
      {"launcher choice 3", offsetof(SETTINGS, runHwConfig), 4, 3, -1},
      {"launcher choice 0 stays", offsetof(SETTINGS, runHwConfig), 4, 0, 0},
      {"detail 5", offsetof(SETTINGS, defaultDetail), 4, 5, 1},
      {"detail override 9", offsetof(SETTINGS, detailOverride), 4, 9, 0},
      {"online flag 7", offsetof(SETTINGS, online), 1, 7, 1},
      {"inverted aim flag 200", offsetof(SETTINGS, invertCont) + 2, 1, 200, 1},
      {"a developer switch 5", offsetof(SETTINGS, startAtMainMenu), 1, 5, 1},
      {"score icons flag 2", offsetof(SETTINGS, showScoreIcons), 1, 2, 1},
      {"a high score below 0, last", entry + 80, 4, -1, 0},
  };
  SETTINGS source;
  // The lowered score is the table's last. Read as 0 it stays last, so sorting can't move it away
  // from the offset that is checked.
  SetScores(source.hiScores[1][6], {900, 800, 700, 600, 500});
  ASSERT_EQ(source.SaveBinary("Config.dat"), 0);
  const std::string good = Stored("Config.dat");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.field);
    std::string image = good;
    // Copies only the field's own size, so for a flag just the low byte of the number is written
    // and its neighbours stay as they were.
    memcpy(&image[c.offset], &c.written, c.size);
    ASSERT_TRUE(Store("Config.dat", image));
    SETTINGS s;
    ASSERT_EQ(s.LoadBinary("Config.dat"), 0);
    // Saving again lets every case be checked at the offset it was written to, without naming the
    // member.
    ASSERT_EQ(s.SaveBinary("Config.dat"), 0);
    // Bytes yields an unsigned value, so an expected -1 in a four-byte field has to be compared as
    // 0xFFFFFFFF.
    const uint32_t expected = c.size == 1 ? static_cast<uint8_t>(c.read) : static_cast<uint32_t>(c.read);
    EXPECT_EQ(Bytes(Stored("Config.dat"), c.offset, c.size), expected);
  }
  // The same values by "Config.ini".
  ASSERT_TRUE(Store("Config.ini",
                    "[Settings]\nlanguage=99\ncontrolStyle2=7\nshowHelpIcons=2\npanRange=4\n"
                    "[kZ Config]\nrunHwConfig=3\ndefaultDetail=5\ndetailOverride=9\n"));
  SETTINGS s;
  ASSERT_EQ(s.LoadIni("Config.ini"), 0);
  EXPECT_EQ(s.language, 0);
  EXPECT_EQ(s.controlStyle[1], 0);
  EXPECT_EQ(s.showHelpIcons, 1);
  EXPECT_EQ(s.panRange, 1);
  EXPECT_EQ(s.runHwConfig, -1);
  EXPECT_EQ(s.defaultDetail, 1);
  EXPECT_EQ(s.detailOverride, 0);
}

// A table out of order (a score raised in the file) is read best first;
// entries of equal score keep their order.
TEST_F(SettingsTest, AHighScoreTableIsReadBestFirst) {
  SETTINGS source;
  SetScores(source.hiScores[0][4], {900, 800, 700, 600, 500});
  // D rises to 850 and E to 900, where it ties with A. Sorted best first that gives A, E, D, B, C,
  // with A ahead of E because it came first in the file.
  source.hiScores[0][4][3].score = 850;
  source.hiScores[0][4][4].score = 900;
  ASSERT_EQ(source.SaveBinary("Config.dat"), 0);
  SETTINGS s;
  ASSERT_EQ(s.LoadBinary("Config.dat"), 0);
  EXPECT_EQ(Scores(s.hiScores[0][4]), (std::vector<int>{900, 900, 850, 800, 700}));
  std::u16string names;
  for (const HISCOREENTRY &e : s.hiScores[0][4])
    names += e.name[0];
  EXPECT_EQ(names, u"AEDBC");
  EXPECT_EQ(s.hiScores[0][4][2].weapon, 3) << "an entry moves whole";
}

TEST_F(SettingsTest, StoredSlotsAndNamesAreChecked) {
  SETTINGS source;
  source.curProfileSlot = 99;
  // Fills all 16 units and leaves no terminator. Loading must supply one, which costs the last
  // letter and leaves 15.
  for (char16_t &c : source.hiScores[1][2][3].name)
    c = u'Q';
  source.hiScores[0][1][0].weapon = 4000;
  ASSERT_EQ(source.SaveBinary("Config.dat"), 0);
  SETTINGS s;
  ASSERT_EQ(s.LoadBinary("Config.dat"), 0);
  EXPECT_EQ(s.curProfileSlot, -1);
  EXPECT_EQ(std::u16string(s.hiScores[1][2][3].name), std::u16string(15, u'Q'));
  // A weapon number out of range becomes 0 and the entry itself is kept.
  EXPECT_EQ(s.hiScores[0][1][0].weapon, 0);
  // 5 is just past the last slot; only 0 to 4 and the "none" value -1 come back. The valid 2 is
  // tried last, when the slot is already -1, so it can only have come from the file.
  for (const char *slot : {"-2", "5", "2"}) {
    ASSERT_TRUE(Store("Config.ini", std::string("[Settings]\ncurProfileSlot=") + slot + "\n"));
    s.LoadIni("Config.ini");
    EXPECT_EQ(s.curProfileSlot, std::string(slot) == "2" ? 2 : -1) << slot;
  }
}

}  // namespace
