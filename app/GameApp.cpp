#include "app/GameApp.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "Graphics/D3dVb.h"
#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dParticles.h"
#include "Graphics/I3dQuads.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Src/D3dTex.h"
#include "Src/Dx9Kernel.h"
#include "Src/Dx9KernelLights.h"
#include "Src/I3dViewport.h"
#include "Src/SlEvent.h"
#include "Src/SlInput.h"
#include "Src/SlLog.h"
#include "platform/sys/PlatInstance.h"
#include "platform/sys/PlatLastResort.h"
#include "platform/window/PlatCloseWatch.h"
#include "platform/window/PlatWindow.h"

static GAMEAPP *gApp = nullptr;
static const char kWindowClass[] = "KZGAME";

GAMEAPP::GAMEAPP() {
  gApp = this;
  SetMouseCapture(false);
}

GAMEAPP::~GAMEAPP() {
  if (gApp == this)
    gApp = nullptr;
}

GAMEAPP *GAMEAPP::Get() { return gApp; }

void GAMEAPP::OnActivate() {
  SlKbdAcquire(1);
  SlMouseAcquire(1);
}

void GAMEAPP::OnDeactivate() {
  SlKbdAcquire(0);
  SlMouseAcquire(0);
}

void GAMEAPP::OnWindowActivate(int) { SlJoyAcquire(0, 1); }

void GAMEAPP::OnResize(int width, int height) {
  D3dSetBackBufferSize(width, height);
  clientWidth = width;
  clientHeight = height;
}

void GAMEAPP::SetTitle(const char *text) {
  snprintf(title, sizeof title, "%s", text ? text : "");
}

void GAMEAPP::SetMouseCapture(bool on) {
  mouseCaptured = on;
  PlatWindowHoldMouse(window, on ? 1 : 0);
}

void GAMEAPP::ShowCursorOn() {
  cursorForced = true;
  PlatWindowShowCursor(1);
}

void GAMEAPP::ShowCursorOff() {
  cursorForced = false;
  PlatWindowShowCursor(0);
}

void GAMEAPP::LaunchAtExit() { SlRunProgram(launchAtExit, 0); }

// A start that ended early (the launcher left, a SIGTERM during the
// start-up, a failure) has begun the program's own end, as the loop's end has.
int GAMEAPP::Run() {
  const int started = Start();
  if (started != 0) {
    PlatLastResortQuitTakenUp();
    return started == -1 ? -1 : 0;
  }
  MessageLoop();
  PlatLastResortQuitTakenUp();
  Stop();
  return 0;
}

static SLLRESULT GameAppStaticProc(PLATWINDOW *window, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) {
  GAMEAPP *app = GAMEAPP::Get();
  if (!app)
    return PlatWindowDefProc(window, message, wParam, lParam);
  return app->WindowProc(window, message, wParam, lParam);
}

// The device sizes a full-screen window to the mode it sets (or the
// desktop's, when the display lacks that mode); until then a window larger
// than the desktop could not even be made.
static void AppFitFullScreenWindow(int *width, int *height) {
  int desktopWidth = 0, desktopHeight = 0;
  SlGetDesktopSize(&desktopWidth, &desktopHeight);
  if (desktopWidth <= 0 || desktopHeight <= 0)
    return;
  if (*width <= 0 || *width > desktopWidth || *height <= 0 || *height > desktopHeight) {
    *width = desktopWidth;
    *height = desktopHeight;
  }
}

int GAMEAPP::CreateMainWindow() {
  gApp = this;
  PlatWindowRegisterClass(kWindowClass, GameAppStaticProc);
  int width = windowed ? clientWidth : backBufferWidth;
  int height = windowed ? clientHeight : backBufferHeight;
  if (!windowed)
    AppFitFullScreenWindow(&width, &height);
  int flags = PLATWINDOW_OPENGL | PLATWINDOW_HIDDEN | (windowed ? 0 : PLATWINDOW_FULLSCREEN);
  // CW_USEDEFAULT centres the window on the desktop.
  window = PlatWindowCreateEx(kWindowClass, title, CW_USEDEFAULT, CW_USEDEFAULT, width, height, flags, this);
  return window ? 0 : -1;
}

// The save folder the game will use; an empty one (no folder's path fits)
// is the current folder, where the saves then go.
static char *AppSaveFolder(char *out, const char *title) {
  SlMakeUserFolder(out, title, "Saves");
  if (!out[0])
    snprintf(out, SL_MAX_PATH, "./");
  return out;
}

int GAMEAPP::Start() {
  if (!noInstanceCheck) {
    char folder[SL_MAX_PATH];
    int held = 0;
    instanceLock = PlatInstanceLock(AppSaveFolder(folder, title), &held);
    if (held)
      return -1;  // the running copy was asked to come forward
    if (instanceLock < 0) {
      // Unlocked, another copy could write the same saves beside this one.
      char text[SL_MAX_PATH + 256];
      snprintf(text, sizeof text,
               "The save folder %s cannot be locked (%s). The game does not start, so that no other copy "
               "writes the same saves.",
               folder, PlatInstanceLastError());
      SlMessageBox(text, title);
      return -1;
    }
  }
  // From the launcher to the game's window the display is never left
  // without the program's connection.
  const PLATDISPLAYHOLD display;
  // The configuration is read before the window exists: the window is made
  // at its configured size, since it is not resized afterwards.
  const int configured = ReadConfig();
  if (configured != 0)
    return configured;
  if (CreateMainWindow() != 0) {
    char text[512];
    snprintf(text, sizeof text, "The game window could not be created: %s.", PlatWindowLastError());
    SlMessageBox(text, title);
    return -1;
  }
  SlStart(window, instance);
  StartDebugLog();
  if (CreateDevice() != 0)
    return -1;
  // Full screen too: here no device maps the window by itself.
  PlatWindowShow(window, 1);
  PlatCloseWatchSet(window);
  OnCreated();
  D3dSetNormalizeNormals(1);
  Init();
  running = true;
  active = true;
  SlInputStart(0, windowed ? 1 : 0);
  SlJoyAcquire(0, 1);
  return 0;
}

int GAMEAPP::CreateDevice() {
  D3dInit();
  D3dTexInit(4);
  const int displays = D3dAdapterCount();
  if (displays > 0 && (deviceId < 0 || deviceId >= displays)) {
    // No such display: the first one rather than no game.
    SlLog(SLLOG_INFO, "deviceId=%i names no display (there are %i): using the first\n", deviceId, displays);
    deviceId = 0;
  }
  int flags = lockVsync ? D3DK_VSYNC : 0;
  if (windowed) {
    SlGetDesktopSize(&backBufferWidth, &backBufferHeight);
    if (noResize) {
      backBufferWidth = clientWidth;
      backBufferHeight = clientHeight;
    }
    if (lockableBackbuffer)
      flags |= D3DK_LOCKABLE;
  } else if (!D3dHasDisplayMode(deviceId, backBufferWidth, backBufferHeight)) {
    // A mode the display does not offer falls back to the desktop's own.
    int chosenWidth = backBufferWidth, chosenHeight = backBufferHeight;
    SlGetDesktopSize(&backBufferWidth, &backBufferHeight);
    SlLog(SLLOG_INFO, "Full screen hRes=%i vRes=%i is not offered by the display: using the desktop's %ix%i\n",
          chosenWidth, chosenHeight, backBufferWidth, backBufferHeight);
  }
  if (D3dCreateDevice(deviceId, window, windowed, backBufferWidth, backBufferHeight, (uint32_t)d3dFormat, flags) ==
      -1)
    return -1;
  I3dSetViewport(0, 0, gDx9.screenWidth, gDx9.screenHeight, 0.0f, 1.0f);
  I3dSetClearColor(0, 0, 0);
  I3dClear(1);
  I3dPresent();
  for (int stage = 0; stage < 4; stage++) {
    I3dSetMinFilter(stage, 2);
    I3dSetMagFilter(stage, 2);
  }
  CreateSharedBuffers();
  return 0;
}

void GAMEAPP::CreateSharedBuffers() {
  sharedVertexBuffer = new I3DVERTEXBUFFER;
  sharedVertexBuffer->Create(true, 39, 4000);
  sharedIndexBuffer = new I3DINDEXBUFFER;
  sharedIndexBuffer->Create(true, 8000);
  I3dSetDynamicVertexBuffer(sharedVertexBuffer);
  I3dSetDynamicIndexBuffer(sharedIndexBuffer);
}

void GAMEAPP::ReleaseSharedBuffers() {
  // The drawing layer must not keep buffers that are about to go.
  I3dSetDynamicVertexBuffer(nullptr);
  I3dSetDynamicIndexBuffer(nullptr);
  delete sharedVertexBuffer;
  sharedVertexBuffer = nullptr;
  delete sharedIndexBuffer;
  sharedIndexBuffer = nullptr;
}

void GAMEAPP::ReleaseDevice() {
  ReleaseSharedBuffers();
  D3dShutdown();
}

void GAMEAPP::MessageLoop() {
  while (!quitPosted) {
    // Inactive, the loop waits for messages (in slices, so a quit is seen).
    int taken = PlatWindowPumpMessages(active ? 0 : 100);
    if (quitPosted)
      break;
    AnswerRaiseRequest();  // also while inactive or minimised
    if (taken == 0 && active && running)
      Frame();
    // Also while inactive: a SIGTERM to a game in the background ends it.
    if (quitRequested || PlatLastResortSignalled()) {
      // The window outlives the device (the device draws into it): it is
      // destroyed by Stop, after the device is gone.
      Deactivate();
      running = false;
      quitPosted = true;
    }
  }
}

void GAMEAPP::AnswerRaiseRequest() {
  if (!PlatInstanceTakeRaiseRequest() || !window)
    return;
  PlatWindowFlash(window, 2);
  PlatWindowRaise(window);
}

// A frame whose update the program's end came in draws nothing: the update
// may have stopped halfway (see GAME::Update).
void GAMEAPP::Frame() {
  if (!active)
    return;
  Update();
  if (!quitRequested)
    Present();
  frameCount++;
  if (frameLimit > 0 && frameCount >= frameLimit)
    quitRequested = true;
}

void GAMEAPP::Present() {
  if (!D3dDeviceOk()) {
    deviceLost = true;
    if (D3dDeviceNeedsReset())
      ResetDevice();
  }
  if (!deviceLost)
    Render();
}

void GAMEAPP::SetDefaultStates() {
  I3dSetCullMode(3);
  I3dSetZFunc(4);
  I3dSetLighting(0);
  I3dSetFogEnable(0);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(5);
  I3dSetDestBlend(6);
  I3dSetAlphaTestEnable(1);
  I3dSetAlphaRef(2);
  I3dSetAlphaFunc(5);
  I3dSetColorOp(0, 2);
  I3dSetColorArg1(0, 3);
  I3dSetAlphaOp(0, 2);
  I3dSetAlphaArg1(0, 3);
  I3dSetColorOp(1, 1);
  I3dSetAlphaOp(1, 1);
  for (int stage = 0; stage < 4; stage++) {
    I3dSetMinFilter(stage, 2);
    I3dSetMagFilter(stage, 2);
  }
}

int GAMEAPP::ResetDevice() {
  ReleaseSharedBuffers();
  I3dParticlesFreeBuffers();
  OnDeviceLost();
  if (D3dReset() != 0)
    return -1;
  deviceLost = false;
  D3dVbForgetBound();
  D3dResetStateCache();
  SetDefaultStates();
  D3dRestoreLights();
  CreateSharedBuffers();
  I3dParticlesCreateBuffers();
  OnDeviceReset();
  return 0;
}

void GAMEAPP::Stop() {
  PlatCloseWatchSet(nullptr);
  active = false;
  running = false;
  SlInputStop();
  Shutdown();
  ReleaseDevice();
  StopDebugLog();
  SlWarnDump();
  SlWarnShowDialog();
  SlWarnShutdown();
  SlStop();
  D3dTexShutdown();
  if (window) {
    PlatWindowDestroy(window);
    window = nullptr;
  }
  PlatWindowUnregisterClass(kWindowClass);
  PlatInstanceUnlock(instanceLock);
  instanceLock = -1;
  if (launchAtExit)
    LaunchAtExit();
}

static void AppLogSessionLine(const char *what) {
  time_t now = time(nullptr);
  struct tm local = *std::localtime(&now);  // window thread only
  SlLog(SLLOG_INFO, "Debug Session %s %02i/%02i/%04i %02i:%02i:%02i\n", what, local.tm_mon + 1, local.tm_mday,
        local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
}

void GAMEAPP::StartDebugLog() {
  if (!debug) {
    SlLogSetLevels(0);
    return;
  }
  char path[SL_MAX_PATH];
  snprintf(path, sizeof path, "%sDebug.txt", SlGetBasePath());
  SlLogSetFile(path);
  SlLogSetLevels(-1);
  SlLogDeleteFile();
  SlLogSetOutputs(SLLOG_TOFILE | SLLOG_TODEBUGGER);
  AppLogSessionLine("started");
}

void GAMEAPP::StopDebugLog() {
  if (debug)
    AppLogSessionLine("stopped");
}

void GAMEAPP::Activate() {
  active = true;
  SlJoyAcquire(0, 1);
  OnActivate();
}

void GAMEAPP::Deactivate() {
  active = false;
  OnDeactivate();
}

// Windowed, the system cursor is hidden while it is over the client area
// (unless forced on), on each change only.
SLLRESULT GAMEAPP::HitTest(SLWINDOW win, SLWPARAM wParam, SLLPARAM lParam) {
  if (!windowed)
    return HTCLIENT;
  SLLRESULT hit = PlatWindowDefProc(win, WM_NCHITTEST, wParam, lParam);
  bool inClient = hit == HTCLIENT;
  if (inClient != cursorHiddenInClient) {
    if (!cursorForced)
      PlatWindowShowCursor(inClient ? 0 : 1);
    cursorHiddenInClient = inClient;
  }
  return hit;
}

SLLRESULT GAMEAPP::WindowProc(SLWINDOW win, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) {
  switch (message) {
  case WM_DESTROY:
    Deactivate();
    running = false;
    PlatWindowShowCursor(1);
    quitPosted = true;
    window = nullptr;
    return 0;
  case WM_PAINT:
    if (running)
      Render();  // also while inactive: an uncovered window is drawn again
    break;
  case WM_SIZE:
    if (wParam == SIZE_MINIMIZED) {
      minimized = true;
      Deactivate();
    } else {
      // A minimised window reports no size: the size of its restore counts.
      if (windowed)
        OnResize(SlLoWord((uintptr_t)lParam), SlHiWord((uintptr_t)lParam));
      // No focus message re-activates a window that runs while inactive.
      if (minimized && runWhileInactive)
        Activate();
      minimized = false;
    }
    if (running)
      Render();
    break;
  case WM_NCHITTEST:
    return HitTest(win, wParam, lParam);
  case WM_ACTIVATE:
    OnWindowActivate(1);
    // Focus changes are the only activation messages here: they also stand
    // for the application's activation.
    if (!runWhileInactive) {
      if (SlLoWord(wParam) != WA_INACTIVE)
        Activate();
      else
        Deactivate();
    }
    break;
  case WM_CLOSE:
  case WM_ENDSESSION:
    PlatLastResortQuitAsked();
    quitRequested = true;
    return 0;  // the loop ends; Stop destroys the window after the device
  case WM_CHAR:
    SlAddEvent(SL_CHAR, (int)wParam, 0);
    break;
  case WM_SYSKEYDOWN:
  case WM_SYSKEYUP:
    return 0;
  case WM_MOUSEMOVE:
    if (!mouseFromWindow || mouseCaptured)
      return 0;
    capturePosX = (int16_t)SlLoWord((uintptr_t)lParam);
    capturePosY = (int16_t)SlHiWord((uintptr_t)lParam);
    SlAddEvent(SL_MOUSEPOS, SlFloatBits((float)capturePosX * mouseFactorX),
               SlFloatBits((float)capturePosY * mouseFactorY));
    return 0;
  default:
    break;
  }
  return PlatWindowDefProc(win, message, wParam, lParam);
}
