// The launcher driven the way a user would, by messages to its dialog and
// pages (no window): settings read and written, mode lists, the warning boxes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameDriveKit.h"
#include "Src/CwDlgRunner.h"
#include "Src/SlDataFolder.h"
#include "Src/SlIni.h"
#include "Src/SlSys.h"
#include "app/HwConfig.h"
#include "platform/d3d9/Dx9TestHooks.h"
#include "platform/dialog/PlatDialog.h"
#include "platform/window/PlatWindow.h"
#include "support/TestSupport.h"

namespace {
// Holds what the current run does to the dialog. It is a global because the runner installed in
// the launcher is handed only the dialog, so a test has no other way to pass its script in.
std::function<void(SLDIALOG)> gScript;
// Counts the dialogs the runner was handed. SetUp clears it once per test, so a test that runs the
// launcher in a loop clears it again itself.
int gShown;
// Captions of the message boxes in the order they were raised; the hook drops the body text, so
// tests tell boxes apart by caption.
std::vector<std::string> gBoxes;

// Takes the place of the modal loop: it runs the script once and returns, pumping no messages. The
// script therefore has to end the dialog itself, which Run sees to.
void ScriptRunner(SLDIALOG dialog) {
  ++gShown;
  if (gScript)
    gScript(dialog);
}

// Gives the page of the tab chosen at this moment, so it has to be asked again after ChooseTab; a
// page fetched earlier belongs to the former tab.
SLDIALOG PageOf(SLDIALOG dialog) { return CwDlgGetItemPage(dialog, HWCFG_TABS); }

void ChooseTab(SLDIALOG dialog, int tab) { CwDlgChooseItem(dialog, HWCFG_TABS, tab); }

// Serves the tab control, the mode list and the adapter drop-down alike, since the dialog layer
// counts and reads their entries through the same two calls.
std::vector<std::string> ListOf(SLDIALOG dialog, int id) {
  std::vector<std::string> entries;
  for (int i = 0; i < CwDlgGetListCount(dialog, id); ++i)
    entries.push_back(CwDlgGetListItem(dialog, id, i));
  return entries;
}

// Runs the launcher against a Config.ini in a folder of its own. The runner, the message box hook
// and the Direct3D hooks are process-wide, so SetUp puts them in a known state and TearDown takes
// them out again, or the next test would inherit them.
class HwConfigTest : public testing::Test {
protected:
  void SetUp() override {
    Dx9HooksReset();
    gScript = nullptr;
    gShown = 0;
    gBoxes.clear();
    SlSetMessageBoxHook([](const char *, const char *caption) { gBoxes.push_back(caption); });
    CwDlgSetModalRunner(ScriptRunner);
    config = dir.File("Config.ini");
    // Zero-filled first, so that a value found in a field after a run was put there by the
    // launcher or by the test itself.
    record = {};
    strcpy(record.title, "Tembrook");
    // The record only borrows the text of config, so that string must stay unchanged for as long
    // as the record is used.
    record.configPath = config.c_str();
  }
  void TearDown() override {
    CwDlgSetModalRunner(nullptr);
    SlSetMessageBoxHook(nullptr);
    SlIniClearFile();
    Dx9HooksReset();
  }

  // Runs the launcher; script acts on the main dialog, then presses answer.
  int Run(std::function<void(SLDIALOG)> script, int answer = HWCFG_PLAY) {
    // Captures the parameters of Run by reference, so this script is valid only until Run returns.
    // A test that calls HwConfigRun directly sets its own script or runner first.
    gScript = [&](SLDIALOG dialog) {
      if (script)
        script(dialog);
      // A script that has already closed the dialog keeps its own answer; a second click would
      // come after the end.
      if (!CwDlgIsEnded(dialog))
        CwDlgClickItem(dialog, answer);
    };
    return HwConfigRun(&record);
  }

  // Reads the file rather than the record, so it proves what was really saved. The "<missing>"
  // default tells an absent key from a stored 0, which atoi alone would turn into the same number.
  int Key(const char *key) {
    char value[256];
    SlIniReadString("kZ Config", key, "<missing>", value, 0, config.c_str());
    EXPECT_STRNE(value, "<missing>") << key;
    return atoi(value);
  }

  TmbTempDir dir;
  std::string config;
  HWCONFIGRECORD record;
};

// Ties a key of the file to its field in the record through a pointer to member, so one loop can
// check both sides of every setting with record.*k.field.
struct KeyCase {
  const char *key;
  int32_t HWCONFIGRECORD::*field;
  int def;
  int stored;  // a non-default value written to the file beforehand
};

// The stored value differs from the default except for deviceId and detailOverride, so a setting
// that was not read shows up as its default. runHwConfig has to be stored as 1 here: with 0 the
// launcher would neither show nor write the file back.
const KeyCase kKeys[] = {
    {"deviceId", &HWCONFIGRECORD::deviceId, 0, 0},
    {"hRes", &HWCONFIGRECORD::hRes, 1024, 800},
    {"vRes", &HWCONFIGRECORD::vRes, 768, 600},
    {"d3dFormat", &HWCONFIGRECORD::d3dFormat, 22, 21},
    {"lockVsync", &HWCONFIGRECORD::lockVsync, 0, 1},
    {"tripleBuffer", &HWCONFIGRECORD::tripleBuffer, 0, 1},
    {"debug", &HWCONFIGRECORD::debug, 0, 1},
    {"digDriverEnabled", &HWCONFIGRECORD::digDriverEnabled, 1, 0},
    {"dig3dEnabled", &HWCONFIGRECORD::dig3dEnabled, 1, 0},
    {"enableMP3Music", &HWCONFIGRECORD::enableMP3Music, 1, 0},
    {"forceSoftwareVP", &HWCONFIGRECORD::forceSoftwareVP, 0, 1},
    {"enableStencil", &HWCONFIGRECORD::enableStencil, 1, 0},
    {"runHwConfig", &HWCONFIGRECORD::runHwConfig, 0, 1},  // the first start leaves "Always Show" unticked
    {"windowed", &HWCONFIGRECORD::windowed, 1, 0},
    {"skipIntro", &HWCONFIGRECORD::skipIntro, 0, 1},
    {"drawTer", &HWCONFIGRECORD::drawTer, 1, 0},
    {"drawWater", &HWCONFIGRECORD::drawWater, 1, 0},
    {"drawGrass", &HWCONFIGRECORD::drawGrass, 1, 0},
    {"displayNone", &HWCONFIGRECORD::displayNone, 0, 1},
    {"displaySimple", &HWCONFIGRECORD::displaySimple, 1, 0},
    {"displayVerbose", &HWCONFIGRECORD::displayVerbose, 0, 1},
    {"quickStart", &HWCONFIGRECORD::quickStart, 0, 1},
    {"developer", &HWCONFIGRECORD::developer, 0, 1},
    {"defaultDetail", &HWCONFIGRECORD::defaultDetail, 1, 2},
    {"detailOverride", &HWCONFIGRECORD::detailOverride, 0, 0},  // read back as 0 whatever is stored
    {"runWhileInactive", &HWCONFIGRECORD::runWhileInactive, 0, 1},
    {"lockableBackbuffer", &HWCONFIGRECORD::lockableBackbuffer, 0, 1},
};

TEST_F(HwConfigTest, WithoutAFileEveryKeyIsWrittenWithItsDefault) {
  // A null script leaves the pages alone and only presses Play, which the launcher reports as 1.
  ASSERT_EQ(Run(nullptr), 1);
  EXPECT_EQ(gShown, 1);
  for (const KeyCase &k : kKeys) {
    EXPECT_EQ(Key(k.key), k.def) << k.key;
    EXPECT_EQ(record.*k.field, k.def) << k.key;
  }
  char banner[256];
  SlIniReadString("kZ Config", "bannerImage", "", banner, 0, config.c_str());
  EXPECT_STREQ(banner, "Data\\ConfigBanner.bmp");
  EXPECT_STREQ(record.bannerImage, "Data\\ConfigBanner.bmp");
  EXPECT_TRUE(gBoxes.empty());
}

// A folder where the file should be: the changes cannot be kept, the player
// is told so, and the game still starts.
TEST_F(HwConfigTest, SettingsThatCannotBeWrittenAreToldAndTheGameStillStarts) {
  // A directory at that path makes the write fail even for a root user, whom read-only file
  // permissions would not stop.
  std::filesystem::create_directory(config);
  EXPECT_EQ(Run(nullptr), 1);
  EXPECT_EQ(gBoxes, std::vector<std::string>{"Settings Not Saved"});
}

TEST_F(HwConfigTest, StoredValuesAreReadAndAllKeysWrittenBackBesideOtherText) {
  // The same key stands in [Other] with another value, ahead of the real section. A reader that
  // ignored sections would give hRes 1 instead of 800, and a writer that did so would spoil the 1
  // checked at the end.
  std::string text = "; player notes\n[Other]\nhRes=1\n[kZ Config]\nbannerImage=Data\\Mine.bmp\nunknownKey=7\n";
  for (const KeyCase &k : kKeys)
    text += std::string(k.key) + "=" + std::to_string(k.stored) + "\n";
  ASSERT_TRUE(TmbWriteFile(config, text + "detailOverride=1\n"));
  ASSERT_EQ(Run(nullptr), 1);
  for (const KeyCase &k : kKeys) {
    EXPECT_EQ(record.*k.field, k.stored) << k.key;
    EXPECT_EQ(Key(k.key), k.stored) << k.key;
  }
  EXPECT_STREQ(record.bannerImage, "Data\\Mine.bmp");
  std::string after = TmbReadFile(config);
  EXPECT_NE(after.find("; player notes"), std::string::npos);
  EXPECT_NE(after.find("unknownKey=7"), std::string::npos);
  char other[256];
  SlIniReadString("Other", "hRes", "", other, 0, config.c_str());
  EXPECT_STREQ(other, "1");
}

TEST_F(HwConfigTest, RunHwConfigZeroPlaysWithoutShowingOrWriting) {
  const std::string text = "[kZ Config]\nrunHwConfig=0\nhRes=640\n";
  ASSERT_TRUE(TmbWriteFile(config, text));
  // A value that is neither the default 1024 nor the file's 640, so finding it afterwards shows
  // that the launcher left the record alone.
  record.hRes = 1234;
  // Exit would be the answer if the dialog came up, and would give 0. The 1 therefore can only
  // come from the path that skips the dialog.
  EXPECT_EQ(Run(nullptr, HWCFG_EXIT), 1);
  EXPECT_EQ(gShown, 0);
  EXPECT_EQ(TmbReadFile(config), text);
  EXPECT_EQ(record.hRes, 1234);
}

// Play writes the settings; every way out changes nothing, also at the
// first start (no file is made: the next start shows the launcher again),
// whatever was changed on its pages.
TEST_F(HwConfigTest, AnswersOfTheMainDialog) {
  struct Case {
    const char *name;
    std::function<void(SLDIALOG)> act;
    int result;
  } cases[] = {
      {"Play", [](SLDIALOG d) { CwDlgClickItem(d, HWCFG_PLAY); }, 1},
      {"Exit", [](SLDIALOG d) { CwDlgClickItem(d, HWCFG_EXIT); }, 0},
      {"window Close", [](SLDIALOG d) { CwDlgSendMessage(d, WM_CLOSE, 0, 0); }, 0},
      {"system Close", [](SLDIALOG d) { CwDlgSendMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, 0},
  };
  const std::string stored = "[kZ Config]\nrunHwConfig=1\ndefaultDetail=2\n";
  for (const Case &c : cases) {
    for (bool firstStart : {true, false}) {
      SCOPED_TRACE(firstStart ? "first start" : "asked for");
      std::remove(config.c_str());
      if (!firstStart) {
        ASSERT_TRUE(TmbWriteFile(config, stored));
      }
      // Changes two settings before leaving, so that each way out has something to throw away and
      // Play has something to save. The click on "Always Show" flips it: on at a first start, off
      // when the file asked for the launcher.
      auto act = [&](SLDIALOG d) {
        SLDIALOG general = PageOf(d);
        CwDlgClickItem(general, HWCFG_DETAIL_LOW);
        CwDlgClickItem(general, HWCFG_ALWAYS_SHOW);
        c.act(d);
      };
      // Each case closes the dialog itself, so the answer -1 is not pressed; it names no button,
      // and a way out that fails to close is not covered up by Play.
      EXPECT_EQ(Run(act, -1), c.result) << c.name;
      EXPECT_EQ(gShown, 1) << c.name;
      gShown = 0;
      if (c.result == 1) {
        EXPECT_EQ(Key("defaultDetail"), 0) << c.name;
        // The stored file has no hRes, so on the second pass this also shows that Play fills in
        // keys the file lacked.
        EXPECT_EQ(Key("hRes"), 1024) << c.name;
      } else if (firstStart) {
        EXPECT_FALSE(std::filesystem::exists(config)) << c.name;
      } else {
        // Compares the whole text, since a file rewritten with equal values would still count as a
        // change.
        EXPECT_EQ(TmbReadFile(config), stored) << c.name;
      }
    }
  }
}

TEST_F(HwConfigTest, MainDialogTextsTabsAndBanner) {
  std::string banner = dir.File("Banner.bmp");
  // Two bytes are enough because the test asks only whether the dialog names a picture, not
  // whether it can be drawn.
  ASSERT_TRUE(TmbWriteFile(banner, "BM"));
  // The banner is named relative to the program folder.
  std::string up;
  // Adds one "../" for each slash of the program folder, which climbs to the root. For "/a/b/"
  // that is three, one more than needed, but ".." at the root stays there. The banner's own
  // leading slash is then cut, giving "../../../tmp/..." for a file under "/tmp".
  for (const char *c = SlGetBasePath(); *c; ++c)
    if (*c == '/')
      up += "../";
  for (int developer = 0; developer < 2; ++developer) {
    for (bool present : {true, false}) {
      std::string text = "[kZ Config]\ndeveloper=" + std::to_string(developer) +
                         "\nbannerImage=" + up + (present ? banner.substr(1) : "missing.bmp") + "\n";
      ASSERT_TRUE(TmbWriteFile(config, text));
      std::string caption, picture;
      std::vector<std::string> tabs, buttons;
      Run([&](SLDIALOG d) {
        caption = CwDlgGetCaption(d);
        picture = CwDlgGetItemText(d, HWCFG_BANNER);
        tabs = ListOf(d, HWCFG_TABS);
        buttons = {CwDlgGetItemText(d, HWCFG_PLAY), CwDlgGetItemText(d, HWCFG_EXIT)};
      });
      EXPECT_EQ(caption, "Tembrook");
      EXPECT_EQ(buttons, (std::vector<std::string>{"Play", "Exit"}));
      std::vector<std::string> expected = {"General", "Video"};
      if (developer)
        expected.push_back("Debug / Developer");
      EXPECT_EQ(tabs, expected);
      EXPECT_EQ(picture.empty(), !present) << picture;
    }
  }
}

TEST_F(HwConfigTest, GeneralPageStoresDetailAndAlwaysShow) {
  struct Case {
    int radio;
    int detail;
    // Low detail forces the 16-bit format 23; the other two keep the default 22, as the file names
    // no format.
    int format;  // stored at close
    const char *runHwConfig;  // line in the file beforehand
    int alwaysShow;           // "Always Show" as shown, clicked once
  } cases[] = {
      {HWCFG_DETAIL_LOW, 0, 23, "", 0},
      {HWCFG_DETAIL_MEDIUM, 1, 22, "runHwConfig=1\n", 1},
      {HWCFG_DETAIL_HIGH, 2, 22, "runHwConfig=-1\n", 1},  // the options' fresh value counts as on
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(TmbWriteFile(config, std::string("[kZ Config]\ndefaultDetail=1\ndetailOverride=1\n") + c.runHwConfig));
    std::vector<int> checks;
    Run([&](SLDIALOG d) {
      SLDIALOG general = PageOf(d);
      // Read before the clicks, so these are the states the page opened with: Medium from
      // defaultDetail=1 and the tick from runHwConfig.
      for (int id : {HWCFG_DETAIL_LOW, HWCFG_DETAIL_MEDIUM, HWCFG_DETAIL_HIGH, HWCFG_ALWAYS_SHOW})
        checks.push_back((int)CwDlgSendItemMessage(general, id, BM_GETCHECK, 0, 0));
      CwDlgClickItem(general, c.radio);
      CwDlgClickItem(general, HWCFG_ALWAYS_SHOW);
    });
    EXPECT_EQ(checks, (std::vector<int>{0, 1, 0, c.alwaysShow}));
    EXPECT_EQ(Key("defaultDetail"), c.detail);
    // Holds for each of the three radios, also for Medium, which was already chosen when it was
    // clicked.
    EXPECT_EQ(Key("detailOverride"), 1);
    EXPECT_EQ(Key("d3dFormat"), c.format);
    // The single click flips the tick, so what is saved is the opposite of what was shown: 0
    // becomes 1, and both 1 and -1 become 0.
    EXPECT_EQ(Key("runHwConfig"), !c.alwaysShow);
  }
}

// A new player sees the launcher at the first start only; the options
// screen's "Show the setup at start" (or the key set by hand) brings it back
// for every start until it is unticked again.
TEST_F(HwConfigTest, ShownAtTheFirstStartThenOnlyWhenAskedFor) {
  struct Step {
    const char *name;
    std::function<void()> before;
    int shown;
    // -1 means the dialog did not come up, so the script had no page to read.
    int alwaysShow;  // as the General page showed it
    int answer = HWCFG_PLAY;
  } steps[] = {
      {"first start, left by Exit", [] {}, 1, 0, HWCFG_EXIT},
      {"first start", [] {}, 1, 0},
      {"second start", [] {}, 0, -1},
      {"asked for", [&] { SlIniWriteRaw("kZ Config", "runHwConfig", "1", config.c_str()); }, 1, 1},
      {"still asked for", [] {}, 1, 1},
  };
  // The steps share one file and depend on their order. Exit writes nothing, so the second step is
  // still a first start; its Play saves runHwConfig=0, which silences the third. The fourth sets
  // the key to 1, and its Play saves the tick again, which the fifth finds.
  for (const Step &s : steps) {
    s.before();
    gShown = 0;
    int alwaysShow = -1;
    EXPECT_EQ(Run([&](SLDIALOG d) { alwaysShow = (int)CwDlgSendItemMessage(PageOf(d), HWCFG_ALWAYS_SHOW, BM_GETCHECK, 0, 0); },
                  s.answer),
              s.answer == HWCFG_PLAY)
        << s.name;
    EXPECT_EQ(gShown, s.shown) << s.name;
    EXPECT_EQ(alwaysShow, s.alwaysShow) << s.name;
  }
}

// The hint names the options screen's check box by the name that screen
// shows, in each of the launcher's languages.
TEST(HwConfigTexts, HintNamesTheOptionsScreensCheckBox) {
  const std::string csv = TmbReadFile(TmbSourceDir() + "/Data/Tmb1Localization.csv");
  // The leading line break and the closing comma pin the match to a whole Id at the start of a
  // row, so a longer Id such as STRING_2030 is not taken.
  const size_t row = csv.find("\nSTRING_203,");
  ASSERT_NE(row, std::string::npos);
  const std::string line = csv.substr(row + 1, csv.find('\n', row + 1) - row - 1);
  std::vector<std::string> columns;  // Id, English, German, French, ...
  // A plain split that knows no quotes, so the texts used here must hold no comma. The test "at <=
  // line.size()" lets a row ending in a comma yield its last, empty column; a missing comma sets
  // the end to the line's size and so ends the loop.
  for (size_t at = 0, comma; at <= line.size(); at = comma + 1) {
    comma = line.find(',', at);
    if (comma == std::string::npos)
      comma = line.size();
    columns.push_back(line.substr(at, comma - at));
  }
  ASSERT_GE(columns.size(), 4u);
  TmbTempDir dir;
  // Language ids 0, 1 and 2 follow the order of the table's columns 1, 2 and 3, as column 0 is the
  // Id.
  for (int language = 0; language < 3; ++language) {
    const std::string path = dir.File("AutoRun.inf");
    ASSERT_TRUE(TmbWriteFile(path, "[Language]\nlanguageId=" + std::to_string(language) + "\n"));
    const char *const *texts = HwConfigLoadTextsFrom(path.c_str());
    const std::string hint = texts[9];
    EXPECT_NE(hint.find("\"" + columns[1 + language] + "\""), std::string::npos) << hint;
    EXPECT_EQ(hint.find("Hardware"), std::string::npos) << hint;
    EXPECT_STRNE(texts[9], texts[7]) << "the hint is not the detail level's text";
  }
}

TEST_F(HwConfigTest, VideoPageListsModesAndStoresTheChosenOne) {
  ASSERT_TRUE(TmbWriteFile(config, "[kZ Config]\nwindowed=0\nhRes=1\nvRes=1\nd3dFormat=22\n"));
  std::vector<std::string> modes, adapters;
  std::string info;
  // Starts at -2 because LB_GETCURSEL answers -1 for no selection; the two failures stay apart.
  int selected = -2;
  Run([&](SLDIALOG d) {
    ChooseTab(d, 1);
    SLDIALOG video = PageOf(d);
    // A failed ASSERT leaves only this script, after which Run still presses Play. The lists would
    // then be empty, so they are asserted again after the run before modes.back() is used.
    ASSERT_EQ(CwDlgGetTemplate(video)->id, HWCFG_DLG_VIDEO);
    modes = ListOf(video, HWCFG_MODES);
    adapters = ListOf(video, HWCFG_ADAPTERS);
    selected = (int)CwDlgSendItemMessage(video, HWCFG_MODES, LB_GETCURSEL, 0, 0);
    info = CwDlgGetItemText(video, HWCFG_ADAPTER_INFO);
    EXPECT_TRUE(CwDlgIsItemEnabled(video, HWCFG_MODES));
    EXPECT_FALSE(CwDlgIsItemVisible(video, HWCFG_TRIPLE_BUFFER));
    EXPECT_FALSE(CwDlgIsItemVisible(video, HWCFG_STENCIL));
    EXPECT_FALSE(CwDlgIsItemVisible(video, HWCFG_SOFTWARE_TL)) << "nothing here reads it";
    CwDlgChooseItem(video, HWCFG_MODES, (int)modes.size() - 1);  // the last is a 16-bit mode
  });
  ASSERT_FALSE(modes.empty());
  ASSERT_FALSE(adapters.empty());
  EXPECT_NE(adapters[0].find(" ("), std::string::npos);
  EXPECT_EQ(selected, 0);  // no mode matches 1 x 1: the first
  EXPECT_NE(std::find_if(modes.begin(), modes.end(),
                         [](const std::string &m) { return m.find("  32bit") != std::string::npos; }),
            modes.end());
  const std::string &last = modes.back();
  EXPECT_NE(last.find("  16bit"), std::string::npos) << last;
  // rfind with position 0 looks only at the start of the text, so this checks how the text begins.
  EXPECT_EQ(info.rfind("- Hardware T&L:Yes\n- Texture:", 0), 0u) << info;
  EXPECT_NE(info.find("- Best Depth:D24S8"), std::string::npos) << info;
  int width = 0, height = 0;
  // The expected size is taken from the list's own text, so the test does not depend on which
  // modes the machine offers.
  ASSERT_EQ(sscanf(last.c_str(), "%d x %d", &width, &height), 2);
  EXPECT_EQ(Key("hRes"), width);
  EXPECT_EQ(Key("vRes"), height);
  EXPECT_EQ(Key("d3dFormat"), 23);
}

TEST_F(HwConfigTest, LowDetailOffersOnly16BitModesAndStores16Bit) {
  ASSERT_TRUE(TmbWriteFile(config, "[kZ Config]\ndefaultDetail=0\nd3dFormat=22\nwindowed=0\n"));
  Run(nullptr);
  EXPECT_EQ(Key("d3dFormat"), 23);  // even with no page visited
  // Written afresh because the first run has already stored 23, and the second check would pass
  // without the page doing anything.
  ASSERT_TRUE(TmbWriteFile(config, "[kZ Config]\ndefaultDetail=0\nd3dFormat=22\nwindowed=0\n"));
  std::vector<std::string> modes;
  Run([&](SLDIALOG d) {
    ChooseTab(d, 1);
    modes = ListOf(PageOf(d), HWCFG_MODES);
    ChooseTab(d, 0);  // leaving the page stores its mode
  });
  ASSERT_FALSE(modes.empty());
  for (const std::string &m : modes)
    EXPECT_NE(m.find("  16bit"), std::string::npos) << m;
  EXPECT_EQ(Key("d3dFormat"), 23);
}

TEST_F(HwConfigTest, WindowedDisablesModesAndVsync) {
  // The box starts ticked, so the one click below turns windowed mode off and must release both
  // controls at once, without leaving the page.
  ASSERT_TRUE(TmbWriteFile(config, "[kZ Config]\nwindowed=1\nlockVsync=0\n"));
  Run([&](SLDIALOG d) {
    ChooseTab(d, 1);
    SLDIALOG video = PageOf(d);
    EXPECT_FALSE(CwDlgIsItemEnabled(video, HWCFG_MODES));
    EXPECT_FALSE(CwDlgIsItemEnabled(video, HWCFG_VSYNC));
    CwDlgClickItem(video, HWCFG_WINDOWED);
    EXPECT_TRUE(CwDlgIsItemEnabled(video, HWCFG_MODES));
    EXPECT_TRUE(CwDlgIsItemEnabled(video, HWCFG_VSYNC));
    CwDlgClickItem(video, HWCFG_VSYNC);
    CwDlgClickItem(video, HWCFG_SOFTWARE_TL);  // not offered: the click reaches nothing
  });
  EXPECT_EQ(Key("windowed"), 0);
  EXPECT_EQ(Key("lockVsync"), 1);
  EXPECT_EQ(Key("forceSoftwareVP"), 0);
}

// A launcher that cannot be shown fails: the player chose nothing.
TEST_F(HwConfigTest, MissingLibraryShowsTheDirectXBoxAndFails) {
  Dx9Hooks().libraryMissing = true;
  EXPECT_EQ(Run(nullptr), -1);
  EXPECT_EQ(gShown, 0);
  EXPECT_EQ(gBoxes, (std::vector<std::string>{"DirectX 8 Required"}));
  EXPECT_TRUE(TmbReadFile(config).empty());
}

TEST_F(HwConfigTest, NoHardwareTnLWarnsAndStillPlays) {
  Dx9Hooks().noHardwareTnL = true;
  std::string info;
  // -1 marks a state that was not read, apart from the 0 of a disabled control.
  int softwareTl = -1;
  EXPECT_EQ(Run([&](SLDIALOG d) {
              ChooseTab(d, 1);
              info = CwDlgGetItemText(PageOf(d), HWCFG_ADAPTER_INFO);
              softwareTl = CwDlgIsItemEnabled(PageOf(d), HWCFG_SOFTWARE_TL);
            }),
            1);
  EXPECT_EQ(gBoxes, (std::vector<std::string>{"Hardware T&L Required"}));
  EXPECT_EQ(info.rfind("- *** WARNING *** No hardware T&L!\n", 0), 0u) << info;
  EXPECT_EQ(softwareTl, 0);
}

TEST_F(HwConfigTest, DamagedSettingsNeitherCrashNorInventAMode) {
  std::string longName(400, 'x');
  // Each value fails in its own way: -7 names no adapter, 9 matches no detail radio, abc is no
  // number, and the banner's name is longer than its field. Only vRes is sound, and it must
  // survive.
  ASSERT_TRUE(TmbWriteFile(config, "[kZ Config]\ndeviceId=-7\ndefaultDetail=9\nhRes=abc\nvRes=480\nbannerImage=" +
                                       longName + "\nwindowed=0\n"));
  std::string info;
  std::vector<int> radios;
  int modeCount = -1;
  Run([&](SLDIALOG d) {
    for (int id : {HWCFG_DETAIL_LOW, HWCFG_DETAIL_MEDIUM, HWCFG_DETAIL_HIGH})
      radios.push_back((int)CwDlgSendItemMessage(PageOf(d), id, BM_GETCHECK, 0, 0));
    ChooseTab(d, 1);
    SLDIALOG video = PageOf(d);
    modeCount = CwDlgGetListCount(video, HWCFG_MODES);
    info = CwDlgGetItemText(video, HWCFG_ADAPTER_INFO);
    EXPECT_FALSE(CwDlgIsItemEnabled(video, HWCFG_WINDOWED));
  });
  EXPECT_EQ(radios, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(gBoxes, (std::vector<std::string>{"Hardware T&L Required"}));  // no such adapter
  EXPECT_EQ(modeCount, 0);
  EXPECT_EQ(info.rfind("- *** WARNING ***\nNo HAL device found!", 0), 0u) << info;
  EXPECT_EQ(Key("vRes"), 480);  // an empty list leaves the mode as read
  // The 400 characters are cut to 259, with the terminating zero as the 260th.
  EXPECT_EQ(strlen(record.bannerImage), 259u);
}

TEST_F(HwConfigTest, DeveloperPageStoresItsBoxesAndStatusRadios) {
  ASSERT_TRUE(TmbWriteFile(config, "[kZ Config]\ndeveloper=1\ndisplaySimple=1\n"));
  Run([&](SLDIALOG d) {
    // Tab 2 exists only because the file says developer=1; without it the tabs end at Video.
    ChooseTab(d, 2);
    SLDIALOG developer = PageOf(d);
    ASSERT_EQ(CwDlgGetTemplate(developer)->id, HWCFG_DLG_DEVELOPER);
    EXPECT_EQ(CwDlgSendItemMessage(developer, HWCFG_STATUS_SIMPLE, BM_GETCHECK, 0, 0), 1);
    // Each click flips a box from its default: drawTer goes from 1 to 0, the other three from 0 to
    // 1. drawWater is left alone as the control.
    for (int id : {HWCFG_DEBUG_OUTPUT, HWCFG_DRAW_TERRAIN, HWCFG_QUICK_START, HWCFG_LOCKABLE_BACKBUFFER})
      CwDlgClickItem(developer, id);
    // The three status settings act as one radio group, so choosing Verbose must also clear the
    // stored displaySimple=1.
    CwDlgClickItem(developer, HWCFG_STATUS_VERBOSE);
  });
  EXPECT_EQ(Key("debug"), 1);
  EXPECT_EQ(Key("drawTer"), 0);
  EXPECT_EQ(Key("quickStart"), 1);
  EXPECT_EQ(Key("lockableBackbuffer"), 1);
  EXPECT_EQ(Key("drawWater"), 1);
  EXPECT_EQ(Key("displayNone"), 0);
  EXPECT_EQ(Key("displaySimple"), 0);
  EXPECT_EQ(Key("displayVerbose"), 1);
}

TEST_F(HwConfigTest, WithoutADisplayTheDefaultRunnerPlays) {
  // Null puts the built-in runner back in place of the script. It answers Play, so the first
  // start's unticked "Always Show" is saved as 0.
  CwDlgSetModalRunner(nullptr);
  EXPECT_EQ(HwConfigRun(&record), 1);
  EXPECT_EQ(Key("runHwConfig"), 0);
}

TEST_F(HwConfigTest, NullRecordRunsWithoutAFile) {
  gScript = [](SLDIALOG d) { CwDlgClickItem(d, HWCFG_EXIT); };
  EXPECT_EQ(HwConfigRun(nullptr), 0);
  EXPECT_EQ(gShown, 1);
}

TEST_F(HwConfigTest, DrawnInAWindowAndAnsweredByAPostedClick) {
  CwDlgSetModalRunner([](SLDIALOG dialog) {
    ChooseTab(dialog, 1);  // the video page: lists, drop-down list and disabled controls
    // Posted before the window is shown, because CwDlgShowWindow returns only when the dialog is
    // over and nothing could click after that.
    PlatDlgPostClick(HWCFG_EXIT);
    // Here the counter carries the result of CwDlgShowWindow out of the runner, not the number of
    // dialogs.
    gShown = CwDlgShowWindow(dialog);
  });
  EXPECT_EQ(HwConfigRun(&record), 0);
  EXPECT_GE(gShown, 1);
  // Drops a click that was not used up, which would otherwise answer the next dialog shown.
  PlatDlgClearPosted();
}

// The shipped banner (the build's data folder, beside the tests' program
// folder) fills the band above the tabs.
TEST_F(HwConfigTest, TheBannerIsDrawnAboveTheTabs) {
  ASSERT_TRUE(TmbWriteFile(config, "[kZ Config]\nbannerImage=..\\Data\\ConfigBanner.bmp\n"));
  // Static so that the runner, which captures nothing, can reach it; it is cleared on the next
  // line because it outlives a repeated run of the test.
  static PLATDLGSHOT shot;
  shot = PLATDLGSHOT();
  CwDlgSetModalRunner([](SLDIALOG dialog) {
    PlatDlgCaptureNextFrame(&shot);
    PlatDlgPostClick(HWCFG_EXIT);
    CwDlgShowWindow(dialog);
  });
  EXPECT_EQ(HwConfigRun(&record), 0);
  // The points sampled below go up to x = 464, so a narrower picture would be read outside its
  // rows.
  ASSERT_GE(shot.width, 467);
  int grey = 0, band = 0;
  for (int y = 2; y < 98; y += 3)
    for (int x = 2; x < 465; x += 3, ++band)
      grey += (shot.At(x, y) & 0xFFFFFF) == 0xF0F0F0;
  // The grid has 32 rows of 155 points, 4960 in all, so fewer than 99 may have the dialog's grey.
  // A banner that was not drawn would leave nearly all of them grey.
  EXPECT_LT(grey, band / 50) << "the band is the dialog's grey";
  const uint32_t ground = shot.At(300, 98);  // the dark ridge under the herd
  // The three colour channels together stay below 240, an average under 80 each.
  EXPECT_LT((ground >> 16 & 0xFF) + (ground >> 8 & 0xFF) + (ground & 0xFF), 3u * 80) << std::hex << ground;
}

// Until the game names its data folder the file layer holds the program
// folder's "Data": the launcher's banner, read before that, is no link out.
TEST_F(HwConfigTest, TheBannerIsNoLinkOutOfTheProgramsDataFolder) {
  TmbTempDir data;
  ASSERT_TRUE(TmbWriteFile(dir.File("secret.bmp"), "BM"));
  ASSERT_EQ(symlink(dir.File("secret.bmp").c_str(), data.File("ConfigBanner.bmp").c_str()), 0);
  GameDataLink link(data.Path());
  SlDataSetFolder(nullptr);
  // Starts as a word so that the empty text at the end can only have come from the dialog itself.
  std::string picture = "unread";
  Run([&](SLDIALOG d) { picture = CwDlgGetItemText(d, HWCFG_BANNER); });
  EXPECT_EQ(picture, "");
}

TEST_F(HwConfigTest, TheLauncherCentresItsWindowBeforeItIsShown) {
  CwDlgSetModalRunner([](SLDIALOG dialog) {
    PLATWINDOW *window = PlatWindowCreate("launcher", 301, 200, PLATWINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    // Moved to a corner first, or a window that happened to open in the centre would pass without
    // being moved.
    PlatWindowSetPosition(window, 3, 4);
    CwDlgSetWindow(dialog, window);
    CwDlgSendMessage(dialog, WM_SHOWWINDOW, 1, 0);
    int desktopWidth = 0, desktopHeight = 0, frameWidth = 0, frameHeight = 0, x = -1, y = -1;
    PlatWindowGetDesktopSize(&desktopWidth, &desktopHeight);
    PlatWindowGetFrameSize(window, &frameWidth, &frameHeight);
    PlatWindowGetPosition(window, &x, &y);
    // Whole-number division rounds down: a frame 301 wide on a desktop of 1024 gives 722 / 2 =
    // 361. The frame's size is used, not the client's, so borders count.
    EXPECT_EQ(x, (desktopWidth - frameWidth - 1) / 2);
    EXPECT_EQ(y, (desktopHeight - frameHeight - 1) / 2);
    // Taken from the dialog before it is destroyed, so the dialog does not keep a pointer to a
    // dead window while it handles Exit.
    CwDlgSetWindow(dialog, nullptr);
    PlatWindowDestroy(window);
    CwDlgClickItem(dialog, HWCFG_EXIT);
  });
  EXPECT_EQ(HwConfigRun(&record), 0);
}

TEST(HwConfigWindow, CentredOnTheDesktopWithItsSizeKept) {
  PLATWINDOW *window = PlatWindowCreate("centre", 301, 200, PLATWINDOW_HIDDEN);
  ASSERT_NE(window, nullptr);
  PlatWindowSetPosition(window, 3, 4);
  HwConfigCenterWindow(window);
  int desktopWidth = 0, desktopHeight = 0, frameWidth = 0, frameHeight = 0, x = -1, y = -1, w = 0, h = 0;
  PlatWindowGetDesktopSize(&desktopWidth, &desktopHeight);
  PlatWindowGetFrameSize(window, &frameWidth, &frameHeight);
  PlatWindowGetPosition(window, &x, &y);
  PlatWindowGetClientSize(window, &w, &h);
  ASSERT_GT(desktopWidth, 0);
  EXPECT_EQ(x, (desktopWidth - frameWidth - 1) / 2);
  EXPECT_EQ(y, (desktopHeight - frameHeight - 1) / 2);
  EXPECT_EQ(w, 301);
  EXPECT_EQ(h, 200);
  PlatWindowDestroy(window);
  HwConfigCenterWindow(nullptr);  // nothing
}

TEST(HwConfigModes, AddModeFilters) {
  struct Case {
    const char *name;
    uint32_t width;
    int format;
    int detail;
    int added;
  } cases[] = {
      {"narrow", 619, 22, 1, 0},  {"620 wide", 620, 22, 1, 1}, {"repeat", 800, 22, 1, 0},
      {"other format", 800, 21, 1, 1}, {"low 32-bit", 1024, 22, 0, 0}, {"low 16-bit", 1024, 23, 0, 1},
  };
  HWCONFIGMODE modes[HWCFG_MAX_MODES];
  D3DDISPLAYMODE seed = {800, 600, 60, 22};
  // The first entry, 800 x 600 in format 22, is what the "repeat" case collides with. The function
  // returns the new count, which is the only sign of whether a mode was taken.
  int count = HwConfigAddMode(modes, 0, seed, 22, 1);
  // The list grows from case to case, so their order matters: after the seed, three are taken and
  // count stands at 4.
  for (const Case &c : cases) {
    D3DDISPLAYMODE mode = {c.width, 600, 60, (uint32_t)c.format};
    int before = count;
    count = HwConfigAddMode(modes, count, mode, c.format, c.detail);
    EXPECT_EQ(count - before, c.added) << c.name;
  }
  // Offers twice as many modes as the array holds, each of its own width, and 700 high so that
  // none repeats 1024 x 600. The count must stop at the limit, or entries would be written past
  // the array.
  for (uint32_t w = 0; w < 2 * HWCFG_MAX_MODES; ++w)
    count = HwConfigAddMode(modes, count, {1000 + w, 700, 60, 23}, 23, 1);
  EXPECT_EQ(count, HWCFG_MAX_MODES);
}

TEST(HwConfigTexts, LanguageChosenByAutoRun) {
  TmbTempDir dir;
  struct Case {
    const char *file;  // null: no file
    const char *play;
  } cases[] = {
      {nullptr, "Play"},
      {"[Language]\nlanguageId=1\n", "Spielen"},
      {"[Language]\nlanguageId=2\n", "Jouer"},
      {"[Language]\nlanguageId=7\n", "Play"},
      {"[Other]\nlanguageId=1\n", "Play"},
  };
  for (const Case &c : cases) {
    // No case writes "none.inf", so the first one really finds no file, whatever the order of the
    // cases.
    std::string path = dir.File(c.file ? "AutoRun.inf" : "none.inf");
    if (c.file) {
      ASSERT_TRUE(TmbWriteFile(path, c.file));
    }
    const char *const *texts = HwConfigLoadTextsFrom(path.c_str());
    // A missing file, an id outside the three languages and an id in another section all fall back
    // to English.
    EXPECT_STREQ(texts[1], c.play) << (c.file ? c.file : "no file");
  }
}

TEST(HwConfigFormats, Names) {
  EXPECT_STREQ(HwConfigFormatName(22), "32bit");
  EXPECT_STREQ(HwConfigFormatName(23), "16bit");
  EXPECT_STREQ(HwConfigFormatName(75), "D24S8");
  EXPECT_STREQ(HwConfigFormatName(79), "S24X4S4");
  // A format without a name of its own still gives a printable text, so callers need no null
  // check.
  EXPECT_STREQ(HwConfigFormatName(35), "UNKNOWN");
}
}  // namespace
