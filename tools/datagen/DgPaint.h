// Painting plant and grass shapes into A8R8G8B8 images: opaque strokes that
// taper, filled ellipses, each clipped to a canvas rectangle of the image
// (optionally wrapping left to right, for textures that repeat across), a
// colour bleed that gives transparent texels the mean colour of the opaque
// ones (so filtering shows no dark fringe), and a seeded random stream.
#pragma once

#include <cstdint>

struct IMAGE;

// xorshift32: the same seed gives the same stream.
struct DgRng {
  uint32_t state;
  uint32_t Next();
  float Unit();                   // [0, 1)
  float Range(float a, float b);  // [a, b)
};

struct DgRgb {
  float r, g, b;  // 0 .. 255
};

DgRgb DgRgbMix(DgRgb a, DgRgb b, float t);

// A rectangle of an image; shapes are given in its own texels, (0, 0) at
// its top-left corner.
struct DgCanvas {
  IMAGE *image;
  int x0, y0, width, height;
  bool wrapX;
};

// Opaque texel (x, y) of the canvas; nothing outside it (x wraps with wrapX).
void DgPaintTexel(const DgCanvas &c, int x, int y, DgRgb colour);
// From (x0, y0), width w0 and colour c0, to (x1, y1), w1 and c1.
void DgPaintStroke(const DgCanvas &c, float x0, float y0, float x1, float y1, float w0, float w1, DgRgb c0, DgRgb c1);
// Ellipse about (cx, cy) with radii rx, ry turned by angle (radians).
void DgPaintEllipse(const DgCanvas &c, float cx, float cy, float rx, float ry, float angle, DgRgb colour);
// A blade from (x, groundY) bending through a random middle up to its tip,
// width tapering to a point, coloured from base to tip.
void DgPaintBlade(const DgCanvas &c, DgRng &rng, float x, float groundY, float tipX, float tipY, float width,
                  DgRgb base, DgRgb tip);
// Transparent texels of the canvas take the mean colour of its opaque ones.
void DgPaintBleed(const DgCanvas &c);
