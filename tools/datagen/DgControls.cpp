/*
 * Paints the menu's control textures texel by texel and writes them as DDS files. Each DgMake
 * function starts from a transparent image and stacks one cell per control state downwards, taking
 * the face colour from kFace by state number. The shapes come from distance functions: DgPanel
 * shades a rounded rectangle, and ticks and key marks are thick line segments. The image belongs
 * to whoever calls a DgMake function; DgControlsWriteAll hands each to DgWrite, which frees it.
 */
#include "tools/datagen/DgControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Src/Image.h"
#include "tools/datagen/DgDds.h"

namespace {

// Kept as int for the shading arithmetic; DgPut cuts each value to a byte, so callers must stay
// within 0..255.
struct DGRGBA {
  int r, g, b, a;
};

// State looks: normal, highlighted, pressed, disabled.
const DGRGBA kFace[4] = {{46, 70, 110, 255}, {210, 160, 40, 255}, {120, 84, 20, 255}, {80, 80, 80, 255}};
const DGRGBA kRim = {230, 230, 230, 255};

// Returns null when there is no memory. The painters then skip their drawing and pass the null on,
// and DgWrite reports it.
IMAGE *DgBlank(int width, int height) {
  IMAGE *image = ImgCreate(width, height, IMGFMT_A8R8G8B8);
  if (image)
    ImgFill(image, 0);
  return image;
}

void DgPut(IMAGE *image, int x, int y, DGRGBA c) {
  // Shapes may run over the image edge; those texels are dropped.
  if (x < 0 || y < 0 || x >= image->width || y >= image->height)
    return;
  // A8R8G8B8 lies in memory as blue, green, red, alpha. The texel is replaced, not blended.
  uint8_t *p = image->pixels + static_cast<size_t>(y) * image->pitch + static_cast<size_t>(x) * 4;
  p[0] = static_cast<uint8_t>(c.b);
  p[1] = static_cast<uint8_t>(c.g);
  p[2] = static_cast<uint8_t>(c.r);
  p[3] = static_cast<uint8_t>(c.a);
}

// Signed distance to a rounded rectangle (x0, y0)-(x1, y1) of corner radius r.
float DgRoundRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // The half sizes of the core rectangle left after taking the radius off each side; growing it by
  // r again rounds the corners.
  const float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
  const float dx = std::fabs(x - cx) - hx, dy = std::fabs(y - cy) - hy;
  const float ox = dx > 0 ? dx : 0, oy = dy > 0 ? dy : 0;
  // Zero outside the core, otherwise the negative distance to its nearest side. For the rectangle
  // (0, 0)-(40, 20) with r = 4, the centre gives -6 and the function returns -10, the distance to
  // the nearest edge.
  const float inside = dx > dy ? (dx < 0 ? dx : 0) : (dy < 0 ? dy : 0);
  return std::sqrt(ox * ox + oy * oy) + inside - r;
}

// A rounded, rimmed face over the texel rectangle (inclusive), shaded from
// top to bottom; texels outside the shape stay transparent.
void DgPanel(IMAGE *image, int left, int top, int right, int bottom, float radius, DGRGBA face) {
  // The outline runs through the centres of the border texels, so along a straight edge they have
  // d = 0 and the next ones inwards have d = -1.
  const float x0 = left + 0.5f, y0 = top + 0.5f, x1 = right + 0.5f, y1 = bottom + 0.5f;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const float d = DgRoundRect(x + 0.5f, y + 0.5f, x0, y0, x1, y1, radius);
      if (d > 0.5f)
        continue;
      // Runs from 1.15 in the top row to just above 0.85 in the bottom one.
      const float shade = 1.15f - 0.3f * (y - top) / static_cast<float>(bottom - top + 1);
      DGRGBA c = d > -1.5f ? kRim
                           : DGRGBA{static_cast<int>(std::fmin(255.0f, face.r * shade)),
                                    static_cast<int>(std::fmin(255.0f, face.g * shade)),
                                    static_cast<int>(std::fmin(255.0f, face.b * shade)), face.a};
      // Softens the edge over one texel: d = 0 gives alpha 127, and full opacity is reached at d =
      // -0.5.
      c.a = d > -0.5f ? static_cast<int>(255 * (0.5f - d)) : c.a;
      DgPut(image, x, y, c);
    }
}

// Distance from (px, py) to the segment (ax, ay)-(bx, by).
float DgSegment(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  // The projection is clamped to the segment, which gives the strokes round ends. The two end
  // points must differ, or this divides by zero.
  float t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

void DgTick(IMAGE *image, int left, int top, int size) {
  const float s = static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // Two strokes: down from (0.25, 0.5) to (0.42, 0.72), up to (0.78, 0.28).
      const float d = std::fmin(DgSegment(px, py, 0.25f * s, 0.5f * s, 0.42f * s, 0.72f * s),
                                DgSegment(px, py, 0.42f * s, 0.72f * s, 0.78f * s, 0.28f * s));
      // The stroke's half width is fixed in texels and does not grow with size.
      if (d < 2.0f)
        DgPut(image, left + x, top + y, {255, 255, 255, 255});
    }
}

void DgTriangle(IMAGE *image, int left, int top, int width, int height, bool up, DGRGBA c) {
  for (int y = 0; y < height; ++y) {
    // Grows downwards for an up arrow and shrinks for a down arrow. Only the middle rows are
    // painted: in a cell of 24 x 40 these are rows 9 to 31, where the up arrow widens from 4 to 14
    // texels.
    const float t = up ? (y + 0.5f) / height : 1 - (y + 0.5f) / height;
    const float half = t * width * 0.35f;
    for (int x = 0; x < width; ++x)
      if (std::fabs(x + 0.5f - width / 2.0f) <= half && y > height / 5 && y < height - height / 5)
        DgPut(image, left + x, top + y, c);
  }
}

enum DGKEYMARK { DG_MARK_NONE, DG_MARK_BACKSPACE, DG_MARK_SHIFT, DG_MARK_CAPS };

// The key's symbol in rim colour around (cx, cy): an arrow pointing left
// (backspace), an arrow pointing up (shift), the same over a bar (caps lock).
void DgKeyMark(IMAGE *image, DGKEYMARK mark, float cx, float cy) {
  if (mark == DG_MARK_NONE)
    return;
  // The strokes reach 10 from the centre plus 1.6 of thickness, so a window of 14 each way cuts
  // nothing off.
  for (int y = static_cast<int>(cy) - 14; y <= static_cast<int>(cy) + 14; ++y)
    for (int x = static_cast<int>(cx) - 14; x <= static_cast<int>(cx) + 14; ++x) {
      const float px = x + 0.5f - cx, py = y + 0.5f - cy;
      float d;
      if (mark == DG_MARK_BACKSPACE)
        d = std::fmin(DgSegment(px, py, -10, 0, 10, 0),
                      std::fmin(DgSegment(px, py, -10, 0, -3, -7), DgSegment(px, py, -10, 0, -3, 7)));
      else
        d = std::fmin(DgSegment(px, py, 0, -9, 0, 5),
                      std::fmin(DgSegment(px, py, 0, -9, -7, -2), DgSegment(px, py, 0, -9, 7, -2)));
      if (mark == DG_MARK_CAPS)
        d = std::fmin(d, DgSegment(px, py, -7, 10, 7, 10));
      if (d < 1.6f)
        DgPut(image, x, y, kRim);
    }
}

int DgWrite(const std::string &path, IMAGE *image) {
  // Takes over the image and frees it whether or not the write succeeds. The test after ImgFree
  // looks only at the pointer, to tell a failed allocation from a failed write.
  const int result = image ? DgDdsWrite(path.c_str(), image, 0) : -1;
  ImgFree(image);
  if (!image)
    fprintf(stderr, "datagen: no memory for %s\n", path.c_str());
  return result;
}

}  // namespace

IMAGE *DgMakeButtons() {
  IMAGE *image = DgBlank(DG_BUTTON_WIDTH, 256);
  for (int i = 0; image && i < 4; ++i)
    DgPanel(image, 0, i * DG_BUTTON_HEIGHT, DG_BUTTON_WIDTH - 1, (i + 1) * DG_BUTTON_HEIGHT - 1, 10, kFace[i]);
  return image;
}

IMAGE *DgMakeMenuButtons() {
  IMAGE *image = DgBlank(512, 256);
  // Rows share their boundary texel, as the controls cut them.
  for (int i = 0; image && i < 4; ++i)
    DgPanel(image, 0, i * DG_MENUBUTTON_PITCH, 48, i * DG_MENUBUTTON_PITCH + 40, 16, kFace[i]);
  // The on-screen keyboard's cells: character key, backspace, shift and
  // caps lock, each state one cell height below the last.
  struct KEYCELL {
    int left, right, height;
    DGKEYMARK mark;
  };
  static const KEYCELL kKeys[] = {{60, 95, 34, DG_MARK_NONE},
                                  {128, 174, 41, DG_MARK_BACKSPACE},
                                  {256, 356, 41, DG_MARK_SHIFT},
                                  {356, 456, 41, DG_MARK_CAPS}};
  for (const KEYCELL &key : kKeys)
    for (int i = 0; image && i < 4; ++i) {
      const int top = i * key.height;
      // Drawn one texel inside its cell, so neighbouring cells stay apart. The pressed backspace,
      // i = 2, has top = 82 and its panel covers (129, 83) to (173, 121), with the mark centred on
      // (151.5, 102.5).
      DgPanel(image, key.left + 1, top + 1, key.right - 1, top + key.height - 2, 6, kFace[i]);
      DgKeyMark(image, key.mark, (key.left + key.right + 1) / 2.0f, top + key.height / 2.0f);
    }
  return image;
}

IMAGE *DgMakeCheckBox() {
  IMAGE *image = DgBlank(32, 256);
  // The first four cells are the unticked states and the next four the same states ticked, so cell
  // 6 is pressed and ticked.
  for (int i = 0; image && i < 8; ++i) {
    const int top = i * DG_CHECK_CELL;
    DgPanel(image, 1, top + 1, DG_CHECK_CELL - 2, top + DG_CHECK_CELL - 2, 4, kFace[i % 4]);
    if (i >= 4)
      DgTick(image, 0, top, DG_CHECK_CELL);
  }
  return image;
}

// Has three states of 120 x 40 texels each, without a disabled one; the rest of the texture stays
// transparent.
IMAGE *DgMakeSpinner() {
  IMAGE *image = DgBlank(128, 128);
  for (int i = 0; image && i < 3; ++i)
    DgPanel(image, 0, i * 40, 119, i * 40 + 39, 8, kFace[i]);
  return image;
}

IMAGE *DgMakeArrow(bool up) {
  IMAGE *image = DgBlank(32, 128);
  for (int i = 0; image && i < 3; ++i) {
    DgPanel(image, 0, i * 40, 23, i * 40 + 39, 6, kFace[i]);
    DgTriangle(image, 0, i * 40 + (up ? 0 : 0), 24, 40, up, kRim);
  }
  return image;
}

IMAGE *DgMakeFrame() {
  IMAGE *image = DgBlank(32, 32);
  if (image)
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // Distance in texels to the nearest side, 0 to 15.
        const int edge = std::min(std::min(x, 31 - x), std::min(y, 31 - y));
        // Two dark outer texels, then a band whose alpha falls from 231 at edge 2 to 171 at edge
        // 7; the middle stays transparent.
        if (edge < 8)
          DgPut(image, x, y, edge < 2 ? DGRGBA{20, 20, 20, 255} : DGRGBA{170, 130, 60, 255 - edge * 12});
      }
  return image;
}

IMAGE *DgMakeSlide(int index) {
  static const DGRGBA kSky[DG_SLIDES] = {{240, 170, 60, 255}, {90, 160, 230, 255}, {150, 90, 170, 255}};
  IMAGE *image = DgBlank(128, 128);
  if (!image)
    return nullptr;
  // The remainder keeps the lookup in the table for larger numbers, whose sky colours then repeat.
  const DGRGBA sky = kSky[index % DG_SLIDES];
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      // Sky above a savanna horizon with an acacia-like disc for a tree crown.
      const float hill = 84 + 6 * std::sin(x * 0.05f + index);
      const bool ground = y > hill;
      // The crown is a disc of radius 14 at row 60, and the trunk below it is three texels wide
      // and ends at the hill line. Each further slide moves the tree 30 texels to the right.
      const bool crown = std::hypot(x - 30.0f - index * 30, y - 60.0f) < 14 || (std::fabs(x - 30.0f - index * 30) < 2 && y > 60 && y <= hill);
      const float t = y / 128.0f;
      // Down the sky red fades fastest, green less and blue not at all: on slide 0, row 64 has red
      // 240 * 0.75 = 180.
      DGRGBA c = ground ? DGRGBA{110 - index * 10, 90 + index * 10, 40, 255}
                        : DGRGBA{static_cast<int>(sky.r * (1 - t * 0.5f)), static_cast<int>(sky.g * (1 - t * 0.3f)),
                                 static_cast<int>(sky.b), 255};
      if (crown)
        c = {30, 40, 20, 255};
      DgPut(image, x, y, c);
    }
  return image;
}

int DgControlsWriteAll(const char *outFolder) {
  const std::string menu = std::string(outFolder) + "/Menu/";
  // The chain stops at the first failure, and each image is made only after the one before has
  // been written and freed.
  if (DgWrite(menu + "Tmb1Buttons.dds", DgMakeButtons()) != 0 ||
      DgWrite(menu + "Qvr1MenuButtons.dds", DgMakeMenuButtons()) != 0 ||
      DgWrite(menu + "Tmb1CheckBox.dds", DgMakeCheckBox()) != 0 ||
      DgWrite(menu + "Tmb1Spinner.dds", DgMakeSpinner()) != 0 ||
      DgWrite(menu + "Tmb1ArrowUp.dds", DgMakeArrow(true)) != 0 ||
      DgWrite(menu + "Tmb1ArrowDown.dds", DgMakeArrow(false)) != 0 ||
      DgWrite(menu + "Tmb1Frame.dds", DgMakeFrame()) != 0)
    return -1;
  for (int i = 0; i < DG_SLIDES; ++i) {
    char name[32];
    snprintf(name, sizeof name, "DevSlide%02d.dds", i);
    if (DgWrite(menu + name, DgMakeSlide(i)) != 0)
      return -1;
  }
  return 0;
}
