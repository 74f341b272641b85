// Panes drawn with Dear ImGui inside one of our GL windows, over what the
// window's own drawing left there: the developer editor's windows beside
// the game view. One set of panes exists at a time (window thread only).
//
// Input: while the panes are open, every SDL event goes to ImGui first.
// Mouse events reach the window only inside the view rectangle and while
// no pane holds the mouse (or always while the window has the capture);
// keys reach it unless a pane's edit box has the keyboard.
//
// Drawing is immediate: between PlatPanesBeginFrame and PlatPanesEndFrame
// the caller lays out its panes with the calls below, which answer what the
// user did in the frame. Every control has a caller-chosen id (unique in its
// pane); the rectangle it was drawn at is kept for PlatPanesGetItemRect.
#pragma once

struct PLATWINDOW;

// 0, or -1 when the window has no GL context current or panes are open.
int PlatPanesOpen(PLATWINDOW *window);
void PlatPanesClose();
int PlatPanesIsOpen();
void PlatPanesSetViewRect(int x, int y, int width, int height);
void PlatPanesSetMouseCapture(int on);

// Frame: Begin is refused (0) without open panes; End renders the frame
// into the current back buffer over the whole window.
int PlatPanesBeginFrame();
void PlatPanesEndFrame();

// A pane at a fixed place (pixels); menuBar gives it a menu row. Every
// PlatPaneBegin needs its PlatPaneEnd.
void PlatPaneBegin(const char *title, int x, int y, int width, int height, int menuBar);
void PlatPaneEnd();
// A region of the pane that scrolls what is drawn in it.
void PlatPaneChildBegin(int id);
void PlatPaneChildEnd();

// Menu row: PlatPaneMenu opens a menu (1 while it is open, then draw its
// items and call PlatPaneMenuEnd); an item answers 1 when chosen.
int PlatPaneMenu(const char *text);
int PlatPaneMenuItem(int id, const char *text);
void PlatPaneMenuEnd();

// Keeps the next control on the current row, at pixel x (-1: just after
// the previous control); sets the next control's width (0: its own,
// negative: up to that many pixels before the pane's right edge).
void PlatPaneSameLine(int x);
void PlatPaneSetCursor(int x, int y);  // in the pane, pixels
void PlatPaneNextWidth(int width);

void PlatPaneText(const char *text);
void PlatPaneBoxedText(int id, const char *text, int width);  // a label with a frame
int PlatPaneButton(int id, const char *text, int width);      // 1 when clicked
// The box shows checked; 1 when the user toggled it (checked then holds the new state).
int PlatPaneCheckbox(int id, const char *text, int *checked);
// A row of tabs; selected is changed and 1 answered when the user picks another.
int PlatPaneTabs(int id, const char *const *labels, int count, int *selected);

enum {
  PLATPANE_EDIT_CHANGED = 1,  // the text changed in this frame
  PLATPANE_EDIT_LEFT = 2,     // the box lost the keyboard in this frame
};
// A one-line edit box on text (size bytes with the terminator): the
// PLATPANE_EDIT_ bits.
int PlatPaneEdit(int id, char *text, int size);

// Scroll-bar codes, numbered as Windows numbers them.
enum {
  PLATPANE_SB_LINELEFT = 0,
  PLATPANE_SB_LINERIGHT = 1,
  PLATPANE_SB_PAGELEFT = 2,
  PLATPANE_SB_PAGERIGHT = 3,
  PLATPANE_SB_THUMBTRACK = 5,
};
// A horizontal scroll bar over minimum..maximum showing position, with a
// step arrow at each end: the code of what the user did (position holds the
// thumb's place for PLATPANE_SB_THUMBTRACK), or -1.
int PlatPaneScrollBar(int id, int minimum, int maximum, int *position);

// A tree item; open: -1 leaves it, 0 closes, 1 opens. 1 while it is open
// with children (then draw them and call PlatPaneTreePop). clicked is set
// to 1 when the user clicked the item's text.
int PlatPaneTreeItem(int id, const char *text, int hasChildren, int selected, int open, int *clicked);
void PlatPaneTreePop();
void PlatPaneScrollToItem();  // brings the control just drawn into view

// A list of lines (the newest at the end), height pixels high.
void PlatPaneList(int id, const char *const *lines, int count, int height);

// The colour (0xAARRGGBB) at window pixel (x, y), y down, of what the
// window's back buffer holds; 0 outside it or without panes.
unsigned PlatPanesReadPixel(int x, int y);

// Where control id was drawn in the last frame (window pixels): 0, or -1
// when it was not drawn.
int PlatPanesGetItemRect(int id, int *x, int *y, int *width, int *height);
