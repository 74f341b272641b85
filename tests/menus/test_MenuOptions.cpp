// The options menus, the manual and the credits with the real rules entity:
// options saved and read back byte-exact in both files, volumes heard while
// the sliders move, the launcher box's three values, the control options
// applying on accept only, every screen change from the front end and over
// a hunt, the manual's paging and the credits text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Graphics/Mdl3ExShade.h"
#include "Graphics/Mdl3Lod.h"
#include "HuntTestKit.h"
#include "Src/Ds2Device.h"
#include "Src/Dx9KernelView.h"
#include "Src/SlFile.h"
#include "Src/StrTable.h"
#include "Src/SwNarrow.h"
#include "gui/Ctl3ScrollingText.h"
#include "gui/Ctl3Slider.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/Ctl3StaticTextBox.h"
#include "menus/MenuCredits.h"
#include "menus/MenuInGame.h"
#include "menus/MenuMain.h"
#include "menus/MenuManual.h"
#include "menus/MenuOptions.h"
#include "menus/MenuOptionsControls.h"
#include "menus/MenuOptionsGame.h"
#include "menus/MenuStack.h"
#include "menus/MenuTextLines.h"
#include "world/EntTerrain2.h"
#include "world/FenceGroup.h"

namespace {

// What applying the settings changes in the engine, put back afterwards.
class EngineSettingsGuard {
public:
  // Reads the engine's present values, so it has to be built before a menu applies its settings;
  // built later, it would keep the changed values as the old ones.
  EngineSettingsGuard()
      : lodFactor(D3dGetLodFactor()), lodScale(Mdl3GetLodScale()), terrainShadows(EntTerrain2GetCloudShadows()),
        fenceShadows(FenceGetCloudShadows()), projected(Mdl3ExGetProjectedTextures()) {
    for (int g = 0; g < DS2_GROUPS; ++g)
      volumes[g] = Ds2GetGroupVolume(g);
  }
  // Runs also when a failed ASSERT ends the test early, so one test's volumes and detail levels do
  // not leak into the next.
  ~EngineSettingsGuard() {
    D3dSetLodFactor(lodFactor);
    Mdl3SetLodScale(lodScale);
    EntTerrain2SetCloudShadows(terrainShadows);
    FenceSetCloudShadows(fenceShadows);
    Mdl3ExSetProjectedTextures(projected);
    for (int g = 0; g < DS2_GROUPS; ++g)
      Ds2SetGroupVolume(g, volumes[g]);
    // The listener's gain is not read in the constructor; it is set to full instead of to an
    // earlier value.
    Ds2SetListenerGain(1.0f);
  }

private:
  float lodFactor, lodScale;
  int terrainShadows;
  bool fenceShadows;
  int projected;
  float volumes[DS2_GROUPS];
};

// Fixture for the options screens on the real rules entity. Its helpers press buttons and move
// sliders by posting the events a player's input would cause, and read the results from the live
// settings, the saved files and the screens.
class OptionsTest : public HuntTest {
protected:
  void TearDown() override {
    // The in-game flags are static. The test over a hunt leaves some of them set, and a later test
    // would then open its screens as if over a hunt, without background and on the menu stack.
    MENUOPTIONS::SetInGame(false);
    MENUOPTIONSGAME::SetInGame(false);
    MENUOPTIONSCONTROLS::SetInGame(false);
    MENUMANUAL::SetInGame(false);
    MENUCREDITS::SetInGame(false);
    HuntTest::TearDown();
  }
  // The live record, not a copy: what a menu changes is seen here at once, and what a test writes
  // here is what the next menu opens with.
  SETTINGS &Settings() { return *rules->GetSettings(); }
  // Reads the file whole as bytes. The tests count on an empty string for a file that is not
  // written yet.
  std::string Saved(const char *name) const { return TmbReadFile(std::string(SlSaveGetFolder()) + name); }
  void Activate(int id) { PostAll(SL_CONTROL, id, CTL3N_ACTIVATED); }
  // Sets the value first and then posts the notification, so that the menu finds the new value
  // when it handles the event. The ASSERT ends only this helper, not the test that called it.
  void MoveSlider(MENU3BASE *menu, int id, float value) {
    auto *slider = static_cast<CTL3SLIDER *>(menu->FindControl(id));
    ASSERT_NE(slider, nullptr);
    slider->SetValue(value);
    Activate(id);
  }
  // Whether a full-screen picture of that texture stands in the menu.
  static bool HasPicture(const MENU3BASE *menu, const char *texture) {
    // Looks at direct children only. The class is tested first, since only a graphic has a
    // textureName to compare.
    for (ENTBASE *c = menu->GetChild(); c; c = c->GetNext())
      if (EntIsKindOf(&CTL3STATICGRAPHIC::classInfo, c) &&
          !strcmp(static_cast<CTL3STATICGRAPHIC *>(c)->textureName, texture))
        return true;
    return false;
  }
  // An empty string when no menu is up, so that a comparison fails with a readable message instead
  // of following a null pointer.
  const char *TopClass() const { return MenuTop() ? MenuTop()->GetClassName() : ""; }

  // As a member it is built before SetUp and destroyed after TearDown, so it brackets everything
  // the menus do in a test.
  EngineSettingsGuard engine;
};

// Goes the front end's way from the hub to the sound screen, back by Esc and out to the main menu.
// The live record and the engine follow each slider, while the files are written only when the
// screen is accepted.
TEST_F(OptionsTest, FrontEndOptionsAreHeardAtOnceAndSavedByteExactInBothFiles) {
  // The test reads the files back, so saving has to be on before the first accept.
  rules->SetSavingEnabled(true);
  MENUOPTIONS::SetInGame(false);
  MENU3BASE *hub = MENUOPTIONS::Open(menus);
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(HasPicture(hub, "Menu\\Tmb1Background.dds"));
  Activate(OPTIONS_GAME);
  EXPECT_EQ(Screen("MenuOptions"), nullptr) << "replaced";
  MENU3BASE *game = Screen("MenuOptionsGame");
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(HasPicture(game, "Menu\\Tmb1Background.dds"));

  // Music drives groups 4 and 5, effects 1 and 2, voice only 6, which is named twice to fill the
  // pair. The values are sums of powers of two (0.375 is 1/4 + 1/8), so a float holds them exactly
  // and they can be compared without a tolerance.
  const struct {
    int slider;
    float value;
    float SETTINGS::*setting;
    int groups[2];
  } moves[] = {{OPTGAME_MUSIC, 0.25f, &SETTINGS::volMusic, {4, 5}},
               {OPTGAME_SFX, 0.375f, &SETTINGS::volSfx, {1, 2}},
               {OPTGAME_VOICE, 0.125f, &SETTINGS::volVoice, {6, 6}}};
  for (const auto &m : moves) {
    MoveSlider(game, m.slider, m.value);
    EXPECT_EQ(Settings().*m.setting, m.value) << m.slider;
    for (int group : m.groups)
      EXPECT_EQ(Ds2GetGroupVolume(group), m.value) << "heard at once: group " << group;
  }
  EXPECT_EQ(Saved("Config.dat"), "") << "saved on accept only";

  PostAll(SL_KEYDOWN, 1);  // Esc accepts
  EXPECT_NE(Screen("MenuOptions"), nullptr);
  EXPECT_EQ(Screen("MenuOptionsGame"), nullptr);
  const std::string dat = Saved("Config.dat");
  // The size comes first and is fatal, because the memcmp below reads that many bytes from the
  // string.
  ASSERT_EQ(dat.size(), static_cast<size_t>(SETTINGS_FILE_SIZE));
  EXPECT_EQ(memcmp(dat.data(), &Settings(), SETTINGS_FILE_SIZE), 0) << "the record's image";

  // Two fresh records, one for each file, so that a value missing from one file cannot be covered
  // by the other.
  SETTINGS fromDat, fromIni;
  ASSERT_EQ(fromDat.LoadBinary("Config.dat"), 0);
  EXPECT_EQ(memcmp(&fromDat, &Settings(), SETTINGS_FILE_SIZE), 0);
  fromIni.LoadIni("Config.ini");
  EXPECT_EQ(fromIni.volMusic, 0.25f);
  EXPECT_EQ(fromIni.volSfx, 0.375f);
  EXPECT_EQ(fromIni.volVoice, 0.125f);
  // Writing the loaded values out again shows that no number changes on its way through the text,
  // for instance by rounding.
  ASSERT_EQ(fromIni.SaveIni("Again.ini"), 0);
  EXPECT_EQ(Saved("Again.ini"), Saved("Config.ini")) << "the text file reads back to the same bytes";

  Activate(OPTIONS_ACCEPT);
  EXPECT_EQ(Screen("MenuOptions"), nullptr);
  EXPECT_NE(Screen("MenuMain"), nullptr);
}

// The setting has three values, the box only two: -1 and 1 both show a tick, 0 shows none. The
// first click on a fresh record therefore stores 0, and no later click brings -1 back.
TEST_F(OptionsTest, TheLauncherBoxShowsNeverChosenAsOnAndStoresZeroOrOne) {
  rules->SetSavingEnabled(true);
  ASSERT_EQ(Settings().runHwConfig, -1) << "a fresh record";
  MENU3BASE *hub = MENUOPTIONS::Open(menus);
  ASSERT_NE(hub, nullptr);
  CTL3BASE *box = hub->FindControl(OPTIONS_LAUNCHER);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsChecked());
  const struct {
    int stored;
    bool checked;
    const char *line;
  } clicks[] = {{0, false, "runHwConfig=0"}, {1, true, "runHwConfig=1"}, {0, false, "runHwConfig=0"}};
  // The clicks leave the hub open, so box stays valid and each row starts from what the row before
  // it stored: -1 to 0, 0 to 1, 1 to 0.
  for (const auto &c : clicks) {
    Activate(OPTIONS_LAUNCHER);
    EXPECT_EQ(Settings().runHwConfig, c.stored);
    EXPECT_EQ(box->IsChecked(), c.checked);
    EXPECT_NE(Saved("Config.ini").find(c.line), std::string::npos) << "saved at once: " << c.line;
  }
}

// The two kinds of control follow different rules: an invert box writes to the record when it is
// clicked, a sensitivity slider only when the screen closes with accept or Esc.
TEST_F(OptionsTest, ControlOptionsInvertAtOnceAndTakeTheSensitivitiesOnAccept) {
  rules->SetSavingEnabled(true);
  // Set before the screen opens, as the boxes take their ticks from the record then. One odd
  // player among the four shows that each box reads its own entry.
  Settings().invertCont[2] = 1;
  MENU3BASE *controls = MENUOPTIONSCONTROLS::Open(menus);
  ASSERT_NE(controls, nullptr);
  for (int p = 0; p < OPTCTL_PLAYERS; ++p)
    EXPECT_EQ(controls->FindControl(OPTCTL_INVERT0 + p)->IsChecked(), p == 2) << p;

  MoveSlider(controls, OPTCTL_SLIDER0 + 1, 0.875f);
  EXPECT_EQ(Settings().sensitivity[1], 0.5f) << "nothing until accept";
  // One box goes on and one goes off, so both directions of the toggle are covered: player 0 from
  // 0 to 1, player 2 from 1 to 0.
  Activate(OPTCTL_INVERT0 + 0);
  Activate(OPTCTL_INVERT0 + 2);
  EXPECT_EQ(Settings().invertCont[0], 1);
  EXPECT_EQ(Settings().invertCont[2], 0);
  EXPECT_FALSE(controls->FindControl(OPTCTL_INVERT0 + 2)->IsChecked());

  PostAll(SL_KEYDOWN, 1);  // Esc applies and saves like accept
  EXPECT_EQ(Screen("MenuOptionsControls"), nullptr);
  EXPECT_NE(Screen("MenuOptions"), nullptr);
  EXPECT_EQ(Settings().sensitivity[1], 0.875f);
  // Accept takes every slider's value, so one that was not moved must give back the 0.5 it started
  // with.
  EXPECT_EQ(Settings().sensitivity[0], 0.5f);
  // Read into a separate record, so that the checks see the file and not the live settings.
  SETTINGS stored;
  ASSERT_EQ(stored.LoadBinary("Config.dat"), 0);
  EXPECT_EQ(stored.sensitivity[1], 0.875f);
  EXPECT_EQ(stored.invertCont[0], 1);
  EXPECT_EQ(stored.invertCont[2], 0);
}

// Over a hunt every change pops and pushes, so exactly one of these menus
// stands above the hunt; none draws a full-screen background.
TEST_F(OptionsTest, OverAHuntEveryScreenPopsAndPushesBackToThePauseMenu) {
  // Stands in for the hunt at the bottom of the stack; the pause menu goes on top of it and makes
  // the count of 2 that every step has to keep.
  ASSERT_NE(MenuPush(menus, "TestMenu"), nullptr);
  ASSERT_NE(MenuPush(menus, MENUINGAME::ClassName()), nullptr);
  // The rows form one walk and cannot be reordered: each control belongs to the screen the row
  // before it left on top. MANUAL_NEXT turns a page, so there the top stays the same.
  const struct {
    int control;
    const char *top;
  } steps[] = {{INGAME_OPTIONS, "MenuOptions"},   {OPTIONS_GAME, "MenuOptionsGame"},
               {OPTGAME_ACCEPT, "MenuOptions"},   {OPTIONS_CONTROLS, "MenuOptionsControls"},
               {OPTCTL_ACCEPT, "MenuOptions"},    {OPTIONS_CREDITS, "MenuCredits"},
               {CREDITS_ACCEPT, "MenuOptions"},   {OPTIONS_ACCEPT, "MenuInGame"},
               {INGAME_MANUAL, "MenuManual"},     {MANUAL_NEXT, "MenuManual"},
               {MANUAL_OK, "MenuInGame"}};
  for (const auto &s : steps) {
    Activate(s.control);
    EXPECT_STREQ(TopClass(), s.top) << "after control " << s.control;
    // A count of 1 would mean a pop without its push, and 3 a new screen laid over the old one.
    EXPECT_EQ(MenuStackCount(), 2) << s.top;
    // Fatal, because the checks below follow the pointer.
    ASSERT_NE(MenuTop(), nullptr);
    EXPECT_FALSE(HasPicture(MenuTop(), "Menu\\Tmb1Background.dds")) << s.top;
    EXPECT_TRUE(MenuTop()->IsActive()) << s.top;
  }
}

// Keys only, from the front end and over a hunt: the hub opens on its first
// item; Esc from Sound, Controls or Credits comes back to that item (it came
// back to Credits, so Down and Enter ticked the launcher box), and leaving the
// hub comes back to the button that opened it.
TEST_F(OptionsTest, TheHubOpensOnItsFirstItemAndComesBackToTheItemLeft) {
  // In the order the hub lists them from the top, so the index is also the number of Down presses
  // that reach the item.
  const struct {
    int item;
    const char *screen;
  } items[] = {{OPTIONS_GAME, "MenuOptionsGame"}, {OPTIONS_CONTROLS, "MenuOptionsControls"},
               {OPTIONS_CREDITS, "MenuCredits"}};
  // Gives -1 when nothing has the focus, so a lost focus shows as a failed comparison and not as a
  // crash.
  auto focusedId = [] { return Ctl3GetFocus() ? Ctl3GetFocus()->id : -1; };
  auto key = [this](int type, int data0 = 0) {
    PostAll(type, data0);
    menus->DrawTree();  // the arrows go by the screen as it is drawn
  };
  // Sends the press and its release as a pair, as a real key does, so no control is left held
  // down.
  auto enter = [&] {
    key(SL_MENUSELECT);
    key(SL_MENUSELECT_REL);
  };
  for (const bool overAHunt : {false, true}) {
    SCOPED_TRACE(overAHunt ? "over a hunt" : "front end");
    // Taken anew in each round; an Enter that lands on the launcher box would flip the setting and
    // be caught at the end.
    const int launcherWas = Settings().runHwConfig;
    if (overAHunt) {
      ASSERT_NE(MenuPush(menus, "TestMenu"), nullptr);
      ASSERT_NE(MenuPush(menus, MENUINGAME::ClassName()), nullptr);
    } else {
      ASSERT_NE(MenuOpen("MenuMain", menus), nullptr);
    }
    const char *opener = overAHunt ? "MenuInGame" : "MenuMain";
    // Both ids are made plain int, so that constants of two menus can meet in one conditional
    // expression.
    const int openerItem = overAHunt ? int{INGAME_OPTIONS} : int{MAINMENU_OPTIONS};
    menus->DrawTree();
    ASSERT_TRUE(Screen(opener)->FocusControl(openerItem));
    enter();
    ASSERT_NE(Screen("MenuOptions"), nullptr);
    EXPECT_EQ(focusedId(), OPTIONS_GAME) << "opens on the first item";
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(items[i].screen);
      // Item 0 needs no Down, item 1 one and item 2 two, always counted from the first item.
      for (int down = 0; down < i; ++down)
        key(SL_MENUDOWN);
      ASSERT_EQ(focusedId(), items[i].item);
      enter();
      ASSERT_NE(Screen(items[i].screen), nullptr);
      key(SL_KEYDOWN, 1);  // Esc
      ASSERT_NE(Screen("MenuOptions"), nullptr);
      EXPECT_EQ(focusedId(), items[i].item) << "back on the item left";
      // Undoes the Down presses, so the next round starts from the first item again.
      for (int up = 0; up < i; ++up)
        key(SL_MENUUP);
    }
    EXPECT_EQ(Settings().runHwConfig, launcherWas);
    // This Esc is for the hub itself, which is the only options screen left by now.
    key(SL_KEYDOWN, 1);
    ASSERT_NE(Screen(opener), nullptr);
    EXPECT_EQ(focusedId(), openerItem) << "back on the button that opened the options";
    // Both the screens and the stack are emptied, as the second round builds its own from nothing.
    menus->DestroyChildren();
    MenuStackClear();
  }
}

// Walks the whole manual with the next button and checks on each page the slide, both arrows and
// the words, then goes one page back and out to the main menu.
TEST_F(OptionsTest, TheManualPagesThroughFiveSlidesHidingTheArrowsAtTheEnds) {
  const char *const files[MANUAL_PAGES] = {
      "Menu\\Tutorial\\Tmb1Tutorial00PC.dds", "Menu\\Tutorial\\Tmb1Tutorial00APC.dds",
      "Menu\\Tutorial\\Tmb1Tutorial01.dds", "Menu\\Tutorial\\Tmb1Tutorial02.dds",
      "Menu\\Tutorial\\Tmb1Tutorial03.dds"};
  char file[MANUAL_FILE_MAX];
  // The first index past the end and the one before the start are both refused, so valid pages run
  // from 0 to MANUAL_PAGES - 1.
  EXPECT_FALSE(MENUMANUAL::SlideFile(MANUAL_PAGES, file));
  EXPECT_FALSE(MENUMANUAL::SlideFile(-1, file));

  auto *manual = static_cast<MENUMANUAL *>(MENUMANUAL::Open(menus));
  ASSERT_NE(manual, nullptr);
  EXPECT_TRUE(HasPicture(manual, "Menu\\Tmb1Background.dds")) << "opened from the front end";
  ASSERT_NE(manual->slide, nullptr);
  // Makes one round more than there are pages. In the last one press is 5 but page stays 4, which
  // shows that next does nothing on the last slide even when its event is posted directly.
  for (int press = 0; press <= MANUAL_PAGES; ++press) {
    const int page = press < MANUAL_PAGES ? press : MANUAL_PAGES - 1;
    ASSERT_TRUE(MENUMANUAL::SlideFile(page, file));
    EXPECT_STREQ(file, files[page]);
    EXPECT_EQ(manual->page, page);
    EXPECT_STREQ(manual->slide->textureName, files[page]);
    EXPECT_EQ(manual->prevButton->visible, page > 0) << page;
    EXPECT_EQ(manual->prevButton->enabled, page > 0) << page;
    EXPECT_EQ(manual->nextButton->visible, page < MANUAL_PAGES - 1) << page;
    // The page's words, wrapped into their box under the slide.
    auto *words = static_cast<CTL3STATICTEXTBOX *>(manual->words);
    ASSERT_NE(words, nullptr);
    // The lines are joined again with single spaces, so the result equals the table's string only
    // if wrapping lost no word and cut off no end.
    std::u16string shown;
    for (int line = 0; words->GetLine(line); ++line)
      shown += (line ? u" " : u"") + std::u16string(words->GetLine(line));
    EXPECT_EQ(shown, std::u16string(GameGetString(MANUAL_STR_FIRST + page))) << page;
    // The words must end at least 20 units above the next button.
    EXPECT_LE(words->hitBox.bottom, manual->nextButton->position.y - 20);
    Activate(MANUAL_NEXT);
  }
  Activate(MANUAL_PREV);
  // The extra presses at the end must not have been counted: one step back from page 4 is page 3.
  EXPECT_EQ(manual->page, MANUAL_PAGES - 2);
  Activate(MANUAL_OK);
  EXPECT_EQ(Screen("MenuManual"), nullptr);
  EXPECT_NE(Screen("MenuMain"), nullptr);
}

TEST_F(OptionsTest, TheCreditsScrollTheTextFileAndGoBackToTheHub) {
  // Covers the tag, the line ends and an empty line in one small file. The tag colours the first
  // line and is not part of its text, and the "\r" must not show up in any line.
  ASSERT_TRUE(TmbWriteFile(dir.File("Menu/Tmb1Credits.txt"), "<bold, color:0xFFFED946>TEAM\r\n\r\nSOMEONE"));
  MENUCREDITS::SetInGame(false);
  MENU3BASE *credits = MENUCREDITS::Open(menus);
  ASSERT_NE(credits, nullptr);
  CTL3SCROLLINGTEXT *text = nullptr;
  for (ENTBASE *c = credits->GetChild(); c; c = c->GetNext())
    if (EntIsKindOf(&CTL3SCROLLINGTEXT::classInfo, c))
      text = static_cast<CTL3SCROLLINGTEXT *>(c);
  ASSERT_NE(text, nullptr);
  // Fatal, because the checks below index the lines.
  ASSERT_EQ(text->lineCount, 3);
  EXPECT_EQ(text->lines[0].color, 0xFFFED946u);
  EXPECT_EQ(std::u16string(text->lines[0].text), u"TEAM");
  EXPECT_EQ(std::u16string(text->lines[1].text), u"");
  EXPECT_EQ(std::u16string(text->lines[2].text), u"SOMEONE");
  EXPECT_TRUE(text->loop);

  // Set to true on purpose, so that the last check can tell whether the credits really open the
  // hub in its front-end form.
  MENUOPTIONS::SetInGame(true);
  Activate(CREDITS_ACCEPT);
  EXPECT_EQ(Screen("MenuCredits"), nullptr);
  EXPECT_NE(Screen("MenuOptions"), nullptr);
  EXPECT_FALSE(MENUOPTIONS::IsInGame()) << "the front-end hub";
}

// The labels of the options screens and the notices that take their texts
// from the shipped string table, in English and in a second language: none
// is a raw "[id]" key of a row without text.
TEST_F(OptionsTest, TheScreensLabelsAreShippedTextsNotRawKeys) {
  const std::string csv = TmbSourceDir() + "/Data/Tmb1Localization.csv";
  // True only for a bracket pair with nothing but digits inside. For "[227]" the scan stops at
  // index 4, finds the bracket and then the end. "[]" has no digit and "[12] x" goes on after the
  // bracket, so both count as real text, as does null.
  const auto rawKey = [](const char16_t *text) {
    if (!text || text[0] != u'[' || !text[1])
      return false;
    int i = 1;
    while (text[i] >= u'0' && text[i] <= u'9')
      ++i;
    return i > 1 && text[i] == u']' && !text[i + 1];
  };
  for (const char *language : {"English", "German"}) {
    // Compiled before the screens open, since they take their labels from it; each language gets a
    // table of its own.
    STRTABLE strings;
    ASSERT_EQ(strings.CompileCsv(csv.c_str(), language), 0) << language;
    ASSERT_GT(strings.GetCount(), 0) << language;
    for (const char *screen : {"MenuOptions", "MenuOptionsGame", "MenuOptionsControls", "MenuNoSaveSpace",
                               "MenuHunterSetup", "MenuSaveError"}) {
      MENU3BASE *menu = MenuOpen(screen, menus);
      ASSERT_NE(menu, nullptr) << screen;
      int labels = 0;
      for (ENTBASE *c = menu->GetChild(); c; c = c->GetNext()) {
        if (!EntIsKindOf(&CTL3BASE::classInfo, c))
          continue;
        const auto *control = static_cast<CTL3BASE *>(c);
        // A control that points to its text elsewhere is read there, otherwise from its own
        // buffer.
        const char16_t *text = control->textSource ? control->textSource : control->text;
        // A text box keeps its text as wrapped lines, so the first line stands for it.
        if (EntIsKindOf(&CTL3STATICTEXTBOX::classInfo, c))
          text = static_cast<const CTL3STATICTEXTBOX *>(c)->GetLine(0);
        // Adds 1 for a text that is there and not empty. Without this count a screen with no
        // labels at all would pass.
        labels += text && text[0];
        char narrow[64] = "";
        // Only for the failure message, which cannot print 16-bit text.
        if (text)
          SwNarrow(narrow, (int)sizeof narrow, text, (int)sizeof narrow);
        EXPECT_FALSE(rawKey(text)) << language << " " << screen << ": " << narrow;
      }
      EXPECT_GT(labels, 0) << screen;
      menu->DestroyTree();
    }
  }
}

// Invert and sensitivity are the pads' (the mouse takes neither): the
// Controls screen names its four rows by pad in every language.
TEST_F(OptionsTest, TheControlsRowsAreNamedByPad) {
  const std::string csv = TmbSourceDir() + "/Data/Tmb1Localization.csv";
  for (const char *language : {"English", "German", "Swedish"}) {
    SCOPED_TRACE(language);
    STRTABLE strings;
    ASSERT_EQ(strings.CompileCsv(csv.c_str(), language), 0);
    MENU3BASE *menu = MenuOpen("MenuOptionsControls", menus);
    ASSERT_NE(menu, nullptr);
    // Each row is found by its place on the screen: the slider gives the height, and the labels at
    // that height are gathered.
    for (int p = 0; p < OPTCTL_PLAYERS; ++p) {
      const CTL3BASE *slider = menu->FindControl(OPTCTL_SLIDER0 + p);
      ASSERT_NE(slider, nullptr);
      std::string row;  // the texts drawn at the slider's height, left of the box
      for (ENTBASE *c = menu->GetChild(); c; c = c->GetNext()) {
        const auto *text = static_cast<const CTL3BASE *>(c);
        // The class test stands first, so the other conditions are not asked of a child that is no
        // control. Controls that take the key focus, such as the slider itself, are passed over.
        if (EntIsKindOf(&CTL3BASE::classInfo, c) && !text->TakesKeyFocus() &&
            text->GetPos()->y == slider->GetPos()->y && text->GetPos()->x < -50) {
          char narrow[64] = "";
          SwNarrow(narrow, (int)sizeof narrow, text->text, (int)sizeof narrow);
          row += narrow;
        }
      }
      // All texts of the row are strung together, so a second label beside the name would fail as
      // well as a wrong one. Player 0 is "Game Pad 1".
      EXPECT_EQ(row, "Game Pad " + std::to_string(p + 1));
    }
    menu->DestroyTree();
  }
}

// Needs no menus, so it runs without the fixture. A newline at the end adds no empty line, but one
// in the middle does. Each byte outside ASCII becomes its own "?", so the two bytes of an accented
// letter give two. An overlong line loses its rest, and the next line still starts where it
// should.
TEST(MenuTextLines, LinesAreSplitCutAndKeptToAscii) {
  const std::string longLine(MENU_TEXT_LINE_MAX + 20, 'x');
  const struct {
    std::string bytes;
    std::vector<std::u16string> lines;
  } cases[] = {
      {"", {}},
      {"a\nb\n", {u"a", u"b"}},
      {"a\r\n\r\nb", {u"a", u"", u"b"}},
      {"caf\xc3\xa9", {u"caf??"}},
      {longLine + "\nz", {std::u16string(MENU_TEXT_LINE_MAX, u'x'), u"z"}},
  };
  for (const auto &c : cases) {
    MENUTEXTLINES text;
    ASSERT_EQ(MenuTextLinesParse(&text, c.bytes.data(), static_cast<int>(c.bytes.size())), 0);
    ASSERT_EQ(text.count, static_cast<int>(c.lines.size())) << c.bytes;
    for (int i = 0; i < text.count; ++i)
      EXPECT_EQ(std::u16string(text.lines[i]), c.lines[i]) << c.bytes;
    // The list ends with a null after its last line, so a reader can walk it without the count.
    EXPECT_EQ(text.lines[text.count], nullptr);
    MenuTextLinesFree(&text);
  }
  // Five lines over the limit: the surplus is dropped and the parse still reports success.
  const std::string many(MENU_TEXT_LINES_MAX + 5, '\n');
  MENUTEXTLINES text;
  ASSERT_EQ(MenuTextLinesParse(&text, many.data(), static_cast<int>(many.size())), 0);
  EXPECT_EQ(text.count, MENU_TEXT_LINES_MAX);
  MenuTextLinesFree(&text);
  // A file that cannot be read gives -1 and leaves lines null, so there is nothing to free
  // afterwards.
  EXPECT_EQ(MenuTextLinesLoad(&text, "/no/such/file.txt"), -1);
  EXPECT_EQ(text.lines, nullptr);
}

}  // namespace
