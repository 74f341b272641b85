// The hunting lodge on the shipped lodge world: its station graph, stepping
// between stations with the door rules and the shop close-ups, the start
// station, the trophies of unearned achievements hidden, the hover of a
// trophy through the pointer's pick ray, the trophy room pushed over the
// lodge and popped back, and the exit to the return class.
// The world file is loaded by the test (the lodge's script needs the
// application's script tables); the lodge then finds it as it would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HuntTestKit.h"
#include "Src/Dx9KernelState.h"
#include "Src/I3dWideScale.h"
#include "Src/MathMat4View.h"
#include "Src/MathPick.h"
#include "Src/SlDataPath.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "entity/EntClass.h"
#include "entity/EntTree.h"
#include "entity/EntWorldFile.h"
#include "game/AchievementInfo.h"
#include "game/Profile.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/Ctl3StaticText.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuBuyEquip.h"
#include "menus/MenuLodge.h"
#include "menus/MenuStack.h"
#include "menus/MenuTrophyRoom.h"
#include "world/EntCameraLookAt.h"
#include "world/EntCameraWaypoint.h"
#include "world/EntDoor.h"
#include "world/StaticObject.h"
#include "world/WorldClasses.h"

namespace {

std::string BuildData() {
  const char *binary = getenv("TMB_BINARY_DIR");
  return std::string(binary ? binary : ".") + "/Data/";
}

std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LodgeTest : public HuntTest {
protected:
  void SetUp() override {
    // The lodge reads the shipped achievements; the world's classes load
    // the shipped models. The lodge's own script stays empty: the test
    // loads the world.
    const std::string data = BuildData();
    achievementsIni = ReadFile(data + "Achievements.ini");
    ASSERT_FALSE(achievementsIni.empty());
    HuntTest::SetUp();
    oldDataPath = gDp.GetFolder();
    ASSERT_TRUE(TmbWriteFile(dir.File("Maps/HuntingLodge/HuntingLodgeMain.lua"), "-- the test's world\n"));
    for (int i = 0; i < gWorldClassCount; ++i)
      if (!EntFindClass(gWorldClasses[i].global + 2)) {
        ASSERT_EQ(EntCreateClass(gWorldClasses[i].proc, data.c_str(), 0), 0) << gWorldClasses[i].global;
      }
    world = EntCreate("EntNull", menu);
    world->SetName("World");
    EntLoader loader(1000);
    loader.searchRoot = menu;
    loader.defaultParent = world;
    ASSERT_EQ(loader.SetFile((data + "Maps/HuntingLodge/HuntingLodge.ini").c_str()), 0);
    ASSERT_GT(loader.Load(nullptr), 20);
    loader.StartAll();
    PickSetFov(1.0f);
    PickSetAspectValue(1.0f);
  }
  void TearDown() override {
    MENULODGE::SetReturnClass(nullptr);
    MENULODGE::SetStartStation(nullptr);
    MATRIX4 identity;
    PickSetView(Mat4Identity(&identity));
    PickSetFov(0);
    PickSetAspectValue(1);
    HuntTest::TearDown();
    gDp.SetPath(oldDataPath.c_str());
  }

  MENULODGE *Push() {
    auto *lodge = static_cast<MENULODGE *>(MenuPush(menus, "MenuLodge"));
    EXPECT_NE(lodge, nullptr);
    return lodge;
  }
  ENTCAMERAWAYPOINT *Station(const char *name) {
    return static_cast<ENTCAMERAWAYPOINT *>(menu->FindName(name));
  }
  ENTBASE *Find(const char *name) { return menu->FindName(name); }
  void Press(int id) { PostAll(SL_CONTROL, id, CTL3N_ACTIVATED); }
  // Points the pick ray from eye at target through the pointer at the
  // middle of the screen.
  void Aim(const VECTOR3 &eye, const VECTOR3 &target) {
    MATRIX4 view;
    const VECTOR3 up(0, 1, 0);
    PickSetView(Mat4LookAt(&view, &eye, &target, &up));
    float w = 0, h = 0;
    Ctl3GetBackBuffer(&w, &h);
    MouseCursorLastX = w * I3dGetWideScale() / 2;
    MouseCursorLastY = h / 2;
  }
  std::u16string Shown(CTL3BASE *text) {
    return std::u16string(static_cast<CTL3STATICTEXT *>(text)->GetShownText());
  }

  ENTBASE *world = nullptr;
  std::string oldDataPath;
};

TEST_F(LodgeTest, EveryStationLinkLeadsToAStationAndEveryStationIsReachableBack) {
  ENTBASE *stations = Find("Stations");
  ASSERT_NE(stations, nullptr);
  std::map<const ENTBASE *, std::vector<const ENTBASE *>> out, in;
  int count = 0;
  for (ENTBASE *s = stations->GetChild(); s; s = s->GetNext(), ++count) {
    ASSERT_TRUE(EntIsKindOf(&ENTCAMERAWAYPOINT::classInfo, s)) << s->name;
    for (int k = LODGE_LINK_PREV; k <= LODGE_LINK_SELECT; ++k) {
      const ENTBASE *target = static_cast<ENTCAMERAWAYPOINT *>(s)->GetLink(k);
      ASSERT_TRUE(EntIsKindOf(&ENTCAMERAWAYPOINT::classInfo, target)) << s->name << " link " << k;
      out[s].push_back(target);
      in[target].push_back(s);
    }
  }
  // From the start every station is reached, and the start from every one.
  for (auto *edges : {&out, &in}) {
    std::set<const ENTBASE *> seen = {Station("WptLodgeStart")};
    std::vector<const ENTBASE *> todo(seen.begin(), seen.end());
    while (!todo.empty()) {
      const ENTBASE *s = todo.back();
      todo.pop_back();
      for (const ENTBASE *t : (*edges)[s])
        if (seen.insert(t).second)
          todo.push_back(t);
    }
    EXPECT_EQ(int(seen.size()), count);
  }
  // Every name the lodge looks up is in the world.
  EXPECT_TRUE(EntIsKindOf(&ENTCAMERALOOKAT::classInfo, Find("Camera")));
  auto *door = static_cast<ENTDOOR *>(Find("ArmoryDoor"));
  ASSERT_TRUE(EntIsKindOf(&ENTDOOR::classInfo, door));
  for (int w = 0; w < DOOR_WPTS; ++w)
    EXPECT_TRUE(EntIsKindOf(&ENTCAMERAWAYPOINT::classInfo, door->GetWaypoint(w))) << w;
  for (const char *name : {"WptRiflesCu", "WptHandgunsCu", "WptShotgunsCu", "WptGlassesCu", "WptScopesCu",
                           "WptAccessoriesCu", "WptArCase1Cu"})
    EXPECT_NE(Station(name), nullptr) << name;
  ACHIEVEMENTINFOLIST *achievements = ACHIEVEMENTINFOLIST::Acquire(dir.File("Achievements.ini").c_str());
  ASSERT_NE(achievements, nullptr);
  for (int i = 0; i < achievements->GetCount(); ++i)
    for (const char *name : {achievements->GetItem(i)->lodgeName, achievements->GetItem(i)->lodgeFrameName})
      EXPECT_TRUE(EntIsClass(&STATICOBJECT::classInfo, Find(name))) << name;
  achievements->Release();
  // Every placed model of the lodge loaded its generated model.
  ENTBASE *placed[64];
  const int n = world->CollectClass("StaticObject", placed, 64);
  EXPECT_GT(n, 20);
  for (int i = 0; i < n; ++i)
    EXPECT_TRUE(static_cast<STATICOBJECT *>(placed[i])->HasMesh()) << placed[i]->name;
}

TEST_F(LodgeTest, StepsFollowTheLinksWithTheDoorRulesAndOpenTheShopOfACloseUp) {
  MENULODGE *lodge = Push();
  ASSERT_NE(lodge, nullptr);
  auto *door = static_cast<ENTDOOR *>(Find("ArmoryDoor"));
  ASSERT_EQ(lodge->currentStation, Station("WptLodgeStart"));
  EXPECT_FALSE(lodge->selectButton->visible) << "the start has nothing to enter";
  struct Case {
    int button;
    const char *station;
    bool selectShown, hold;
    int doorState, shopCategory;
  } const cases[] = {
      {LODGE_NEXT, "WptTrophies", false, false, DOOR_CLOSED, -1},
      {LODGE_NEXT, "WptArmoryDoor", true, true, DOOR_OPENING, -1},
      {LODGE_SELECT, "WptRifles", true, false, DOOR_OPENING, -1},
      {LODGE_NEXT, "WptHandguns", true, false, DOOR_OPENING, -1},
      {LODGE_NEXT, "WptShotguns", true, false, DOOR_OPENING, -1},
      {LODGE_NEXT, "WptGlasses", true, false, DOOR_OPENING, -1},
      {LODGE_NEXT, "WptScopes", true, false, DOOR_OPENING, -1},
      {LODGE_SELECT, "WptScopesCu", false, false, DOOR_OPENING, 4},
      {LODGE_NEXT, "WptAccessories", true, false, DOOR_OPENING, -1},
      {LODGE_NEXT, "WptArmoryExit", true, true, DOOR_OPENING, -1},
      {LODGE_SELECT, "WptLodgeReturn", false, false, DOOR_OPENING, -1},
      {LODGE_NEXT, "WptTreasures", true, false, DOOR_OPENING, -1},
      {LODGE_SELECT, "WptArCase1Cu", false, false, DOOR_OPENING, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.station);
    Press(c.button);
    EXPECT_EQ(lodge->currentStation, Station(c.station));
    EXPECT_EQ(lodge->selectButton->visible, c.selectShown);
    EXPECT_EQ(lodge->selectLabel->visible, c.selectShown) << "the button names where it leads";
    EXPECT_EQ(door->holdOpen, c.hold);
    EXPECT_EQ(door->state, c.doorState);
    auto *shop = dynamic_cast<MENUBUYEQUIP *>(MenuTop());
    if (c.shopCategory < 0) {
      EXPECT_EQ(MenuTop(), lodge);
      continue;
    }
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->category, c.shopCategory);
    EXPECT_FALSE(lodge->IsActive());
    EXPECT_FALSE(lodge->nextButton->visible);
    // The shop's back button: the lodge again, gliding back from the close-up.
    Press(SHOP_BACK);
    EXPECT_EQ(MenuTop(), lodge);
    EXPECT_TRUE(lodge->IsActive());
    EXPECT_TRUE(lodge->nextButton->visible);
    EXPECT_EQ(lodge->currentStation, Station("WptScopes"));
  }
  // An open door closes at once when the camera goes elsewhere.
  door->SetState(DOOR_OPEN);
  Press(LODGE_NEXT);
  EXPECT_EQ(lodge->currentStation, Station("WptTreasures"));
  EXPECT_EQ(door->state, DOOR_CLOSING);
}

// The profile's credits show in the lodge, and what the shop left once it
// closes.
TEST_F(LodgeTest, TheCreditsShowAndFollowWhatTheShopSpent) {
  rules->GetProfile()->credits = 777;
  MENULODGE::SetStartStation("WptScopes");
  MENULODGE *lodge = Push();
  ASSERT_NE(lodge, nullptr);
  ASSERT_NE(lodge->creditsText, nullptr);
  EXPECT_NE(Shown(lodge->creditsText).find(u"777"), std::u16string::npos);
  Press(LODGE_SELECT);
  ASSERT_NE(dynamic_cast<MENUBUYEQUIP *>(MenuTop()), nullptr);
  EXPECT_FALSE(lodge->creditsText->visible) << "the shop shows its own";
  rules->GetProfile()->credits = 150;
  Press(SHOP_BACK);
  EXPECT_TRUE(lodge->creditsText->visible);
  EXPECT_NE(Shown(lodge->creditsText).find(u"150"), std::u16string::npos);
}

TEST_F(LodgeTest, StartStationIsUsedOnceAndAMissingOneLeavesTheStart) {
  MENULODGE::SetStartStation("WptRifles");
  MENULODGE *lodge = Push();
  ASSERT_NE(lodge, nullptr);
  EXPECT_EQ(lodge->currentStation, Station("WptRifles"));
  EXPECT_EQ(lodge->previousStation, lodge->currentStation);
  MenuPop();
  lodge = Push();
  EXPECT_EQ(lodge->currentStation, Station("WptLodgeStart")) << "the setting is cleared when used";
  MenuPop();
  MENULODGE::SetStartStation("NoSuchStation");
  lodge = Push();
  EXPECT_EQ(lodge->currentStation, Station("WptLodgeStart"));
}

// Every record's trophy and frame stand in the lodge with their models
// loaded, the record's own model (the notice's) is shipped, and no two
// trophies crowd one place.
TEST_F(LodgeTest, EveryAchievementHasItsTrophyAndFrameInTheLodge) {
  ACHIEVEMENTINFOLIST *records = ACHIEVEMENTINFOLIST::Acquire((BuildData() + "Achievements.ini").c_str());
  ASSERT_EQ(records->GetCount(), 70);
  std::vector<const STATICOBJECT *> trophies;
  for (int i = 0; i < records->GetCount(); ++i) {
    const AchievementInfo *record = records->GetItem(i);
    for (const char *name : {record->lodgeName, record->lodgeFrameName}) {
      const ENTBASE *entity = Find(name);
      ASSERT_TRUE(EntIsKindOf(&STATICOBJECT::classInfo, entity)) << record->id << " " << name;
      EXPECT_NE(static_cast<const STATICOBJECT *>(entity)->model, nullptr) << name;
    }
    trophies.push_back(static_cast<const STATICOBJECT *>(Find(record->lodgeName)));
    std::string model = record->modelFile;
    std::replace(model.begin(), model.end(), '\\', '/');
    EXPECT_TRUE(std::filesystem::exists(BuildData() + model)) << record->id << " " << model;
  }
  for (size_t a = 0; a < trophies.size(); ++a)
    for (size_t b = a + 1; b < trophies.size(); ++b) {
      const VECTOR3 &p = *trophies[a]->GetPos(), &q = *trophies[b]->GetPos();
      EXPECT_GT(std::hypot(p.x - q.x, p.y - q.y, p.z - q.z), 0.4f) << trophies[a]->name << " " << trophies[b]->name;
    }
  records->Release();
}

TEST_F(LodgeTest, UnearnedTrophiesAreHiddenAndShowOnceEarnedAtTheArmoryExit) {
  rules->GetProfile()->UnlockAchievement(1);
  MENULODGE *lodge = Push();
  ASSERT_NE(lodge, nullptr);
  auto visible = [this](const char *name) { return (Find(name)->flags & EF_VISIBLE) != 0; };
  EXPECT_TRUE(visible("Trophy001"));
  EXPECT_TRUE(visible("Frame001"));
  EXPECT_FALSE(visible("Trophy000"));
  EXPECT_FALSE(visible("Frame000")) << "type 0 hides its frame too";
  EXPECT_FALSE(visible("Trophy100"));
  EXPECT_TRUE(visible("Frame100")) << "a treasure's pedestal stays";
  rules->GetProfile()->UnlockAchievement(0);
  Press(LODGE_PREV);  // the treasures
  EXPECT_FALSE(visible("Trophy000"));
  MENULODGE::SetStartStation("WptRifles");
  MenuPop();
  lodge = Push();
  Press(LODGE_PREV);  // the armory exit looks at the door
  EXPECT_EQ(lodge->currentStation, Station("WptArmoryExit"));
  EXPECT_TRUE(visible("Trophy000"));
  EXPECT_TRUE(visible("Frame000"));
}

TEST_F(LodgeTest, PointerOverATrophyPulsesItAndNamesItAndLeavingRestoresIt) {
  rules->GetProfile()->UnlockAchievement(1);
  MENULODGE *lodge = Push();
  ASSERT_NE(lodge, nullptr);
  auto *trophy = static_cast<STATICOBJECT *>(Find("Trophy001"));
  const VECTOR3 base = trophy->scale, eye(-3.5f, 1.7f, 0);
  // Trophy001 hangs at (-7.9, 1.55, 0).
  Aim(eye, VECTOR3(-7.9f, 1.58f, 0.0f));
  lodge->Update(0.05f);
  EXPECT_EQ(lodge->hovered, trophy);
  EXPECT_EQ(Shown(lodge->nameText), u"Vital Shot");
  EXPECT_EQ(Shown(lodge->descriptionText), u"Hit a male in the heart.");
  lodge->Update(0.1f);
  EXPECT_NEAR(trophy->scale.x, base.x * (1 + 0.1f * std::sin(10 * 0.15f)), 1e-5f);
  EXPECT_EQ(lodge->nameText->color >> 24, uint32_t(0.15f * 255));
  // The wall between the plaques: no trophy, both texts cleared, the
  // trophy at its exact size again.
  Aim(eye, VECTOR3(-8.0f, 2.15f, 1.2f));
  lodge->Update(0.05f);
  EXPECT_EQ(lodge->hovered, nullptr);
  EXPECT_EQ(Shown(lodge->nameText), u"");
  EXPECT_EQ(trophy->scale.x, base.x);
  EXPECT_EQ(trophy->scale.y, base.y);
  // A hidden (unearned) trophy is not hovered: the ray passes to the wall.
  Aim(eye, VECTOR3(-7.9f, 1.58f, -2.4f));
  lodge->Update(0.05f);
  EXPECT_EQ(lodge->hovered, nullptr);
  // Back on the trophy, then the pointer off the screen: no hit, the texts stay.
  Aim(eye, VECTOR3(-7.9f, 1.58f, 0.0f));
  lodge->Update(0.05f);
  MouseCursorLastX = -100;
  lodge->Update(0.05f);
  EXPECT_EQ(lodge->hovered, nullptr);
  EXPECT_EQ(Shown(lodge->nameText), u"Vital Shot");
  EXPECT_EQ(trophy->scale.x, base.x);
}

// The pick uses the view the lodge is drawn with, at every size: a point
// where a trophy is drawn (through the camera's view, its field of view
// and the viewport's aspect) picks that trophy, also when the back buffer
// has another shape than the view drawn.
TEST_F(LodgeTest, APointerWhereATrophyIsDrawnPicksIt) {
  for (int id = 0; id < 10; ++id)
    rules->GetProfile()->UnlockAchievement(id);
  MENULODGE::SetStartStation("WptTrophies");
  MENULODGE *lodge = Push();
  ASSERT_NE(lodge, nullptr);
  const uint32_t oldWidth = gDx9.presentParams.BackBufferWidth, oldHeight = gDx9.presentParams.BackBufferHeight;
  const float oldAspect = gDx9.aspect;
  int picked = 0;
  for (const float drawnAspect : {640.0f / 480, 1024.0f / 768, 16.0f / 9}) {
    gDx9.presentParams.BackBufferWidth = 1000;  // a back buffer of another shape
    gDx9.presentParams.BackBufferHeight = 480;
    gDx9.aspect = drawnAspect;
    EntView view{};
    lodge->camera->Update(0);  // the eye where the station put it
    ASSERT_TRUE(lodge->camera->GetCameraView(&view));  // as the viewport draws it
    for (int id = 0; id < 10; ++id) {
      char name[16];
      snprintf(name, sizeof name, "Trophy%03d", id);
      auto *trophy = static_cast<STATICOBJECT *>(Find(name));
      VECTOR3 eye;
      Mat4TransformPoint(trophy->GetPos(), &view.view, &eye);
      const float f = std::tan(view.fov / 2);
      const float x = eye.x / (eye.z * f * drawnAspect), y = eye.y / (eye.z * f);
      if (eye.z <= 0 || std::fabs(x) > 0.95f || std::fabs(y) > 0.95f)
        continue;  // not on the screen
      float w = 0, h = 0;
      Ctl3GetBackBuffer(&w, &h);
      MouseCursorLastX = (x + 1) / 2 * w * I3dGetWideScale();
      MouseCursorLastY = (1 - y) / 2 * h;
      lodge->Update(0.01f);
      EXPECT_EQ(lodge->hovered, trophy) << name << " drawn at " << x << ", " << y << " of a view of aspect " << drawnAspect;
      ++picked;
    }
  }
  EXPECT_GE(picked, 6) << "trophies on the screen";
  gDx9.presentParams.BackBufferWidth = oldWidth;
  gDx9.presentParams.BackBufferHeight = oldHeight;
  gDx9.aspect = oldAspect;
}

// A click on a trophy is a developer's note in the debug log: with the log
// off, as a normal start leaves it, the console hears nothing.
TEST_F(LodgeTest, AClickOnATrophyIsANoteOfTheDebugLogOnly) {
  rules->GetProfile()->UnlockAchievement(1);
  MENULODGE *lodge = Push();
  ASSERT_NE(lodge, nullptr);
  Aim(VECTOR3(-3.5f, 1.7f, 0), VECTOR3(-7.9f, 1.58f, 0.0f));
  lodge->Update(0.05f);
  ASSERT_NE(lodge->hovered, nullptr);
  static std::string console;
  console.clear();
  SlSetDebugOutputHook([](const char *text) { console += text; });
  const int levels = SlLogGetLevels(), outputs = SlLogGetOutputs();
  SlLogSetOutputs(SLLOG_TODEBUGGER);
  for (int logOn : {0, 1}) {
    SlLogSetLevels(logOn ? -1 : 0);
    SLEVENT click = {};
    click.type = SL_MENUSELECT;
    lodge->OnInput(&click);
    EXPECT_EQ(console, logOn ? "Just clicked!\n" : "") << logOn;
  }
  SlLogSetLevels(levels);
  SlLogSetOutputs(outputs);
  SlSetDebugOutputHook(nullptr);
}

TEST_F(LodgeTest, ExitOpensTheReturnClassOrTheMainMenuAndUnloadsTheWorld) {
  for (const char *returnClass : {"TestMenu", static_cast<const char *>(nullptr)}) {
    MENULODGE::SetReturnClass(returnClass);
    MENULODGE *lodge = Push();
    ASSERT_NE(lodge, nullptr);
    const int clears = host.clears;
    Press(LODGE_EXIT);
    EXPECT_EQ(MenuStackCount(), 0);
    EXPECT_EQ(Screen("MenuLodge"), nullptr);
    EXPECT_EQ(host.clears, clears + 1);
    MENU3BASE *next = Screen(returnClass ? returnClass : "MenuMain");
    ASSERT_NE(next, nullptr);
    next->DestroyTree();
  }
}

// A lodge a script made outside the menus (inside the world it would clear)
// does not take the world with it: clearing it would destroy the lodge again
// within its own Destroy, for ever.
TEST_F(LodgeTest, ALodgeMadeOutsideTheMenusLeavesTheWorldAlone) {
  ENTBASE *outside = EntCreate("EntNull", rules->GetRoot());
  ASSERT_NE(outside, nullptr);
  ENTBASE *lodge = EntCreate("MenuLodge", outside);
  ASSERT_NE(lodge, nullptr);
  const int clears = host.clears;
  lodge->Destroy();
  EXPECT_EQ(host.clears, clears);
  EXPECT_EQ(EntLiveWatched(EntLiveWatch(outside)), outside);
  outside->DestroyTree();
}

// Esc and pad B go back one screen at a time: from the shop and the trophy
// room to the lodge, from the lodge to where it was opened.
TEST_F(LodgeTest, EscAndPadBLeaveTheShopAndTheTrophyRoomForTheLodgeAndTheLodgeForItsReturnClass) {
  for (const int backKey : {int{SL_MENUBACK}, int{SL_KEYDOWN}}) {
    SCOPED_TRACE(backKey == SL_MENUBACK ? "pad B" : "Esc");
    MENULODGE::SetReturnClass("TestMenu");
    MENULODGE *lodge = Push();
    ASSERT_NE(lodge, nullptr);
    ASSERT_NE(MenuPushEntity(MENUBUYEQUIP::Open(menus, 0)), nullptr);
    PostAll(backKey, 1);
    EXPECT_EQ(Screen("MenuBuyEquip"), nullptr);
    EXPECT_EQ(MenuTop(), lodge);
    EXPECT_TRUE(lodge->IsActive());
    Press(LODGE_TROPHY_ROOM);
    ASSERT_NE(Screen("MenuTrophyRoom"), nullptr);
    PostAll(backKey, 1);
    EXPECT_EQ(Screen("MenuTrophyRoom"), nullptr);
    EXPECT_EQ(MenuTop(), lodge);
    PostAll(backKey, 1);
    EXPECT_EQ(MenuStackCount(), 0);
    EXPECT_EQ(Screen("MenuLodge"), nullptr);
    MENU3BASE *next = Screen("TestMenu");
    ASSERT_NE(next, nullptr);
    next->DestroyTree();
  }
  MENULODGE::SetReturnClass(nullptr);
}

// Back from the trophy room or the shop (Esc, pad B or its own button) the
// focus is on the button the player left the lodge by.
TEST_F(LodgeTest, BackFromAnOverlayTheFocusIsOnTheButtonThatOpenedIt) {
  struct Case {
    const char *start;
    int button, back, backKey;
  } const cases[] = {
      {"WptTrophies", LODGE_TROPHY_ROOM, TROPHYROOM_BACK, SL_KEYDOWN},
      {"WptRifles", LODGE_TROPHY_ROOM, TROPHYROOM_BACK, SL_MENUBACK},
      {"WptRifles", LODGE_TROPHY_ROOM, TROPHYROOM_BACK, SL_CONTROL},
      {"WptScopes", LODGE_SELECT, SHOP_BACK, SL_KEYDOWN},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + std::to_string(c.button) + " " + std::to_string(c.backKey));
    MENULODGE::SetStartStation(c.start);
    MENULODGE *lodge = Push();
    ASSERT_NE(lodge, nullptr);
    ASSERT_TRUE(lodge->FocusControl(c.button));
    PostAll(SL_MENUSELECT);
    PostAll(SL_MENUSELECT_REL);
    ASSERT_NE(MenuTop(), lodge);
    if (c.backKey == SL_CONTROL)
      Press(c.back);
    else
      PostAll(c.backKey, 1);
    ASSERT_EQ(MenuTop(), lodge);
    ASSERT_NE(Ctl3GetFocus(), nullptr);
    EXPECT_EQ(Ctl3GetFocus()->GetParent(), lodge);
    EXPECT_EQ(Ctl3GetFocus()->id, c.button);
    MenuPop();
  }
}

TEST_F(LodgeTest, KeysStartOnAButtonThatActsAndTheTrophyRoomOpensOverTheLodge) {
  rules->GetProfile()->UnlockAchievement(0);
  MENULODGE *lodge = Push();
  ASSERT_NE(lodge, nullptr);
  // The start has nothing to select: keys begin on a button that acts.
  ASSERT_NE(Ctl3GetFocus(), nullptr);
  EXPECT_TRUE(Ctl3GetFocus()->enabled);
  Press(LODGE_NEXT);
  ENTCAMERAWAYPOINT *station = lodge->currentStation;
  Press(LODGE_TROPHY_ROOM);
  ASSERT_EQ(MenuStackCount(), 2);
  auto *room = static_cast<MENUTROPHYROOM *>(MenuTop());
  ASSERT_TRUE(room->IsClassName("MenuTrophyRoom"));
  EXPECT_FALSE(lodge->active);
  for (CTL3BASE *button : {lodge->nextButton, lodge->exitButton, lodge->trophyButton})
    EXPECT_FALSE(button->visible);
  room->ShowPage(1);
  ASSERT_NE(room->EntryFor(101), nullptr) << "the kit's one record, a treasure";
  EXPECT_NE(room->EntryFor(101)->color, TROPHYROOM_EARNED_COLOR);

  Press(TROPHYROOM_BACK);
  EXPECT_EQ(Screen("MenuTrophyRoom"), nullptr);
  ASSERT_EQ(MenuStackCount(), 1);
  EXPECT_EQ(MenuTop(), lodge);
  EXPECT_TRUE(lodge->active);
  EXPECT_TRUE(lodge->trophyButton->visible);
  ASSERT_NE(Ctl3GetFocus(), nullptr);
  EXPECT_EQ(Ctl3GetFocus()->GetParent(), lodge) << "keys go on in the lodge";
  EXPECT_EQ(lodge->currentStation, station) << "the camera stays at the station it was at";
}

}  // namespace
