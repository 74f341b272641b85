/*
 * Keeps live dialogs in memory and routes messages to their procedures; it draws nothing.
 * CwDlgCreate copies a registered template's controls into items and sends WM_INITDIALOG before it
 * returns. User actions change an item first and send WM_COMMAND or WM_NOTIFY after. CwDlgEnd only
 * sets a flag and a result; the flag tells a runner to stop, and DoModal reads the result before
 * it destroys the dialog. CwDialog sits on top and finds its object through the dialog's user
 * data.
 */
#include "Src/CwDialog.h"

#include <string>
#include <vector>

#include "Src/CwDlgRunner.h"

// A control's live state, kept apart from the template, which is not written to. selection is an
// index into list or -1; page belongs to someone else, so CwDlgDestroy leaves it alone.
struct CwDlgItem {
  int id;
  int kind;
  std::string text;
  std::vector<std::string> list;
  int selection = -1;
  int checked = 0;
  bool enabled = true;
  bool visible = true;
  SLDIALOG page = nullptr;
};

struct CWDLG {
  const CWDLGTEMPLATE *source;
  CWDLGPROC proc;
  std::string caption;
  std::vector<CwDlgItem> items;
  void *userData;
  bool ended;
  intptr_t result;
  SLWINDOW window;
};

// Holds the callers' pointers, not copies, so a template must outlive its registration and the
// dialogs made from it.
static std::vector<const CWDLGTEMPLATE *> gTemplates;

void CwDlgRegisterTemplate(const CWDLGTEMPLATE *dialogTemplate) {
  for (const CWDLGTEMPLATE *&t : gTemplates)
    if (t->id == dialogTemplate->id) {
      t = dialogTemplate;
      return;
    }
  gTemplates.push_back(dialogTemplate);
}

const CWDLGTEMPLATE *CwDlgFindTemplate(int id) {
  for (const CWDLGTEMPLATE *t : gTemplates)
    if (t->id == id)
      return t;
  return nullptr;
}

SLDIALOG CwDlgCreate(int templateId, CWDLGPROC proc, SLLPARAM lParam) {
  const CWDLGTEMPLATE *source = CwDlgFindTemplate(templateId);
  if (!source)
    return nullptr;
  CWDLG *dialog = new CWDLG{source, proc, source->caption ? source->caption : "", {}, nullptr, false, 0, nullptr};
  for (int i = 0; i < source->controlCount; ++i) {
    const CWDLGCONTROL &c = source->controls[i];
    CwDlgItem item;
    item.id = c.id;
    item.kind = c.kind;
    item.text = c.text ? c.text : "";
    dialog->items.push_back(item);
  }
  // Sent once all items exist, so the procedure can fill them. It may already call CwDlgEnd here,
  // and the creator has no handle yet except the one passed with the message.
  CwDlgSendMessage(dialog, WM_INITDIALOG, 0, lParam);
  return dialog;
}

void CwDlgDestroy(SLDIALOG dialog) {
  if (!dialog)
    return;
  CwDlgSendMessage(dialog, WM_DESTROY, 0, 0);
  delete dialog;
}

SLLRESULT CwDlgSendMessage(SLDIALOG dialog, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) {
  if (!dialog)
    return 0;
  SLLRESULT result = dialog->proc ? dialog->proc(dialog, message, wParam, lParam) : 0;
  if (result == 0 && message == WM_SETTEXT) {  // left to the dialog manager
    CwDlgSetCaption(dialog, (const char *)lParam);
    result = 1;
  }
  return result;
}

static CwDlgItem *CwDlgFindItem(SLDIALOG dialog, int id) {
  if (!dialog)
    return nullptr;
  for (CwDlgItem &item : dialog->items)
    if (item.id == id)
      return &item;
  return nullptr;
}

SLLRESULT CwDlgSendItemMessage(SLDIALOG dialog, int id, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) {
  CwDlgItem *item = CwDlgFindItem(dialog, id);
  if (!item)
    return -1;
  const char *text = lParam ? (const char *)lParam : "";
  switch (message) {
  case WM_SETTEXT:
    item->text = text;
    return 1;
  case LB_ADDSTRING:
  case CB_ADDSTRING:
  case TCM_INSERTITEM:
    // New entries go at the end whatever wParam says, and the answer is the new index.
    item->list.push_back(text);
    return (SLLRESULT)item->list.size() - 1;
  case LB_RESETCONTENT:
  case CB_RESETCONTENT:
    item->list.clear();
    item->selection = -1;
    return 0;
  case LB_GETCOUNT:
  case CB_GETCOUNT:
    return (SLLRESULT)item->list.size();
  case LB_SETCURSEL:
  case CB_SETCURSEL:
  case TCM_SETCURSEL: {
    // The casts bring a wParam of -1 back as a negative int; that or an index past the end clears
    // the selection. No notification is sent, unlike in CwDlgChooseItem.
    int index = (int)(intptr_t)wParam;
    item->selection = index >= 0 && index < (int)item->list.size() ? index : -1;
    return item->selection;
  }
  case LB_GETCURSEL:
  case CB_GETCURSEL:
  case TCM_GETCURSEL:
    return item->selection;
  case BM_SETCHECK:
    item->checked = wParam ? 1 : 0;
    return 0;
  case BM_GETCHECK:
    return item->checked;
  default:
    return 0;
  }
}

void CwDlgEnableItem(SLDIALOG dialog, int id, int enable) {
  if (CwDlgItem *item = CwDlgFindItem(dialog, id))
    item->enabled = enable != 0;
}

int CwDlgIsItemEnabled(SLDIALOG dialog, int id) {
  CwDlgItem *item = CwDlgFindItem(dialog, id);
  return item && item->enabled;
}

void CwDlgShowItem(SLDIALOG dialog, int id, int show) {
  if (CwDlgItem *item = CwDlgFindItem(dialog, id))
    item->visible = show != 0;
}

int CwDlgIsItemVisible(SLDIALOG dialog, int id) {
  CwDlgItem *item = CwDlgFindItem(dialog, id);
  return item && item->visible;
}

void CwDlgSetWindow(SLDIALOG dialog, SLWINDOW window) {
  if (dialog)
    dialog->window = window;
}

SLWINDOW CwDlgGetWindow(SLDIALOG dialog) { return dialog ? dialog->window : nullptr; }

void CwDlgSetItemPage(SLDIALOG dialog, int id, SLDIALOG page) {
  if (CwDlgItem *item = CwDlgFindItem(dialog, id))
    item->page = page;
}

SLDIALOG CwDlgGetItemPage(SLDIALOG dialog, int id) {
  CwDlgItem *item = CwDlgFindItem(dialog, id);
  return item ? item->page : nullptr;
}

// Radio buttons next to each other in the template are one group.
static void CwDlgCheckRadio(SLDIALOG dialog, size_t index) {
  std::vector<CwDlgItem> &items = dialog->items;
  // With kinds group box, radio, radio, radio, button and index 2, the run is 1 to 3: item 2 is
  // checked, 1 and 3 are cleared. Any other kind between two radio buttons splits the group.
  size_t first = index, last = index;
  while (first > 0 && items[first - 1].kind == CWDLG_RADIO)
    --first;
  while (last + 1 < items.size() && items[last + 1].kind == CWDLG_RADIO)
    ++last;
  for (size_t i = first; i <= last; ++i)
    items[i].checked = i == index;
}

void CwDlgClickItem(SLDIALOG dialog, int id) {
  CwDlgItem *item = CwDlgFindItem(dialog, id);
  if (!item || !item->enabled || !item->visible)
    return;
  // State changes before the message goes out, so a handler that sends BM_GETCHECK sees the new
  // value. Kinds without a click action return without sending.
  if (item->kind == CWDLG_CHECKBOX)
    item->checked = !item->checked;
  else if (item->kind == CWDLG_RADIO)
    CwDlgCheckRadio(dialog, (size_t)(item - dialog->items.data()));
  else if (item->kind != CWDLG_BUTTON && item->kind != CWDLG_DEFBUTTON)
    return;
  CwDlgSendMessage(dialog, WM_COMMAND, (SLWPARAM)(uint16_t)id | ((SLWPARAM)BN_CLICKED << 16), 0);
}

void CwDlgChooseItem(SLDIALOG dialog, int id, int index) {
  CwDlgItem *item = CwDlgFindItem(dialog, id);
  if (!item || !item->enabled || !item->visible || index < 0 || index >= (int)item->list.size())
    return;
  item->selection = index;
  if (item->kind == CWDLG_TAB) {
    // The header lives in this stack frame, so a handler may use it only during the call.
    NMHDR header = {nullptr, (uintptr_t)id, TCN_SELCHANGE};
    CwDlgSendMessage(dialog, WM_NOTIFY, (SLWPARAM)id, (SLLPARAM)&header);
    return;
  }
  int code = item->kind == CWDLG_COMBOBOX ? CBN_SELCHANGE : LBN_SELCHANGE;
  // The id fills the low 16 bits and the code the high ones: LBN_SELCHANGE is 1, so id 5 gives
  // 0x10005. Choosing the entry already selected sends the message again.
  CwDlgSendMessage(dialog, WM_COMMAND, (SLWPARAM)(uint16_t)id | ((SLWPARAM)code << 16), 0);
}

// These accessors and CwDlgEnd use the dialog without a null test, so they need a live one.
void CwDlgSetUserData(SLDIALOG dialog, void *data) { dialog->userData = data; }
void *CwDlgGetUserData(SLDIALOG dialog) { return dialog->userData; }
void CwDlgSetCaption(SLDIALOG dialog, const char *text) { dialog->caption = text ? text : ""; }
const char *CwDlgGetCaption(SLDIALOG dialog) { return dialog->caption.c_str(); }
const CWDLGTEMPLATE *CwDlgGetTemplate(SLDIALOG dialog) { return dialog->source; }

const char *CwDlgGetItemText(SLDIALOG dialog, int id) {
  CwDlgItem *item = CwDlgFindItem(dialog, id);
  return item ? item->text.c_str() : nullptr;
}

int CwDlgGetListCount(SLDIALOG dialog, int id) {
  CwDlgItem *item = CwDlgFindItem(dialog, id);
  return item ? (int)item->list.size() : -1;
}

const char *CwDlgGetListItem(SLDIALOG dialog, int id, int index) {
  CwDlgItem *item = CwDlgFindItem(dialog, id);
  if (!item || index < 0 || index >= (int)item->list.size())
    return nullptr;
  // Points into the item's own string, so it is good only until the list changes or the dialog is
  // destroyed.
  return item->list[(size_t)index].c_str();
}

void CwDlgEnd(SLDIALOG dialog, intptr_t result) {
  dialog->ended = true;
  dialog->result = result;
}

int CwDlgIsEnded(SLDIALOG dialog) { return dialog->ended; }
intptr_t CwDlgGetResult(SLDIALOG dialog) { return dialog->result; }

// Modal runner

void CwDlgRunHeadless(SLDIALOG dialog) {
  SlDebugPrintf("[%s]\n", dialog->caption.c_str());
  int defaultButton = IDOK;
  for (const CwDlgItem &item : dialog->items) {
    if (item.kind == CWDLG_DEFBUTTON)
      defaultButton = item.id;
    else if (!item.text.empty())
      SlDebugPrintf("%s\n", item.text.c_str());
    for (const std::string &line : item.list)
      SlDebugPrintf("%s\n", line.c_str());
  }
  // Each step is tried only while the dialog is still open. The bare id passes for a click because
  // BN_CLICKED is 0 in the high half.
  if (!dialog->ended)
    CwDlgSendMessage(dialog, WM_COMMAND, (SLWPARAM)defaultButton, 0);
  if (!dialog->ended)
    CwDlgSendMessage(dialog, WM_CLOSE, 0, 0);
  if (!dialog->ended)
    CwDlgSendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  if (!dialog->ended)
    CwDlgEnd(dialog, IDCANCEL);  // a dialog that ignores all of them still ends
}

static CWDLGRUNNER gRunner = CwDlgRunWindowed;

void CwDlgSetModalRunner(CWDLGRUNNER runner) { gRunner = runner ? runner : CwDlgRunWindowed; }

// CwDialog

CwDialog::CwDialog() : instance(nullptr), dialog(nullptr) {}
// Does not destroy the dialog: a modeless one must go through CwDlgDestroy while this object still
// exists, because WM_DESTROY is handed to DialogProc.
CwDialog::~CwDialog() {}

static void CwDialogReportMissing(int templateId) {
  SlDebugPrintf("CwDialog: no dialog template %i\n", templateId);
}

SLDIALOG CwDialog::Create(SLINSTANCE newInstance, int templateId, SLWINDOW) {
  instance = newInstance;
  // The member is set only after WM_INITDIALOG has been handled, so DialogProc must use its own
  // dialog parameter during that message.
  dialog = CwDlgCreate(templateId, StaticDialogProc, (SLLPARAM)this);
  if (!dialog)
    CwDialogReportMissing(templateId);
  return dialog;
}

intptr_t CwDialog::DoModal(SLINSTANCE newInstance, int templateId, SLWINDOW) {
  instance = newInstance;
  dialog = CwDlgCreate(templateId, StaticDialogProc, (SLLPARAM)this);
  if (!dialog) {
    CwDialogReportMissing(templateId);
    return -1;
  }
  // WM_INITDIALOG may have ended the dialog already; then it is not shown.
  if (!dialog->ended)
    gRunner(dialog);
  // Read before CwDlgDestroy frees it; -1 also covers a runner that came back without an end.
  intptr_t result = dialog->ended ? dialog->result : -1;
  CwDlgDestroy(dialog);
  dialog = nullptr;
  return result;
}

SLLRESULT CwDialog::StaticDialogProc(SLDIALOG dialog, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) {
  if (message == WM_INITDIALOG)
    CwDlgSetUserData(dialog, (void *)lParam);
  CwDialog *object = (CwDialog *)CwDlgGetUserData(dialog);
  return object ? object->DialogProc(dialog, message, wParam, lParam) : 0;
}

int CwDialog::SetText(const char *text) { return (int)CwDlgSendMessage(dialog, WM_SETTEXT, 0, (SLLPARAM)text); }
