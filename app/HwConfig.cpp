/*
 * Decides whether the setup dialog is needed before the game starts, shows it and carries its
 * settings between the configuration file and the caller's record. HwConfigRun lends the record to
 * a HWCONFIG, whose Run first looks at one key and may leave at once. Otherwise Run checks the
 * graphics library, the display and OpenGL, reads the settings through a field table and opens the
 * modal dialog. DialogProc answers the dialog's messages, and CloseWith leaves the player's choice
 * in result, which Run reads once the dialog has ended. The same field table must live until
 * WriteSettings has used it, so it is freed last.
 */
#include "app/HwConfig.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "Src/SlCfg.h"
#include "Src/SlFile.h"
#include "Src/SlIni.h"
#include "platform/sys/PlatLastResort.h"
#include "platform/window/PlatWindow.h"

// The early look at "runHwConfig", the table read and the table write in this file all use this
// one name, so what Play writes is what the next start finds.
static const char *const kSection = "kZ Config";
// "runHwConfig" as read from a file that does not have it yet.
static const int32_t kNeverChosen = INT32_MIN;

// Columns: English, German, French.
static const char *const kTexts[3][HWCFG_TEXT_COUNT] = {
    {"Exit", "Play", "General", "Video", "Audio", "Debug / Developer", "Default Detail Level",
     "This detail level will be used when creating new profiles.  Choose the option that best matches your "
     "system.  Detail levels can then be adjusted in-game.",
     "Always Show This Config Menu",
     "While this is ticked, this menu opens at every start; otherwise it is skipped from now on.  To see it "
     "again later, tick \"Show the setup at start\" in the Options menu of the game.",
     "&LOW: 1.5GHz PC with integrated 3D graphics.  Limited to 16-bit color.",
     "&MEDIUM: 1.5 GHz PC with basic 3D video card.", "&HIGH: 2.5 GHz PC with cutting-edge 3D video card.",
     "Run &Windowed", "Lock to &Vsync", "&Force Software TL"},
    {"Beenden", "Spielen", "Allgemeines", "Video", "Audio", "Debug / Spieleentwickler", "Standarddetaillevel",
     "Dieser Detaillevel wird bei der Profilerstellung verwendet. Wähle die für dein System beste Option. Der "
     "Detaillevel kann während des Spiels geändert werden.",
     "Immer das Konfigmenü anzeigen",
     "Solange dies angekreuzt ist, erscheint dieses Menü bei jedem Start, sonst wird es künftig übersprungen. "
     "Um es später wieder zu sehen, kreuze \"Show the setup at start\" im Optionsmenü des Spiels an.",
     "&NIEDRIG: 900 MHz PC mit älterer 3D-Grafikkarte.", "&MITTEL: 1.5 GHz PC mit Standard-3D-Grafikkarte.",
     "&HOCH: 2.5 GHz PC mit neuester 3D-Grafikkarte.", "Laufen im &Fenster", "Verbinden mit &Vsync",
     "&Software TL"},
    {"Quitter", "Jouer", "Général", "Vidéo", "Audio", "Débug / Développeur", "Niv. détail par défaut",
     "Ce niveau de détail sera utilisé dans la création de nouveaux profils. Choisissez l'option correspondant "
     "le mieux à votre système. Les niveaux sont ajustables dans le jeu.",
     "Toujours afficher menu config.",
     "Tant que cette case est cochée, ce menu s'affiche à chaque démarrage ; sinon, il n'apparaît plus. Pour "
     "le revoir, cochez \"Show the setup at start\" dans le menu Options du jeu.",
     "&BAS: PC à 900 Mhz avec carte 3D ancienne.", "&MOYEN: PC à 1,5 GHz avec carte 3D de base.",
     "&HAUT: PC à 2,5 GHz avec carte 3D sophistiquée", "Exécuté dans la &fenêtre", "Entrelacer &Vsync",
     "&Logiciels TL"},
};

// The English labels of Play and Exit are only starting values: InitMain replaces them with the
// texts of the chosen language.
static const CWDLGCONTROL kMainControls[] = {
    {HWCFG_PLAY, CWDLG_DEFBUTTON, "Play Game", 178, 225, 86, 16},
    {HWCFG_TABS, CWDLG_TAB, "", 2, 64, 262, 157},
    {HWCFG_BANNER, CWDLG_PICTURE, "", 0, 0, 267, 62},
    {HWCFG_EXIT, CWDLG_BUTTON, "Exit", 3, 225, 86, 16},
};
// The closing 4 matches the number of entries in kMainControls and has to follow when a control is
// added or removed. The caption is set by InitMain from record.title.
static const CWDLGTEMPLATE kMainTemplate = {
    HWCFG_DLG_MAIN, "", 267, 246, "MS Sans Serif", 8, kMainControls, 4,
};

static const char *const kNoTnLText =
    "This game requires a 3D graphics accelerator with hardware transform and lighting (T&L).\n"
    "A quick test of your video card shows this feature may not be available.  The game may run very slowly "
    "or not at all.";

void HwConfigRegisterPages();  // HwConfigPages.cpp

const char *HwConfigGetSection() { return kSection; }

const char *const *HwConfigLoadTexts() {
  char path[SL_MAX_PATH];
  return HwConfigLoadTextsFrom(SlMakeExePath(path, "AutoRun.inf"));
}

// Only 1 (German) and 2 (French) pick another row; a missing file, section or key, or a value such
// as 7, gives row 0, English. The result points into static data, so the caller never frees it and
// may keep it.
const char *const *HwConfigLoadTextsFrom(const char *path) {
  int32_t languageId = 0;
  if (SlCfgOpen(path) >= 0) {
    if (SlCfgFindSection("Language") == 0)
      SlCfgGetInt(&languageId, "languageId", 0);
    SlCfgClose();
  }
  return kTexts[languageId == 1 || languageId == 2 ? languageId : 0];
}

// Ties each key of the file to the offset of its HWCONFIGRECORD member and to a default. Reading
// and writing both go through this table, so a setting added here is covered in both directions,
// while a record member left out, such as title or parent, stays the caller's business. The caller
// owns the table and frees it; null means it could not be made.
static SLFIELDTABLE *HwConfigMakeFields() {
  SLFIELDTABLE *table = SlFieldTableCreate(29);
  if (!table)
    return nullptr;
  // The default is relative: InitMain puts the program's base path in front before it looks for
  // the picture.
  SlFieldAddString(table, "bannerImage", offsetof(HWCONFIGRECORD, bannerImage), sizeof(HWCONFIGRECORD::bannerImage),
                   "Data\\ConfigBanner.bmp", 0);
  static const struct {
    const char *key;
    int offset;
    int32_t def;
    bool isBool;
  } kSettings[] = {
      {"deviceId", offsetof(HWCONFIGRECORD, deviceId), 0, false},
      {"hRes", offsetof(HWCONFIGRECORD, hRes), 1024, false},
      {"vRes", offsetof(HWCONFIGRECORD, vRes), 768, false},
      {"d3dFormat", offsetof(HWCONFIGRECORD, d3dFormat), 22, false},
      {"lockVsync", offsetof(HWCONFIGRECORD, lockVsync), 0, true},
      {"tripleBuffer", offsetof(HWCONFIGRECORD, tripleBuffer), 0, true},
      {"debug", offsetof(HWCONFIGRECORD, debug), 0, true},
      {"digDriverEnabled", offsetof(HWCONFIGRECORD, digDriverEnabled), 1, true},
      {"dig3dEnabled", offsetof(HWCONFIGRECORD, dig3dEnabled), 1, true},
      {"enableMP3Music", offsetof(HWCONFIGRECORD, enableMP3Music), 1, true},
      {"forceSoftwareVP", offsetof(HWCONFIGRECORD, forceSoftwareVP), 0, true},
      {"enableStencil", offsetof(HWCONFIGRECORD, enableStencil), 1, true},
      {"runHwConfig", offsetof(HWCONFIGRECORD, runHwConfig), 1, true},
      {"windowed", offsetof(HWCONFIGRECORD, windowed), 1, true},
      {"skipIntro", offsetof(HWCONFIGRECORD, skipIntro), 0, true},
      {"drawTer", offsetof(HWCONFIGRECORD, drawTer), 1, true},
      {"drawWater", offsetof(HWCONFIGRECORD, drawWater), 1, true},
      {"drawGrass", offsetof(HWCONFIGRECORD, drawGrass), 1, true},
      {"displayNone", offsetof(HWCONFIGRECORD, displayNone), 0, true},
      {"displaySimple", offsetof(HWCONFIGRECORD, displaySimple), 1, true},
      {"displayVerbose", offsetof(HWCONFIGRECORD, displayVerbose), 0, true},
      {"quickStart", offsetof(HWCONFIGRECORD, quickStart), 0, true},
      {"developer", offsetof(HWCONFIGRECORD, developer), 0, true},
      {"defaultDetail", offsetof(HWCONFIGRECORD, defaultDetail), 1, false},
      {"detailOverride", offsetof(HWCONFIGRECORD, detailOverride), 0, true},
      {"runWhileInactive", offsetof(HWCONFIGRECORD, runWhileInactive), 0, true},
      {"lockableBackbuffer", offsetof(HWCONFIGRECORD, lockableBackbuffer), 0, true},
  };
  for (const auto &s : kSettings) {
    // Both kinds are stored in int32_t members. The number settings get the full int32_t range as
    // limits, so this table narrows none of them.
    if (s.isBool)
      SlFieldAddBool(table, s.key, s.offset, s.def, 0);
    else
      SlFieldAddInt(table, s.key, s.offset, s.def, INT32_MIN, INT32_MAX, 0);
  }
  return table;
}

// Registers the main template and the page templates before Run can open the dialog by its number.
// The language is read here once and holds for the life of the object.
HWCONFIG::HWCONFIG()
    : record(), texts(HwConfigLoadTexts()), mainDialog(nullptr), page(nullptr), fields(nullptr), configPath(),
      result(0), direct3d(nullptr), selectedMode(-1), modes(), modeCount(0), hardwareDevice(1), hardwareTnL(1) {
  CwDlgRegisterTemplate(&kMainTemplate);
  HwConfigRegisterPages();
}

// Run sets both pointers to null after freeing them, so nothing is released twice. When Run leaves
// early because the OpenGL check failed, direct3d is still held and is released here.
HWCONFIG::~HWCONFIG() {
  SlFieldTableFree(fields);
  if (direct3d)
    direct3d->Release();
}

int HWCONFIG::Run() {
  // A null path becomes an empty one. The copy is what Run and WriteSettings use from here on.
  snprintf(configPath, sizeof configPath, "%s", record.configPath ? record.configPath : "");
  SlIniSetFile(configPath);
  // The marker is also passed as the default, so a file without the key can be told from one that
  // holds 0 or 1.
  int32_t runHwConfig = kNeverChosen;
  SlIniGetInt(&runHwConfig, kSection, "runHwConfig", kNeverChosen);
  // Leaves before the field table is read: the caller gets its record back as it was handed in,
  // not filled from the file.
  if (runHwConfig == 0) {
    SlIniClearFile();
    return 1;
  }

  void *library = Dx9LibraryLoad();
  Dx9CreateFn create = Dx9LibraryEntry(library);
  // A null direct3d has two causes, so create is tested first: without the entry point the message
  // is about DirectX, while an entry point that returned nothing falls through to the window
  // message below.
  direct3d = create ? create(D3D_SDK_VERSION) : nullptr;
  Dx9LibraryFree(library);
  if (!create) {
    SlMessageBox("This game requires DirectX 8.  Please install DirectX 8 and try again.", "DirectX 8 Required");
    return -1;
  }
  // The device stands on a display and OpenGL 2.1: where either is missing,
  // the first start says which, as every later start does.
  if (!direct3d || PlatWindowCheckGl() != 0) {
    char text[512], title[sizeof record.title + 1];
    snprintf(text, sizeof text, "The game window could not be created: %s.", PlatWindowLastError());
    // record.title may fill all its 255 bytes without a terminator. The precision stops the read
    // at the end of the array, and the buffer has one byte more for the terminator.
    snprintf(title, sizeof title, "%.*s", (int)sizeof record.title, record.title);
    SlMessageBox(text, title);
    return -1;
  }

  fields = HwConfigMakeFields();
  // Has to come before the capability check, which asks about the adapter in record.deviceId.
  SlFieldTableReadConfig(fields, configPath, kSection, &record);
  // Whatever the file holds for this key is dropped, so the launcher opens with it at 0.
  record.detailOverride = 0;
  // The first start shows the launcher once: "Always Show" starts unticked,
  // so it stays away until the player asks for it again.
  if (runHwConfig == kNeverChosen)
    record.runHwConfig = 0;

  D3DCAPS9 caps;
  // Only a warning: the launcher opens afterwards whether the query failed or the adapter lacks
  // the feature.
  if (direct3d->GetDeviceCaps((uint32_t)record.deviceId, D3DDEVTYPE_HAL, &caps) != D3D_OK ||
      !(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT))
    SlMessageBox(kNoTnLText, "Hardware T&L Required");

  // A SIGTERM during the checks above leaves as the launcher's exit, without
  // making its window first.
  result = 0;
  // The return value matters only as -1. The answer itself comes through result, which stays 0
  // (exit) unless CloseWith sets it.
  if (!PlatLastResortSignalled() && DoModal(record.instance, HWCFG_DLG_MAIN, record.parent) == -1)
    result = -1;  // never shown, so never answered

  // Exit (Esc, the window's Close) leaves the file as it was: at the first
  // start no file is made, so the next start is a first start again.
  if (result == 1)
    WriteSettings();
  SlFieldTableFree(fields);
  fields = nullptr;
  direct3d->Release();
  direct3d = nullptr;
  return result;
}

void HWCONFIG::WriteSettings() {
  // Low detail forces 16-bit colour, whatever format was read or picked before; the caller sees
  // the change too, since it is made in the record.
  if (record.defaultDetail == 0)
    record.d3dFormat = D3DFMT_R5G6B5;
  // The order matters: the folders must exist before the file can be made in them, and the file is
  // made private before any setting is written to it.
  SlCreateFileFolders(configPath);
  SlFileCreatePrivate(configPath);  // it may hold the online password
  // A file that cannot be written loses the changes, which the player is
  // told; the game still starts.
  if (SlFieldTableWriteIni(fields, nullptr, kSection, &record) != 0) {
    // The fixed text takes 73 characters and the terminator one, so 96 bytes beyond the longest
    // path are enough.
    char text[SL_MAX_PATH + 96];
    snprintf(text, sizeof text, "The settings could not be saved in %s. The game starts without the changes.",
             configPath);
    SlMessageBox(text, "Settings Not Saved");
  }
}

// The tabs go in as 0 general, 1 video and, for developers only, 2 developer; DialogProc turns
// these positions back into pages, so the two must change together. The audio text, number 4, is
// not used for a tab.
void HWCONFIG::InitMain(SLDIALOG dialog) {
  mainDialog = dialog;
  CwDlgSendItemMessage(dialog, HWCFG_TABS, TCM_INSERTITEM, 0, (SLLPARAM)texts[2]);
  CwDlgSendItemMessage(dialog, HWCFG_TABS, TCM_INSERTITEM, 1, (SLLPARAM)texts[3]);
  if (record.developer)
    CwDlgSendItemMessage(dialog, HWCFG_TABS, TCM_INSERTITEM, 2, (SLLPARAM)texts[5]);
  CwDlgSendItemMessage(dialog, HWCFG_TABS, TCM_SETCURSEL, 0, 0);
  ShowPage(HWCFG_PAGE_GENERAL, HWCFG_TABS);

  // A missing banner leaves the picture empty.
  char banner[SL_MAX_PATH];
  int length = snprintf(banner, sizeof banner, "%s%s", SlGetBasePath(), record.bannerImage);
  // snprintf returns the length it needed, so a path too long for the buffer is skipped instead of
  // being looked up cut short.
  if (length > 0 && length < (int)sizeof banner && SlFileExists(banner))
    CwDlgSendItemMessage(dialog, HWCFG_BANNER, WM_SETTEXT, 0, (SLLPARAM)banner);

  char title[sizeof record.title + 1];
  snprintf(title, sizeof title, "%.*s", (int)sizeof record.title, record.title);
  CwDlgSetCaption(dialog, title);
  CwDlgSendItemMessage(dialog, HWCFG_PLAY, WM_SETTEXT, 0, (SLLPARAM)texts[1]);
  CwDlgSendItemMessage(dialog, HWCFG_EXIT, WM_SETTEXT, 0, (SLLPARAM)texts[0]);
}

// Every way of answering the dialog ends here: 1 for Play, 0 for Exit and for closing the window.
void HWCONFIG::CloseWith(int answer) {
  result = answer;
  CwDlgEnd(mainDialog, answer);
}

// Returns 1 for a message it has dealt with and 0 for one it leaves alone.
SLLRESULT HWCONFIG::DialogProc(SLDIALOG dialog, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) {
  switch (message) {
  case WM_INITDIALOG:
    InitMain(dialog);
    return 1;
  case WM_NOTIFY: {
    const NMHDR *header = (const NMHDR *)lParam;
    if (!header || header->idFrom != HWCFG_TABS || header->code != TCN_SELCHANGE)
      return 0;
    // Indexed by tab position, not by page kind: the third tab, position 2, opens kind 3, because
    // kind 2 has no tab.
    static const int kPageOfTab[] = {HWCFG_PAGE_GENERAL, HWCFG_PAGE_VIDEO, HWCFG_PAGE_DEVELOPER};
    SLLRESULT tab = CwDlgSendItemMessage(dialog, HWCFG_TABS, TCM_GETCURSEL, 0, 0);
    if (tab >= 0 && tab < 3)
      ShowPage(kPageOfTab[tab], HWCFG_TABS);
    return 1;
  }
  case WM_COMMAND:
    if (SlLoWord(wParam) == HWCFG_PLAY)
      CloseWith(1);
    else if (SlLoWord(wParam) == HWCFG_EXIT)
      CloseWith(0);
    return 1;
  case WM_SYSCOMMAND:
    // The system uses the low four bits of the command itself, so they are masked off: 0xF063
    // still compares equal to SC_CLOSE, 0xF060.
    if ((wParam & 0xFFF0) != SC_CLOSE)
      return 0;
    CloseWith(0);
    return 1;
  case WM_CLOSE:
    CloseWith(0);
    return 1;
  case WM_SHOWWINDOW:
    if (wParam)
      HwConfigCenterWindow(CwDlgGetWindow(dialog));
    return 1;
  case WM_DESTROY:
    // The tab control lets go of the page before the page is destroyed, so it is not left holding
    // a dead dialog.
    CwDlgSetItemPage(dialog, HWCFG_TABS, nullptr);
    CwDlgDestroy(page);
    page = nullptr;
    return 1;
  default:
    return 0;
  }
}

// The record is copied back whatever the result, so after Exit the caller still sees the values
// read from the file and changes made to the record in the dialog, though none of them were saved.
int HwConfigRun(HWCONFIGRECORD *record) {
  HWCONFIG *launcher = new HWCONFIG();
  if (record)
    launcher->record = *record;
  int result = launcher->Run();
  if (record)
    *record = launcher->record;
  delete launcher;
  return result;
}

void HwConfigCenterWindow(SLWINDOW window) {
  if (!window)
    return;
  int frameWidth = 0, frameHeight = 0, desktopWidth = 0, desktopHeight = 0;
  PlatWindowGetFrameSize(window, &frameWidth, &frameHeight);
  PlatWindowGetDesktopSize(&desktopWidth, &desktopHeight);
  // With a frame of 800 by 600 on a 1920 by 1080 desktop, these become 801 and 601, and the window
  // goes to 559, 239. A window larger than the desktop gets a negative position and hangs over on
  // both sides.
  const int width = frameWidth + 1, height = frameHeight + 1;
  PlatWindowSetPosition(window, (desktopWidth - width) / 2, (desktopHeight - height) / 2);
}
