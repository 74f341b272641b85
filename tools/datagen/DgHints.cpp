/*
 * Paints each loading hint as a pictogram on a bordered card and writes the cards out as numbered
 * DDS files. DgHintsWriteAll asks DgMakeHint for one number at a time; that fills the card, has
 * DgPaintHint draw on a second image of the same size, and lets DgSetIntoBand shrink the drawing
 * onto the card. The small shape painters below share no state: they draw straight onto the canvas
 * they get, so later shapes cover earlier ones. Coordinates are texels with y growing downward.
 */
#include "tools/datagen/DgHints.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Src/Image.h"
#include "tools/datagen/DgDds.h"
#include "tools/datagen/DgPaint.h"

namespace {

constexpr float kPi = 3.14159265f;
const DgRgb kCard{236, 222, 184}, kEdge{120, 84, 44}, kHide{70, 48, 30}, kGood{40, 150, 60}, kBad{200, 40, 30},
    kGold{230, 180, 40}, kBrass{196, 150, 70}, kInk{40, 34, 30};

void DgFillCard(const DgCanvas &c) {
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const bool edge = x < 8 || y < 8 || x >= c.width - 8 || y >= c.height - 8;
      DgPaintTexel(c, x, y, edge ? kEdge : kCard);
    }
}

// An antelope facing right standing on groundY, s its size (1: 100 texels
// long); horned for a male; head low for a charge.
void DgAnimal(const DgCanvas &c, float x, float groundY, float s, bool horns, bool charging, DgRgb colour) {
  // The body's centre sits 62 * s above the hooves: for s = 1.2 on ground 224 that is 149.6. Each
  // leg starts 8 * s below that centre, still inside the body ellipse, so no gap shows at the
  // hips.
  const float body = groundY - 62 * s;
  DgPaintEllipse(c, x, body, 50 * s, 22 * s, 0, colour);
  for (float leg : {-38.0f, -26.0f, 28.0f, 40.0f})
    DgPaintStroke(c, x + leg * s, body + 8 * s, x + (leg + (charging ? 8 : 0)) * s, groundY, 7 * s, 4 * s, colour,
                  colour);
  // A standing head is 44 * s above the body's centre, a charging one 6 * s below it and further
  // forward. With x = 300, s = 1.5 and ground 224 the charge puts it at (393, 140).
  const float headX = x + (charging ? 62 : 56) * s, headY = charging ? body + 6 * s : body - 44 * s;
  DgPaintStroke(c, x + 36 * s, body - 6 * s, headX - 6 * s, headY, 14 * s, 9 * s, colour, colour);
  DgPaintEllipse(c, headX + 6 * s, headY + 4 * s, 14 * s, 8 * s, 0.4f, colour);
  DgPaintStroke(c, x - 48 * s, body - 6 * s, x - 58 * s, body + 16 * s, 4 * s, 2 * s, colour, colour);  // tail
  if (horns)
    for (float lean : {-1.0f, 1.0f})
      DgPaintStroke(c, headX, headY - 6 * s, headX + (charging ? 22 : lean * 8 - 6) * s,
                    headY - (charging ? 14 : 34) * s, 4 * s, 1.5f * s, colour, colour);
}

void DgRing(const DgCanvas &c, float x, float y, float r, float width, DgRgb colour) {
  // The ring is a chain of overlapping dots. The step count grows with the radius, which keeps
  // neighbours less than pi texels apart: r = 22 gives 68 dots about 2 texels from each other.
  // Much thinner dots would show as separate beads.
  const int steps = static_cast<int>(r * 2) + 24;
  for (int i = 0; i < steps; ++i) {
    const float a = 2 * kPi * i / steps;
    DgPaintEllipse(c, x + r * std::cos(a), y + r * std::sin(a), width, width, 0, colour);
  }
}

void DgTick(const DgCanvas &c, float x, float y) {
  DgPaintStroke(c, x - 20, y, x - 6, y + 16, 8, 8, kGood, kGood);
  DgPaintStroke(c, x - 6, y + 16, x + 22, y - 20, 8, 8, kGood, kGood);
}

void DgCross(const DgCanvas &c, float x, float y) {
  DgPaintStroke(c, x - 18, y - 18, x + 18, y + 18, 8, 8, kBad, kBad);
  DgPaintStroke(c, x - 18, y + 18, x + 18, y - 18, 8, 8, kBad, kBad);
}

// The arms run from 1.3 r to 0.3 r, crossing the ring and leaving the middle open so the target
// stays visible: r = 34 leaves 10.2 texels free on each side, less the stroke's thickness.
void DgCrosshair(const DgCanvas &c, float x, float y, float r) {
  DgRing(c, x, y, r, 2.5f, kInk);
  DgPaintStroke(c, x - r * 1.3f, y, x - r * 0.3f, y, 3, 3, kInk, kInk);
  DgPaintStroke(c, x + r * 0.3f, y, x + r * 1.3f, y, 3, 3, kInk, kInk);
  DgPaintStroke(c, x, y - r * 1.3f, x, y - r * 0.3f, 3, 3, kInk, kInk);
  DgPaintStroke(c, x, y + r * 0.3f, x, y + r * 1.3f, 3, 3, kInk, kInk);
}

void DgCartridge(const DgCanvas &c, float x, float y) {
  DgPaintStroke(c, x, y + 40, x, y, 12, 12, kBrass, kBrass);
  DgPaintEllipse(c, x, y - 4, 5, 9, 0, {150, 100, 60});
}

void DgPaintHint(const DgCanvas &c, int number) {
  const float ground = 224;
  switch (number) {
  case 1:  // the male scores, the female costs
    DgAnimal(c, 140, ground, 1.2f, true, false, kHide);
    DgTick(c, 140, 40);
    DgAnimal(c, 370, ground, 1.1f, false, false, {120, 90, 60});
    DgCross(c, 370, 44);
    break;
  case 2:  // head and heart
    DgAnimal(c, 230, ground, 1.8f, true, false, kHide);
    DgRing(c, 346, 86, 22, 3, kBad);
    DgRing(c, 290, 130, 26, 3, kBad);
    break;
  case 3:  // a chain of males
    for (int i = 0; i < 3; ++i) {
      DgAnimal(c, 90 + i * 160, ground, 0.8f + 0.15f * i, true, false, kHide);
      // The first animal has nothing before it to be linked to. The others get three links 14
      // texels apart with radius 9, so they interlock: i = 1 puts them at x = 170, 184 and 198,
      // between the animals at 90 and 250.
      if (i)
        for (int link = 0; link < 3; ++link)
          DgRing(c, 10 + i * 160 + link * 14, 60, 9, 2.5f, kInk);
    }
    break;
  case 4:  // the meter full, then the eye
    DgPaintStroke(c, 50, 128, 250, 128, 40, 40, kInk, kInk);
    DgPaintStroke(c, 56, 128, 244, 128, 30, 30, {60, 200, 90}, {220, 240, 90});
    DgPaintStroke(c, 280, 128, 320, 128, 6, 6, kInk, kInk);
    DgPaintStroke(c, 308, 116, 322, 128, 6, 6, kInk, kInk);
    DgPaintStroke(c, 308, 140, 322, 128, 6, 6, kInk, kInk);
    DgPaintEllipse(c, 410, 128, 70, 36, 0, kInk);
    DgPaintEllipse(c, 410, 128, 62, 30, 0, {250, 250, 240});
    DgPaintEllipse(c, 410, 128, 26, 26, 0, {60, 170, 90});
    DgPaintEllipse(c, 410, 128, 10, 10, 0, kInk);
    break;
  case 5:  // coins falling, one in the sights
    for (int i = 0; i < 3; ++i) {
      // The coins land at (130, 90), (260, 150) and (390, 90); the crosshair below repeats the
      // middle one's position by hand, so move both together.
      const float x = 130 + i * 130, y = 90 + (i % 2) * 60;
      for (int dash = 0; dash < 3; ++dash)
        DgPaintStroke(c, x, y - 70 + dash * 18, x, y - 60 + dash * 18, 3, 3, kBrass, kBrass);
      DgPaintEllipse(c, x, y, 20, 20, 0, kGold);
      DgPaintEllipse(c, x, y, 12, 12, 0, {250, 214, 90});
    }
    DgCrosshair(c, 260, 150, 34);
    break;
  case 6:  // the charge, and the cartridges ready
    DgAnimal(c, 300, ground, 1.5f, true, true, {50, 40, 36});
    for (int i = 0; i < 3; ++i)
      DgCartridge(c, 50 + i * 26, 150);
    break;
  // Only 7 gets here, since DgMakeHint turns away numbers outside 1 to DG_HINTS. A hint added
  // without its own case would show this picture.
  default:  // a long shot across the plain
    DgPaintStroke(c, 16, 200, 496, 200, 2, 2, kInk, kInk);
    DgAnimal(c, 420, 200, 0.45f, true, false, kHide);
    // The dashes drop 5 texels for every 27 across, from (130, 120) beside the crosshair to (385,
    // 167) just behind the animal.
    for (int i = 0; i < 10; ++i)
      DgPaintStroke(c, 130 + i * 27, 120 + i * 5, 142 + i * 27, 122 + i * 5, 2.5f, 2.5f, kInk, kInk);
    DgCrosshair(c, 90, 110, 48);
    break;
  }
}

// The loading screen writes the hint's words over the card's top (two
// lines from 8 texels down) and stands its OK button over the card's
// bottom (from texel 203 down): the picture, drawn full size on a clear
// layer, is set smaller into the band between them.
const int kWordsBand = 68, kBandBottom = 200;

void DgSetIntoBand(IMAGE *card, const IMAGE *picture) {
  // One factor serves both axes, so shapes keep their proportions: 132 / 256 = 0.515625 makes the
  // picture 264 texels wide, centred from column 124 to 387 and clear of the card's border.
  const float scale = static_cast<float>(kBandBottom - kWordsBand) / DG_HINT_HEIGHT;
  const int left = static_cast<int>((DG_HINT_WIDTH - DG_HINT_WIDTH * scale) / 2);
  for (int y = kWordsBand; y < kBandBottom; ++y)
    for (int x = left; x < DG_HINT_WIDTH - left; ++x) {
      // Walks the card's texels and looks back into the picture, so the shrunken image has no
      // holes. Each takes one nearest source texel, without averaging.
      const int sx = static_cast<int>((x - left) / scale), sy = static_cast<int>((y - kWordsBand) / scale);
      if (sx >= DG_HINT_WIDTH || sy >= DG_HINT_HEIGHT)
        continue;
      const uint8_t *from = picture->pixels + static_cast<size_t>(sy) * picture->pitch + static_cast<size_t>(sx) * 4;
      // Zero alpha marks places where nothing was drawn, and the card shows through there. Other
      // texels replace the card's four bytes outright, alpha included.
      if (from[3])
        memcpy(card->pixels + static_cast<size_t>(y) * card->pitch + static_cast<size_t>(x) * 4, from, 4);
    }
}

}  // namespace

IMAGE *DgMakeHint(int number) {
  if (number < 1 || number > DG_HINTS)
    return nullptr;
  IMAGE *image = ImgCreate(DG_HINT_WIDTH, DG_HINT_HEIGHT, IMGFMT_A8R8G8B8);
  IMAGE *picture = ImgCreate(DG_HINT_WIDTH, DG_HINT_HEIGHT, IMGFMT_A8R8G8B8);
  // Either image may exist without the other, so both go to ImgFree, a null one included.
  if (!image || !picture) {
    ImgFree(image);
    ImgFree(picture);
    return nullptr;
  }
  DgFillCard(DgCanvas{image, 0, 0, DG_HINT_WIDTH, DG_HINT_HEIGHT, false});
  // The layer must be cleared before painting, because DgSetIntoBand tells drawn from undrawn
  // texels by their alpha.
  ImgFill(picture, 0);
  DgPaintHint(DgCanvas{picture, 0, 0, DG_HINT_WIDTH, DG_HINT_HEIGHT, false}, number);
  DgSetIntoBand(image, picture);
  ImgFree(picture);
  return image;
}

int DgHintsWriteAll(const char *outFolder) {
  for (int number = 1; number <= DG_HINTS; ++number) {
    char name[64];
    // The texture loader reads DDS whatever extension the stage table names.
    snprintf(name, sizeof name, "/Textures/Hints/Hint%02d.dds", number);
    const std::string path = std::string(outFolder) + name;
    // A null from DgMakeHint is passed on too. The first failure ends the run, leaving the files
    // already written in place.
    if (DgDdsWriteFree(path.c_str(), DgMakeHint(number), false) != 0)
      return -1;  // the writer has said which file
  }
  return 0;
}
