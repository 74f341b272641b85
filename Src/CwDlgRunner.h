// The modal runner that shows a dialog in its own window (platform/dialog),
// with its pages inside tab controls. Where nobody could answer a window (no
// display, or TMB_MSGBOX=stderr) it runs the headless runner instead.
#pragma once

#include "Src/CwDialog.h"

void CwDlgRunWindowed(SLDIALOG dialog);
// Shows the dialog whatever the environment says: frames drawn, or -1 when
// no window could be made (the dialog is then left as it was).
int CwDlgShowWindow(SLDIALOG dialog);
