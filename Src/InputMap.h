// The binding map: scripts bind key, mouse-button and pad-button names to
// game-function codes (GFN_, from 1000); every raw event taken from the
// queue is mapped and the bound codes are posted back into it, the code on
// a press and code + 1 on the release. Keys have four layers (plain, shift,
// ctrl, alt) chosen by the modifiers held at the press; the release
// releases exactly the codes its press posted. Also: the fixed menu keys
// (Esc, Enter, arrows to menu navigation). Window thread only.
#pragma once

#include <cstdint>

#include "Src/SlEvent.h"

enum {
  GFN_NULL = 1000,  // unbound; never posted
  GFN_THRT_UP = 1003,
  GFN_THRT_DN = 1005,
  GFN_STRAFE_LEFT = 1007,
  GFN_STRAFE_RIGHT = 1009,
  GFN_FIRE = 1013,
  GFN_WIREFRAME = 1023,
  GFN_DRAWTERRAIN = 1029,
  GFN_DRAWWATER = 1041,
  GFN_VIEWTGL = 1045,
  GFN_TOGGLEDEVINFO = 1049,
  GFN_QUICKEXIT = 1083,
  GFN_FIREPRI = 1089,
  GFN_FIRESEC = 1091,
  GFN_TOGGLETEST = 1095,
  GFN_DRAWENTDEV = 1102,
  GFN_DRAWHUD = 1108,
  GFN_PAUSE = 1116,
  GFN_TOGGLEDEVMODE = 1118,
  GFN_DRAWBOXES = 1142,
  GFN_DRAWSHADOWS = 1146,
  GFN_VIEWPLAYER1 = 1148,
  GFN_JUMP = 1166,
  GFN_CROUCH = 1168,
  GFN_PLAYERTOOBSERVER = 1172,
  GFN_VIEWOBSERVER = 1174,
  GFN_CLEARSCREEN = 1176,
  GFN_CONSOLE = 1178,
  GFN_DRAWMODELS = 1180,
  GFN_DRAWGRASS = 1182,
  GFN_DRAWFISH = 1184,
  GFN_FISHCAM = 1186,
  GFN_ARROWCAM = 1188,
  GFN_KEYFRAMECAM = 1190,
  GFN_TRACK_LEFT = 1192,
  GFN_TRACK_RIGHT = 1194,
  GFN_DUMPFRAMES = 1196,
  GFN_TOGGLEMOUSEMODE = 1198,
  GFN_TIMENORMAL = 1200,
  GFN_TIMEX1d5 = 1202,
  GFN_TIMEX2 = 1204,
  GFN_TIMEX4 = 1206,
  GFN_TIMEDIV2 = 1208,
  GFN_TIMEDIV4 = 1210,
  GFN_INCDETAIL = 1244,
  GFN_DECDETAIL = 1246,
  GFN_RUNSCRIPT0 = 1254,
  GFN_RUNSCRIPT1 = 1256,
  GFN_RUNSCRIPT2 = 1258,
  GFN_RUNSCRIPT3 = 1260,
  GFN_RUNSCRIPT4 = 1262,
  GFN_RUNSCRIPT5 = 1264,
  GFN_RUNSCRIPT6 = 1266,
  GFN_RUNSCRIPT7 = 1268,
  GFN_RUNSCRIPT8 = 1270,
  GFN_RUNSCRIPT9 = 1272,
  GFN_RUNSCRIPT10 = 1274,
  GFN_RUNSCRIPT11 = 1276,
  GFN_RUNSCRIPT12 = 1278,
  GFN_RUNSCRIPT13 = 1280,
  GFN_RUNSCRIPT14 = 1282,
  GFN_RUNSCRIPT15 = 1284,
  GFN_RUNSCRIPT16 = 1286,
  GFN_RUNSCRIPT17 = 1288,
  GFN_RUNSCRIPT18 = 1290,
  GFN_RUNSCRIPT19 = 1292,
  GFN_CAMDISTANCE = 1310,
  GFN_SHOWZONES = 1312,
  GFN_IGNOREZONES = 1314,
  GFN_BUILDSHADOWMAP = 1316,
  GFN_INCVISDIST = 1318,
  GFN_DECVISDIST = 1320,
  GFN_ACTIVATE = 1322,
  GFN_HIDEHUD = 1334,
  GFN_DISMOUNT = 1336,
  GFN_RESET = 1338,
  GFN_TIMEDIV20 = 1340,
  GFN_TIMEDIV10 = 1342,
  GFN_TIMEDIV8 = 1344,
  GFN_TIMEX8 = 1346,
  GFN_TIMEX10 = 1348,
  GFN_TGLWPTPATHVIS = 1350,
  GFN_FOLIAGE2BOX = 1352,
  GFN_DRAWHITZONES = 1354,
  GFN_DEBUGDISPTOGGLE = 1356,
  GFN_HUNTERVISION = 1359,
  GFN_CHANGEWEAPON = 1361,
  GFN_CYCLEPRIMARYWEAP = 1363,
  GFN_ZOOM = 1365,
  GFN_ADDHEART = 1367,
  GFN_FULLYAUTO = 1369,
  GFN_RELOAD = 1371,
};

// Codes the map posts by itself, without a release: hat directions, and
// joystick axes with a float in data0.
enum {
  GFN_HAT_DOWN = 1073,
  GFN_HAT_RIGHT = 1075,
  GFN_HAT_LEFT = 1077,
  GFN_HAT_UP = 1079,
  GFN_HAT_CENTRE = 1081,
  GFN_AXIS0 = 1071,   // SL_JOYAXIS0, signed square
  GFN_AXIS1 = 1072,   // SL_JOYAXIS1, signed square
  GFN_AXIS3 = 1097,   // SL_JOYAXIS3, signed square, posted before GFN_AXIS3B
  GFN_AXIS3B = 1170,
  GFN_AXIS4 = 1171,   // SL_JOYAXIS4, signed square
  GFN_AXIS2 = 1250,   // SL_JOYAXIS2, value / 1024
  GFN_AXIS5 = 1252,   // SL_JOYAXIS5, value / 1024
  GFN_AXIS6 = 1253,   // SL_JOYAXIS6, value / 1024
};

// Devices of the key-name table.
enum { INPUTDEV_KEY = 0, INPUTDEV_MOUSE = 1, INPUTDEV_PAD = 2 };

class INPUTMAP {
public:
  INPUTMAP();

  void Clear();
  // The built-in developer layout, on a cleared map: W, S, A, D walk
  // (1003, 1005, 1007, 1009), Tab 1045, P and Pause 1116, H 1108, Alt+X 1083;
  // pad buttons 1-8 1089, 1091, 1011, 1130, 1110, 1045, 1116, 1003, button 9 48.
  void SetDefaults();
  // Layer 0 binds the name's own device; layers 1-3 (shift, ctrl, alt) set
  // the key entry with the name's code whatever its device. Unknown names
  // and other layers change nothing.
  void BindKey(const char *name, int layer, int code);
  // 0 with device and code, -1 when no name matches (case does not matter).
  static int FindKeyName(const char *name, int *device, int *code);
  void SetDeadZone(int n);
  void SetAxisScale(float x);
  float ScaleAxis(int v) const;
  void MapEvent(const SLEVENT *event);

  uint16_t keys[4][256];  // plain, shift, ctrl, alt by scan code
  uint16_t padButtons[64];
  uint16_t mouseButtons[8];
  int32_t deadZone;  // 1/1024 of full deflection
  float axisScale;
  float axisRange;  // 1024 - deadZone

private:
  uint16_t keyPressed[256][2];  // codes each held key's press posted
};

void InputPostGfnPress(int code);
void InputPostGfnRelease(int code);

// Esc, Enter, the arrow keys and Tab (with Shift held, backwards) to menu
// navigation; true when it posted.
bool InputMapMenuKeys(const SLEVENT *event);
