// DEVEDITOR: the developer editor as the application sees it. The game
// makes one at start-up, gives it the editor data folder and a change
// callback (which draws one frame of the game), updates it every frame and
// asks it whether editor mode is on and what is selected.
#pragma once

#include "Src/SlSys.h"

class DEVWIN;
class ENTBASE;

typedef void (*DEVCHANGEFN)(void *argument);
void DevSetChangeCallback(DEVCHANGEFN fn, void *argument);
// Calls the change callback, except while the editor's panes are being
// drawn (the frame that draws them shows the change).
void DevNotifyChange();
void DevHoldNotify(bool on);

class DEVEDITOR {
public:
  explicit DEVEDITOR(SLINSTANCE instance);
  ~DEVEDITOR();
  DEVEDITOR(const DEVEDITOR &) = delete;
  DEVEDITOR &operator=(const DEVEDITOR &) = delete;

  void SetChangeCallback(DEVCHANGEFN fn, void *argument) { DevSetChangeCallback(fn, argument); }
  void SetDataPath(const char *folder);
  void Update(float seconds);
  bool IsEditorMode() const;
  ENTBASE **GetSelection();  // null-terminated; an empty array outside editor mode

  int EnterEditorMode(SLWINDOW gameWindow);  // 0, or -1 when the panes cannot be made
  void LeaveEditorMode();
  void SetRoot(ENTBASE *entity);
  void OnResize(int width, int height);
  int OnMenuCommand(int id);
  SLWINDOW GetGameWindow() const;
  void DrawPanes();
  void ForgetEntity(const ENTBASE *gone);
  void Release();  // deletes the window object
  DEVWIN *GetWin() const { return win; }

private:
  DEVWIN *win;
};
