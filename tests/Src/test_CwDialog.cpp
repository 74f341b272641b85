/*
 * Runs dialogs without a user: a test either sends the commands itself or installs a modal runner
 * that sends them while DoModal waits. Templates are registered first and then found by id. The
 * object arrives as the parameter of WM_INITDIALOG and is kept as the dialog's user data. The
 * modal runner and the debug output hook outlive a test, so each test that sets one clears it
 * again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Src/CwDialog.h"
#include "Src/SlLog.h"
#include "Src/SlWarnDlg.h"
#include "support/LogRestore.h"

static const CWDLGCONTROL kControls[] = {
    {IDOK, CWDLG_DEFBUTTON, "OK", 10, 10, 50, 14},
    {IDCANCEL, CWDLG_BUTTON, "Cancel", 70, 10, 50, 14},
    {200, CWDLG_STATIC, "Label", 10, 30, 100, 8},
};
// The final 3 is the number of entries in kControls and has to change with them.
static const CWDLGTEMPLATE kTemplate = {500, "Test", 200, 100, "MS Shell Dlg", 8, kControls, 3};

// Records what reaches the object and ends on OK or Cancel.
class RecordingDialog : public CwDialog {
public:
  // Returning 1 marks a message as handled; 0 leaves it to the dialog manager. The results 7 and 8
  // differ from IDOK and IDCANCEL, so a 7 shows that the object itself ended the dialog on OK.
  SLLRESULT DialogProc(SLDIALOG dialog, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) override {
    seen.push_back(message);
    if (message == WM_INITDIALOG)
      initParam = lParam;
    if (message == WM_COMMAND && (SlLoWord(wParam) == IDOK || SlLoWord(wParam) == IDCANCEL)) {
      CwDlgEnd(dialog, SlLoWord(wParam) == IDOK ? 7 : 8);
      return 1;
    }
    return 0;
  }
  std::vector<uint32_t> seen;
  SLLPARAM initParam = 0;
};

TEST(CwDialog, ModelessDialogGetsItsObjectAndMessages) {
  CwDlgRegisterTemplate(&kTemplate);
  RecordingDialog object;
  SLDIALOG dialog = object.Create(nullptr, 500, nullptr);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(object.initParam, (SLLPARAM)&object);
  EXPECT_EQ(CwDlgGetUserData(dialog), &object);
  EXPECT_STREQ(CwDlgGetItemText(dialog, 200), "Label");
  EXPECT_EQ(object.SetText("Renamed"), 1);  // left to the dialog manager
  EXPECT_STREQ(CwDlgGetCaption(dialog), "Renamed");
  EXPECT_EQ(CwDlgSendMessage(dialog, WM_COMMAND, IDCANCEL, 0), 1);
  // Ending only marks the dialog and stores the result. It can still be queried until
  // CwDlgDestroy, which sends the final WM_DESTROY.
  EXPECT_TRUE(CwDlgIsEnded(dialog));
  EXPECT_EQ(CwDlgGetResult(dialog), 8);
  CwDlgDestroy(dialog);
  EXPECT_EQ(object.seen, (std::vector<uint32_t>{WM_INITDIALOG, WM_SETTEXT, WM_COMMAND, WM_DESTROY}));
}

TEST(CwDialog, MessagesWithoutAnObjectAreNotHandled) {
  CwDlgRegisterTemplate(&kTemplate);
  SLDIALOG dialog = CwDlgCreate(500, CwDialog::StaticDialogProc, 0);  // no object given
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(CwDlgSendMessage(dialog, WM_COMMAND, IDOK, 0), 0);
  EXPECT_FALSE(CwDlgIsEnded(dialog));
  CwDlgDestroy(dialog);
}

TEST(CwDialog, MissingTemplateFails) {
  // A lambda without captures can reach only variables of static storage, hence the static string
  // here and the similar ones in later tests.
  static std::string debug;
  SlSetDebugOutputHook([](const char *text) { debug += text; });
  RecordingDialog object;
  EXPECT_EQ(object.Create(nullptr, 9999, nullptr), nullptr);
  // Without a template no message is ever sent, and -1 tells the failure from a dialog's own
  // result.
  EXPECT_EQ(object.DoModal(nullptr, 9999, nullptr), -1);
  SlSetDebugOutputHook(nullptr);
  EXPECT_NE(debug.find("9999"), std::string::npos);
  EXPECT_TRUE(object.seen.empty());
}

TEST(CwDialog, ModalRunnerDrivesTheDialogUntilItEnds) {
  CwDlgRegisterTemplate(&kTemplate);
  CwDlgSetModalRunner([](SLDIALOG dialog) {
    // Both commands reach the object, but only the second ends the dialog, which is why WM_COMMAND
    // is recorded twice.
    CwDlgSendMessage(dialog, WM_COMMAND, 200, 0);  // not an ending command
    CwDlgSendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  RecordingDialog object;
  EXPECT_EQ(object.DoModal(nullptr, 500, nullptr), 7);
  CwDlgSetModalRunner(nullptr);
  EXPECT_EQ(object.seen, (std::vector<uint32_t>{WM_INITDIALOG, WM_COMMAND, WM_COMMAND, WM_DESTROY}));
}

// Headless, a modal dialog must never block: the stand-in runner dismisses
// it, even one that ignores every command.
TEST(CwDialog, DefaultRunnerNeverBlocks) {
  class Stubborn : public CwDialog {
    SLLRESULT DialogProc(SLDIALOG, uint32_t, SLWPARAM, SLLPARAM) override { return 0; }
  } stubborn;
  CwDlgRegisterTemplate(&kTemplate);
  SlSetDebugOutputHook([](const char *) {});
  // The object never ends itself, so the runner's own dismissal gives IDCANCEL. The polite dialog
  // returns 7, its answer to IDOK, so it was offered OK before being dismissed.
  EXPECT_EQ(stubborn.DoModal(nullptr, 500, nullptr), IDCANCEL);
  RecordingDialog polite;
  EXPECT_EQ(polite.DoModal(nullptr, 500, nullptr), 7);
  SlSetDebugOutputHook(nullptr);
}

TEST(SlWarnDlg, ShowsOneListEntryPerLine) {
  std::vector<std::string> entries;
  static std::vector<std::string> *out;
  out = &entries;
  static std::string caption;
  CwDlgSetModalRunner([](SLDIALOG dialog) {
    caption = CwDlgGetCaption(dialog);
    for (int i = 0; i < CwDlgGetListCount(dialog, SLWARNDLG_LIST); ++i)
      out->push_back(CwDlgGetListItem(dialog, SLWARNDLG_LIST, i));
    CwDlgSendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  const char *text = "a.cpp(1) : Warning: one\nb.cpp(2) : Warning: two\n";
  EXPECT_EQ(SlWarnRunDialog(text), 1);
  CwDlgSetModalRunner(nullptr);
  EXPECT_EQ(caption, "Runtime Warnings");
  EXPECT_EQ(entries, (std::vector<std::string>{"a.cpp(1) : Warning: one", "b.cpp(2) : Warning: two"}));
  // Splitting the text into list entries must not write into the caller's string.
  EXPECT_STREQ(text, "a.cpp(1) : Warning: one\nb.cpp(2) : Warning: two\n");
}

static std::string gWarnDebug;

TEST(SlWarn, CollectsOnlyWhileStarted) {
  TmbLogRestore logRestore;
  SlLogSetOutputs(0);
  SlSetDebugOutputHook([](const char *text) { gWarnDebug += text; });
  // Collection has not started, so this warning goes to the debug output but is absent from the
  // later dump.
  SlWarning("x.cpp", 12, 0, "lost %d", 1);
  EXPECT_EQ(gWarnDebug, "x.cpp(12) : Warning: lost 1\n");
  EXPECT_EQ(SlWarnShowDialog(), 0);  // collection off: no dialog

  SlWarnStart(1);
  std::string longMessage(400, 'm');
  // The collected message is cut to 255 characters; file, line number and prefix are not part of
  // that limit.
  SlWarning("y.cpp", 3, 0, "%s", longMessage.c_str());
  SlWarning("z.cpp", 4, 0, "kept");
  // Drops what the hook has gathered so far, so that the comparison sees the dump alone.
  gWarnDebug.clear();
  SlWarnDump();
  std::string expected = "y.cpp(3) : Warning: " + std::string(255, 'm') + "\nz.cpp(4) : Warning: kept\n";
  EXPECT_EQ(gWarnDebug, expected);
  static int rows;
  CwDlgSetModalRunner([](SLDIALOG dialog) {
    rows = CwDlgGetListCount(dialog, SLWARNDLG_LIST);
    CwDlgSendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(SlWarnShowDialog(), 1);
  EXPECT_EQ(rows, 2);
  // Shutdown switches collection off again, so the next request shows no dialog and returns 0.
  SlWarnShutdown();
  EXPECT_EQ(SlWarnShowDialog(), 0);
  CwDlgSetModalRunner(nullptr);
  SlSetDebugOutputHook(nullptr);
}
