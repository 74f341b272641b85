// The way back through the screens. Each hand-over to a screen with a way
// back (a back control) notes the screen left, the control that had its
// focus and the choice it held (MENU3BASE::GetChoice); when a screen on
// that trail opens again (a sub-screen's accept or Esc, a question's No) it
// takes the focus on that control instead of its first one and its choice
// again, and the trail is cut back to it. A screen reached afresh opens on
// its own first focus. Window thread only.
#pragma once

class ENTBASE;
class MENU3BASE;
struct SLEVENT;

// Gives an input event to the menus' tree under root: a control pressed by
// it (its activation) is the control its screen is left by, whatever the
// focus did between the press and the moment it is read (the pointer may
// have moved on over another button). The walk's code.
int MenuTrailWalkInput(ENTBASE *root, SLEVENT *ev);
// Before a menu is made: which menu's control has the focus now, and its id.
void MenuTrailNoteFocus();
// The id of menu's control that the press being walked names, else the one
// that had the focus when the last menu was made; -1 when it had none or
// another menu's was noted.
int MenuTrailFocusLeft(const MENU3BASE *menu);
// The id of menu's control that has the focus now; -1 when none has.
int MenuFocusedId(const MENU3BASE *menu);
// A screen of class fromClass, its focus on focusId (-1 none) and holding
// choice (-1 none), handed over to opened, already started (null: no
// hand-over). When opened's class is on the trail, opened takes the focus
// on the control left there (when it can take it), then the choice it held
// there, and the trail is cut there; otherwise fromClass joins it when
// opened has a back control.
void MenuTrailHandOver(const char *fromClass, int focusId, int choice, MENU3BASE *opened);
// Forgets the trail: the press-start screen starts the front end afresh.
void MenuTrailClear();
