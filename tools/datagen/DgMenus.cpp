#include "tools/datagen/DgMenus.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "Src/Image.h"
#include "tools/datagen/DgImage.h"

namespace {

const float kPi = 3.14159265f;

// What a shape puts at a texel, given the texel centre relative to the
// shape's cell; alpha 0 leaves the texel as it is.
typedef std::function<DGTEXEL(float x, float y)> DGSHADE;

IMAGE *DgBlankImage(int width, int height) {
  IMAGE *image = ImgCreate(width, height, IMGFMT_A8R8G8B8);
  if (image)
    memset(image->pixels, 0, static_cast<size_t>(image->pitch) * image->height);
  return image;
}

uint8_t DgByte(float v) { return static_cast<uint8_t>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255)); }

// Paints shade over the texels of the cell (left, top, width, height),
// "over" the texels already there.
void DgPaint(IMAGE *image, int left, int top, int width, int height, const DGSHADE &shade) {
  for (int y = top; y < top + height && y < image->height; ++y)
    for (int x = left; x < left + width && x < image->width; ++x) {
      if (x < 0 || y < 0)
        continue;
      const DGTEXEL t = shade(x - left + 0.5f, y - top + 0.5f);
      const float a = std::fmin(1.0f, std::fmax(0.0f, t.a));
      if (a <= 0)
        continue;
      uint8_t *p = image->pixels + static_cast<size_t>(y) * image->pitch + static_cast<size_t>(x) * 4;
      const float under = p[3] / 255.0f, out = a + under * (1 - a);
      auto mix = [&](float top_, uint8_t bottom) { return (top_ * a + bottom / 255.0f * under * (1 - a)) / out; };
      p[0] = DgByte(mix(t.b, p[0]));
      p[1] = DgByte(mix(t.g, p[1]));
      p[2] = DgByte(mix(t.r, p[2]));
      p[3] = DgByte(out);
    }
}

// Coverage of a signed distance (negative inside), antialiased over a texel.
float DgCover(float d) { return std::fmin(1.0f, std::fmax(0.0f, 0.5f - d)); }

float DgSegment(float x, float y, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  float t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

float DgBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
  const float dx = std::fabs(x - cx) - hx + r, dy = std::fabs(y - cy) - hy + r;
  return std::hypot(std::fmax(dx, 0.0f), std::fmax(dy, 0.0f)) + std::fmin(std::fmax(dx, dy), 0.0f) - r;
}

// Symbols of the navigation buttons: distance to the symbol's strokes in a
// cell of size w x h, strokes of half width s.
typedef float (*DGSYMBOL)(float x, float y, float w, float h);

float DgSymCheck(float x, float y, float w, float h) {
  return std::fmin(DgSegment(x, y, w * 0.3f, h * 0.52f, w * 0.45f, h * 0.68f),
                   DgSegment(x, y, w * 0.45f, h * 0.68f, w * 0.72f, h * 0.34f));
}

float DgSymBack(float x, float y, float w, float h) {
  const float tip = w * 0.28f, cy = h * 0.5f;
  return std::fmin(DgSegment(x, y, tip, cy, w * 0.72f, cy),
                   std::fmin(DgSegment(x, y, tip, cy, w * 0.45f, h * 0.33f), DgSegment(x, y, tip, cy, w * 0.45f, h * 0.67f)));
}

float DgSymLeft(float x, float y, float w, float h) {
  return std::fmin(DgSegment(x, y, w * 0.62f, h * 0.3f, w * 0.36f, h * 0.5f),
                   DgSegment(x, y, w * 0.36f, h * 0.5f, w * 0.62f, h * 0.7f));
}

float DgSymRight(float x, float y, float w, float h) { return DgSymLeft(w - x, y, w, h); }

float DgSymSelect(float x, float y, float w, float h) {
  return std::fabs(std::hypot(x - w * 0.5f, y - h * 0.5f) - std::fmin(w, h) * 0.22f);
}

float DgSymGlobe(float x, float y, float w, float h) {
  const float cx = w * 0.5f, cy = h * 0.5f, r = std::fmin(w, h) * 0.28f;
  const float ring = std::fabs(std::hypot(x - cx, y - cy) - r);
  const float meridian = std::fabs(std::hypot((x - cx) * 2.2f, y - cy) - r) / 2.2f;
  return std::fmin(ring, std::fmin(meridian, DgSegment(x, y, cx - r, cy, cx + r, cy)));
}

float DgSymList(float x, float y, float w, float h) {
  float d = 1e9f;
  for (int i = 0; i < 3; ++i) {
    const float row = h * (0.35f + 0.15f * i);
    d = std::fmin(d, DgSegment(x, y, w * 0.32f, row, w * 0.68f, row));
  }
  return d;
}

// A button cell in its four states: a pale rounded face with a dark rim
// and the symbol dark on it (the button's state colours tint it); the
// focused (highlighted) face is gold with a bright rim, so the focus shows.
void DgButtonCells(IMAGE *image, int left, int top, int right, int bottom, DGSYMBOL symbol) {
  const int w = right - left, h = bottom - top;
  const float bright[4] = {0.92f, 1.0f, 0.78f, 0.6f};
  const DGTEXEL faceTint[4] = {{1, 1, 0.95f, 1}, {1.0f, 0.78f, 0.2f, 1}, {1, 1, 0.95f, 1}, {1, 1, 0.95f, 1}};
  const DGTEXEL rimTint[4] = {{0.35f, 0.28f, 0.2f, 1}, {1.0f, 0.93f, 0.6f, 1}, {0.35f, 0.28f, 0.2f, 1},
                              {0.35f, 0.28f, 0.2f, 1}};
  for (int state = 0; state < 4; ++state) {
    const float k = bright[state], fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float stroke = std::fmax(2.0f, std::fmin(fw, fh) * 0.06f);
    const DGTEXEL tint = faceTint[state], rim = rimTint[state];
    DgPaint(image, left, top + state * h, w, h, [=](float x, float y) {
      const float face = DgBox(x, y, fw / 2, fh / 2, fw / 2 - 2, fh / 2 - 2, std::fmin(fw, fh) * 0.3f);
      if (face > 0.5f)
        return DGTEXEL{0, 0, 0, 0};
      const float shade = k * (1.05f - 0.25f * y / fh);
      DGTEXEL t = face > -3 ? DGTEXEL{rim.r * k, rim.g * k, rim.b * k, 1}
                            : DGTEXEL{shade * tint.r, shade * tint.g, shade * tint.b, 1};
      const float ink = DgCover(symbol(x, y, fw, fh) - stroke);
      t.r = t.r * (1 - ink) + 0.18f * ink;
      t.g = t.g * (1 - ink) + 0.12f * ink;
      t.b = t.b * (1 - ink) + 0.06f * ink;
      t.a = DgCover(face);
      return t;
    });
  }
}

IMAGE *DgMakeNavigationButtonsSmall() {
  IMAGE *image = DgBlankImage(128, 256);
  if (image) {
    DgButtonCells(image, 0, 0, 64, 64, DgSymLeft);
    DgButtonCells(image, 64, 0, 128, 64, DgSymRight);
  }
  return image;
}

IMAGE *DgMakeScoresButtons() {
  IMAGE *image = DgBlankImage(256, 512);
  if (image) {
    DgButtonCells(image, 0, 0, 88, 89, DgSymGlobe);
    DgButtonCells(image, 162, 0, 256, 89, DgSymList);
  }
  return image;
}

// The zebra stripes: wavy bands that tile in both directions, dark brown
// on a little lighter brown, calm enough behind light text of any colour
// (black on tan made every line on it hard to read).
DGTEXEL DgZebra(float u, float v) {
  const float s = (u + 1) / 2, t = (v + 1) / 2;
  const float phase = 5 * s + 0.35f * std::sin(2 * kPi * 2 * t) + 0.12f * std::sin(2 * kPi * (s + 3 * t));
  const float band = DgSmooth(-0.15f, 0.15f, std::sin(2 * kPi * phase));
  return DGTEXEL{0.3f - 0.1f * band, 0.22f - 0.08f * band, 0.15f - 0.06f * band, 1};
}

struct DGDIALOG {
  const char *stem;
  float x, y, width, height;  // the pattern's place in menu units, screen centre 0, 0
  int panels;                 // join screens: 2 or 4 player panels
};

// The four-player frame reaches from 16 below the screen's top to its
// bottom on 640 x 480: each panel's player name stands inside it, under
// the border, and the row divider runs between the upper panels' last line
// and the lower panels' names; the column divider runs down past the lower
// panels' last line (the results' totals, 110 below the middle) and stops
// short of the OK button that stands in the middle below.
const float kFourPanelRowY = -27, kFourPanelColumnEnd = 138;

// The full-screen frames stand in the middle, narrow enough that their
// border and shadow stay on a 640 x 480 screen. The bare frame is the shop's: it borders the pattern the shop draws
// itself (577 x 369 about the centre) and is clear inside, where the shop
// turns its item under it (a dark sheet there hid the item).
const DGDIALOG kDialogs[] = {
    {"Tmb1DialogFrameFullScreenNoBkg", 0, 3, 590, 400, 1},
    {"Tmb1DialogFrame2PlayerJoin", 0, 3, 590, 400, 2},
    {"Tmb1DialogFrame4PlayerJoin", 0, 7, 590, 442, 4},
    {"Tmb1DialogFrameHugeNoBkg", 3, 30, 495, 360, 1},
    {"Tmb1DialogFrameBigNoBkg", 0, 18, 509, 314, 1},
    {"Tmb1DialogFrameMediumNoBkg", -2, 6, 422, 250, 1},
    {"Tmb1DialogFrameHugeBare", 0, 0, 577, 369, 1},
};

// A carved border just outside the pattern's rectangle, a soft shadow
// beyond it, panel dividers inside; everything else clear.
DGTEXEL DgFrameTexel(const DGDIALOG &d, float x, float y) {
  const float cx = 427 + d.x, cy = 240 + d.y, hx = d.width / 2, hy = d.height / 2;
  const float edge = DgBox(x, y, cx, cy, hx, hy, 6);
  if (edge < 0) {
    const float column = d.panels == 4 && y > 240 + kFourPanelColumnEnd ? 1e9f : std::fabs(x - cx);
    const float divider = d.panels == 1   ? 1e9f
                          : d.panels == 2 ? column
                                          : std::fmin(column, std::fabs(y - (240 + kFourPanelRowY)));
    if (divider < 3)
      return DGTEXEL{0.85f, 0.66f, 0.2f, DgCover(divider - 2.5f)};
    return DGTEXEL{0, 0, 0, 0};
  }
  if (edge < 12) {
    const float ridge = 0.5f + 0.5f * std::cos(edge / 12 * 2 * kPi);
    return DGTEXEL{0.45f + 0.45f * ridge, 0.3f + 0.4f * ridge, 0.1f + 0.12f * ridge, 1};
  }
  return DGTEXEL{0, 0, 0, 0.55f * (1 - DgSmooth(12, 24, edge))};
}

IMAGE *DgMakeScreenSized(const std::function<DGTEXEL(float, float)> &shade) {
  IMAGE *image = DgBlankImage(1024, 512);
  if (image)
    DgPaint(image, 0, 0, 1024, 512, shade);
  return image;
}

// The menu background: an evening savanna, sky, sun, a low hill line and
// an acacia, over the 854 x 480 screen part.
DGTEXEL DgBackgroundTexel(float x, float y) {
  const float horizon = 330 + 14 * std::sin(x / 140) + 6 * std::sin(x / 37);
  if (y > horizon)
    return DGTEXEL{0.16f, 0.09f, 0.05f, 1};
  const float trunk = DgSegment(x, y, 215, horizon, 230, 250);
  const float canopy = std::hypot((x - 228) / 95, (y - 240) / 22) - 1;
  if (trunk < 5 || canopy < 0)
    return DGTEXEL{0.14f, 0.08f, 0.04f, 1};
  const float t = y / horizon;
  DGTEXEL sky{0.55f + 0.45f * t, 0.3f + 0.5f * t, 0.25f + 0.25f * t, 1};
  const float sun = std::hypot(x - 610, y - 270);
  const float glow = 1 - DgSmooth(40, 160, sun);
  sky.r = std::fmin(1.0f, sky.r + 0.3f * glow);
  sky.g = std::fmin(1.0f, sky.g + 0.25f * glow);
  if (sun < 42)
    return DGTEXEL{1, 0.92f, 0.65f, 1};
  return sky;
}

float DgPadlock(float x, float y, float cx, float cy, float size) {
  const float body = DgBox(x, y, cx, cy + size * 0.18f, size * 0.42f, size * 0.32f, size * 0.08f);
  const float ring = std::fabs(std::hypot(x - cx, y - (cy - size * 0.14f)) - size * 0.26f) - size * 0.07f;
  return std::fmin(body, y < cy ? ring : std::fmax(ring, std::fabs(x - cx) - size * 0.33f));
}

IMAGE *DgMakeLockedIcon(int width, int height, float size) {
  IMAGE *image = DgBlankImage(width, height);
  if (image)
    DgPaint(image, 0, 0, width, height, [=](float x, float y) {
      const float d = DgPadlock(x, y, width / 2.0f, height / 2.0f, size);
      const float shade = 0.75f + 0.25f * (1 - y / height);
      return DGTEXEL{shade, shade, shade, DgCover(d)};
    });
  return image;
}

}  // namespace

IMAGE *DgMakeNavigationButtons() {
  IMAGE *image = DgBlankImage(512, 1024);
  if (!image)
    return nullptr;
  DgButtonCells(image, 0, 0, 66, 128, DgSymLeft);
  DgButtonCells(image, 69, 0, 135, 128, DgSymRight);
  DgButtonCells(image, 138, 0, 220, 79, DgSymBack);
  DgButtonCells(image, 224, 0, 309, 79, DgSymCheck);
  DgButtonCells(image, 312, 0, 403, 63, DgSymLeft);
  DgButtonCells(image, 405, 0, 503, 63, DgSymRight);
  // The select button's sprite starts at 309, inside the accept button's
  // (224-312): its art starts right of that, or a disabled Accept (its
  // fourth cell, beside these) shows a line of it.
  DgButtonCells(image, 312, 257, 367, 336, DgSymSelect);
  return image;
}

IMAGE *DgMakeZebraPattern() { return DgImageMake(256, 256, DgZebra); }

IMAGE *DgMakeDialogFrame(const char *stem) {
  for (const DGDIALOG &d : kDialogs)
    if (strcmp(d.stem, stem) == 0)
      return DgMakeScreenSized([&d](float x, float y) { return DgFrameTexel(d, x, y); });
  return nullptr;
}

IMAGE *DgMakeLoadingAnim() {
  IMAGE *image = DgBlankImage(128, 1024);
  if (!image)
    return nullptr;
  for (int f = 0; f < DG_LOADING_FRAMES; ++f)
    DgPaint(image, 0, f * DG_LOADING_CELL, DG_LOADING_CELL, DG_LOADING_CELL, [f](float x, float y) {
      // Twelve dots on a ring; the lit one runs round, a tail fading behind.
      DGTEXEL t{1, 0.85f, 0.45f, 0};
      for (int i = 0; i < DG_LOADING_FRAMES; ++i) {
        const float a = 2 * kPi * i / DG_LOADING_FRAMES;
        const float d = std::hypot(x - 42 - 30 * std::sin(a), y - 42 + 30 * std::cos(a)) - 5.5f;
        const int behind = (f - i + DG_LOADING_FRAMES) % DG_LOADING_FRAMES;
        t.a = std::fmax(t.a, DgCover(d) * (1.0f - behind / static_cast<float>(DG_LOADING_FRAMES)) * 0.9f + DgCover(d) * 0.1f);
      }
      return t;
    });
  return image;
}

static IMAGE *DgMakeMedalStrip() {
  IMAGE *image = DgBlankImage(64, 256);
  if (!image)
    return nullptr;
  const DGTEXEL metals[3] = {{0.98f, 0.78f, 0.24f, 1}, {0.86f, 0.86f, 0.9f, 1}, {0.8f, 0.5f, 0.2f, 1}};
  for (int m = 0; m < 3; ++m) {
    const DGTEXEL metal = metals[m];
    DgPaint(image, 0, 0, 64, 256, [m, metal](float x, float y) {
      const float cy = 28.0f + 50 * m, d = std::hypot(x - 32, y - cy) - 19;
      const float shade = d > -3 ? 0.6f : 1.0f - 0.3f * (y - cy + 19) / 38;
      return DGTEXEL{metal.r * shade, metal.g * shade, metal.b * shade, DgCover(d)};
    });
  }
  return image;
}

int DgMenusWriteAll(const char *outFolder) {
  const std::string menu = std::string(outFolder) + "/Menu/";
  if (DgImageWrite(menu + "TMB1NavigationButtons.dds", DgMakeNavigationButtons()) != 0 ||
      DgImageWrite(menu + "TMB1NavigationButtonsSmall.dds", DgMakeNavigationButtonsSmall()) != 0 ||
      DgImageWrite(menu + "TMB1ScoresButtons.dds", DgMakeScoresButtons()) != 0 ||
      DgImageWrite(menu + "Tmb1DialogZebraPattern.dds", DgMakeZebraPattern()) != 0 ||
      DgImageWrite(menu + "Tmb1Background.dds", DgMakeScreenSized(DgBackgroundTexel)) != 0 ||
      DgImageWrite(menu + "LockedIcon.dds", DgMakeLockedIcon(1024, 512, 140)) != 0 ||
      DgImageWrite(menu + "LockedIconGeneric.dds", DgMakeLockedIcon(128, 128, 90)) != 0 ||
      DgImageWrite(menu + "Loading/Tmb1LoadingAnim.dds", DgMakeLoadingAnim()) != 0 ||
      DgImageWrite(menu + "Tmb1MenuMedalsSmall.dds", DgMakeMedalStrip()) != 0)
    return -1;
  for (const DGDIALOG &d : kDialogs)
    if (DgImageWrite(menu + d.stem + ".dds", DgMakeDialogFrame(d.stem)) != 0)
      return -1;
  return 0;
}
