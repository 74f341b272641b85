#include "tools/datagen/DgTextures.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Src/Image.h"
#include "tools/datagen/DgDds.h"

namespace {

void DgPutPixel(IMAGE *image, int x, int y, int r, int g, int b, int a) {
  uint8_t *p = image->pixels + static_cast<size_t>(y) * image->pitch + static_cast<size_t>(x) * 4;
  p[0] = static_cast<uint8_t>(b);
  p[1] = static_cast<uint8_t>(g);
  p[2] = static_cast<uint8_t>(r);
  p[3] = static_cast<uint8_t>(a);
}

// Signed distance (negative inside) of a point to one pointer shape, in
// texels of its cell.
typedef float (*DGSHAPEFN)(float x, float y);

float DgLength(float x, float y) { return std::sqrt(x * x + y * y); }

float DgRing(float x, float y, float cx, float cy, float radius, float halfWidth) {
  return std::fabs(DgLength(x - cx, y - cy) - radius) - halfWidth;
}

float DgSegment(float x, float y, float ax, float ay, float bx, float by) {
  float dx = bx - ax, dy = by - ay;
  float t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return DgLength(x - ax - t * dx, y - ay - t * dy);
}

float DgPolygon(float x, float y, const float (*points)[2], int n) {
  float distance = 1e9f;
  bool inside = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    float d = DgSegment(x, y, points[j][0], points[j][1], points[i][0], points[i][1]);
    if (d < distance)
      distance = d;
    if ((points[i][1] > y) != (points[j][1] > y) &&
        x < (points[j][0] - points[i][0]) * (y - points[i][1]) / (points[j][1] - points[i][1]) + points[i][0])
      inside = !inside;
  }
  return inside ? -distance : distance;
}

float DgMin(float a, float b) { return a < b ? a : b; }

// The sight is shape 0 of the pointer and, one texel lower in the file,
// cell 1 of the hunters' reticle, whose hot spot (38, 40) is where the shot
// goes: it is centred on that texel (the pointer's hot spot, 37, 37, lies
// within 4 texels of its centre).
float DgShapeSight(float x, float y) {
  constexpr float kX = 38.5f, kY = 41.5f;
  return DgMin(DgRing(x, y, kX, kY, 14.0f, 1.5f), DgLength(x - kX, y - kY) - 2.5f);
}

// The ring is shape 1 of the pointer and, one texel lower, cell 2 of the
// reticle, shown while the clip is empty: centred like the sight on the
// reticle's hot spot, wide enough that the pointer's hot spot (24, 24) lies
// on its rim.
float DgShapeRing(float x, float y) {
  constexpr float kX = 38.5f, kY = 41.5f;
  return DgRing(x, y, kX, kY, DgLength(kX - 24.5f, kY - 24.5f), 1.5f);
}

float DgShapeArrow(float x, float y) {
  static const float kArrow[][2] = {{1, 1}, {1, 27}, {8, 21}, {13, 32}, {18, 30}, {13, 19}, {22, 19}};
  return DgPolygon(x, y, kArrow, 7);
}

float DgShapeCross(float x, float y) {
  float arms = DgMin(DgSegment(x, y, 24.5f, 11.0f, 24.5f, 38.0f), DgSegment(x, y, 11.0f, 24.5f, 38.0f, 24.5f));
  return DgMin(arms - 1.5f, DgRing(x, y, 24.5f, 24.5f, 7.0f, 1.0f));
}

// Anti-aliased by 4 x 4 samples per texel: white where the shape is, a dark
// rim 1.5 texels wide around it.
void DgDrawShape(IMAGE *image, int top, DGSHAPEFN shape) {
  constexpr int kSamples = 4;
  constexpr float kRim = 1.5f;
  for (int y = 0; y < DG_CURSOR_CELL; ++y)
    for (int x = 0; x < DG_CURSOR_CELL; ++x) {
      int ink = 0, rim = 0;
      for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i) {
          float d = shape(x + (i + 0.5f) / kSamples, y + (j + 0.5f) / kSamples);
          ink += d < 0;
          rim += d < kRim;
        }
      int alpha = rim * 255 / (kSamples * kSamples);
      int grey = rim ? ink * 255 / rim : 0;
      DgPutPixel(image, x, top + y, grey, grey, grey, alpha);
    }
}

int DgWriteDds(const std::string &path, IMAGE *image, int levels) {
  int result = image ? DgDdsWrite(path.c_str(), image, levels) : -1;
  ImgFree(image);
  if (!image)
    fprintf(stderr, "datagen: no memory for %s\n", path.c_str());
  return result;
}

}  // namespace

IMAGE *DgMakeDefaultTexture() {
  constexpr int kSize = 64, kSquare = 16;
  IMAGE *image = ImgCreate(kSize, kSize, IMGFMT_A8R8G8B8);
  if (!image)
    return nullptr;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      int grey = ((x / kSquare + y / kSquare) & 1) ? 176 : 192;
      DgPutPixel(image, x, y, grey, grey, grey, 255);
    }
  return image;
}

IMAGE *DgMakeParticle() {
  constexpr int kSize = 64;
  IMAGE *image = ImgCreate(kSize, kSize, IMGFMT_A8R8G8B8);
  if (!image)
    return nullptr;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float r = DgLength(x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f) / (kSize / 2.0f);
      float fade = r < 1 ? (1 - r * r) * (1 - r * r) : 0;
      DgPutPixel(image, x, y, 255, 255, 255, static_cast<int>(fade * 255 + 0.5f));
    }
  return image;
}

IMAGE *DgMakeCursors() {
  static const DGSHAPEFN kShapes[DG_CURSOR_SHAPES] = {DgShapeSight, DgShapeRing,  DgShapeArrow, DgShapeCross,
                                                      DgShapeCross, DgShapeCross, DgShapeCross, DgShapeCross,
                                                      DgShapeCross, DgShapeCross};
  IMAGE *image = ImgCreate(128, 1024, IMGFMT_A8R8G8B8);
  if (!image)
    return nullptr;
  ImgFill(image, 0);
  for (int n = 0; n < DG_CURSOR_SHAPES; ++n)
    DgDrawShape(image, DG_CURSOR_FIRST + n * DG_CURSOR_CELL, kShapes[n]);
  return image;
}

int DgTexturesWriteAll(const char *outFolder) {
  const std::string out(outFolder);
  if (DgWriteDds(out + "/DefaultTexture.dds", DgMakeDefaultTexture(), 0) != 0 ||
      DgWriteDds(out + "/Particles.dds", DgMakeParticle(), 0) != 0 ||
      DgWriteDds(out + "/Menu/Tmb1Cursors.dds", DgMakeCursors(), 1) != 0)
    return -1;
  return 0;
}
