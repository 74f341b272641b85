// SLWARNDLG: the "Runtime Warnings" dialog (template 101): one list entry per
// line of the collected warnings and an OK button.
#pragma once

#include "Src/CwDialog.h"

enum {
  SLWARNDLG_TEMPLATE = 101,
  SLWARNDLG_LIST = 1001,
};

class SLWARNDLG : public CwDialog {
public:
  SLWARNDLG();
  void SetText(const char *warnings) { text = warnings; }  // not copied
  SLLRESULT DialogProc(SLDIALOG dialog, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) override;

private:
  const char *text;
};
