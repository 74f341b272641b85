// CwDialog: binds one dialog made from a template to one object. A template
// is a small table of controls (id, kind, text, rectangle in dialog units);
// a live dialog keeps each control's text and list entries. The shared
// StaticDialogProc hands every message to the object's DialogProc once
// WM_INITDIALOG has stored the object in the dialog's user data.
// Nothing here draws: a modal dialog is run by the installed runner, which
// shows it and turns the user's actions into WM_COMMAND and WM_CLOSE. A
// runner that shows it in a window tells the dialog its window and sends
// WM_SHOWWINDOW (wParam 1) before the window first appears.
// Tests drive dialogs by sending those messages themselves.
#pragma once

#include "Src/SlSys.h"
#include "platform/window/PlatMessages.h"

enum {
  CWDLG_BUTTON,
  CWDLG_DEFBUTTON,  // default push button
  CWDLG_LISTBOX,
  CWDLG_STATIC,
  CWDLG_EDIT,
  CWDLG_CHECKBOX,   // toggles itself when clicked
  CWDLG_RADIO,      // checks itself and clears the other radio buttons of its run in the template
  CWDLG_GROUPBOX,
  CWDLG_COMBOBOX,   // drop-down list
  CWDLG_TAB,        // tab names in its list; a page dialog may be shown inside it
  CWDLG_PICTURE,    // its text names a bitmap file (engine path); empty shows nothing
};

struct CWDLGCONTROL {
  int id;
  int kind;
  const char *text;
  int x, y, width, height;
};

struct CWDLGTEMPLATE {
  int id;
  const char *caption;
  int width, height;
  const char *font;
  int fontSize;
  const CWDLGCONTROL *controls;
  int controlCount;
};

// The program's dialog resources. Registering an id again replaces it.
void CwDlgRegisterTemplate(const CWDLGTEMPLATE *dialogTemplate);
const CWDLGTEMPLATE *CwDlgFindTemplate(int id);

struct CWDLG;  // a live dialog
typedef CWDLG *SLDIALOG;
typedef SLLRESULT (*CWDLGPROC)(SLDIALOG dialog, uint32_t message, SLWPARAM wParam, SLLPARAM lParam);

// Makes a dialog from a template and sends it WM_INITDIALOG with lParam;
// null when there is no such template.
SLDIALOG CwDlgCreate(int templateId, CWDLGPROC proc, SLLPARAM lParam);
void CwDlgDestroy(SLDIALOG dialog);  // sends WM_DESTROY first
// To the dialog procedure; a WM_SETTEXT it leaves alone sets the caption.
SLLRESULT CwDlgSendMessage(SLDIALOG dialog, uint32_t message, SLWPARAM wParam, SLLPARAM lParam);
// Messages to one control: WM_SETTEXT (lParam text); LB_ / CB_ADDSTRING and TCM_INSERTITEM
// (lParam text; answer the index), LB_ / CB_RESETCONTENT, LB_ / CB_GETCOUNT, LB_ / CB_SETCURSEL
// and TCM_SETCURSEL (wParam index, -1 none), LB_ / CB_ / TCM_GETCURSEL; BM_SETCHECK (wParam 0/1),
// BM_GETCHECK. -1 for a missing control.
SLLRESULT CwDlgSendItemMessage(SLDIALOG dialog, int id, uint32_t message, SLWPARAM wParam, SLLPARAM lParam);
void CwDlgSetUserData(SLDIALOG dialog, void *data);
void *CwDlgGetUserData(SLDIALOG dialog);
void CwDlgSetCaption(SLDIALOG dialog, const char *text);
const char *CwDlgGetCaption(SLDIALOG dialog);
const CWDLGTEMPLATE *CwDlgGetTemplate(SLDIALOG dialog);
const char *CwDlgGetItemText(SLDIALOG dialog, int id);  // null for a missing control
int CwDlgGetListCount(SLDIALOG dialog, int id);
const char *CwDlgGetListItem(SLDIALOG dialog, int id, int index);  // null when out of range
// Controls start enabled and visible; a missing control reads 0.
void CwDlgEnableItem(SLDIALOG dialog, int id, int enable);
int CwDlgIsItemEnabled(SLDIALOG dialog, int id);
void CwDlgShowItem(SLDIALOG dialog, int id, int show);
int CwDlgIsItemVisible(SLDIALOG dialog, int id);
// The window the dialog is shown in; null while it has none. Not owned.
void CwDlgSetWindow(SLDIALOG dialog, SLWINDOW window);
SLWINDOW CwDlgGetWindow(SLDIALOG dialog);
// The page dialog shown inside a tab control (null: none). Not owned.
void CwDlgSetItemPage(SLDIALOG dialog, int id, SLDIALOG page);
SLDIALOG CwDlgGetItemPage(SLDIALOG dialog, int id);
// What a user's action does, as the dialog manager would: a click on an enabled,
// visible button, check box or radio button updates its check state and sends
// WM_COMMAND (id, BN_CLICKED); choosing an entry of a list or drop-down list
// selects it and sends WM_COMMAND (id, LBN_SELCHANGE / CBN_SELCHANGE); choosing
// a tab selects it and sends WM_NOTIFY with TCN_SELCHANGE.
void CwDlgClickItem(SLDIALOG dialog, int id);
void CwDlgChooseItem(SLDIALOG dialog, int id, int index);
void CwDlgEnd(SLDIALOG dialog, intptr_t result);  // ends a modal dialog
int CwDlgIsEnded(SLDIALOG dialog);
intptr_t CwDlgGetResult(SLDIALOG dialog);

// Runs a modal dialog until CwDlgEnd. The default runner (CwDlgRunWindowed)
// draws it in its own window; the headless one, used without a display or
// with TMB_MSGBOX=stderr, writes the dialog's texts to the debugger output
// and presses the default button (then WM_CLOSE, then IDCANCEL) as a user
// would who reads and dismisses it. Null restores the default.
typedef void (*CWDLGRUNNER)(SLDIALOG dialog);
void CwDlgSetModalRunner(CWDLGRUNNER runner);
void CwDlgRunHeadless(SLDIALOG dialog);

class CwDialog {
public:
  CwDialog();
  // Modeless: the dialog stays until CwDlgDestroy. Null when the template is missing.
  virtual SLDIALOG Create(SLINSTANCE instance, int templateId, SLWINDOW parent);
  // Modal: returns the value given to CwDlgEnd, -1 when the template is missing.
  virtual intptr_t DoModal(SLINSTANCE instance, int templateId, SLWINDOW parent);
  virtual SLLRESULT DialogProc(SLDIALOG dialog, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) = 0;
  virtual ~CwDialog();

  static SLLRESULT StaticDialogProc(SLDIALOG dialog, uint32_t message, SLWPARAM wParam, SLLPARAM lParam);
  int SetText(const char *text);

protected:
  SLINSTANCE instance;
  SLDIALOG dialog;
};
