/*
 * Draws 8-bit bitmaps, fills, dotted lines and gradients into one current target and reads pixels
 * back from it. All functions share a single global state: a target must be set first, and drawing
 * goes through its table of row addresses. Blits end in CanvasBlit and scaled draws in
 * CanvasScaled, which check the source and then cut the work to the clip or refuse it. The caller
 * keeps ownership of the target's pixels and must keep them alive while they are the target; only
 * the row table belongs to the canvas.
 */
#include "Src/Canvas.h"

#include <algorithm>
#include <cstring>

#include "Src/SlSys.h"

struct CANVASSTATE {
  uint8_t **rows;  // null while no target is set
  uint8_t *pixels;
  int pitch;
  int width, height;
  int fullWidth, fullHeight;  // as the target was set
  int type;
  int left, top, right, bottom;  // clip, inclusive
};

static CANVASSTATE gCanvas;

// The zeroed clip still admits the point (0, 0), so drawing code must test rows, not the clip, to
// learn whether a target is set.
void CanvasReset() {
  SlFree(gCanvas.rows);
  memset(&gCanvas, 0, sizeof gCanvas);
}

static void CanvasClipToTarget() {
  gCanvas.left = 0;
  gCanvas.top = 0;
  gCanvas.right = gCanvas.width - 1;
  gCanvas.bottom = gCanvas.height - 1;
}

// Common part of the target set-up: the row table is left for the caller.
static int CanvasStart(int pitch, int width, int height, int type) {
  // The old target goes before the new values are checked, so a bad size or type leaves no target
  // at all.
  CanvasReset();
  if (ImgBytesPerPixel(type) != 1 || width <= 0 || height <= 0 || pitch < width)
    return -1;
  gCanvas.rows = (uint8_t **)SlMalloc(sizeof(uint8_t *) * (size_t)height);
  if (!gCanvas.rows)
    return -1;
  gCanvas.pitch = pitch;
  gCanvas.width = gCanvas.fullWidth = width;
  gCanvas.height = gCanvas.fullHeight = height;
  gCanvas.type = type;
  CanvasClipToTarget();
  return 0;
}

int CanvasSetTarget(void *pixels, int pitch, int width, int height, int type) {
  // Null pixels are refused before CanvasStart runs, which leaves the previous target in place.
  if (!pixels || CanvasStart(pitch, width, height, type) != 0)
    return -1;
  CanvasSetPixels(pixels);
  return 0;
}

int CanvasSetTargetBitmap(const BITMAP *bitmap) {
  if (!bitmap->rowTable ||
      CanvasStart(bitmap->pitch, bitmap->width, bitmap->height, bitmap->type) != 0)
    return -1;
  gCanvas.pixels = bitmap->pixels;
  // The addresses are copied into the canvas's own table, so CanvasReset can free it without
  // touching the bitmap's.
  memcpy(gCanvas.rows, bitmap->rowTable, sizeof(uint8_t *) * (size_t)bitmap->height);
  return 0;
}

int CanvasSetPixels(void *pixels) {
  if (!gCanvas.rows || !pixels)
    return -1;
  gCanvas.pixels = (uint8_t *)pixels;
  // Fills every row of the full height, even after CanvasSetSize made the canvas smaller, so that
  // growing it again finds valid addresses.
  for (int y = 0; y < gCanvas.fullHeight; y++)
    gCanvas.rows[y] = gCanvas.pixels + (size_t)y * gCanvas.pitch;
  return 0;
}

int CanvasSetSize(int width, int height) {
  // Limits come from the size first set, not the current one: a 640 x 480 target can go to 320 x
  // 240 and back. Each change also resets the clip.
  if (!gCanvas.rows || width <= 0 || height <= 0 || width > gCanvas.fullWidth ||
      height > gCanvas.fullHeight)
    return -1;
  gCanvas.width = width;
  gCanvas.height = height;
  CanvasClipToTarget();
  return 0;
}

int CanvasGetWidth() { return gCanvas.width; }

int CanvasGetHeight() { return gCanvas.height; }

// Limits are cut to the current size but not put in order. Left 50 with right 20 stays as an empty
// clip, and clipped drawing then does nothing.
void CanvasSetClip(int left, int top, int right, int bottom) {
  gCanvas.left = std::max(left, 0);
  gCanvas.top = std::max(top, 0);
  gCanvas.right = std::min(right, gCanvas.width - 1);
  gCanvas.bottom = std::min(bottom, gCanvas.height - 1);
}

void CanvasGetClip(int *left, int *top, int *right, int *bottom) {
  *left = gCanvas.left;
  *top = gCanvas.top;
  *right = gCanvas.right;
  *bottom = gCanvas.bottom;
}

// Bits combine, so a point beyond a corner gets two of them; 0 means inside, edges included.
int CanvasOutcode(int x, int y) {
  int code = 0;
  if (x < gCanvas.left)
    code |= CANVAS_LEFT;
  if (y < gCanvas.top)
    code |= CANVAS_ABOVE;
  if (x > gCanvas.right)
    code |= CANVAS_RIGHT;
  if (y > gCanvas.bottom)
    code |= CANVAS_BELOW;
  return code;
}

int CanvasTestPoint(int x, int y) { return CanvasOutcode(x, y) == 0 ? 0 : -1; }

int CanvasClipRect(int *x0, int *y0, int *x1, int *y1) {
  *x0 = std::max(*x0, gCanvas.left);
  *y0 = std::max(*y0, gCanvas.top);
  *x1 = std::min(*x1, gCanvas.right);
  *y1 = std::min(*y1, gCanvas.bottom);
  // The four values have been cut by now even when nothing is left, unlike CanvasClipBlit, which
  // changes its arguments only on success.
  return *x0 > *x1 || *y0 > *y1 ? -1 : 0;
}

// Cuts one axis of a blit: destination start d, source range s0..s1.
static bool CanvasClipSpan(int *d, int *s0, int *s1, int low, int high) {
  // With d = -3, source 0..9 and limits 0..4, the low cut gives first 3 and start 0. The end is
  // then 6, two too far, so last drops to 7: source 3..7 lands on 0..4. The sums are in 64 bits so
  // that extreme positions cannot wrap.
  int64_t start = *d, first = *s0, last = *s1;
  if (start < low) {
    first += low - start;
    start = low;
  }
  int64_t end = start + (last - first);
  if (end > high)
    last -= end - high;
  if (first > last)
    return false;
  *d = (int)start;
  *s0 = (int)first;
  *s1 = (int)last;
  return true;
}

int CanvasClipBlit(int *dx, int *dy, int *sx0, int *sy0, int *sx1, int *sy1) {
  // Works on copies because the second axis may fail after the first was already cut.
  int x = *dx, y = *dy, a0 = *sx0, b0 = *sy0, a1 = *sx1, b1 = *sy1;
  if (!CanvasClipSpan(&x, &a0, &a1, gCanvas.left, gCanvas.right) ||
      !CanvasClipSpan(&y, &b0, &b1, gCanvas.top, gCanvas.bottom))
    return -1;
  *dx = x;
  *dy = y;
  *sx0 = a0;
  *sy0 = b0;
  *sx1 = a1;
  *sy1 = b1;
  return 0;
}

static bool CanvasCanDraw(const BITMAP *bitmap) {
  return gCanvas.rows && bitmap->pixels && ImgBytesPerPixel(bitmap->type) == 1;
}

// The row functions: opaque copy, copy with 0 transparent, plot.
static void CanvasRowOpaque(uint8_t *dst, const uint8_t *src, int count) {
  memcpy(dst, src, (size_t)count);
}

static void CanvasRowTransparent(uint8_t *dst, const uint8_t *src, int count) {
  for (int i = 0; i < count; i++)
    if (src[i])
      dst[i] = src[i];
}

// Has no bounds check; callers cut or test the coordinates against the clip first.
static void CanvasPlot(int x, int y, int value) { gCanvas.rows[y][x] = (uint8_t)value; }

static int CanvasBlit(const BITMAP *bitmap, int x, int y, int sx0, int sy0, int sx1, int sy1,
                      bool transparent, bool clipped) {
  // The source rectangle must lie inside the bitmap even for clipped draws; clipping applies to
  // the destination only.
  if (!CanvasCanDraw(bitmap) || sx0 < 0 || sy0 < 0 || sx1 < sx0 || sy1 < sy0 ||
      sx1 >= bitmap->width || sy1 >= bitmap->height)
    return -1;
  if (clipped) {
    if (CanvasClipBlit(&x, &y, &sx0, &sy0, &sx1, &sy1) != 0)
      return 0;  // nothing inside the clip
  } else if (x < 0 || y < 0 || (int64_t)x + (sx1 - sx0) >= gCanvas.width ||
             (int64_t)y + (sy1 - sy0) >= gCanvas.height) {
    // Unclipped draws are held to the canvas size, not the clip, so they can write outside the
    // clip. One that would cross the canvas edge is refused whole.
    return -1;
  }
  for (int sy = sy0; sy <= sy1; sy++) {
    uint8_t *dst = gCanvas.rows[y + sy - sy0] + x;
    const uint8_t *src = bitmap->pixels + (size_t)sy * bitmap->pitch + sx0;
    if (transparent)
      CanvasRowTransparent(dst, src, sx1 - sx0 + 1);
    else
      CanvasRowOpaque(dst, src, sx1 - sx0 + 1);
  }
  return 0;
}

int CanvasDraw(const BITMAP *bitmap, int x, int y) {
  return CanvasBlit(bitmap, x, y, 0, 0, bitmap->width - 1, bitmap->height - 1, false, false);
}

int CanvasDrawTransparent(const BITMAP *bitmap, int x, int y) {
  return CanvasBlit(bitmap, x, y, 0, 0, bitmap->width - 1, bitmap->height - 1, true, false);
}

int CanvasDrawClipped(const BITMAP *bitmap, int x, int y) {
  return CanvasBlit(bitmap, x, y, 0, 0, bitmap->width - 1, bitmap->height - 1, false, true);
}

int CanvasDrawTransparentClipped(const BITMAP *bitmap, int x, int y) {
  return CanvasBlit(bitmap, x, y, 0, 0, bitmap->width - 1, bitmap->height - 1, true, true);
}

int CanvasDrawPart(const BITMAP *bitmap, int x, int y, int sx0, int sy0, int sx1, int sy1,
                   bool transparent) {
  return CanvasBlit(bitmap, x, y, sx0, sy0, sx1, sy1, transparent, true);
}

// Source index of destination step i out of n for a source of size w.
static int CanvasScaleIndex(int64_t i, int64_t n, int64_t w, bool fixedPoint) {
  // The step is cut to 1/256 of a pixel before it is multiplied, so results can differ from the
  // exact form: for w = 10, n = 30, i = 3 the step is 85 and 255 >> 8 gives 0, while 3 * 10 / 30
  // gives 1. Both stay below w as long as i is below n.
  if (fixedPoint)
    return (int)((i * ((w << 8) / n)) >> 8);
  return (int)(i * w / n);
}

static int CanvasScaled(const BITMAP *bitmap, int x0, int y0, int x1, int y1, bool transparent) {
  if (!CanvasCanDraw(bitmap) || x1 < x0 || y1 < y0)
    return -1;
  // The scale comes from the whole rectangle, and source positions below count from x0 and y0, so
  // clipping hides part of the image without shifting or stretching it.
  int64_t w = (int64_t)x1 - x0 + 1, h = (int64_t)y1 - y0 + 1;
  int cx0 = x0, cy0 = y0, cx1 = x1, cy1 = y1;
  if (CanvasClipRect(&cx0, &cy0, &cx1, &cy1) != 0)
    return 0;
  for (int y = cy0; y <= cy1; y++) {
    // The transparent flag also selects the fixed-point step, so the two kinds of scaled draw may
    // pick different source pixels.
    int sy = CanvasScaleIndex(y - y0, h, bitmap->height, transparent);
    const uint8_t *src = bitmap->pixels + (size_t)sy * bitmap->pitch;
    uint8_t *dst = gCanvas.rows[y];
    for (int x = cx0; x <= cx1; x++) {
      uint8_t v = src[CanvasScaleIndex(x - x0, w, bitmap->width, transparent)];
      if (v || !transparent)
        dst[x] = v;
    }
  }
  return 0;
}

int CanvasDrawScaled(const BITMAP *bitmap, int x0, int y0, int x1, int y1) {
  return CanvasScaled(bitmap, x0, y0, x1, y1, false);
}

int CanvasDrawScaledTransparent(const BITMAP *bitmap, int x0, int y0, int x1, int y1) {
  return CanvasScaled(bitmap, x0, y0, x1, y1, true);
}

void CanvasFillRows(int y, int rows, int value) {
  int first = std::max(y, 0);
  // Only the canvas height limits the rows: y = -2 with 5 rows fills 0..2. The clip is ignored and
  // rows are filled across the full current width.
  int64_t last = std::min((int64_t)y + rows - 1, (int64_t)gCanvas.height - 1);
  for (int64_t row = first; gCanvas.rows && row <= last; row++)
    memset(gCanvas.rows[row], value, (size_t)gCanvas.width);
}

void CanvasDottedLine(int x0, int x1, int y, int value) {
  if (!gCanvas.rows || y < gCanvas.top || y > gCanvas.bottom)
    return;
  for (int x = std::max(x0, gCanvas.left); x <= std::min(x1, gCanvas.right); x++)
    if ((x + y) & 1)
      CanvasPlot(x, y, value);
}

int CanvasFillGradient(int x0, int y0, int x1, int y1, int topLeft, int topRight, int bottomLeft,
                       int bottomRight) {
  // The clip is a rectangle, so two opposite corners inside it prove the whole area inside, and
  // the plots below need no further test.
  if (!gCanvas.rows || x1 < x0 || y1 < y0 || CanvasOutcode(x0, y0) || CanvasOutcode(x1, y1))
    return -1;
  // These are counts of steps, one less than the pixels, so that the last pixel reaches the far
  // corner's value. A single row or column has no steps, and its step is set to 0 to avoid
  // dividing by zero.
  int64_t rows = y1 - y0, columns = x1 - x0;
  int64_t left = (int64_t)topLeft << 16, right = (int64_t)topRight << 16;
  int64_t leftStep = rows ? (((int64_t)bottomLeft << 16) - left) / rows : 0;
  int64_t rightStep = rows ? (((int64_t)bottomRight << 16) - right) / rows : 0;
  for (int y = y0; y <= y1; y++, left += leftStep, right += rightStep) {
    // Values carry 16 fraction bits: from 0 to 10 over 4 steps the step is 2.5, and the pixels get
    // 0, 2, 5, 7, 10.
    int64_t v = left, step = columns ? (right - left) / columns : 0;
    for (int x = x0; x <= x1; x++, v += step)
      CanvasPlot(x, y, (int)(v >> 16));
  }
  return 0;
}

int CanvasReadRect(BITMAP *out, int dx, int dy, int x0, int y0, int x1, int y1) {
  if (!gCanvas.rows || !out->pixels || ImgBytesPerPixel(out->type) != 1)
    return -1;
  // Reading is bounded by the current canvas size and pays no attention to the clip.
  if (x0 < 0 || y0 < 0 || x1 < x0 || y1 < y0 || x1 >= gCanvas.width || y1 >= gCanvas.height)
    return -1;
  if (dx < 0 || dy < 0 || (int64_t)dx + (x1 - x0) >= out->width ||
      (int64_t)dy + (y1 - y0) >= out->height)
    return -1;
  for (int y = y0; y <= y1; y++)
    memcpy(out->pixels + (size_t)(dy + y - y0) * out->pitch + dx, gCanvas.rows[y] + x0,
           (size_t)(x1 - x0 + 1));
  return 0;
}

int CanvasRead(BITMAP *out, int x, int y) {
  // The size of out sets the rectangle, and one that is partly outside the canvas is refused, not
  // cut.
  return CanvasReadRect(out, 0, 0, x, y, (int)((int64_t)x + out->width - 1),
                        (int)((int64_t)y + out->height - 1));
}

int CanvasReadNew(BITMAP *out, int x0, int y0, int x1, int y1) {
  BmpZero(out);
  // Checked before allocating, so a refused rectangle leaves out zeroed.
  if (!gCanvas.rows || x0 < 0 || y0 < 0 || x1 < x0 || y1 < y0 || x1 >= gCanvas.width ||
      y1 >= gCanvas.height)
    return -1;
  if (BmpCreate(out, x1 - x0 + 1, y1 - y0 + 1, gCanvas.type) != 0)
    return -1;
  // The new bitmap matches the rectangle and the canvas type, so the checks in CanvasReadRect pass
  // and no clean-up path is needed. The caller releases out with BmpFree.
  return CanvasReadRect(out, 0, 0, x0, y0, x1, y1);
}
