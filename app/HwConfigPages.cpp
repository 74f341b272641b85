// The launcher's pages shown inside its tab control: "General" (detail level,
// always show), "Video" (adapter, display mode, windowed, vsync) and the
// developer page.
#include <cstddef>
#include <cstdio>

#include "app/HwConfig.h"

enum { HWCFG_STATIC = -1 };

// GeneralProc replaces the captions of the controls that have an id of their own with texts[6] to
// texts[12] as the page opens, so wording changed here alone does not stay on the page.
static const CWDLGCONTROL kGeneralControls[] = {
    {HWCFG_ALWAYS_SHOW, CWDLG_CHECKBOX, "&Always Show This Config Menu", 8, 2, 240, 10},
    {HWCFG_STATIC, CWDLG_GROUPBOX, "", 4, 13, 250, 42},
    // Both texts take up to four lines (French).
    {HWCFG_ALWAYS_SHOW_TEXT, CWDLG_STATIC, "", 10, 19, 238, 35},
    {HWCFG_DETAIL_GROUP, CWDLG_GROUPBOX, "Default Detail Level:", 4, 57, 250, 83},
    // LOW's text takes two lines.
    {HWCFG_DETAIL_LOW, CWDLG_RADIO, "&LOW: 1.5 GHz PC with integrated 3D graphics.", 10, 66, 238, 17},
    {HWCFG_DETAIL_MEDIUM, CWDLG_RADIO, "&MEDIUM: 1.5 GHz PC with basic 3D video card.", 10, 83, 238, 12},
    {HWCFG_DETAIL_HIGH, CWDLG_RADIO, "&HIGH: 2.5 GHz PC with cutting-edge 3D video card.", 10, 95, 238, 12},
    {HWCFG_DETAIL_TEXT, CWDLG_STATIC, "", 10, 107, 238, 32},
};
// Triple Buffer and Stencil share one spot, and the adapter box starts two units below their top
// edge. InitVideo hides both check boxes, so showing either again means moving it first.
static const CWDLGCONTROL kVideoControls[] = {
    {HWCFG_MODES, CWDLG_LISTBOX, "", 4, 4, 118, 128},
    {HWCFG_WINDOWED, CWDLG_CHECKBOX, "Run &Windowed", 128, 4, 124, 10},
    {HWCFG_VSYNC, CWDLG_CHECKBOX, "Lock to &Vsync", 128, 16, 124, 10},
    {HWCFG_SOFTWARE_TL, CWDLG_CHECKBOX, "&Force Software TL", 128, 28, 124, 10},
    {HWCFG_TRIPLE_BUFFER, CWDLG_CHECKBOX, "&Triple Buffer", 128, 40, 124, 10},
    {HWCFG_STENCIL, CWDLG_CHECKBOX, "Enable &Stencil Buffer", 128, 40, 124, 10},
    {HWCFG_ADAPTERS, CWDLG_COMBOBOX, "", 128, 42, 124, 12},
    {HWCFG_STATIC, CWDLG_GROUPBOX, "Video Card Info:", 126, 58, 128, 74},
    {HWCFG_ADAPTER_INFO, CWDLG_STATIC, "", 130, 68, 120, 62},
};
static const CWDLGCONTROL kDeveloperControls[] = {
    {HWCFG_DEBUG_OUTPUT, CWDLG_CHECKBOX, "Enable &Debug Output", 8, 4, 120, 10},
    {HWCFG_DRAW_TERRAIN, CWDLG_CHECKBOX, "Draw &Terrain", 8, 16, 120, 10},
    {HWCFG_DRAW_WATER, CWDLG_CHECKBOX, "Draw &Water", 8, 28, 120, 10},
    {HWCFG_DRAW_GRASS, CWDLG_CHECKBOX, "Draw &Grass", 8, 40, 120, 10},
    {HWCFG_QUICK_START, CWDLG_CHECKBOX, "Quick Startup", 8, 52, 120, 10},
    {HWCFG_RUN_INACTIVE, CWDLG_CHECKBOX, "Run While Inactive", 8, 64, 120, 10},
    {HWCFG_LOCKABLE_BACKBUFFER, CWDLG_CHECKBOX, "Lockable Back Buffer", 8, 76, 120, 10},
    {21026, CWDLG_GROUPBOX, "Status Display", 136, 4, 110, 52},
    {HWCFG_STATUS_NONE, CWDLG_RADIO, "&None", 142, 16, 96, 10},
    {HWCFG_STATUS_SIMPLE, CWDLG_RADIO, "&Simple", 142, 28, 96, 10},
    {HWCFG_STATUS_VERBOSE, CWDLG_RADIO, "&Verbose", 142, 40, 96, 10},
};

#define HWCFG_COUNT(a) (int)(sizeof(a) / sizeof((a)[0]))
static const CWDLGTEMPLATE kPages[] = {
    {HWCFG_DLG_GENERAL, "", 258, 140, "MS Sans Serif", 8, kGeneralControls, HWCFG_COUNT(kGeneralControls)},
    {HWCFG_DLG_VIDEO, "", 258, 140, "MS Sans Serif", 8, kVideoControls, HWCFG_COUNT(kVideoControls)},
    {HWCFG_DLG_DEVELOPER, "", 258, 140, "MS Sans Serif", 8, kDeveloperControls, HWCFG_COUNT(kDeveloperControls)},
};

// Check boxes and radio buttons of the developer page and the settings they store.
static const struct {
  int id;
  // Byte offset of the setting in HWCONFIGRECORD. DeveloperProc reads and writes an int32_t there,
  // so a field of another size must not be listed.
  size_t offset;
} kDeveloperSettings[] = {
    {HWCFG_DEBUG_OUTPUT, offsetof(HWCONFIGRECORD, debug)},
    {HWCFG_DRAW_TERRAIN, offsetof(HWCONFIGRECORD, drawTer)},
    {HWCFG_DRAW_WATER, offsetof(HWCONFIGRECORD, drawWater)},
    {HWCFG_DRAW_GRASS, offsetof(HWCONFIGRECORD, drawGrass)},
    {HWCFG_QUICK_START, offsetof(HWCONFIGRECORD, quickStart)},
    {HWCFG_RUN_INACTIVE, offsetof(HWCONFIGRECORD, runWhileInactive)},
    {HWCFG_LOCKABLE_BACKBUFFER, offsetof(HWCONFIGRECORD, lockableBackbuffer)},
    {HWCFG_STATUS_NONE, offsetof(HWCONFIGRECORD, displayNone)},
    {HWCFG_STATUS_SIMPLE, offsetof(HWCONFIGRECORD, displaySimple)},
    {HWCFG_STATUS_VERBOSE, offsetof(HWCONFIGRECORD, displayVerbose)},
};

// Has to run before the first ShowPage, which names a template by its id alone.
void HwConfigRegisterPages() {
  for (const CWDLGTEMPLATE &t : kPages)
    CwDlgRegisterTemplate(&t);
}

// Looks the number up in a fixed table and returns a literal that the caller must not free. A
// number without an entry gives "UNKNOWN", as happens when ShowAdapterInfo finds no depth format.
const char *HwConfigFormatName(int format) {
  static const struct {
    int format;
    const char *name;
  } kNames[] = {
      {20, "RGB 888"}, {21, "ARGB 8888"}, {22, "32bit"}, {23, "16bit"},   {24, "XRGB 1555"},
      {25, "ARGB 1555"}, {26, "ARGB 4444"}, {27, "RGB 332"}, {71, "D32"},   {73, "D15D1"},
      {75, "D24S8"},   {77, "D24X8"},     {79, "S24X4S4"}, {80, "D16"},
  };
  for (const auto &n : kNames)
    if (n.format == format)
      return n.name;
  return "UNKNOWN";
}

// Appends the mode if it passes the filters and returns the new count; an unchanged count means it
// was refused. At detail level 0 nothing but R5G6B5 gets in, so 800 x 600 in X8R8G8B8 is refused
// there and accepted at level 1.
int HwConfigAddMode(HWCONFIGMODE *modes, int count, const D3DDISPLAYMODE &mode, int format, int defaultDetail) {
  // The count is tested before any write, so the array is not written past HWCFG_MAX_MODES
  // entries.
  if (count >= HWCFG_MAX_MODES || mode.Width < 620 || (defaultDetail == 0 && format != D3DFMT_R5G6B5))
    return count;
  // The refresh rate is not compared: 1024 x 768 at 60 and at 75 Hz in one format become a single
  // entry.
  for (int i = 0; i < count; ++i)
    if (modes[i].width == (int32_t)mode.Width && modes[i].height == (int32_t)mode.Height && modes[i].format == format)
      return count;
  modes[count] = {(int32_t)mode.Width, (int32_t)mode.Height, format};
  return count + 1;
}

// Bridges the dialog layer's plain callback to the HWCONFIG object, which ShowPage passes as the
// creation parameter. Storing it first lets WM_INITDIALOG itself reach PageProc; messages that
// come earlier find no user data and get 0.
static SLLRESULT HwConfigPageProcOf(SLDIALOG page, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) {
  if (message == WM_INITDIALOG)
    CwDlgSetUserData(page, (void *)lParam);
  HWCONFIG *launcher = (HWCONFIG *)CwDlgGetUserData(page);
  return launcher ? launcher->PageProc(page, message, wParam, lParam) : 0;
}

// Replaces the page in the tab control. The old page is detached and destroyed before the next one
// is made, so a mode that VideoProc stores on WM_DESTROY is not lost to the new page.
void HWCONFIG::ShowPage(int kind, int tabControl) {
  // Indexed by kind, and 0 marks a kind without a page: kind 2 leaves the tab control empty, as
  // does a kind outside 0 to 3.
  static const int kTemplateOfKind[] = {HWCFG_DLG_GENERAL, HWCFG_DLG_VIDEO, 0, HWCFG_DLG_DEVELOPER};
  CwDlgSetItemPage(mainDialog, tabControl, nullptr);
  CwDlgDestroy(page);
  page = nullptr;
  if (kind < 0 || kind > 3 || !kTemplateOfKind[kind])
    return;
  page = CwDlgCreate(kTemplateOfKind[kind], HwConfigPageProcOf, (SLLPARAM)this);
  CwDlgSetItemPage(mainDialog, tabControl, page);
}

// Chooses the handler by the dialog's template id and not by the page member, which is still null
// while ShowPage is creating the page.
SLLRESULT HWCONFIG::PageProc(SLDIALOG dialog, uint32_t message, SLWPARAM wParam, SLLPARAM) {
  switch (CwDlgGetTemplate(dialog)->id) {
  case HWCFG_DLG_GENERAL:
    return GeneralProc(dialog, message, wParam);
  case HWCFG_DLG_VIDEO:
    return VideoProc(dialog, message, wParam);
  case HWCFG_DLG_DEVELOPER:
    return DeveloperProc(dialog, message, wParam);
  default:
    return 0;
  }
}

static void HwConfigSetText(SLDIALOG dialog, int id, const char *text) {
  CwDlgSendItemMessage(dialog, id, WM_SETTEXT, 0, (SLLPARAM)text);
}

static void HwConfigSetCheck(SLDIALOG dialog, int id, int32_t value) {
  CwDlgSendItemMessage(dialog, id, BM_SETCHECK, value ? 1 : 0, 0);
}

static int32_t HwConfigGetCheck(SLDIALOG dialog, int id) {
  return CwDlgSendItemMessage(dialog, id, BM_GETCHECK, 0, 0) == 1;
}

// General page

SLLRESULT HWCONFIG::GeneralProc(SLDIALOG dialog, uint32_t message, SLWPARAM wParam) {
  // The position in this array is the detail level stored in the record: LOW 0, MEDIUM 1, HIGH 2.
  // The captions follow the same order in texts, so level 2 takes texts[12].
  static const int kDetailRadios[] = {HWCFG_DETAIL_LOW, HWCFG_DETAIL_MEDIUM, HWCFG_DETAIL_HIGH};
  if (message == WM_INITDIALOG) {
    HwConfigSetText(dialog, HWCFG_DETAIL_GROUP, texts[6]);
    HwConfigSetText(dialog, HWCFG_DETAIL_TEXT, texts[7]);
    HwConfigSetText(dialog, HWCFG_ALWAYS_SHOW, texts[8]);
    HwConfigSetText(dialog, HWCFG_ALWAYS_SHOW_TEXT, texts[9]);
    for (int level = 0; level < 3; ++level) {
      HwConfigSetText(dialog, kDetailRadios[level], texts[10 + level]);
      HwConfigSetCheck(dialog, kDetailRadios[level], record.defaultDetail == level);
    }
    HwConfigSetCheck(dialog, HWCFG_ALWAYS_SHOW, record.runHwConfig);
    return 1;
  }
  if (message != WM_COMMAND)
    return 0;
  int id = SlLoWord(wParam);
  if (id == HWCFG_ALWAYS_SHOW) {
    record.runHwConfig = HwConfigGetCheck(dialog, id);
    return 1;
  }
  for (int level = 0; level < 3; ++level)
    if (id == kDetailRadios[level]) {
      record.defaultDetail = level;
      // HwConfigAddMode lists nothing but R5G6B5 at level 0, so another stored format would find
      // no match in FillModes. Going back up leaves R5G6B5 in place.
      if (level == 0)
        record.d3dFormat = D3DFMT_R5G6B5;
      record.detailOverride = 1;
      return 1;
    }
  return 0;
}

// Video page

void HWCONFIG::FillModes() {
  // Order matters: modes are added format by format in this order, and once HWCFG_MAX_MODES is
  // reached the later formats are cut.
  static const int kFormats[] = {D3DFMT_A2R10G10B10, D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8,
                                 D3DFMT_A1R5G5B5,    D3DFMT_X1R5G5B5, D3DFMT_R5G6B5};
  CwDlgSendItemMessage(page, HWCFG_MODES, LB_RESETCONTENT, 0, 0);
  modeCount = 0;
  uint32_t adapter = (uint32_t)record.deviceId;
  for (int format : kFormats) {
    uint32_t count = direct3d->GetAdapterModeCount(adapter, (uint32_t)format);
    for (uint32_t i = 0; i < count && modeCount < HWCFG_MAX_MODES; ++i) {
      D3DDISPLAYMODE mode;
      if (direct3d->EnumAdapterModes(adapter, (uint32_t)format, i, &mode) == D3D_OK)
        modeCount = HwConfigAddMode(modes, modeCount, mode, format, record.defaultDetail);
    }
  }
  // -1 means no mode is selected. The first entry equal to the record's size and format wins;
  // without a match the first of the list is taken, and with an empty list -1 stays.
  selectedMode = -1;
  for (int i = 0; i < modeCount; ++i) {
    char entry[64];
    snprintf(entry, sizeof entry, "%i x %i  %s", modes[i].width, modes[i].height,
             HwConfigFormatName(modes[i].format));
    // Strings are added in the order of modes, so a list box index is also an index into modes;
    // VideoProc relies on that.
    CwDlgSendItemMessage(page, HWCFG_MODES, LB_ADDSTRING, 0, (SLLPARAM)entry);
    if (selectedMode < 0 && modes[i].width == record.hRes && modes[i].height == record.vRes &&
        modes[i].format == record.d3dFormat)
      selectedMode = i;
  }
  if (selectedMode < 0 && modeCount > 0)
    selectedMode = 0;
  CwDlgSendItemMessage(page, HWCFG_MODES, LB_SETCURSEL, (SLWPARAM)(intptr_t)selectedMode, 0);
}

// Makes adapter the current one. deviceId is stored before FillModes, which reads it from the
// record, and ShowAdapterInfo has to come afterwards because it uses the two hardware flags set
// here.
void HWCONFIG::SelectAdapter(int adapter) {
  record.deviceId = adapter;
  FillModes();
  D3DCAPS9 caps;
  if (direct3d->GetDeviceCaps((uint32_t)adapter, D3DDEVTYPE_HAL, &caps) == D3D_OK) {
    hardwareDevice = 1;
    hardwareTnL = (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
  } else {
    hardwareDevice = hardwareTnL = 0;
  }
  CwDlgEnableItem(page, HWCFG_WINDOWED, hardwareDevice);
  CwDlgEnableItem(page, HWCFG_SOFTWARE_TL, hardwareTnL);
  CwDlgEnableItem(page, HWCFG_MODES, !(hardwareDevice && record.windowed));
}

void HWCONFIG::ShowAdapterInfo() {
  // Tried in this order, and the first format to pass both checks is reported: if D32 fails and
  // D24S8 passes, the text says D24S8.
  static const int kDepthFormats[] = {D3DFMT_D32, D3DFMT_D24S8, D3DFMT_D24X4S4,
                                      D3DFMT_D24X8, D3DFMT_D15S1, D3DFMT_D16};
  uint32_t adapter = (uint32_t)record.deviceId;
  uint32_t display = (uint32_t)record.d3dFormat;
  int bestDepth = D3DFMT_UNKNOWN;
  // The first check asks whether the adapter can create such a depth surface, the second whether
  // it works with a render target of the display format. Both are needed to use it.
  for (int format : kDepthFormats)
    if (direct3d->CheckDeviceFormat(adapter, D3DDEVTYPE_HAL, display, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                    (uint32_t)format) == D3D_OK &&
        direct3d->CheckDepthStencilMatch(adapter, D3DDEVTYPE_HAL, display, display, (uint32_t)format) == D3D_OK) {
      bestDepth = format;
      break;
    }
  // Zeroed so that the numbers below print as 0 when there is no HAL device or the query fails.
  D3DCAPS9 caps = {};
  const char *first = "*** WARNING ***\nNo HAL device found!\r\nDO NOT USE\nTHIS DEVICE\r\n";
  if (hardwareDevice && direct3d->GetDeviceCaps(adapter, D3DDEVTYPE_HAL, &caps) == D3D_OK)
    first = hardwareTnL ? "Hardware T&L:Yes" : "*** WARNING *** No hardware T&L!";
  else
    caps = {};
  char info[512];
  snprintf(info, sizeof info, "- %s\n- Texture:%ix%i\n- Blending Stages:%i\n- Simul Textures:%i\n- Best Depth:%s",
           first, (int)caps.MaxTextureWidth, (int)caps.MaxTextureHeight, (int)caps.MaxTextureBlendStages,
           (int)caps.MaxSimultaneousTextures, HwConfigFormatName(bestDepth));
  HwConfigSetText(page, HWCFG_ADAPTER_INFO, info);
}

void HWCONFIG::SetWindowedControls() {
  CwDlgEnableItem(page, HWCFG_MODES, !record.windowed);
  CwDlgEnableItem(page, HWCFG_VSYNC, !record.windowed);
}

void HWCONFIG::InitVideo(SLDIALOG dialog) {
  page = dialog;  // the page is being made: ShowPage stores it only afterwards
  HwConfigSetText(dialog, HWCFG_WINDOWED, texts[13]);
  HwConfigSetText(dialog, HWCFG_VSYNC, texts[14]);
  HwConfigSetText(dialog, HWCFG_SOFTWARE_TL, texts[15]);
  HwConfigSetCheck(dialog, HWCFG_WINDOWED, record.windowed);
  HwConfigSetCheck(dialog, HWCFG_VSYNC, record.lockVsync);
  HwConfigSetCheck(dialog, HWCFG_TRIPLE_BUFFER, record.tripleBuffer);
  HwConfigSetCheck(dialog, HWCFG_SOFTWARE_TL, record.forceSoftwareVP);
  HwConfigSetCheck(dialog, HWCFG_STENCIL, record.enableStencil);
  CwDlgShowItem(dialog, HWCFG_TRIPLE_BUFFER, 0);
  CwDlgShowItem(dialog, HWCFG_STENCIL, 0);
  // The GL driver decides where vertices are transformed: nothing reads the
  // key, which is kept as read.
  CwDlgShowItem(dialog, HWCFG_SOFTWARE_TL, 0);
  uint32_t adapters = direct3d->GetAdapterCount();
  for (uint32_t adapter = 0; adapter < adapters; ++adapter) {
    D3DADAPTER_IDENTIFIER9 id;
    // An adapter that cannot be identified still gets an entry, with an empty name, because the
    // index in the box is used as the adapter number.
    if (direct3d->GetAdapterIdentifier(adapter, 0, &id) != D3D_OK)
      id = {};
    // Each array counts a terminator and the format adds three characters. With arrays of 512
    // bytes the longest text needs 511 + 511 + 3 + 1 = 1026 of the 1028 bytes.
    char entry[sizeof id.Description + sizeof id.Driver + 4];
    snprintf(entry, sizeof entry, "%s (%s)", id.Description, id.Driver);
    CwDlgSendItemMessage(dialog, HWCFG_ADAPTERS, CB_ADDSTRING, 0, (SLLPARAM)entry);
  }
  CwDlgSendItemMessage(dialog, HWCFG_ADAPTERS, CB_SETCURSEL, (SLWPARAM)(intptr_t)record.deviceId, 0);
  SelectAdapter(record.deviceId);
  ShowAdapterInfo();
  if (record.windowed)
    SetWindowedControls();
}

SLLRESULT HWCONFIG::VideoProc(SLDIALOG dialog, uint32_t message, SLWPARAM wParam) {
  if (message == WM_INITDIALOG) {
    InitVideo(dialog);
    return 1;
  }
  if (message == WM_DESTROY) {
    // hRes and vRes are written here and nowhere else on this page, when it is destroyed. With an
    // empty list selectedMode is -1 and the record keeps its old mode.
    if (selectedMode >= 0 && selectedMode < modeCount) {
      record.hRes = modes[selectedMode].width;
      record.vRes = modes[selectedMode].height;
      record.d3dFormat = modes[selectedMode].format;
    }
    return 1;
  }
  if (message != WM_COMMAND)
    return 0;
  switch (SlLoWord(wParam)) {
  case HWCFG_MODES: {
    SLLRESULT selection = CwDlgSendItemMessage(dialog, HWCFG_MODES, LB_GETCURSEL, 0, 0);
    // Other notifications of the list box carry the same id, and LB_GETCURSEL gives -1 without a
    // selection, so both are turned away before modes is indexed.
    if (SlHiWord(wParam) != LBN_SELCHANGE || selection < 0 || selection >= modeCount)
      return 0;
    selectedMode = (int)selection;
    // Stored at once because ShowAdapterInfo checks depth formats against record.d3dFormat; the
    // size can wait for WM_DESTROY.
    record.d3dFormat = modes[selectedMode].format;
    ShowAdapterInfo();
    return 1;
  }
  case HWCFG_ADAPTERS: {
    SLLRESULT selection = CwDlgSendItemMessage(dialog, HWCFG_ADAPTERS, CB_GETCURSEL, 0, 0);
    if (SlHiWord(wParam) != CBN_SELCHANGE || selection < 0)
      return 0;
    SelectAdapter((int)selection);
    ShowAdapterInfo();  // the information follows the adapter
    return 1;
  }
  case HWCFG_WINDOWED:
    record.windowed = HwConfigGetCheck(dialog, HWCFG_WINDOWED);
    SetWindowedControls();
    return 1;
  case HWCFG_SOFTWARE_TL:
    record.forceSoftwareVP = HwConfigGetCheck(dialog, HWCFG_SOFTWARE_TL);
    return 1;
  case HWCFG_VSYNC:
    record.lockVsync = HwConfigGetCheck(dialog, HWCFG_VSYNC);
    return 1;
  case HWCFG_TRIPLE_BUFFER:
    record.tripleBuffer = HwConfigGetCheck(dialog, HWCFG_TRIPLE_BUFFER);
    return 1;
  case HWCFG_STENCIL:
    record.enableStencil = HwConfigGetCheck(dialog, HWCFG_STENCIL);
    return 1;
  default:
    return 0;
  }
}

// Developer page

SLLRESULT HWCONFIG::DeveloperProc(SLDIALOG dialog, uint32_t message, SLWPARAM wParam) {
  char *base = (char *)&record;
  if (message == WM_INITDIALOG) {
    for (const auto &s : kDeveloperSettings)
      HwConfigSetCheck(dialog, s.id, *(int32_t *)(base + s.offset));
    return 1;
  }
  if (message != WM_COMMAND)
    return 0;
  int id = SlLoWord(wParam);
  bool radio = id == HWCFG_STATUS_NONE || id == HWCFG_STATUS_SIMPLE || id == HWCFG_STATUS_VERBOSE;
  for (const auto &s : kDeveloperSettings) {
    bool statusRadio = s.id == HWCFG_STATUS_NONE || s.id == HWCFG_STATUS_SIMPLE || s.id == HWCFG_STATUS_VERBOSE;
    // A click on one status radio changes the others too, so all three are read again. Going from
    // Simple to Verbose stores displaySimple = 0 and displayVerbose = 1; storing just the clicked
    // one would leave both at 1.
    if (s.id == id || (radio && statusRadio))
      *(int32_t *)(base + s.offset) = HwConfigGetCheck(dialog, s.id);
  }
  return 1;
}
