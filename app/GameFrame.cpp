// The game's frame: input pump, clock, update walk, draw passes, device
// hooks, clock access and the loading-screen redraw.
#include <cstdint>

#include "gui/TexFont2.h"
#include "Graphics/Hyp2.h"
#include "Graphics/I3dParticleGroup.h"
#include "Graphics/I3dScene.h"
#include "Src/Ds2Device.h"
#include "Src/Ds2Stream.h"
#include "Src/Dx9KernelView.h"
#include "Src/I3dViewport.h"
#include "Src/InputMap.h"
#include "Src/Rumble.h"
#include "Src/SlClock.h"
#include "Src/SlEvent.h"
#include "Src/SlInput.h"
#include "Src/SlLog.h"
#include "Src/SlPad.h"
#include "Src/SlTimer.h"
#include "app/Game.h"
#include "editor/DevEditor.h"
#include "entity/EntBase.h"
#include "entity/EntNode.h"
#include "entity/EntQuery.h"
#include "entity/GameEvents.h"
#include "entity/ScriptMgr.h"
#include "platform/sys/PlatHeap.h"
#include "platform/window/PlatCloseWatch.h"
#include "game/EntTmb1Game.h"
#include "menus/MenuControllerWatch.h"
#include "menus/MenuTrail.h"
#include "world/StaticObject.h"

enum : uint32_t { PAD_MENUSELECT_BIT = 0x200, PAD_HOME_BIT = 0x1000000 };
enum { GAME_EDITOR_KEY = 0x58 };  // F12, as a scan code

// Each step that can load a world (input, scripts, the editor, the update
// walk) is followed only while the program goes on: a load that the quit
// stopped (SlProgress) leaves entities made and never started, which no
// later step may update.
void GAME::Update() {
  // The editor holds the window meanwhile: its close only leaves the editor.
  PlatCloseWatchSet(editor && editor->IsEditorMode() ? nullptr : window);
  PumpInput();
  if (quitRequested)
    return;
  if (controllerWatch)
    MenuWatchControllers(root);
  // (The console's system menu, which would pause everything here, does not
  // exist on this platform: homeMenu stays 0.)
  if (clock) {
    SlClockUpdate(clock);
    GameSetFrameTimes(clock->realStep, clock->step, (float)clock->totalMs / 1000.0f);
  }
  float step = clock ? clock->scaledStep : 0.0f;
  if (scripts)
    scripts->Update(step);
  if (quitRequested)
    return;
  Ds2Update();
  StaticObjectFlashTick(step);
  if (editor) {
    editor->Update(clock ? clock->step : 0.0f);
    if (editor->IsEditorMode())
      for (ENTBASE **selected = editor->GetSelection(); *selected; ++selected)
        (*selected)->EditUpdate(step);
  }
  if (quitRequested)
    return;
  if (root) {
    root->UpdateTree(step);
    if (root)  // a script may destroy the root from inside the walk
      EntNodeReleaseDead(root->GetNode());
  }
  if (quitRequested)
    return;
  ReleaseOrphanedTree();
  if (ENTTMB1GAME *rules = GetRules())
    rules->PostUpdate();
  uint32_t now = SlGetMilliseconds();
  if (now > nextHeartbeatMs) {
    SlHeartbeat();
    nextHeartbeatMs = SlGetMilliseconds() + 1000;
  }
}

void GAME::PumpInput() {
  SlInputPoll();
  SlPadPostEvents(0);
  for (int i = 0; i < 4; i++) {
    SLPAD *pad = SlGetPad(i);
    if (i == 0) {
      if (pad->pressedButtons & PAD_MENUSELECT_BIT)
        SlAddEvent(SL_MENUSELECT, 0, 0);
      if (pad->releasedButtons & PAD_MENUSELECT_BIT)
        SlAddEvent(SL_MENUSELECT_REL, 0, 0);
    }
    if (pad->pressedButtons & PAD_HOME_BIT) {
      Ds2MuteStreams();
      Ds2MuteGroups();
      RumbleStopAll();
      if (root)
        root->GameEventPre(GE_SYSTEMMENU, nullptr);
      Ds2StopAll();
      return;
    }
    SlPadPostState(i);
  }
  SLEVENT event;
  while (SlGetEvent(&event) == 0) {
    if (event.type == SL_KEYDOWN && event.data0 == GAME_EDITOR_KEY && (developer || editorSwitch))
      ToggleEditorMode();
    if (windowed && editor && editor->IsEditorMode())
      for (ENTBASE **selected = editor->GetSelection(); *selected; ++selected)
        (*selected)->EditEvent(&event);
    inputMap->MapEvent(&event);
    InputMapMenuKeys(&event);
    MenuInput(&event);
    // A control that acted on the event marked it spent: one press acts once.
    if (event.type == SL_SPENT)
      continue;
    if (game)
      game->OnInput(&event);
    if (keyboardEnt)
      keyboardEnt->OnInput(&event);
  }
}

void GAME::SetControllerWatch(bool on) {
  if (on && !controllerWatch)
    MenuWatchControllersForget();
  controllerWatch = on;
}

int GAME::MenuInput(SLEVENT *event) { return menuRoot ? MenuTrailWalkInput(menuRoot, event) : 1; }

void GAME::DrawFrame() {
  if (font)
    font->SetDefault();
  if (drawViewport && viewport)
    viewport->DrawTree();
  if (drawViewportPost && viewport)
    viewport->DrawPostTree();
  if (drawMenuRoot && menuRoot)
    menuRoot->DrawTree();
  if (devDraw) {
    if (font)
      font->SetDefault();  // the passes above may have left another font
    if (viewport)
      viewport->EditDrawTree();
    if (menuRoot)
      menuRoot->EditDrawTree();
  }
}

void GAME::Render() {
  if (I3dBeginScene() == 0) {
    DrawFrame();
    bool editing = editor && editor->IsEditorMode();
    if (editing && root)
      root->DrawSelectedTree();
    I3dEndScene();
    if (editing)
      editor->DrawPanes();
  }
  if (exitScreenshot[0] && IsLastFrame())
    SaveFrame(exitScreenshot);
  if (I3dPresent() == -1)
    deviceLost = true;
}

// Each step of a load looks for a quit, and for the stop of the script run
// it is part of (past its deadline): once one is pending no frame is drawn
// and the load hears it. The gap runs from the end of a frame, so a frame
// slower than the gap (a crowded menu tree) still leaves the load its time.
int GAME::ProgressRedraw() {
  if (QuitPending() || (scripts && scripts->RunStopped()))
    return SL_PROGRESS_STOP;
  if (SlGetMilliseconds() < nextRedrawMs)
    return 0;
  redrawCount++;
  // The frame is the engine's own, not the script's whose load it shows:
  // nothing it draws is charged to that script or refused by it.
  {
    const PLATHEAPNOBODY nobody;
    drawViewport = drawViewportPost = false;
    GAME::Render();
    drawViewport = drawViewportPost = true;
  }
  nextRedrawMs = SlGetMilliseconds() + 66;
  return 1;
}

void GAME::OnResize(int width, int height) {
  GAMEAPP::OnResize(width, height);
  SetMouseFactors(1.0f, 1.0f);
  SetCursorBounds();
}

void GAME::OnDeviceLost() {
  I3dParticleGroupFreeBuffers();
  Hyp2FreeBuffers();
}

void GAME::OnDeviceReset() {
  I3dParticleGroupCreateBuffers();
  Hyp2CreateBuffers();
}

void GAME::SetTimeScale(float factor) {
  if (clock)
    SlClockSetScale(clock, (int32_t)(factor * 1024.0f));
}

void GAME::PushPause() {
  if (clock)
    SlClockPause(clock);
}

void GAME::PopPause() {
  if (clock)
    SlClockResume(clock);
}

void GAME::ForcePause() {
  if (!clock)
    return;
  clock->pauseNesting = 1;
  SlClockSkipFrame(clock);
}

void GAME::ForceResume() {
  if (clock)
    clock->pauseNesting = 0;
}

bool GAME::IsPaused() const { return clock && clock->pauseNesting == 1; }

void GAME::SetupView(ENTBASE *camera) {
  const float kDefaultFov = 1.0471799f;
  EntView view{};
  if (camera && camera->GetCameraView(&view)) {
    I3dSetViewTransform(&view.view);
    D3dSetEyePosition(&view.eye);
  } else {
    MATRIX4 identity;
    I3dSetViewTransform(Mat4Identity(&identity));
    view.fov = kDefaultFov;
  }
  MATRIX4 projection;
  I3dPerspectiveMatrix(&projection, view.fov, I3dGetAspect(), 0.1f, 2000.0f);
  I3dSetProjectionTransform(&projection, 0);
}
