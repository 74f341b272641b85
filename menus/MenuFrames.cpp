/*
 * Builds dialog surroundings from ordinary menu controls in two ways. A backdrop is a table entry
 * turned into a drifting pattern plus one full-screen frame picture. A piece frame is a panel plus
 * one control holding ten rectangles, which MenuFramePieces computes from the size. In both, the
 * lower layer is created first, because each new control becomes the menu's last child. The notice
 * and title helpers put text on a piece frame at offsets that suit their fixed sizes.
 */
#include "menus/MenuFrames.h"

#include "Src/SlSys.h"
#include "gui/Ctl3MultiStaticGraphic.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/Ctl3StaticTextBox.h"
#include "gui/TexFont2.h"
#include "menus/MenuClass.h"
#include "menus/MenuFactory.h"

namespace {

const char kZebra[] = "Menu\\Tmb1DialogZebraPattern.dds";
const unsigned kWhite = 0xFFFFFFFF;

// Position and size apply to the pattern alone; the frame picture is always 854 x 480 at the
// centre, so these values must fit the opening drawn in that picture.
struct MENUBACKDROP {
  int x, y, width, height;
  float uvRight;  // the pattern's uv right and bottom edge
  const char *frame;
};

// The full-screen patterns stand in the middle of the screen, narrow enough
// that their frames fit 640 x 480 (at 13 units left of it, 601 wide, the
// frame's left edge was cut); the four-player one is taller, so that the
// player names above each panel's lines stand inside it.
const MENUBACKDROP kFullScreen = {0, 3, 590, 400, 1.0f, "Menu\\Tmb1DialogFrameFullScreenNoBkg.dds"};
const MENUBACKDROP k2PlayerJoin = {0, 3, 590, 400, 1.0f, "Menu\\Tmb1DialogFrame2PlayerJoin.dds"};
const MENUBACKDROP k4PlayerJoin = {0, 7, 590, 442, 1.0f, "Menu\\Tmb1DialogFrame4PlayerJoin.dds"};
const MENUBACKDROP kHuge = {3, 30, 495, 360, 1.0f, "Menu\\Tmb1DialogFrameHugeNoBkg.dds"};
const MENUBACKDROP kBig = {0, 18, 509, 314, 1.5f, "Menu\\Tmb1DialogFrameBigNoBkg.dds"};
const MENUBACKDROP kMedium = {-2, 6, 422, 250, 1.5f, "Menu\\Tmb1DialogFrameMediumNoBkg.dds"};

CTL3BASE *MenuAddFrameOnly(const char *frame, ENTBASE *menu) {
  // The uv edges are 854 / 1024 and 480 / 512, the part of a 1024 x 512 texture that an 854 x 480
  // picture fills.
  CTL3STATICGRAPHIC *g = MenuAddPicture("Background", frame, 0, 0, 854, 480, 0.8339844f, 0.9375f, menu);
  if (g)
    g->Start();
  return g;
}

CTL3BASE *MenuAddBackdrop(const MENUBACKDROP &d, ENTBASE *menu) {
  CTL3STATICGRAPHIC *pattern =
      MenuAddPicture("Background", kZebra, d.x, d.y, d.width, d.height, d.uvRight, d.uvRight, menu);
  // Without the pattern no frame is tried, so null can mean that either one failed.
  if (!pattern)
    return nullptr;
  pattern->SetScrollRate(0.01f);
  pattern->SetScrollOffset(SlRandFloat(1.0f));
  pattern->Start();
  return MenuAddFrameOnly(d.frame, menu);
}

}  // namespace

MENURECT *MenuMakeRect(MENURECT *out, float x, float y, float width, float height) {
  *out = MENURECT{x, y, x + width, y + height};
  return out;
}

CTL3BASE *MenuAddDialogFullScreen(ENTBASE *menu) { return MenuAddBackdrop(kFullScreen, menu); }
CTL3BASE *MenuAddDialog2PlayerJoin(ENTBASE *menu) { return MenuAddBackdrop(k2PlayerJoin, menu); }
CTL3BASE *MenuAddDialog4PlayerJoin(ENTBASE *menu) { return MenuAddBackdrop(k4PlayerJoin, menu); }
CTL3BASE *MenuAddDialogHuge(ENTBASE *menu) { return MenuAddBackdrop(kHuge, menu); }
CTL3BASE *MenuAddDialogBig(ENTBASE *menu) { return MenuAddBackdrop(kBig, menu); }
CTL3BASE *MenuAddDialogMedium(ENTBASE *menu) { return MenuAddBackdrop(kMedium, menu); }
CTL3BASE *MenuAddDialogHugeBare(ENTBASE *menu) {
  return MenuAddFrameOnly("Menu\\Tmb1DialogFrameHugeBare.dds", menu);
}

// Each row holds x, y, width, height in the texture, then the same for the destination. For 400 x
// 300, W is 428 and H is 260: the left edge runs from -2 to 240, where the bottom corner starts,
// and the title bar's middle from 38 to 380, where its right part starts. A width below 58 or a
// height below 94 makes a stretched length negative.
void MenuFramePieces(int w, int h, MENURECT texels[10], MENURECT rects[10]) {
  const float W = static_cast<float>(w + 28), H = static_cast<float>(h - 40), fw = static_cast<float>(w);
  const float pieces[10][8] = {
      {96, 0, 15, 11, 0, -12, 15, 11},               // top-left corner
      {97, 34, 14, 2, 0, -2, 14, H - 18},            // left edge
      {97, 36, 21, 20, 0, H - 20, 21, 20},           // bottom-left corner
      {97, 63, 2, 14, 21, H - 14, W - 42, 14},       // bottom edge
      {97, 57, 21, 20, W - 21, H - 20, 21, 20},      // bottom-right corner
      {103, 57, 15, 2, W - 15, 34, 15, H - 54},      // right edge
      {49, 161, 18, 42, 20, -24, 18, 42},            // title bar, left
      {64, 161, 2, 42, 38, -24, fw - 58, 42},        // title bar, middle
      {67, 161, 46, 42, fw - 20, -24, 46, 42},       // title bar, right
      {96, 1, 15, 10, W - 15, 25, 15, 10},           // top-right piece
  };
  for (int i = 0; i < 10; ++i) {
    const float *p = pieces[i];
    MenuMakeRect(&texels[i], p[0], p[1], p[2], p[3]);
    MenuMakeRect(&rects[i], p[4], p[5], p[6], p[7]);
  }
}

void MenuAddFrame(int w, int h, ENTBASE *menu, int x, int y) {
  CTL3STATICGRAPHIC *panel = MenuAddGraphic("Background", -1, menu);
  if (!panel)
    return;
  panel->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  panel->SetHorizAlign(CTL3AL_CENTER)->SetVertAlign(CTL3AL_CENTER);
  // The shift of 12 centres the panel on the pieces including the title bar, which rises 24 above
  // their origin. At 400 x 300 around (0, 0) the panel spans y -162 to 138 and the pieces -154 to
  // 130, 8 units inside at both ends.
  panel->SetPosXY(x, y - 12);
  panel->SetWidth(w + 40)->SetHeight(h);
  panel->SetColor(0xAF000000);
  panel->Start();

  auto *frame = MenuCreateAs<CTL3MULTISTATICGRAPHIC>("MultiStaticGraphic", menu);
  if (!frame)
    return;
  frame->SetName("Frame");
  frame->SetId(-1);
  frame->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  // The piece rectangles count from the frame's top-left corner, so half of W and H is taken off
  // the centre. Dividing as float keeps the half unit of an odd size.
  frame->SetPosXYF(static_cast<float>(x) - static_cast<float>(w + 28) / 2,
                   static_cast<float>(y) - static_cast<float>(h - 40) / 2);
  frame->SetColor(kWhite);
  frame->SetTexture("Menu\\Qvr1MenuButtons");
  MENURECT texels[10], rects[10];
  MenuFramePieces(w, h, texels, rects);
  float screen[40];
  int texel[40];
  for (int i = 0; i < 10; ++i) {
    const MENURECT &t = texels[i], &r = rects[i];
    const float s[4] = {r.left, r.top, r.right, r.bottom};
    const float u[4] = {t.left, t.top, t.right, t.bottom};
    // Piece i fills entries i * 4 to i * 4 + 3 as left, top, right, bottom: the bottom edge, i =
    // 3, puts texels 97, 63, 99, 77 at 12 to 15. The texel values are whole numbers, so the cast
    // loses nothing.
    for (int k = 0; k < 4; ++k) {
      screen[i * 4 + k] = s[k];
      texel[i * 4 + k] = static_cast<int>(u[k]);
    }
  }
  frame->SetPieces(screen, texel, 10);
  frame->Start();
}

CTL3BASE *MenuAddFramedNotice(const char16_t *title, const char16_t *body, ENTBASE *menu) {
  MenuAddFrame(400, 300, menu, 0, 0);
  // At this frame size the title bar spans y -154 to -112, so -132 lies inside it. A null title
  // skips only the heading; the body box is still made.
  CTL3BASE *heading =
      title ? MenuAddTextNamedFont(title, 0, -132, CTL3AL_CENTER, 0xFFC1C9D9, "FranklinGothic20os", menu) : nullptr;
  if (auto *box = MenuCreateAs<CTL3STATICTEXTBOX>("StaticTextBox", menu)) {
    box->SetName("Info");
    box->SetId(-1);
    box->SetPosXY(132, 106);
    box->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
    box->SetHitBox(-150, -50, 150, 250);
    box->SetTextColor(0xFFFFF7C4);
    box->SetFontRes(TEXFONT2::Find("TradeGothic16"));
    box->SetHorizAlign(CTL3AL_NEAR);
    box->FadeToText(body);
    box->SwapText();
    box->Start();
  }
  return heading;
}

CTL3BASE *MenuAddFramedTitle(const char16_t *title, ENTBASE *menu) {
  // At 256 x 384 the title bar begins at (-122, -196), so the near-aligned title at (-112, -192)
  // starts just inside it. A changed size needs new title offsets.
  MenuAddFrame(256, 384, menu, 0, 0);
  return title ? MenuAddTextNamedFont(title, -112, -192, CTL3AL_NEAR, kWhite, "AvantGardeMd24", menu) : nullptr;
}
