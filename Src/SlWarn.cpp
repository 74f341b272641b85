// Runtime warnings: each goes to the debugger output and, while collection
// is on, into one growing text shown in the "Runtime Warnings" dialog at exit.
#include <cstdarg>
#include <cstdio>

#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "Src/SlTextBuf.h"
#include "Src/SlWarnDlg.h"

static SLTEXTBUF *gWarnings;

void SlWarnStart(int enable) {
  if (enable && !gWarnings)
    gWarnings = new SLTEXTBUF(2048);
}

void SlWarning(const char *sourceFile, int line, int, const char *format, ...) {
  char message[256];
  va_list args;
  va_start(args, format);
  vsnprintf(message, sizeof message, format, args);
  va_end(args);
  char text[512];
  snprintf(text, sizeof text, "%s(%i) : Warning: %s\n", sourceFile, line, message);
  SlDebugOutput(text);
  if (gWarnings)
    gWarnings->Append(text);
}

void SlWarnDump() {
  if (gWarnings)
    SlDebugOutput(gWarnings->GetText());
}

int SlWarnShowDialog() {
  if (!gWarnings)
    return 0;
  return SlWarnRunDialog(gWarnings->GetText());
}

void SlWarnShutdown() {
  delete gWarnings;
  gWarnings = nullptr;
}

int SlWarnRunDialog(const char *text) {
  SLWARNDLG *dialog = new SLWARNDLG;
  dialog->SetText(text);
  dialog->DoModal(SlGetInstance(), SLWARNDLG_TEMPLATE, nullptr);
  delete dialog;
  return 1;
}
