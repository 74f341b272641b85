// The dialog window on the offscreen driver: every control kind drawn from a
// view, a posted click taken after the first frame, and the rule that no
// window is offered where nobody could answer it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dialog/PlatDialog.h"
#include "platform/sys/PlatConfine.h"
#include "support/TestSupport.h"

namespace {
class FakeView : public PlatDlgView {
public:
  std::vector<PLATDLGITEM> items;
  std::vector<std::string> entries = {"one", "two"};
  FakeView *page = nullptr;
  std::vector<int> clicks;
  bool ended = false;
  bool closed = false;
  int patience = 0;  // when set: the view ends by itself after that many looks, so no case can hang

  const char *GetCaption() override { return "Smoke"; }
  void GetSize(int *width, int *height) override { *width = 200, *height = 150; }
  int GetItemCount() override { return (int)items.size(); }
  void GetItem(int index, PLATDLGITEM *out) override { *out = items[(size_t)index]; }
  const char *GetListEntry(int, int entry) override { return entries[(size_t)entry].c_str(); }
  PlatDlgView *GetPage(int index) override { return items[(size_t)index].kind == PLATDLG_TAB ? page : nullptr; }
  void Click(int id) override {
    clicks.push_back(id);
    ended = id == 1;
  }
  void Choose(int, int) override {}
  void Close() override { closed = ended = true; }
  bool IsEnded() override {
    if (patience > 0 && --patience == 0)
      ended = true;
    return ended;
  }
};

PLATDLGITEM Item(int id, int kind, const char *text, int y, int enabled = 1) {
  return {id, kind, text, 4, y, 90, 12, 1, enabled, 1, 0, kind == PLATDLG_LISTBOX || kind == PLATDLG_COMBOBOX ||
                                                          kind == PLATDLG_TAB ? 2 : 0};
}

// A 2 x 2 24-bit BMP.
std::string TinyBmp() {
  SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_BGR24);
  std::string bytes;
  char buffer[256];
  SDL_RWops *mem = SDL_RWFromMem(buffer, sizeof buffer);
  if (s && mem && SDL_SaveBMP_RW(s, mem, 0) == 0)
    bytes.assign(buffer, (size_t)SDL_RWtell(mem));
  SDL_RWclose(mem);
  SDL_FreeSurface(s);
  return bytes;
}

TEST(PlatDialog, DrawsEveryKindAndTakesAPostedClick) {
  TmbTempDir dir;
  std::string bmp = TinyBmp();
  ASSERT_FALSE(bmp.empty());
  ASSERT_TRUE(TmbWriteFile(dir.File("banner.bmp"), bmp));
  std::string banner = dir.File("banner.bmp");
  FakeView page;
  page.items = {Item(30, PLATDLG_CHECKBOX, "&Page box", 0), Item(31, PLATDLG_RADIO, "Radio", 12)};
  FakeView view;
  view.page = &page;
  view.items = {Item(1, PLATDLG_DEFBUTTON, "&Play", 0),        Item(2, PLATDLG_BUTTON, "Exit", 14, 0),
                Item(3, PLATDLG_STATIC, "Some text && more", 28), Item(4, PLATDLG_GROUPBOX, "Group", 40),
                Item(5, PLATDLG_LISTBOX, "", 52),              Item(6, PLATDLG_COMBOBOX, "", 66),
                Item(7, PLATDLG_PICTURE, banner.c_str(), 80),  Item(8, PLATDLG_TAB, "", 94),
                Item(9, PLATDLG_EDIT, "edit", 140)};
  PlatDlgPostClick(1);
  int frames = PlatDlgRunModal(&view);
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(view.clicks, std::vector<int>{1});
  EXPECT_FALSE(view.closed);
}

// Empty radio buttons and check boxes show their ring or box: something
// clearly darker than the dialog's grey where the control's mark goes.
TEST(PlatDialog, EmptyRadioButtonsAndCheckBoxesShowTheirFrame) {
  for (int kind : {PLATDLG_RADIO, PLATDLG_CHECKBOX}) {
    FakeView view;
    PLATDLGITEM item = Item(5, kind, "Choice", 8);
    item.checked = 0;
    view.items = {item};
    PLATDLGSHOT shot;
    PlatDlgCaptureNextFrame(&shot);
    PlatDlgPostClick(1);
    ASSERT_EQ(PlatDlgRunModal(&view), 1);
    ASSERT_GT(shot.width, 0);
    // The mark's square: from the control's corner (4, 8 dialog units), as
    // high as a line of text with its frame, before the label.
    const int left = (int)(4 * 1.75f), top = (int)(8 * 1.625f);
    int darkest = 255;
    for (int y = top; y < top + 18; ++y)
      for (int x = left; x < left + 18; ++x)
        darkest = std::min(darkest, (int)(shot.At(x, y) & 0xFF));
    EXPECT_LT(darkest, 200) << (kind == PLATDLG_RADIO ? "radio" : "check box");
  }
}

// Enter presses the default button, Escape is the close button; neither
// reaches the dialog while it is not the window's own key.
TEST(PlatDialog, EnterPressesTheDefaultButtonAndEscapeCloses) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
  struct Case {
    SDL_Keycode key;
    std::vector<int> clicks;
    bool closed;
  } cases[] = {{SDLK_RETURN, {1}, false}, {SDLK_KP_ENTER, {1}, false}, {SDLK_ESCAPE, {}, true}};
  for (const Case &c : cases) {
    FakeView view;
    view.patience = 40;
    view.items = {Item(2, PLATDLG_BUTTON, "Other", 0), Item(1, PLATDLG_DEFBUTTON, "&Play", 14)};
    SDL_Event press;
    SDL_zero(press);
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = c.key;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    EXPECT_GE(PlatDlgRunModal(&view), 1);
    EXPECT_EQ(view.clicks, c.clicks) << SDL_GetKeyName(c.key);
    EXPECT_EQ(view.closed, c.closed) << SDL_GetKeyName(c.key);
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// A picture is read through the file layer: only a regular file shows, and
// inside the data folder only one that no link leads out to. (The test holds
// both ends of the FIFO, with a picture in it, so that a faulty read returns
// at once.)
TEST(PlatDialog, PicturesAreReadAsDataFilesAre) {
  TmbTempDir dir;
  const std::string bmp = TinyBmp();
  ASSERT_TRUE(TmbWriteFile(dir.File("Data/Banner.bmp"), bmp));
  ASSERT_TRUE(TmbWriteFile(dir.File("Home/secret.bmp"), bmp));
  ASSERT_EQ(symlink(dir.File("Home/secret.bmp").c_str(), dir.File("Data/Linked.bmp").c_str()), 0);
  const std::string fifo = dir.File("Data/Fifo.bmp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int ends = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(ends, 0);
  ASSERT_EQ(write(ends, bmp.data(), bmp.size()), (ssize_t)bmp.size());
  PlatConfineSetFolder(dir.File("Data/").c_str());
  int width = 0, height = 0;
  EXPECT_EQ(PlatDlgPictureSize(dir.File("Data/Banner.bmp").c_str(), &width, &height), 0);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 2);
  for (const char *name : {"Data/Linked.bmp", "Data/Fifo.bmp"})
    EXPECT_EQ(PlatDlgPictureSize(dir.File(name).c_str(), &width, &height), -1) << name;
  PlatConfineSetFolder(nullptr);
  close(ends);
}

// A view that is given one key of its script per frame drawn.
class KeyedView : public FakeView {
public:
  std::vector<SDL_Event> script;
  size_t next = 0;
  int GetItemCount() override {
    if (next < script.size())
      SDL_PushEvent(&script[next++]);
    return FakeView::GetItemCount();
  }
};

SDL_Event KeyDown(SDL_Keycode key, SDL_Scancode code, bool shift = false) {
  SDL_Event press;
  SDL_zero(press);
  press.type = SDL_KEYDOWN;
  press.key.keysym.sym = key;
  press.key.keysym.scancode = code;
  press.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
  return press;
}

// Tab goes round the enabled controls in the order drawn and Shift+Tab
// round backwards, past a disabled one; Return presses the focused button,
// Space ticks the focused box. Shift+Tab, Tab first: on the first control
// whether or not the window gave it the focus when it opened.
TEST(PlatDialog, TabGoesRoundTheControlsBothWays) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
  const SDL_Event tab = KeyDown(SDLK_TAB, SDL_SCANCODE_TAB), back = KeyDown(SDLK_TAB, SDL_SCANCODE_TAB, true);
  const SDL_Event ret = KeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN), space = KeyDown(SDLK_SPACE, SDL_SCANCODE_SPACE);
  KeyedView view;
  view.patience = 60;
  view.items = {Item(2, PLATDLG_BUTTON, "First", 0), Item(3, PLATDLG_CHECKBOX, "Off", 14, 0),
                Item(4, PLATDLG_CHECKBOX, "Box", 28), Item(1, PLATDLG_DEFBUTTON, "&Play", 42)};
  view.script = {back, tab,           // First
                 tab, tab, tab, ret,  // Box, Play, round to First: pressed
                 back, back, space,   // round back to Play, then Box: ticked
                 back, ret,           // past the disabled box to First: pressed
                 back, ret};          // round back to Play: pressed, the end
  EXPECT_GE(PlatDlgRunModal(&view), 1);
  EXPECT_EQ(view.clicks, (std::vector<int>{2, 4, 2, 1}));
  EXPECT_FALSE(view.closed);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(PlatDialog, NotOfferedWithMessageBoxesOnStandardError) {
  const char *old = getenv("TMB_MSGBOX");
  std::string saved = old ? old : "";
  setenv("TMB_MSGBOX", "stderr", 1);
  EXPECT_FALSE(PlatDlgCanShow());
  if (old)
    setenv("TMB_MSGBOX", saved.c_str(), 1);
}
}  // namespace
