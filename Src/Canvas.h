// The software canvas: one global 8-bit drawing target (rows reached through
// a row table) with an inclusive clip rectangle, onto which 8-bit bitmaps are
// drawn opaque or with 0 as transparent, plain or scaled, and from which
// rectangles are read back into bitmaps. Only 1-byte pixel types are drawn.
// The clip rectangle always lies inside the target. Plain ("unclipped")
// drawing ignores the clip rectangle but is refused (-1) when it would leave
// the target; clipped drawing draws what falls inside the clip rectangle.
// Call CanvasReset when done: it frees the row table.
#pragma once

#include "Src/Bitmap.h"

enum {
  CANVAS_LEFT = 1,
  CANVAS_ABOVE = 2,
  CANVAS_RIGHT = 4,
  CANVAS_BELOW = 8,
};

// Set-up. The target functions return 0, or -1 (canvas reset) for a type
// that is not 1 byte, a bad size or no memory. The clip becomes the target.
void CanvasReset();
int CanvasSetTarget(void *pixels, int pitch, int width, int height, int type);
int CanvasSetTargetBitmap(const BITMAP *bitmap);  // uses its row table, which must exist
int CanvasSetPixels(void *pixels);                // same size and pitch
int CanvasSetSize(int width, int height);         // -1 when larger than the target was set
int CanvasGetWidth();
int CanvasGetHeight();

// Clip rectangle, inclusive, cut to the target.
void CanvasSetClip(int left, int top, int right, int bottom);
void CanvasGetClip(int *left, int *top, int *right, int *bottom);
int CanvasTestPoint(int x, int y);  // 0 inside (bounds included), -1 outside
int CanvasClipRect(int *x0, int *y0, int *x1, int *y1);  // in place; -1 wholly outside
int CanvasOutcode(int x, int y);  // CANVAS_LEFT | CANVAS_ABOVE | ...
// Clips a blit of source rectangle sx0..sx1, sy0..sy1 drawn at (*dx, *dy):
// all six are moved together; -1 when nothing is left.
int CanvasClipBlit(int *dx, int *dy, int *sx0, int *sy0, int *sx1, int *sy1);

// Drawing; 0, or -1 when refused.
int CanvasDraw(const BITMAP *bitmap, int x, int y);
int CanvasDrawTransparent(const BITMAP *bitmap, int x, int y);
int CanvasDrawClipped(const BITMAP *bitmap, int x, int y);
int CanvasDrawTransparentClipped(const BITMAP *bitmap, int x, int y);
// Source rectangle sx0..sx1, sy0..sy1 of bitmap at (x, y), clipped.
int CanvasDrawPart(const BITMAP *bitmap, int x, int y, int sx0, int sy0, int sx1, int sy1,
                   bool transparent);
// The whole bitmap stretched over x0..x1, y0..y1, clipped. Opaque: column i
// shows source column i x w / W (an error-term stepper); transparent: i x step
// >> 8 with step = w x 256 / W.
int CanvasDrawScaled(const BITMAP *bitmap, int x0, int y0, int x1, int y1);
int CanvasDrawScaledTransparent(const BITMAP *bitmap, int x0, int y0, int x1, int y1);
// Whole target rows y..y + rows - 1 (cut to the target) = value.
void CanvasFillRows(int y, int rows, int value);
// Pixels x0..x1 of row y where x + y is odd, clipped.
void CanvasDottedLine(int x0, int x1, int y, int value);
// Rectangle wholly inside the clip, shaded from its corner values (top left,
// top right, bottom left, bottom right) in 16.16 fixed point.
int CanvasFillGradient(int x0, int y0, int x1, int y1, int topLeft, int topRight, int bottomLeft,
                       int bottomRight);

// Reading back; the rectangle must lie inside the target.
int CanvasReadNew(BITMAP *out, int x0, int y0, int x1, int y1);  // out created
int CanvasRead(BITMAP *out, int x, int y);                       // fills all of out
int CanvasReadRect(BITMAP *out, int dx, int dy, int x0, int y0, int x1, int y1);
