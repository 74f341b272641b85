// What a user's clicks and choices do to a template dialog: check boxes,
// radio groups, disabled controls, lists and tabs, and the messages sent.
#include <gtest/gtest.h>

#include <vector>

#include "Src/CwDialog.h"

namespace {
// Radio buttons that follow one another form a group. The group box 30 breaks the run, so 20 to 22
// belong together and 40 stands alone.
const CWDLGCONTROL kControls[] = {
    {10, CWDLG_CHECKBOX, "Box", 0, 0, 50, 10},   {20, CWDLG_RADIO, "A", 0, 10, 50, 10},
    {21, CWDLG_RADIO, "B", 0, 20, 50, 10},       {22, CWDLG_RADIO, "C", 0, 30, 50, 10},
    {30, CWDLG_GROUPBOX, "", 0, 40, 50, 10},     {40, CWDLG_RADIO, "Other group", 0, 50, 50, 10},
    {50, CWDLG_LISTBOX, "", 60, 0, 50, 50},      {60, CWDLG_COMBOBOX, "", 60, 50, 50, 12},
    {70, CWDLG_TAB, "", 0, 60, 100, 40},         {80, CWDLG_STATIC, "Text", 0, 0, 10, 10},
};
// The last value, 10, counts the entries of kControls and must match them.
const CWDLGTEMPLATE kTemplate = {900, "Actions", 120, 100, "MS Sans Serif", 8, kControls, 10};

struct Seen {
  uint32_t message;
  SLWPARAM wParam;
  uint32_t code;
};
std::vector<Seen> gSeen;

// For WM_NOTIFY the lParam points at an NMHDR, whose code is copied out while the message is being
// handled. Other messages are not recorded, and the 0 returned leaves everything to the default
// handling.
SLLRESULT Record(SLDIALOG, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) {
  uint32_t code = message == WM_NOTIFY ? ((const NMHDR *)lParam)->code : 0;
  if (message == WM_COMMAND || message == WM_NOTIFY)
    gSeen.push_back({message, wParam, code});
  return 0;
}

class CwDlgActions : public testing::Test {
protected:
  void SetUp() override {
    CwDlgRegisterTemplate(&kTemplate);
    // The list is global and would otherwise still hold the messages of the previous test.
    gSeen.clear();
    dialog = CwDlgCreate(900, Record, 0);
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override { CwDlgDestroy(dialog); }
  int Check(int id) { return (int)CwDlgSendItemMessage(dialog, id, BM_GETCHECK, 0, 0); }
  SLDIALOG dialog = nullptr;
};

TEST_F(CwDlgActions, CheckBoxesToggleAndRadiosClearTheirRunOnly) {
  // Setting a check by message sends no WM_COMMAND: the count of 4 further down comes from the
  // four clicks alone.
  CwDlgSendItemMessage(dialog, 40, BM_SETCHECK, 1, 0);
  CwDlgClickItem(dialog, 10);
  CwDlgClickItem(dialog, 20);
  CwDlgClickItem(dialog, 22);
  EXPECT_EQ(Check(10), 1);
  // Clicking 22 cleared 20, but not 40 beyond the group box.
  EXPECT_EQ((std::vector<int>{Check(20), Check(21), Check(22), Check(40)}), (std::vector<int>{0, 0, 1, 1}));
  CwDlgClickItem(dialog, 10);
  EXPECT_EQ(Check(10), 0);
  ASSERT_EQ(gSeen.size(), 4u);
  EXPECT_EQ(gSeen[1].message, (uint32_t)WM_COMMAND);
  // Entry 1 is the click on 20, with the control id in the low word and the notification code in
  // the high word.
  EXPECT_EQ(gSeen[1].wParam, (SLWPARAM)20 | ((SLWPARAM)BN_CLICKED << 16));
}

TEST_F(CwDlgActions, DisabledHiddenAndPlainControlsIgnoreClicks) {
  CwDlgEnableItem(dialog, 10, 0);
  CwDlgShowItem(dialog, 20, 0);
  CwDlgClickItem(dialog, 10);
  CwDlgClickItem(dialog, 20);
  // A static text and an id that is not in the template ignore clicks just as the disabled and the
  // hidden control do.
  CwDlgClickItem(dialog, 80);
  CwDlgClickItem(dialog, 999);
  EXPECT_EQ(Check(10), 0);
  EXPECT_EQ(Check(20), 0);
  EXPECT_TRUE(gSeen.empty());
  EXPECT_FALSE(CwDlgIsItemEnabled(dialog, 10));
  EXPECT_FALSE(CwDlgIsItemVisible(dialog, 20));
  EXPECT_FALSE(CwDlgIsItemEnabled(dialog, 999));
}

TEST_F(CwDlgActions, ChoicesSelectAndNotify) {
  struct Case {
    int id;
    uint32_t add, getSelection;
    uint32_t message;
    uint32_t code;  // high word of wParam or NMHDR code
  } cases[] = {
      {50, LB_ADDSTRING, LB_GETCURSEL, WM_COMMAND, LBN_SELCHANGE},
      {60, CB_ADDSTRING, CB_GETCURSEL, WM_COMMAND, CBN_SELCHANGE},
      {70, TCM_INSERTITEM, TCM_GETCURSEL, WM_NOTIFY, TCN_SELCHANGE},
  };
  // All three kinds follow one pattern: adding returns the new index, nothing is selected at
  // first, and a choice sends one message. Tabs also take the plain string as lParam here, and
  // with wParam 0 the second is still appended as index 1.
  for (const Case &c : cases) {
    gSeen.clear();
    EXPECT_EQ(CwDlgSendItemMessage(dialog, c.id, c.add, 0, (SLLPARAM) "one"), 0);
    EXPECT_EQ(CwDlgSendItemMessage(dialog, c.id, c.add, 0, (SLLPARAM) "two"), 1);
    EXPECT_EQ(CwDlgSendItemMessage(dialog, c.id, c.getSelection, 0, 0), -1);
    CwDlgChooseItem(dialog, c.id, 2);  // out of range: nothing
    CwDlgChooseItem(dialog, c.id, 1);
    EXPECT_EQ(CwDlgSendItemMessage(dialog, c.id, c.getSelection, 0, 0), 1) << c.id;
    // Exactly one message shows that the choice of index 2, one past the last entry, sent nothing.
    ASSERT_EQ(gSeen.size(), 1u) << c.id;
    EXPECT_EQ(gSeen[0].message, c.message);
    if (c.message == WM_COMMAND)
      EXPECT_EQ(gSeen[0].wParam, (SLWPARAM)c.id | ((SLWPARAM)c.code << 16));
    else
      EXPECT_EQ(gSeen[0].code, c.code);
  }
  // Setting index 5 in a list of two clears the earlier selection instead of keeping it; emptying
  // the combo box does the same.
  CwDlgSendItemMessage(dialog, 50, LB_SETCURSEL, 5, 0);
  EXPECT_EQ(CwDlgSendItemMessage(dialog, 50, LB_GETCURSEL, 0, 0), -1);
  CwDlgSendItemMessage(dialog, 60, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(CwDlgSendItemMessage(dialog, 60, CB_GETCURSEL, 0, 0), -1);
}
}  // namespace
