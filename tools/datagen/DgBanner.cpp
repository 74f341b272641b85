/*
 * Draws the launcher banner by sampling the main-menu backdrop and laying FreeType lettering over
 * it. The two text lines are first rendered into separate coverage maps, from which both the dark
 * rim and the letters are taken. DgBannerRender blends scene, rim and letters and packs them as a
 * BMP, which DgBannerWrite saves. DgBannerLayers gives the scene and the combined coverage
 * separately from the same helpers. A failure with a font ends the work before any pixel is
 * computed.
 */
#include "tools/datagen/DgBanner.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <string>

#include "tools/datagen/DgFile.h"
#include "tools/datagen/DgFrontEnd.h"

namespace {

const int kWidth = DGBANNER_WIDTH, kHeight = DGBANNER_HEIGHT;
// The part of the backdrop the banner shows: its top-left corner and the
// backdrop pixels per banner pixel.
const float kLeft = 140, kTop = 146, kScale = 1.55f;
const int kSamples = 4;  // per axis: smooth silhouette and sun edges

// One line of lettering: x is where the pen starts and baseline is the pixel row the letters stand
// on.
struct DGLINE {
  const char *face;
  int pixelSize;
  const char *text;
  int x, baseline;
  int tracking;  // pixels added to every advance
};

const DGLINE kTitle = {"DejaVuSerif-Bold.ttf", 34, "TEMBROOK", 16, 35, 3};
const DGLINE kSubtitle = {"DejaVuSans-Bold.ttf", 12, "SAFARI HUNTING", 19, 52, 2};

// Coverage 0..1 of the lettering, one value per banner pixel.
class DgInk {
public:
  DgInk() : cover((size_t)kWidth * kHeight, 0.0f) {}
  // Keeps the stronger value, so the empty part of one glyph's bitmap cannot erase its neighbour.
  // Pixels off the banner are dropped.
  void Put(int x, int y, float value) {
    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
      cover[(size_t)y * kWidth + x] = std::fmax(cover[(size_t)y * kWidth + x], value);
  }
  // Zero outside the banner, which lets Near search past the edges.
  float At(int x, int y) const {
    return x >= 0 && y >= 0 && x < kWidth && y < kHeight ? cover[(size_t)y * kWidth + x] : 0.0f;
  }
  // The strongest coverage within radius pixels: the outline around letters.
  float Near(int x, int y, int radius) const {
    // The extra 1 in the test rounds out the small discs: radius 1 takes in the diagonals, a full
    // 3 x 3 block, and radius 2 takes the 5 x 5 block without its four corners.
    float best = 0;
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx)
        if (dx * dx + dy * dy <= radius * radius + 1)
          best = std::fmax(best, At(x + dx, y + dy));
    return best;
  }

private:
  std::vector<float> cover;
};

bool DgInkLine(FT_Library library, const std::string &faceFolder, const DGLINE &line, DgInk *ink) {
  const std::string path = faceFolder + "/" + line.face;
  FT_Face face;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    fprintf(stderr, "datagen: cannot read the face %s\n", path.c_str());
    return false;
  }
  // Once drawn turns false the loops stop, and control still reaches the release of the face and
  // the message.
  bool drawn = FT_Set_Pixel_Sizes(face, 0, (FT_UInt)line.pixelSize) == 0;
  int pen = line.x;
  for (const char *c = line.text; drawn && *c; ++c) {
    // Each byte is used as a character code, so the text must be plain ASCII; the unsigned cast
    // avoids negative codes.
    drawn = FT_Load_Char(face, (FT_ULong)(unsigned char)*c, FT_LOAD_RENDER) == 0;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap &bitmap = slot->bitmap;
    for (unsigned y = 0; drawn && y < bitmap.rows; ++y)
      for (unsigned x = 0; x < bitmap.width; ++x)
        ink->Put(pen + slot->bitmap_left + (int)x, line.baseline - slot->bitmap_top + (int)y,
                 bitmap.buffer[y * (unsigned)bitmap.pitch + x] / 255.0f);
    // FreeType gives the advance in 64ths of a pixel: 1472 >> 6 is 23, and tracking of 3 moves the
    // pen by 26.
    pen += (int)(slot->advance.x >> 6) + line.tracking;
  }
  FT_Done_Face(face);
  if (!drawn)
    fprintf(stderr, "datagen: cannot render \"%s\" with %s\n", line.text, path.c_str());
  return drawn;
}

DGTEXEL DgMix(DGTEXEL a, DGTEXEL b, float t) {
  return DGTEXEL{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The evening under pixel (x, y), averaged over its samples.
DGTEXEL DgBannerScene(int x, int y) {
  DGTEXEL sum{0, 0, 0, 1};
  for (int sy = 0; sy < kSamples; ++sy)
    for (int sx = 0; sx < kSamples; ++sx) {
      // Samples sit at the centres of a 4 x 4 grid within the pixel. The first one of pixel (0, 0)
      // reads the backdrop at x = 140 + 0.125 * 1.55, about 140.19.
      const DGTEXEL t = DgFrontEndBackdrop(kLeft + (x + (sx + 0.5f) / kSamples) * kScale,
                                           kTop + (y + (sy + 0.5f) / kSamples) * kScale);
      sum.r += t.r;
      sum.g += t.g;
      sum.b += t.b;
    }
  const float n = kSamples * kSamples;
  return DGTEXEL{sum.r / n, sum.g / n, sum.b / n, 1};
}

// Low byte first whatever the host's byte order: 467 in four bytes becomes D3 01 00 00. Writing
// the headers this way also avoids struct padding.
void DgPutLe(std::vector<uint8_t> &out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back((uint8_t)(value >> (8 * i)));
}

// Clamped before the cast, since a value outside 0..1 would wrap round to a wrong shade.
uint8_t DgByte(float value) { return (uint8_t)std::lround(std::fmin(1.0f, std::fmax(0.0f, value)) * 255); }

// BITMAPFILEHEADER and BITMAPINFOHEADER, then the rows bottom-up, blue first,
// each padded to four bytes.
std::vector<uint8_t> DgBmp(const std::vector<DGTEXEL> &pixels) {
  // 467 * 3 = 1401 bytes round up to 1404, so the image takes 1404 * 101 = 141804 bytes and the
  // file 54 more.
  const uint32_t rowBytes = (kWidth * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * kHeight;
  std::vector<uint8_t> out = {'B', 'M'};
  DgPutLe(out, 54 + imageBytes, 4);
  DgPutLe(out, 0, 4);
  DgPutLe(out, 54, 4);
  DgPutLe(out, 40, 4);
  DgPutLe(out, kWidth, 4);
  // A positive height declares the rows bottom-up, which is why the loop below starts at the last
  // row.
  DgPutLe(out, kHeight, 4);
  DgPutLe(out, 1, 2);
  DgPutLe(out, 24, 2);
  DgPutLe(out, 0, 4);  // uncompressed
  DgPutLe(out, imageBytes, 4);
  DgPutLe(out, 2835, 4);  // 72 dots per inch
  DgPutLe(out, 2835, 4);
  DgPutLe(out, 0, 4);
  DgPutLe(out, 0, 4);
  for (int y = kHeight - 1; y >= 0; --y) {
    for (int x = 0; x < kWidth; ++x) {
      const DGTEXEL &p = pixels[(size_t)y * kWidth + x];
      out.push_back(DgByte(p.b));
      out.push_back(DgByte(p.g));
      out.push_back(DgByte(p.r));
    }
    for (uint32_t pad = kWidth * 3; pad < rowBytes; ++pad)
      out.push_back(0);
  }
  return out;
}

}  // namespace

namespace {

bool DgBannerInk(const char *faceFolder, DgInk *title, DgInk *subtitle) {
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) {
    fprintf(stderr, "datagen: FreeType could not start\n");
    return false;
  }
  // The subtitle is tried only after the title succeeds; the library is shut down in either case.
  const bool inked = DgInkLine(library, faceFolder, kTitle, title) && DgInkLine(library, faceFolder, kSubtitle, subtitle);
  FT_Done_FreeType(library);
  return inked;
}

// The dark rim under the letters, so they read over the bright sky and the sun.
float DgBannerRim(const DgInk &title, const DgInk &subtitle, int x, int y) {
  // Looking up and to the left moves the title's rim one pixel down and right, like a shadow. The
  // subtitle's thinner rim stays centred. Both cover the letters themselves too.
  return std::fmax(title.Near(x - 1, y - 1, 2), subtitle.Near(x, y, 1));
}

}  // namespace

bool DgBannerLayers(const char *faceFolder, DGBANNERLAYERS *layers) {
  DgInk title, subtitle;
  if (!DgBannerInk(faceFolder, &title, &subtitle))
    return false;
  // Reached only when both lines were inked, so after a failure the caller's layers are unchanged.
  layers->scene.resize((size_t)kWidth * kHeight);
  layers->lettering.resize((size_t)kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      layers->scene[(size_t)y * kWidth + x] = DgBannerScene(x, y);
      layers->lettering[(size_t)y * kWidth + x] =
          std::fmax(DgBannerRim(title, subtitle, x, y), std::fmax(title.At(x, y), subtitle.At(x, y)));
    }
  return true;
}

std::vector<uint8_t> DgBannerRender(const char *faceFolder) {
  DgInk title, subtitle;
  if (!DgBannerInk(faceFolder, &title, &subtitle))
    return {};
  // Gold letters on a dark rim.
  const DGTEXEL gold{0.98f, 0.80f, 0.36f, 1}, cream{1.0f, 0.93f, 0.80f, 1}, rim{0.16f, 0.07f, 0.05f, 1};
  std::vector<DGTEXEL> pixels((size_t)kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      DGTEXEL p = DgBannerScene(x, y);
      // The rim goes first because it also lies under the letters; mixed in after them it would
      // darken the gold and cream.
      p = DgMix(p, rim, 0.85f * DgBannerRim(title, subtitle, x, y));
      p = DgMix(p, gold, title.At(x, y));
      p = DgMix(p, cream, subtitle.At(x, y));
      pixels[(size_t)y * kWidth + x] = p;
    }
  return DgBmp(pixels);
}

int DgBannerWrite(const char *faceFolder, const char *outFolder) {
  const std::vector<uint8_t> bmp = DgBannerRender(faceFolder);
  // Empty means the message has already been printed.
  if (bmp.empty())
    return -1;
  return DgFileWrite((std::string(outFolder) + "/ConfigBanner.bmp").c_str(), bmp.data(), bmp.size());
}
