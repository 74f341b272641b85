/*
 * Passes the application's calls on to a window object that the constructor makes and Release
 * deletes. After Release the pointer is null, so calls do nothing or return a neutral value such
 * as -1, and a second Release is harmless. The change callback is kept outside the object, in
 * state shared by the whole program.
 */
#include "editor/DevEditor.h"

#include "editor/DevWin.h"

static DEVCHANGEFN gChangeFn;
static void *gChangeArgument;
static bool gNotifyHeld;

void DevSetChangeCallback(DEVCHANGEFN fn, void *argument) {
  gChangeFn = fn;
  gChangeArgument = argument;
}

void DevNotifyChange() {
  if (gChangeFn && !gNotifyHeld)
    gChangeFn(gChangeArgument);
}

void DevHoldNotify(bool on) { gNotifyHeld = on; }

DEVEDITOR::DEVEDITOR(SLINSTANCE) : win(new DEVWIN()) {}

DEVEDITOR::~DEVEDITOR() { Release(); }

void DEVEDITOR::Release() {
  delete win;
  win = nullptr;
}

void DEVEDITOR::SetDataPath(const char *folder) {
  if (win)
    win->GetDataPath().SetPath(folder);
}

void DEVEDITOR::Update(float seconds) {
  if (win)
    win->Update(seconds);
}

bool DEVEDITOR::IsEditorMode() const { return win && win->IsEditorMode(); }

ENTBASE **DEVEDITOR::GetSelection() {
  // Callers can still read the first entry after Release and find the end of the list.
  static ENTBASE *none[1] = {nullptr};
  return win ? win->GetSelection() : none;
}

int DEVEDITOR::EnterEditorMode(SLWINDOW gameWindow) { return win ? win->EnterEditorMode(gameWindow) : -1; }

void DEVEDITOR::LeaveEditorMode() {
  if (win)
    win->LeaveEditorMode();
}

void DEVEDITOR::SetRoot(ENTBASE *entity) {
  if (win)
    win->SetRoot(entity);
}

void DEVEDITOR::OnResize(int width, int height) {
  if (win)
    win->LayoutPanes(width, height);
}

int DEVEDITOR::OnMenuCommand(int id) { return win ? win->OnMenuCommand(id) : -1; }

SLWINDOW DEVEDITOR::GetGameWindow() const { return win ? win->GetGameWindow() : nullptr; }

void DEVEDITOR::DrawPanes() {
  if (!win)
    return;
  // Changes made by the panes while they draw are dropped, not queued, so the callback cannot
  // start a frame inside this one.
  DevHoldNotify(true);
  win->DrawPanes();
  DevHoldNotify(false);
}

void DEVEDITOR::ForgetEntity(const ENTBASE *gone) {
  if (win)
    win->ForgetEntity(gone);
}
