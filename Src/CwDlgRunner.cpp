/*
 * Shows a dialog in a platform window by wrapping it in a view that the window code reads and
 * calls back. The view keeps no copy of captions, controls or selections: each read goes to the
 * live dialog, so a handler's change shows at the next read. Clicks, choices and closing go back
 * as CwDlg calls, which send the messages, and IsEnded reports the flag that CwDlgEnd sets. Where
 * no window can be shown, the headless runner takes over.
 */
#include "Src/CwDlgRunner.h"

#include <memory>

#include "platform/dialog/PlatDialog.h"

static_assert((int)CWDLG_BUTTON == (int)PLATDLG_BUTTON && (int)CWDLG_DEFBUTTON == (int)PLATDLG_DEFBUTTON &&
                  (int)CWDLG_LISTBOX == (int)PLATDLG_LISTBOX && (int)CWDLG_STATIC == (int)PLATDLG_STATIC &&
                  (int)CWDLG_EDIT == (int)PLATDLG_EDIT && (int)CWDLG_CHECKBOX == (int)PLATDLG_CHECKBOX &&
                  (int)CWDLG_RADIO == (int)PLATDLG_RADIO && (int)CWDLG_GROUPBOX == (int)PLATDLG_GROUPBOX &&
                  (int)CWDLG_COMBOBOX == (int)PLATDLG_COMBOBOX && (int)CWDLG_TAB == (int)PLATDLG_TAB &&
                  (int)CWDLG_PICTURE == (int)PLATDLG_PICTURE,
              "control kinds are passed through unchanged");

namespace {
class CwDlgView : public PlatDlgView {
public:
  explicit CwDlgView(SLDIALOG dialog) : dialog(dialog) {}

  const char *GetCaption() override { return CwDlgGetCaption(dialog); }
  void GetSize(int *width, int *height) override {
    *width = CwDlgGetTemplate(dialog)->width;
    *height = CwDlgGetTemplate(dialog)->height;
  }
  int GetItemCount() override { return CwDlgGetTemplate(dialog)->controlCount; }

  void GetItem(int index, PLATDLGITEM *out) override {
    const CWDLGCONTROL &c = CwDlgGetTemplate(dialog)->controls[index];
    // Only these three kinds report a selection; the rest give -1. LB_GETCURSEL also serves the
    // drop-down list, since CwDlgSendItemMessage treats both alike.
    bool list = c.kind == CWDLG_LISTBOX || c.kind == CWDLG_COMBOBOX || c.kind == CWDLG_TAB;
    uint32_t getSelection = c.kind == CWDLG_TAB ? TCM_GETCURSEL : LB_GETCURSEL;
    *out = {c.id, c.kind, CwDlgGetItemText(dialog, c.id), c.x, c.y, c.width, c.height,
            (int)CwDlgSendItemMessage(dialog, c.id, BM_GETCHECK, 0, 0),
            CwDlgIsItemEnabled(dialog, c.id), CwDlgIsItemVisible(dialog, c.id),
            list ? (int)CwDlgSendItemMessage(dialog, c.id, getSelection, 0, 0) : -1,
            CwDlgGetListCount(dialog, c.id)};
  }

  const char *GetListEntry(int index, int entry) override {
    return CwDlgGetListItem(dialog, CwDlgGetTemplate(dialog)->controls[index].id, entry);
  }

  PlatDlgView *GetPage(int index) override {
    SLDIALOG page = CwDlgGetItemPage(dialog, CwDlgGetTemplate(dialog)->controls[index].id);
    if (!page)
      return nullptr;
    // The view is kept while the page stays the same and replaced when it changes, so a pointer
    // handed out earlier dies with the switch.
    if (!pageView || pageView->dialog != page)
      pageView.reset(new CwDlgView(page));
    return pageView.get();
  }

  void Shown(PLATWINDOW *window) override {
    // The window is set first so that a WM_SHOWWINDOW handler can already ask for it.
    CwDlgSetWindow(dialog, window);
    CwDlgSendMessage(dialog, WM_SHOWWINDOW, 1, 0);
  }
  void Click(int id) override { CwDlgClickItem(dialog, id); }
  void Choose(int id, int entry) override { CwDlgChooseItem(dialog, id, entry); }
  void Close() override { CwDlgSendMessage(dialog, WM_CLOSE, 0, 0); }
  bool IsEnded() override { return CwDlgIsEnded(dialog) != 0; }

private:
  SLDIALOG dialog;
  std::unique_ptr<CwDlgView> pageView;
};
}  // namespace

int CwDlgShowWindow(SLDIALOG dialog) {
  CwDlgView view(dialog);
  int frames = PlatDlgRunModal(&view);
  CwDlgSetWindow(dialog, nullptr);  // gone with the runner's window
  return frames;
}

void CwDlgRunWindowed(SLDIALOG dialog) {
  // A negative count means no window was made, so the dialog still needs a run that ends it.
  if (!PlatDlgCanShow() || CwDlgShowWindow(dialog) < 0)
    CwDlgRunHeadless(dialog);
}
