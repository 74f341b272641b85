// The hardware-configuration launcher: before the device exists, a modal
// dialog with tabbed pages in which the player picks the adapter, the
// full-screen mode, windowed mode, vsync and the default detail level, then
// plays or exits. Its 28 settings live in section "kZ Config" of the
// configuration file: all are read when it starts and all written back when
// the player plays; Exit changes nothing. It is skipped (play) while
// "runHwConfig" is 0; a file without the key (the first start) shows it
// with "Always Show" unticked, so it comes back only when the player asks.
// Its texts are English, German or French by "languageId" in "AutoRun.inf".
// Window thread only, before the game window is shown.
#pragma once

#include <cstdint>

#include "Src/CwDialog.h"
#include "Src/SlField.h"
#include "platform/d3d9/Dx9Object.h"

// What the caller fills and gets back.
struct HWCONFIGRECORD {
  char title[255];  // the dialog's caption
  char bannerImage[260];
  int32_t deviceId, hRes, vRes, d3dFormat, windowed, lockVsync, tripleBuffer, debug, skipIntro, runHwConfig,
      digDriverEnabled, dig3dEnabled, enableMP3Music, forceSoftwareVP, enableStencil, drawTer, drawWater,
      drawGrass, displayNone, displaySimple, displayVerbose, quickStart, developer, defaultDetail,
      detailOverride, runWhileInactive, lockableBackbuffer;
  const char *configPath;
  SLINSTANCE instance;
  SLWINDOW parent;  // null: the desktop
};

// Dialog resources and their controls.
enum {
  HWCFG_DLG_MAIN = 2101,
  HWCFG_DLG_GENERAL = 2111,
  HWCFG_DLG_VIDEO = 2114,
  HWCFG_DLG_DEVELOPER = 2113,

  HWCFG_PLAY = 1,
  HWCFG_EXIT = 2,
  HWCFG_TABS = 21003,
  HWCFG_BANNER = 21027,

  HWCFG_ALWAYS_SHOW = 21007,
  HWCFG_DETAIL_LOW = 21029,
  HWCFG_DETAIL_MEDIUM = 21030,
  HWCFG_DETAIL_HIGH = 21031,
  HWCFG_DETAIL_GROUP = 21037,
  HWCFG_DETAIL_TEXT = 21038,
  HWCFG_ALWAYS_SHOW_TEXT = 21039,

  HWCFG_MODES = 21010,
  HWCFG_WINDOWED = 21013,
  HWCFG_SOFTWARE_TL = 21008,
  HWCFG_VSYNC = 21016,
  HWCFG_TRIPLE_BUFFER = 21017,
  HWCFG_STENCIL = 21019,
  HWCFG_ADAPTERS = 21014,
  HWCFG_ADAPTER_INFO = 21015,

  HWCFG_DEBUG_OUTPUT = 21006,
  HWCFG_DRAW_TERRAIN = 21020,
  HWCFG_DRAW_WATER = 21021,
  HWCFG_DRAW_GRASS = 21022,
  HWCFG_QUICK_START = 21028,
  HWCFG_RUN_INACTIVE = 21034,
  HWCFG_LOCKABLE_BACKBUFFER = 21035,
  HWCFG_STATUS_NONE = 21023,
  HWCFG_STATUS_SIMPLE = 21024,
  HWCFG_STATUS_VERBOSE = 21025,
};

// Page kinds of ShowPage: 2 (audio) is reached by no tab and not built.
enum { HWCFG_PAGE_GENERAL = 0, HWCFG_PAGE_VIDEO = 1, HWCFG_PAGE_DEVELOPER = 3 };

enum { HWCFG_MAX_MODES = 120, HWCFG_TEXT_COUNT = 16 };

struct HWCONFIGMODE {
  int32_t width, height, format;
};

class HWCONFIG : public CwDialog {
public:
  HWCONFIG();
  ~HWCONFIG() override;
  // 1 play, 0 exit (the player's choice), -1 when it could not be shown.
  int Run();
  void ShowPage(int kind, int tabControl);
  void SelectAdapter(int adapter);
  SLLRESULT DialogProc(SLDIALOG dialog, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) override;
  SLLRESULT PageProc(SLDIALOG page, uint32_t message, SLWPARAM wParam, SLLPARAM lParam);

  HWCONFIGRECORD record;

private:
  void InitMain(SLDIALOG dialog);
  void CloseWith(int answer);
  void WriteSettings();  // every setting, after Play
  SLLRESULT GeneralProc(SLDIALOG page, uint32_t message, SLWPARAM wParam);
  SLLRESULT VideoProc(SLDIALOG page, uint32_t message, SLWPARAM wParam);
  SLLRESULT DeveloperProc(SLDIALOG page, uint32_t message, SLWPARAM wParam);
  void InitVideo(SLDIALOG page);
  void FillModes();
  void ShowAdapterInfo();
  void SetWindowedControls();

  const char *const *texts;
  SLDIALOG mainDialog;
  SLDIALOG page;
  SLFIELDTABLE *fields;
  char configPath[SL_MAX_PATH];
  int result;
  Dx9Object *direct3d;
  int selectedMode;
  HWCONFIGMODE modes[HWCFG_MAX_MODES];
  int modeCount;
  int hardwareDevice;
  int hardwareTnL;
};

// Creates the launcher, copies the record in, runs it, copies the record
// back. A null record skips both copies. 1 play, 0 exit (the player's
// choice), -1 when it could not be shown (no display, no OpenGL 2.1).
int HwConfigRun(HWCONFIGRECORD *record);
const char *HwConfigGetSection();  // "kZ Config"
// The launcher's 16 texts in the language of "AutoRun.inf" in the program folder.
const char *const *HwConfigLoadTexts();
const char *const *HwConfigLoadTextsFrom(const char *autoRunPath);
// Places a window in the middle of the desktop, its size unchanged (the
// frame rectangle measured inclusively, one pixel wider and taller).
void HwConfigCenterWindow(SLWINDOW window);
// "32bit", "D24S8", ...; "UNKNOWN" for others.
const char *HwConfigFormatName(int format);
// Adds a display mode offered under format when the list has room, the mode
// is new, at least 620 wide, and 16-bit when defaultDetail is 0 (low).
// Returns the new count.
int HwConfigAddMode(HWCONFIGMODE *modes, int count, const D3DDISPLAYMODE &mode, int format, int defaultDetail);
