// DEVWIN: creation, editor mode, the main window's layout and messages,
// the mouse and keys over the game view, and the menu.
#include "editor/DevWin.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Src/MathMat4Inverse.h"
#include "Src/MathPick.h"
#include "Src/SlEvent.h"
#include "Src/SlLog.h"
#include "editor/DevDialogEntity.h"
#include "editor/DevDialogProject.h"
#include "editor/DevDialogScript.h"
#include "entity/EntBase.h"
#include "platform/dialog/PlatPanes.h"
#include "world/BirdFlock.h"
#include "world/EntTerrain2.h"

// The window procedure is static and gets no object, so it finds the editor through this pointer.
static DEVWIN *gDevWin;

DEVLAYOUT DevLayoutPanes(int width, int height) {
  // At 1024 x 768 this is 228: the game view gets 796 x 528 and the project pane starts at x =
  // 796, leaving 4 pixels free at the right edge.
  const int right = DEV_PROJECT_WIDTH + 4;
  DEVLAYOUT layout;
  layout.project = {width - right, 0, DEV_PROJECT_WIDTH, height};
  layout.game = {0, 0, width - right, height - DEV_BOTTOM_HEIGHT};
  layout.script = {0, height - DEV_BOTTOM_HEIGHT, (width - DEV_PROJECT_WIDTH) / 2, DEV_BOTTOM_HEIGHT};
  layout.entity = {(width - right) / 2, height - DEV_BOTTOM_HEIGHT, (width - right) / 2, DEV_BOTTOM_HEIGHT};
  return layout;
}

DEVWIN::DEVWIN() {
  gDevWin = this;
  // Bird flocks and the terrain cannot be picked until their class flags are set again.
  BIRDFLOCK::statics.classFlags &= ~ECF_SELECTABLE;
  ENTTERRAIN2::statics.classFlags &= ~ECF_SELECTABLE;
}

DEVWIN::~DEVWIN() {
  // Gives the game's window its own procedure, size and title back while the fields that hold them
  // still exist.
  LeaveEditorMode();
  if (gDevWin == this)
    gDevWin = nullptr;
}

DEVWIN *DEVWIN::Get() { return gDevWin; }

void DEVWIN::Update(float seconds) {
  clock += seconds;
  // The highlight changes eight times a second: off for clock 0 to 0.125, on from 0.125 to 0.25.
  // Selected entities are left out, so their highlight stays steady.
  if (hovered && FindInSelection(hovered) < 0)
    SetHighlight(hovered, (int)(clock * 8.0f) % 2 == 1);
}

int DEVWIN::EnterEditorMode(SLWINDOW window) {
  if (editorMode)
    return 0;
  // The panes are opened before any field is set, so a failure returns with editor mode still off
  // and nothing to undo here.
  if (!window || PlatPanesOpen(window) != 0)
    return -1;
  editorMode = true;
  gameWindow = window;
  // Size and title must be read before they are changed below; LeaveEditorMode puts these values
  // back.
  PlatWindowGetClientSize(window, &keptWidth, &keptHeight);
  PlatWindowGetTitle(window, keptTitle, sizeof keptTitle);
  project = new DEVDIALOGPROJECT(this);
  script = new DEVDIALOGSCRIPT();
  entityPane = new DEVDIALOGENTITY();
  // The old procedure is kept for two uses: messages are passed on to it during editor mode, and
  // it is reinstalled on leaving.
  previousProc = PlatWindowSetProc(window, GameWindowProc);
  PlatWindowShowCursor(1);
  PlatWindowSetClientSize(window, DEV_MAIN_WIDTH, DEV_MAIN_HEIGHT);
  PlatWindowCentre(window);
  PlatWindowSetTitle(window, "Editor Mode");
  LayoutPanes(DEV_MAIN_WIDTH, DEV_MAIN_HEIGHT);
  NotifySelection();
  return 0;
}

void DEVWIN::LeaveEditorMode() {
  if (!editorMode)
    return;
  // The game's procedure goes back first, so the WM_SIZE sent below reaches the game and not the
  // editor's layout code.
  PlatWindowSetProc(gameWindow, previousProc);
  PlatPanesClose();
  delete project;
  delete script;
  delete entityPane;
  project = nullptr;
  script = nullptr;
  entityPane = nullptr;
  editorMode = false;  // the game's answer to the size below draws a plain frame
  PlatWindowSetClientSize(gameWindow, keptWidth, keptHeight);
  PlatWindowCentre(gameWindow);
  PlatWindowSetTitle(gameWindow, keptTitle);
  PlatWindowSendMessage(gameWindow, WM_SIZE, SIZE_RESTORED, SlMakeLong(keptWidth, keptHeight));
  previousProc = nullptr;
  gameWindow = nullptr;
  // The selection and the hovered entity do not outlive editor mode; root stays, so a later entry
  // works on the same tree.
  memset(selection, 0, sizeof selection);
  selectionCount = 0;
  hovered = nullptr;
  dragging = moving = false;
}

// The game view gets its own size: the game draws into that part of the back buffer.
void DEVWIN::LayoutPanes(int width, int height) {
  if (!editorMode)
    return;
  // DrawPanes computes its rectangles again from this size, so the panes and the game view agree.
  mainWidth = width;
  mainHeight = height;
  DEVLAYOUT layout = DevLayoutPanes(width, height);
  viewWidth = layout.game.width;
  viewHeight = layout.game.height;
  PlatPanesSetViewRect(0, 0, viewWidth, viewHeight);
  SLLPARAM size = SlMakeLong(viewWidth, viewHeight);
  // The game is told the size of its view, 796 x 528 in a 1024 x 768 window. The old procedure is
  // called directly, because a message to the window would come back through HandleGameMessage and
  // lay out again.
  if (previousProc)
    previousProc(gameWindow, WM_SIZE, SIZE_RESTORED, size);
}

SLLRESULT DEVWIN::GameWindowProc(SLWINDOW window, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) {
  if (!gDevWin || !gDevWin->editorMode)
    return PlatWindowDefProc(window, message, wParam, lParam);
  return gDevWin->HandleGameMessage(window, message, wParam, lParam);
}

// The SDL window is the main window and the game view a part of it: size
// and close belong to the main window, the rest to the view.
SLLRESULT DEVWIN::HandleGameMessage(SLWINDOW window, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) {
  int x = SlLoWord((uintptr_t)lParam), y = SlHiWord((uintptr_t)lParam);
  // During a captured drag the pointer can be left of or above the window. A coordinate of -5 then
  // arrives as 65531, and is treated as 0.
  x = x > 32767 ? 0 : x;
  y = y > 32767 ? 0 : y;
  PLATWNDPROC next = previousProc;
  switch (message) {
  case WM_SIZE:
    // A minimized window keeps its last layout and the message goes on to the game. Other sizes
    // stop here, since LayoutPanes has already sent the game its own size.
    if (wParam != SIZE_MINIMIZED) {
      LayoutPanes(x, y);
      return 0;
    }
    break;
  case WM_CLOSE:
    // Closing the window in editor mode only ends editor mode; the game does not get this message.
    LeaveEditorMode();
    return 0;
  case WM_NCHITTEST:  // the system pointer stays in editor mode
    return PlatWindowDefProc(window, message, wParam, lParam);
  case WM_KEYDOWN: OnKeyDown((int)wParam); break;
  case WM_KEYUP: OnKeyUp((int)wParam); break;
  case WM_MOUSEMOVE:
    OnMouseMove(x, y);
    SlAddEvent(SL_EDITMOUSE, x, y);
    break;
  case WM_LBUTTONDOWN: OnLButtonDown(x, y); break;
  case WM_LBUTTONUP: OnLButtonUp(); break;
  case WM_RBUTTONDOWN: OnRButtonDown(); break;
  case WM_RBUTTONUP: OnRButtonUp(); break;
  default: break;
  }
  // Keys and mouse messages handled above still reach the game, with their original parameters.
  return next ? next(window, message, wParam, lParam) : PlatWindowDefProc(window, message, wParam, lParam);
}

void DEVWIN::OnKeyDown(int key) {
  switch (key) {
  case VK_SPACE:
    spaceHeld = true;
    // Yaw dragging lasts while Space is held. Releasing it selects DRAG_XZ, whichever mode was set
    // before.
    dragMode = DRAG_YAW;
    if (project)
      project->UpdateDragTabs();
    break;
  case VK_CONTROL: ctrlDown = true; break;
  case VK_SHIFT: shiftDown = true; break;
  case 'W':
    if (ctrlDown)
      SaveSelection();
    break;
  default: break;
  }
}

void DEVWIN::OnKeyUp(int key) {
  switch (key) {
  case VK_SPACE:
    spaceHeld = false;
    dragMode = DRAG_XZ;
    if (project)
      project->UpdateDragTabs();
    break;
  case VK_CONTROL: ctrlDown = false; break;
  case VK_SHIFT: shiftDown = false; break;
  default: break;
  }
}

void DEVWIN::OnLButtonDown(int x, int y) {
  // Looked up again at each press, so a drag uses the terrain of the present root; null makes
  // DragStep move by pixel distance instead.
  terrain = root ? root->FindName("Terrain") : nullptr;
  dragging = true;
  moving = false;
  accumX = accumY = 0;
  PlatPanesSetMouseCapture(1);
  pressX = lastX = x;
  pressY = lastY = y;
  // With the lock on, the press changes no selection, but dragging is already set, so the locked
  // selection can still be moved.
  if (lockSelection)
    return;
  ENTBASE *picked = PickEntity(x, y);
  if (ctrlDown)
    ToggleSelection(picked);
  else if (FindInSelection(picked) < 0)
    SelectOnly(picked);
}

void DEVWIN::OnLButtonUp() {
  dragging = false;
  PlatPanesSetMouseCapture(0);
}

void DEVWIN::Hover(int x, int y) {
  ENTBASE *picked = PickEntity(x, y);
  if (picked == hovered)
    return;
  // The blink may have stopped in either phase, so the old entity is set to its steady state: lit
  // if selected, dark if not.
  if (hovered)
    SetHighlight(hovered, FindInSelection(hovered) >= 0);
  hovered = picked;
  SlLog(SLLOG_INFO, "Entity under cursor: %s\n", hovered ? hovered->GetName() : "NONE");
}

void DEVWIN::OnMouseMove(int x, int y) {
  // A move to the press point is ignored. The last position is left as it was, so the next step's
  // difference also covers the skipped move.
  if (x == pressX && y == pressY)
    return;
  if (!dragging) {
    Hover(x, y);
    return;
  }
  int dx = x - lastX, dy = y - lastY;
  lastX = x;
  lastY = y;
  if (!selectionCount)
    return;
  if (!moving) {
    // The sums are signed, so small movements back and forth cancel out. Moves of 4 and then 3
    // pixels give 7, which passes the threshold of 6; only the last 3 go into the first DragStep.
    accumX += dx;
    accumY += dy;
    if (abs(accumX) <= DEV_DRAG_THRESHOLD && abs(accumY) <= DEV_DRAG_THRESHOLD)
      return;
    StartMove();
  }
  DragStep(x, y, dx, dy);
}

void DEVWIN::StartMove() {
  // Runs once per drag, before the first step, because moving stays set until the next press.
  if (shiftDown)
    DuplicateSelection();
  moving = true;
}

void DEVWIN::DragStep(int x, int y, int dx, int dy) {
  switch (dragMode) {
  case DRAG_XZ: {
    if (rightHeld)
      return;
    if (terrain) {
      // With a terrain the selection follows the pointer's position, not the distance it moved.
      MoveSelectionToTerrain(x, y);
      return;
    }
    // At a scale of 0.02, 50 pixels make 1 unit. Client y grows downwards, so dy is negated to
    // make an upward drag positive.
    float a = (float)dx * moveScale, b = (float)-dy * moveScale;
    MATRIX4 camera;
    Mat4InvertRigid(PickGetView(), &camera);
    const float *f = camera.m[2];
    // Upward drags move along the horizontal part of f, sideways drags at right angles to it. With
    // f = (0, 0, 1), 50 pixels right give (1, 0) and 50 pixels up give (0, 1). The horizontal part
    // is not scaled back to length 1, so a steeply tilted camera moves the selection less per
    // pixel.
    MoveSelectionXZ(f[0] * b + f[2] * a, f[2] * b - f[0] * a);
    break;
  }
  case DRAG_YAW: RotateSelection((float)dx * 0.02f); break;
  // Dragging up by 100 pixels gives dy = -100 and raises the selection by 1.
  case DRAG_Y: RaiseSelection((float)dy * -0.01f); break;
  default: break;
  }
}

int DEVWIN::OnMenuCommand(int id) {
  switch (id) {
  case DEVCMD_SAVE: SlBeep(880, 100); return 0;
  case DEVCMD_SAVE_SELECTED: SaveSelection(); return 0;
  case DEVCMD_SAVE_CHANGED: SaveChangedTree(root); return 0;
  case DEVCMD_SAVE_COINS: SaveCoinsTree(root); return 0;
  // Works on the first selected entity only; that entry is null when nothing is selected.
  case DEVCMD_DUPLICATE: Duplicate(selection[0]); return 0;
  case DEVCMD_SCRIPT1: RunEditorScript("Script1.lua"); return 0;
  case DEVCMD_SCRIPT2: RunEditorScript("Script2.lua"); return 0;
  case DEVCMD_SCRIPT3: RunEditorScript("Script3.lua"); return 0;
  // These commands count as handled but do nothing, so the caller gets 0 and not the -1 of an
  // unknown id.
  case DEVCMD_EXIT:
  case DEVCMD_UNDO:  // no undo block is ever made
  case DEVCMD_RANDOMIZE_COINS:
  case DEVCMD_DEVINFO:
    return 0;
  default: return -1;
  }
}

// Menu 113, as the menu row of the project pane.
void DEVWIN::DrawMenu() {
  struct Item {
    int id;
    const char *text;
  };
  static const Item kFile[] = {{DEVCMD_SAVE, "Save"},
                               {DEVCMD_SAVE_SELECTED, "Save Selected Entity"},
                               {DEVCMD_SAVE_CHANGED, "Save All Changed Entities"},
                               {DEVCMD_SAVE_COINS, "Save All Coins"},
                               {DEVCMD_EXIT, "Exit"}};
  static const Item kEdit[] = {{DEVCMD_UNDO, "Undo changes!"},
                               {DEVCMD_DUPLICATE, "Duplicate Entity"},
                               {DEVCMD_RANDOMIZE_COINS, "Randomize Coins in Crop"}};
  static const Item kScripts[] = {
      {DEVCMD_SCRIPT1, "Script1.lua"}, {DEVCMD_SCRIPT2, "Script2.lua"}, {DEVCMD_SCRIPT3, "Script3.lua"}};
  static const Item kHelp[] = {{DEVCMD_DEVINFO, "DevInfo"}};
  struct Menu {
    const char *text;
    const Item *items;
    int count;
  };
  static const Menu kMenus[] = {{"File", kFile, 5}, {"Edit", kEdit, 3}, {"Scripts", kScripts, 3}, {"Help", kHelp, 1}};
  for (const Menu &menu : kMenus) {
    if (!PlatPaneMenu(menu.text))
      continue;
    // The choice is only noted inside the loop and carried out after the menu is ended, so a save
    // or a script does not run in the middle of drawing it.
    int chosen = 0;
    for (int i = 0; i < menu.count; ++i)
      if (PlatPaneMenuItem(menu.items[i].id, menu.items[i].text))
        chosen = menu.items[i].id;
    PlatPaneMenuEnd();
    if (chosen)
      OnMenuCommand(chosen);
  }
}

void DEVWIN::DrawPanes() {
  // When the frame cannot begin, nothing is drawn and PlatPanesEndFrame is not called. The three
  // pane objects exist whenever editorMode is set, so they are used below without a test.
  if (!editorMode || !PlatPanesBeginFrame())
    return;
  DEVLAYOUT layout = DevLayoutPanes(mainWidth, mainHeight);
  const DEVPANERECT &p = layout.project, &s = layout.script, &e = layout.entity;
  PlatPaneBegin("Project", p.x, p.y, p.width, p.height, 1);
  DrawMenu();
  project->Draw();
  PlatPaneEnd();
  PlatPaneBegin("Script", s.x, s.y, s.width, s.height, 0);
  script->Draw();
  PlatPaneEnd();
  PlatPaneBegin("Entity", e.x, e.y, e.width, e.height, 0);
  entityPane->Draw();
  PlatPaneEnd();
  PlatPanesEndFrame();
}
