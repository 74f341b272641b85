// DEVWIN: the developer editor's window object. Outside editor mode it only
// keeps its clock and the selection rules; in editor mode the game's window
// becomes the editor's main window (1024 x 768): the game view at the top
// left, the project pane on the right, the script and entity panes below,
// drawn with our pane layer over the game's picture. The mouse over the game
// view picks, selects and drags entities; the menu saves them back into the
// world files they came from.
//
// The selection holds at most 127 entities followed by a null entry; its
// first entry is the entity the panes show. Entities that are destroyed
// leave the selection (ForgetEntity). Window thread only; one object.
#pragma once

#include "Src/SlDataPath.h"
#include "Src/SlSys.h"
#include "platform/window/PlatWindow.h"

class ENTBASE;
class DEVDIALOGPROJECT;
class DEVDIALOGSCRIPT;
class DEVDIALOGENTITY;

enum { DRAG_XZ = 0, DRAG_YAW = 1, DRAG_Y = 2 };

enum {
  DEV_SELECTION_SLOTS = 128,  // 127 entities and the null entry
  DEV_MAIN_WIDTH = 1024,
  DEV_MAIN_HEIGHT = 768,
  DEV_PROJECT_WIDTH = 224,
  DEV_BOTTOM_HEIGHT = 240,
  DEV_DRAG_THRESHOLD = 6,
};

// Menu 113's commands
enum {
  DEVCMD_SAVE = 40025,
  DEVCMD_EXIT = 40014,
  DEVCMD_SAVE_SELECTED = 40027,
  DEVCMD_SAVE_CHANGED = 40030,
  DEVCMD_SAVE_COINS = 40037,
  DEVCMD_UNDO = 40028,
  DEVCMD_DUPLICATE = 40031,
  DEVCMD_SCRIPT1 = 40032,
  DEVCMD_SCRIPT2 = 40033,
  DEVCMD_SCRIPT3 = 40034,
  DEVCMD_RANDOMIZE_COINS = 40039,
  DEVCMD_DEVINFO = 40015,
};

struct DEVPANERECT {
  int x, y, width, height;
};

// Where the main window's client size W x H puts the game view and the panes.
struct DEVLAYOUT {
  DEVPANERECT game, project, script, entity;
};
DEVLAYOUT DevLayoutPanes(int width, int height);

class DEVWIN {
public:
  DEVWIN();  // clears ECF_SELECTABLE of the bird flocks and the terrain
  ~DEVWIN();
  DEVWIN(const DEVWIN &) = delete;
  DEVWIN &operator=(const DEVWIN &) = delete;

  static DEVWIN *Get();  // the one object, or null

  void Update(float seconds);  // the clock and the hovered entity's blink

  // Editor mode on the game's window (it must have a GL context current);
  // 0, or -1 when the panes cannot be made.
  int EnterEditorMode(SLWINDOW gameWindow);
  void LeaveEditorMode();
  bool IsEditorMode() const { return editorMode; }
  SLWINDOW GetGameWindow() const { return gameWindow; }
  void LayoutPanes(int width, int height);
  void DrawPanes();  // one frame of the panes over the back buffer, in editor mode

  void SetRoot(ENTBASE *entity) { root = entity; }
  ENTBASE *GetRoot() const { return root; }
  DATAPATH &GetDataPath() { return dataPath; }

  // Input (client pixels of the game view; keys are virtual-key codes)
  void OnKeyDown(int key);
  void OnKeyUp(int key);
  void OnLButtonDown(int x, int y);
  void OnLButtonUp();
  void OnRButtonDown() { rightHeld = true; }
  void OnRButtonUp() { rightHeld = false; }
  void OnMouseMove(int x, int y);
  int OnMenuCommand(int id);  // 0, or -1 for a command not handled

  // Selection
  ENTBASE **GetSelection() { return selection; }
  int GetSelectionCount() const { return selectionCount; }
  int FindInSelection(const ENTBASE *entity) const;
  void AddToSelection(ENTBASE *entity);
  bool RemoveFromSelection(ENTBASE *entity);
  void ToggleSelection(ENTBASE *entity);
  void ClearSelection();
  void SelectOnly(ENTBASE *entity);
  void NotifySelection();
  ENTBASE *GetHovered() const { return hovered; }
  // Drops every pointer to an entity being destroyed.
  void ForgetEntity(const ENTBASE *gone);

  // Edits of the selection
  ENTBASE *Duplicate(ENTBASE *entity);
  void DuplicateSelection();
  void MoveSelectionXZ(float dx, float dz);
  void RaiseSelection(float dy);
  void RotateSelection(float dyaw);
  void MoveSelectionToTerrain(int x, int y);

  // Saving into the entities' world files
  void SaveEntity(ENTBASE *entity);
  void SaveSelection();
  void SaveChangedTree(ENTBASE *entity);
  void SaveCoinsTree(ENTBASE *entity);

  // The project pane's camera helpers
  void FrameSelection();
  void ViewFromSelection();
  ENTBASE *FindObserver();
  void SnapSelectionToViewpoint();

  // The nearest selectable entity under client point (x, y) of the game view.
  ENTBASE *PickEntity(int x, int y);
  void RunEditorScript(const char *fileName);

  int dragMode = DRAG_XZ;
  bool lockSelection = false;  // the project pane's Lock Selection

  DEVDIALOGPROJECT *GetProjectPane() const { return project; }
  DEVDIALOGSCRIPT *GetScriptPane() const { return script; }
  DEVDIALOGENTITY *GetEntityPane() const { return entityPane; }

private:
  static SLLRESULT GameWindowProc(SLWINDOW window, uint32_t message, SLWPARAM wParam, SLLPARAM lParam);
  SLLRESULT HandleGameMessage(SLWINDOW window, uint32_t message, SLWPARAM wParam, SLLPARAM lParam);
  void MoveSelectionBy(float dx, float dy, float dz);
  void DropSelectionAt(int index);
  void StartMove();
  void DragStep(int x, int y, int dx, int dy);
  void Hover(int x, int y);
  void DrawMenu();
  void SetHighlight(ENTBASE *entity, bool on);

  SLWINDOW gameWindow = nullptr;
  PLATWNDPROC previousProc = nullptr;
  int keptWidth = 0, keptHeight = 0;
  char keptTitle[128] = "";
  int viewWidth = 0, viewHeight = 0;
  int mainWidth = DEV_MAIN_WIDTH, mainHeight = DEV_MAIN_HEIGHT;
  bool editorMode = false;
  DATAPATH dataPath;
  ENTBASE *root = nullptr;
  DEVDIALOGPROJECT *project = nullptr;
  DEVDIALOGSCRIPT *script = nullptr;
  DEVDIALOGENTITY *entityPane = nullptr;

  ENTBASE *selection[DEV_SELECTION_SLOTS] = {};
  int selectionCount = 0;
  ENTBASE *hovered = nullptr;
  ENTBASE *terrain = nullptr;  // "Terrain" found at the last left press

  bool dragging = false, moving = false, rightHeld = false;
  bool spaceHeld = false, ctrlDown = false, shiftDown = false;
  int pressX = -1, pressY = -1, lastX = 0, lastY = 0;
  int accumX = 0, accumY = 0;
  float moveScale = 0.02f;
  float clock = 0;
};
