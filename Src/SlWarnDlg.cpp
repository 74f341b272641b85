/*
 * Builds the dialog from a static template and fills its list when WM_INITDIALOG arrives, so
 * SetText has to come before DoModal and its text must stay alive until then.
 */
#include "Src/SlWarnDlg.h"

#include <cstring>
#include <string>

static const CWDLGCONTROL kWarnControls[] = {
    {IDOK, CWDLG_DEFBUTTON, "OK", 185, 220, 50, 14},
    {SLWARNDLG_LIST, CWDLG_LISTBOX, "", 7, 7, 401, 211},
};
static const CWDLGTEMPLATE kWarnTemplate = {
    SLWARNDLG_TEMPLATE, "Dialog", 415, 241, "MS Shell Dlg", 8, kWarnControls, 2,
};

SLWARNDLG::SLWARNDLG() : text(nullptr) { CwDlgRegisterTemplate(&kWarnTemplate); }

SLLRESULT SLWARNDLG::DialogProc(SLDIALOG dialog, uint32_t message, SLWPARAM wParam, SLLPARAM) {
  switch (message) {
  case WM_INITDIALOG:
    CwDlgSetCaption(dialog, "Runtime Warnings");
    // The newline is stepped over but not listed: "a\nb\n" gives two entries and no empty third,
    // and null text gives none.
    for (const char *line = text ? text : ""; *line;) {
      const char *end = strchr(line, '\n');
      size_t length = end ? (size_t)(end - line) : strlen(line);
      std::string entry(line, length);
      CwDlgSendItemMessage(dialog, SLWARNDLG_LIST, LB_ADDSTRING, 0, (SLLPARAM)entry.c_str());
      line += length + (end ? 1 : 0);
    }
    return 1;  // the dialog window opens in front by itself
  case WM_COMMAND:
    if (SlLoWord(wParam) == IDOK)
      CwDlgEnd(dialog, 0);
    return 1;
  default:
    return 0;
  }
}
