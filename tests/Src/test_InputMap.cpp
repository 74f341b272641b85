/*
 * Follows input from a key name to a posted game event. FindKeyName turns a name into a device and
 * code, BindKey uses that to store a game function in the key layers, mouse buttons or pad
 * buttons, and MapEvent looks up a raw event there and posts the result to the queue that Drain
 * empties. A release is posted as the function's code plus 1. Axis scaling, hat angles and the
 * separate menu key mapping are checked too.
 */
#include "InputTestSupport.h"

#include <string>

#include "Src/InputMap.h"

namespace {

using Codes = std::vector<int>;

TEST(InputMapNames, LookupIgnoresCaseAndFirstMatchWins) {
  struct Case {
    const char *name;
    int result, device, code;
  } cases[] = {
      {"Esc", 0, INPUTDEV_KEY, 1},
      {"esc", 0, INPUTDEV_KEY, 1},
      {"Crl", 0, INPUTDEV_KEY, 29},
      {"LCtrl", 0, INPUTDEV_KEY, 29},
      {"Del", 0, INPUTDEV_KEY, 83},
      {"F11", 0, INPUTDEV_KEY, 87},
      {"\\", 0, INPUTDEV_KEY, 43},
      {"ExRight", 0, INPUTDEV_KEY, 205},
      {"WinMenu", 0, INPUTDEV_KEY, 221},
      {"mouseleft", 0, INPUTDEV_MOUSE, 0},
      {"MOUSESIDE", 0, INPUTDEV_MOUSE, 5},
      {"PadButton1", 0, INPUTDEV_PAD, 0},
      {"padbutton11", 0, INPUTDEV_PAD, 10},
      {"PadButton12", -1, 0, 0},
      {"Escape", -1, 0, 0},
      {"", -1, 0, 0},
      {nullptr, -1, 0, 0},
  };
  for (const Case &c : cases) {
    // Codes and devices are preset to -7 because 0 is a valid code, so an output left unwritten
    // cannot pass as a match. Names count from 1 and codes from 0: PadButton1 is code 0.
    int device = -7, code = -7;
    const char *label = c.name ? c.name : "null";
    ASSERT_EQ(INPUTMAP::FindKeyName(c.name, &device, &code), c.result) << label;
    if (c.result == 0) {
      EXPECT_EQ(device, c.device) << label;
      EXPECT_EQ(code, c.code) << label;
    }
  }
}

TEST(InputMapBind, LayersAndDevices) {
  INPUTMAP map;
  map.BindKey("MouseLeft", 0, GFN_FIRE);
  map.BindKey("mouseleft", 2, GFN_ZOOM);  // a mouse name on a key layer: key entry 0
  map.BindKey("PadButton3", 0, GFN_RELOAD);
  map.BindKey("W", 1, GFN_JUMP);
  map.BindKey("W", 4, GFN_CROUCH);
  map.BindKey("NoSuchKey", 0, GFN_PAUSE);
  EXPECT_EQ(map.mouseButtons[0], GFN_FIRE);
  EXPECT_EQ(map.keys[2][0], GFN_ZOOM);
  EXPECT_EQ(map.padButtons[2], GFN_RELOAD);
  EXPECT_EQ(map.keys[1][17], GFN_JUMP);
  // W has code 17; neither the bind on layer 1 nor the one on layer 4 may spill into layer 0.
  EXPECT_EQ(map.keys[0][17], GFN_NULL);
  map.Clear();
  EXPECT_EQ(map.mouseButtons[0], GFN_NULL);
  EXPECT_EQ(map.keys[1][17], GFN_NULL);
}

TEST(InputMapBind, DeveloperDefaultsReplaceTheMap) {
  INPUTMAP map;
  map.Clear();
  // The unbound value is read from a cleared map, so the table below does not assume what it is.
  const int kUnbound = map.keys[0][16];
  // Bound before SetDefaults to show that old bindings are wiped and not merged with the defaults.
  map.BindKey("Q", 0, 77);
  map.SetDefaults();
  struct Case {
    const char *name;
    int layer, code;
  } cases[] = {{"W", 0, 1003}, {"D", 0, 1009}, {"Pause", 0, 1116}, {"X", 3, 1083}, {"X", 0, kUnbound}, {"Q", 0, kUnbound},
               {"PadButton1", 0, 1089}, {"PadButton8", 0, 1003}, {"PadButton9", 0, 48}};
  for (const Case &c : cases) {
    int device, index;
    ASSERT_EQ(INPUTMAP::FindKeyName(c.name, &device, &index), 0);
    int bound = device == INPUTDEV_PAD ? map.padButtons[index] : map.keys[c.layer][index];
    EXPECT_EQ(bound, c.code) << c.name << " layer " << c.layer;
  }
}

// The dead zone is taken off and the rest stretched to full range: 512 gives (512 - 20) / (1024 -
// 20). Values beyond 1024 are held at 1, and the axis scale multiplies afterwards, so 562 with
// dead zone 100 and scale 2 gives 462 / 924 x 2 = 1.
TEST(InputMapAxis, ScaleAxisValues) {
  INPUTMAP map;
  struct Case {
    int v;
    float expected;
  } cases[] = {
      {0, 0.0f},   {19, 0.0f},     {20, 0.0f},     {-19, 0.0f},
      {-20, 0.0f}, {1024, 1.0f},   {2000, 1.0f},   {-1024, -1.0f},
      {512, 492.0f / 1004.0f},     {-512, -492.0f / 1004.0f},
  };
  for (const Case &c : cases)
    EXPECT_FLOAT_EQ(map.ScaleAxis(c.v), c.expected) << c.v;
  map.SetAxisScale(2.0f);
  map.SetDeadZone(100);
  EXPECT_FLOAT_EQ(map.ScaleAxis(1024), 2.0f);
  EXPECT_FLOAT_EQ(map.ScaleAxis(-1024), -2.0f);
  EXPECT_FLOAT_EQ(map.ScaleAxis(562), 462.0f / 924.0f * 2.0f);
}

// Key mapping reads the modifiers from the live key table, so the tests
// hold them through the keyboard.
class InputMapKeys : public InputTest {
protected:
  // Returns the types of the posted events in posting order. Draining here keeps events of one
  // call out of the next.
  Codes Map(int type, int data0) {
    SLEVENT e = {type, data0, 0, 0};
    map.MapEvent(&e);
    Codes codes;
    for (const SLEVENT &out : Drain())
      codes.push_back(out.type);
    return codes;
  }
  INPUTMAP map;
};

const int kW = 17, kShift = 42, kCtrl = 29, kAlt = 56;

// Shift selects layer 1, Ctrl layer 2 and Alt layer 3. The Shift and Ctrl layers post their
// function first and then the plain one, while Alt alone posts only its own; with Alt and Shift
// together, Shift decides.
TEST_F(InputMapKeys, LayersChosenByModifiersAtThePress) {
  map.BindKey("W", 0, GFN_THRT_UP);
  map.BindKey("W", 1, GFN_JUMP);
  map.BindKey("W", 2, GFN_CROUCH);
  map.BindKey("W", 3, GFN_ZOOM);
  struct Case {
    std::vector<int> held;
    Codes press;
  } cases[] = {
      {{}, {GFN_THRT_UP}},
      {{kShift}, {GFN_JUMP, GFN_THRT_UP}},
      {{kCtrl}, {GFN_CROUCH, GFN_THRT_UP}},
      {{kAlt}, {GFN_ZOOM}},
      {{kAlt, kShift}, {GFN_JUMP, GFN_THRT_UP}},
  };
  for (const Case &c : cases) {
    for (int k : c.held)
      SetKeys({k}, 1);
    EXPECT_EQ(Map(SL_KEYDOWN, kW), c.press);
    // The key goes up before the modifiers do, and the result is dropped, so that no press is left
    // over for the next case.
    Map(SL_KEYUP, kW);
    for (int k : c.held)
      SetKeys({k}, 0);
  }
}

// Whatever the modifiers do in between, a release releases exactly what its
// press posted; otherwise a fire or strafe key pressed under shift would
// stay pressed for ever.
TEST_F(InputMapKeys, ReleaseMatchesThePress) {
  map.BindKey("W", 0, GFN_THRT_UP);
  map.BindKey("W", 1, GFN_JUMP);
  map.BindKey("W", 2, GFN_CROUCH);

  SetKeys({kShift}, 1);
  EXPECT_EQ(Map(SL_KEYDOWN, kW), (Codes{GFN_JUMP, GFN_THRT_UP}));
  EXPECT_EQ(Map(SL_KEYUP, kW), (Codes{GFN_JUMP + 1, GFN_THRT_UP + 1}));

  EXPECT_EQ(Map(SL_KEYDOWN, kW), (Codes{GFN_JUMP, GFN_THRT_UP}));
  // Shift is let go between press and release. Choosing the layer again at the release would miss
  // GFN_JUMP + 1.
  SetKeys({kShift}, 0);
  EXPECT_EQ(Map(SL_KEYUP, kW), (Codes{GFN_JUMP + 1, GFN_THRT_UP + 1}));

  EXPECT_EQ(Map(SL_KEYDOWN, kW), (Codes{GFN_THRT_UP}));
  // Ctrl arrives after the press, so GFN_CROUCH was never posted and must not be released.
  SetKeys({kCtrl}, 1);
  EXPECT_EQ(Map(SL_KEYUP, kW), (Codes{GFN_THRT_UP + 1}));
  SetKeys({kCtrl}, 0);
  // The first release uses up the stored press, so a second one posts nothing.
  EXPECT_TRUE(Map(SL_KEYUP, kW).empty());
}

// Space has no function on the Shift layer; the empty entry posts nothing and the plain function
// still goes through.
TEST_F(InputMapKeys, PlainBindingUnderShiftIsReleased) {
  map.BindKey("Space", 0, GFN_FIRE);
  SetKeys({kShift}, 1);
  EXPECT_EQ(Map(SL_KEYDOWN, 57), (Codes{GFN_FIRE}));
  EXPECT_EQ(Map(SL_KEYUP, 57), (Codes{GFN_FIRE + 1}));
  SetKeys({kShift}, 0);
}

// Mouse events name the button in their type, so data0 is 0 here, while pad events carry it in
// data0 counted from 0. Codes such as 64, 256 or a negative one must be refused before they index
// a table.
TEST_F(InputMapKeys, ButtonsAndOutOfRangeCodes) {
  map.BindKey("MouseRight", 0, GFN_FIREPRI);
  map.BindKey("MouseWheelUp", 0, GFN_ZOOM);  // entry 3: the side button's events
  map.BindKey("PadButton3", 0, GFN_RELOAD);
  EXPECT_EQ(Map(SL_MOUSE1DOWN, 0), (Codes{GFN_FIREPRI}));
  EXPECT_EQ(Map(SL_MOUSE1UP, 0), (Codes{GFN_FIREPRI + 1}));
  EXPECT_EQ(Map(SL_MOUSE3DOWN, 0), (Codes{GFN_ZOOM}));
  EXPECT_TRUE(Map(SL_MOUSE0DOWN, 0).empty());
  EXPECT_EQ(Map(SL_JOYBTNDOWN, 2), (Codes{GFN_RELOAD}));
  EXPECT_EQ(Map(SL_JOYBTNUP, 2), (Codes{GFN_RELOAD + 1}));
  EXPECT_TRUE(Map(SL_JOYBTNDOWN, 64).empty());
  EXPECT_TRUE(Map(SL_JOYBTNDOWN, -1).empty());
  EXPECT_TRUE(Map(SL_KEYDOWN, 256).empty());
  EXPECT_TRUE(Map(SL_KEYUP, -5).empty());
  EXPECT_TRUE(Map(SL_CHAR, 65).empty());
}

// Angles are hundredths of a degree. Diagonals give one direction, not two: 4500 is right, and
// 13500 and 22500 are both down. There is no rounding to the nearest direction, so 100 counts as
// centre.
TEST_F(InputMapKeys, HatAnglesPostDirectionCodes) {
  struct Case {
    int angle;
    int code;
  } cases[] = {
      {0, GFN_HAT_UP},        {4500, GFN_HAT_RIGHT},  {9000, GFN_HAT_RIGHT},
      {13500, GFN_HAT_DOWN},  {18000, GFN_HAT_DOWN},  {22500, GFN_HAT_DOWN},
      {27000, GFN_HAT_LEFT},  {31500, GFN_HAT_LEFT},  {-1, GFN_HAT_CENTRE},
      {100, GFN_HAT_CENTRE},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Map(SL_JOYPOV, c.angle), (Codes{c.code})) << c.angle;
}

// Axes 0 and 1 are scaled past the dead zone and squared with the sign kept, so 512 gives about
// 0.24 and -512 about -0.24. Axes 2 and 5 are just value / 1024 with no dead zone, so -10 still
// counts on axis 5 while 10 on axis 4 gives 0. Axis 3 posts its value under two codes.
TEST_F(InputMapKeys, AxesPostSignedSquaresOrPlainFractions) {
  struct Case {
    int kind, value;
    Codes codes;
    float expected;
  } cases[] = {
      {SL_JOYAXIS0, 512, {GFN_AXIS0}, (492.0f / 1004) * (492.0f / 1004)},
      {SL_JOYAXIS1, -512, {GFN_AXIS1}, -(492.0f / 1004) * (492.0f / 1004)},
      {SL_JOYAXIS4, 10, {GFN_AXIS4}, 0.0f},
      {SL_JOYAXIS3, 1024, {GFN_AXIS3, GFN_AXIS3B}, 1.0f},
      {SL_JOYAXIS2, 512, {GFN_AXIS2}, 0.5f},
      {SL_JOYAXIS5, -10, {GFN_AXIS5}, -10 / 1024.0f},
      {SL_JOYAXIS6, 1024, {GFN_AXIS6}, 1.0f},
  };
  for (const Case &c : cases) {
    SLEVENT e = {c.kind, c.value, 0, 0};
    map.MapEvent(&e);
    std::vector<SLEVENT> out = Drain();
    ASSERT_EQ(out.size(), c.codes.size()) << c.kind;
    for (size_t i = 0; i < out.size(); i++) {
      EXPECT_EQ(out[i].type, c.codes[i]);
      // The float travels as raw bits in the integer data0 field.
      EXPECT_FLOAT_EQ(SlBitsFloat(out[i].data0), c.expected) << c.kind;
    }
  }
}

TEST_F(InputMapKeys, MenuKeys) {
  struct Case {
    int type, code;
    int posted;  // SL_NONE for nothing
    int shift = 0;  // left Shift held
  } cases[] = {
      {SL_KEYDOWN, 1, SL_MENUBACK},       {SL_KEYUP, 1, SL_MENUBACK_REL},
      {SL_KEYDOWN, 28, SL_MENUSELECT},    {SL_KEYUP, 28, SL_MENUSELECT_REL},
      {SL_KEYDOWN, 72, SL_MENUUP},        {SL_KEYDOWN, 200, SL_MENUUP},
      {SL_KEYUP, 200, SL_MENUUP_REL},     {SL_KEYDOWN, 203, SL_MENULEFT},
      {SL_KEYDOWN, 77, SL_MENURIGHT},     {SL_KEYUP, 208, SL_MENUDOWN_REL},
      {SL_KEYDOWN, 15, SL_MENUNEXT},      {SL_KEYUP, 15, SL_MENUNEXT_REL},
      {SL_KEYDOWN, 15, SL_MENUPREV, 1},   {SL_KEYDOWN, 156, SL_NONE},
      {SL_MOUSE0DOWN, 1, SL_NONE},
  };
  for (const Case &c : cases) {
    // Shift is set for each case, which also releases it after the one case that holds it.
    SetKeys({42}, c.shift);
    SLEVENT e = {c.type, c.code, 0, 0};
    // The return value tells whether the event was turned into a menu event.
    EXPECT_EQ(InputMapMenuKeys(&e), c.posted != SL_NONE) << c.code;
    std::vector<SLEVENT> out = Drain();
    if (c.posted == SL_NONE) {
      EXPECT_TRUE(out.empty());
    } else {
      ASSERT_EQ(out.size(), 1u);
      EXPECT_EQ(out[0].type, c.posted);
      EXPECT_EQ(out[0].data0, 0);
    }
  }
}

}  // namespace
