// GAMEAPP: the application framework. Owns the main window, the message
// loop, the device's creation, loss and reset, the shared dynamic buffers,
// the debug log's start and stop lines and the order in which the engine
// starts and stops. It knows nothing of the game: the derived class fills
// in the virtual hooks. One object exists; its constructor publishes it
// (GAMEAPP::Get). Window thread only.
#pragma once

#include <cstdint>

#include "Src/SlSys.h"
#include "platform/window/PlatMessages.h"

class I3DVERTEXBUFFER;
class I3DINDEXBUFFER;

class GAMEAPP {
public:
  GAMEAPP();
  ~GAMEAPP();  // not virtual: the one object is destroyed as what it is

  // Hooks, in their fixed order
  // -1 ends the start as a failure; 1 ends it as the player chose (the
  // launcher's Exit), so the program ends without a failing status.
  virtual int ReadConfig() { return 0; }
  virtual void OnCreated() {}
  virtual void Init() {}
  virtual void Shutdown() {}
  virtual void Update() {}
  virtual void Render() {}
  virtual void OnDeviceLost() {}
  virtual void OnDeviceReset() {}
  virtual void OnActivate();
  virtual void OnDeactivate();
  virtual void OnWindowActivate(int flag);
  virtual void OnResize(int width, int height);

  static GAMEAPP *Get();

  int Run();    // Start, the loop, Stop; -1 when the start failed, else 0
  int Start();  // 0; 1 when the player chose not to play; -1 when it failed
  void MessageLoop();
  void Stop();
  void Frame();
  void Present();
  int ResetDevice();  // 0, or -1 when the reset failed (retried next pass)
  void RequestQuit() { quitRequested = true; }
  // On: the window holds the pointer where it is (no position events);
  // off: lets it go.
  void SetMouseCapture(bool on);
  // Force the system cursor shown (on) or hidden (off); while forced, the
  // client area no longer hides it.
  void ShowCursorOn();
  void ShowCursorOff();
  void LaunchAtExit();  // starts launchAtExit without waiting
  void SetMouseFactors(float x, float y) { mouseFactorX = x; mouseFactorY = y; }
  void SetTitle(const char *text);  // at most 127 characters kept
  // Ends the loop after that many frames (0: no limit), for unattended runs.
  void SetFrameLimit(int frames) { frameLimit = frames; }
  int GetFrameCount() const { return frameCount; }
  // The frame now running is the last one the limit allows.
  bool IsLastFrame() const { return frameLimit > 0 && frameCount + 1 >= frameLimit; }
  void Activate();
  void Deactivate();
  SLLRESULT WindowProc(SLWINDOW window, uint32_t message, SLWPARAM wParam, SLLPARAM lParam);

  int32_t backBufferWidth = 648;
  int32_t backBufferHeight = 514;
  int32_t clientWidth = 648;
  int32_t clientHeight = 514;
  int32_t d3dFormat = 22;
  int32_t deviceId = 0;
  bool active = false;
  bool running = false;
  bool quitRequested = false;
  SLWINDOW window = nullptr;
  SLINSTANCE instance = nullptr;
  bool windowed = true;
  bool debug = false;
  bool developer = false;
  bool lockVsync = false;
  bool mouseFromWindow = true;
  bool cursorHiddenInClient = false;
  bool mouseCaptured = false;
  bool noResize = true;
  int32_t capturePosX = 0, capturePosY = 0;
  float mouseFactorX = 1.0f, mouseFactorY = 1.0f;
  bool cursorForced = false;
  bool shadowPass = false;
  const char *launchAtExit = nullptr;  // command line run when the program ends
  int32_t runWhileInactive = 0;
  int32_t lockableBackbuffer = 0;
  bool noInstanceCheck = false;
  bool deviceLost = false;
  I3DVERTEXBUFFER *sharedVertexBuffer = nullptr;
  I3DINDEXBUFFER *sharedIndexBuffer = nullptr;
  char title[128] = "kZ App";

protected:
  int CreateMainWindow();  // 0, or -1 without a window
  int CreateDevice();      // 0, or -1 when the device could not be had
  void CreateSharedBuffers();
  void ReleaseSharedBuffers();
  void ReleaseDevice();  // the shared buffers, then the device
  void SetDefaultStates();
  void AnswerRaiseRequest();  // another copy was started: come forward
  SLLRESULT HitTest(SLWINDOW window, SLWPARAM wParam, SLLPARAM lParam);
  void StartDebugLog();
  void StopDebugLog();

private:
  bool quitPosted = false;  // the window is gone: the loop ends
  bool minimized = false;
  int frameLimit = 0;
  int frameCount = 0;
  int instanceLock = -1;
};
