// Modal dialogs drawn with Dear ImGui (OpenGL 2 back end) in their own SDL
// window. The dialog is seen through a view: a table of controls (positions
// in dialog units) with their current texts, lists and states; a click or a
// choice made by the user goes back to the view, which runs the dialog's own
// logic. One action is taken per frame, after the frame is drawn, so a view
// may replace its pages in answer. The runner never blocks where nobody can
// answer: PlatDlgCanShow is false without a display or with TMB_MSGBOX=stderr.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct PLATWINDOW;

// Control kinds, numbered as the dialog templates number them.
enum {
  PLATDLG_BUTTON,
  PLATDLG_DEFBUTTON,
  PLATDLG_LISTBOX,
  PLATDLG_STATIC,
  PLATDLG_EDIT,
  PLATDLG_CHECKBOX,
  PLATDLG_RADIO,
  PLATDLG_GROUPBOX,
  PLATDLG_COMBOBOX,
  PLATDLG_TAB,
  PLATDLG_PICTURE,  // text: engine path of a BMP file
};

struct PLATDLGITEM {
  int id;
  int kind;
  const char *text;  // valid until the next call on the view
  int x, y, width, height;
  int checked;
  int enabled;
  int visible;
  int selection;  // -1 none
  int listCount;
};

class PlatDlgView {
public:
  virtual ~PlatDlgView() = default;
  virtual const char *GetCaption() = 0;
  virtual void GetSize(int *width, int *height) = 0;  // dialog units
  virtual int GetItemCount() = 0;
  virtual void GetItem(int index, PLATDLGITEM *out) = 0;
  virtual const char *GetListEntry(int index, int entry) = 0;
  // The page shown inside tab control index, or null; owned by the view.
  virtual PlatDlgView *GetPage(int index) = 0;
  // The window is made and about to appear (centred on the desktop unless
  // the view places it); it lives until the run ends.
  virtual void Shown(PLATWINDOW *) {}
  virtual void Click(int id) = 0;
  virtual void Choose(int id, int entry) = 0;
  virtual void Close() = 0;  // the window's close button
  virtual bool IsEnded() = 0;
};

int PlatDlgCanShow();
// Shows the view until it ends: the number of frames drawn, or -1 when no
// window could be made.
int PlatDlgRunModal(PlatDlgView *view);
// The size of the BMP a picture control at this engine path shows: 0, or -1
// when it cannot be read (the control then stays empty).
int PlatDlgPictureSize(const char *path, int *width, int *height);
// Queues a click on control id of the dialog (not of its pages), taken after
// the next frame is drawn: lets scripted runs and tests answer a dialog.
void PlatDlgPostClick(int id);
void PlatDlgClearPosted();

// The next frame a dialog window draws, as the user sees it: where the
// window stands on the desktop and its pixels (0xAARRGGBB, rows from the
// top). Lets tests look at a dialog.
struct PLATDLGSHOT {
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int px, int py) const {
    return px >= 0 && py >= 0 && px < width && py < height ? pixels[(size_t)py * width + px] : 0;
  }
};
void PlatDlgCaptureNextFrame(PLATDLGSHOT *shot);  // null: none
