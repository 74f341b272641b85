/*
 * Builds small trophy models from boxes, cards, tubes and discs and writes each to its own .md3
 * file. Constant tables of badges, materials and shapes, together with the animal kinds, drive the
 * loops; a table row is turned into parts under one root part, with a separate part for each
 * colour. Heads take one more step: a species or a plain colour is first reduced to a HEADLOOK,
 * which the skull, marks and horns then read. The models share no state, and the first failed
 * write ends the run with -1, leaving earlier files in place.
 */
#include "tools/datagen/DgTrophies.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/datagen/DgAnimalKinds.h"
#include "tools/datagen/DgModel.h"
#include "tools/datagen/DgPalette.h"

namespace {

const float kPi = 3.14159265f;

// A flat strip of width w from (x0, y0) to (x1, y1) at depth z, seen from both sides.
void Stroke(DgModel &m, int node, float x0, float y0, float x1, float y1, float w, float z) {
  // (nx, ny) is the strip's normal scaled to half its width, so the corners lie w / 2 to either
  // side of the line. From (-0.22, 0) to (0.22, 0) with w = 0.025 it is (0, 0.0125). The two ends
  // must differ, because length is the divisor.
  const float length = std::hypot(x1 - x0, y1 - y0), nx = -(y1 - y0) / length * w / 2, ny = (x1 - x0) / length * w / 2;
  m.AddCard(node, VECTOR3(x0 - nx, y0 - ny, z), VECTOR3(x0 + nx, y0 + ny, z), VECTOR3(x1 + nx, y1 + ny, z),
            VECTOR3(x1 - nx, y1 - ny, z));
}

// ---- Badges of the career achievements ----

enum EMBLEM { EMBLEM_NONE, EMBLEM_STAR, EMBLEM_HEART, EMBLEM_CROSS, EMBLEM_COINS, EMBLEM_CHECK, EMBLEM_ARROW,
              EMBLEM_BARS, EMBLEM_SHELLS, EMBLEM_CHEST };

// Draws centred on the origin in x and y with the front at z. Flat pieces lie exactly at z, solid
// ones reach 0.01 behind it, so the caller must leave that much room above the rings.
void AddEmblem(DgModel &m, int node, int emblem, float z) {
  switch (emblem) {
  case EMBLEM_STAR:
    for (int k = 0; k < 5; ++k) {
      // Five kites from the centre make the star, the first pointing straight up. The factor cos
      // 72 / cos 36 = 0.382 puts the inner corners at radius 0.076 against 0.2 for the tips, which
      // lines up the edges of neighbouring points as in a regular pentagram.
      const float a = kPi / 2 + 2 * kPi * float(k) / 5, in = std::cos(2 * kPi / 5) / std::cos(kPi / 5);
      m.AddCard(node, VECTOR3(0, 0, z), VECTOR3(0.2f * in * std::cos(a - kPi / 5), 0.2f * in * std::sin(a - kPi / 5), z),
                VECTOR3(0.2f * std::cos(a), 0.2f * std::sin(a), z),
                VECTOR3(0.2f * in * std::cos(a + kPi / 5), 0.2f * in * std::sin(a + kPi / 5), z));
    }
    break;
  case EMBLEM_HEART:
    // The discs overlap in the middle, as their centres are 0.055 off the axis and their radius is
    // 0.065.
    for (float x : {-0.055f, 0.055f})
      m.AddCylinderZ(node, x, 0.04f, 0.065f, z - 0.01f, z, 14);
    // The last corner is given twice, which turns the four-cornered card into a triangle pointing
    // down.
    m.AddCard(node, VECTOR3(-0.118f, 0.02f, z), VECTOR3(0.118f, 0.02f, z), VECTOR3(0, -0.13f, z), VECTOR3(0, -0.13f, z));
    break;
  case EMBLEM_CROSS:
    Stroke(m, node, -0.22f, 0, 0.22f, 0, 0.025f, z);
    Stroke(m, node, 0, -0.22f, 0, 0.22f, 0.025f, z);
    break;
  case EMBLEM_COINS:
    // i % 2 lifts the middle coin: the centres are (-0.08, -0.06), (0, 0) and (0.08, -0.06).
    for (int i = 0; i < 3; ++i)
      m.AddCylinderZ(node, -0.08f + 0.08f * float(i), -0.06f + 0.06f * float(i % 2), 0.06f, z - 0.01f, z, 14);
    break;
  case EMBLEM_CHECK:
    Stroke(m, node, -0.13f, 0.0f, -0.04f, -0.11f, 0.05f, z);
    // Starts 0.015 left of where the short stroke ended, so that the two overlap and leave no
    // notch at the corner.
    Stroke(m, node, -0.055f, -0.11f, 0.15f, 0.13f, 0.05f, z);
    break;
  case EMBLEM_ARROW:
    Stroke(m, node, 0, -0.17f, 0, 0.15f, 0.05f, z);
    // Both head strokes start 0.015 beyond the centre line, on the far side, so that they cross at
    // the tip.
    Stroke(m, node, 0.015f, 0.17f, -0.11f, 0.05f, 0.05f, z);
    Stroke(m, node, -0.015f, 0.17f, 0.11f, 0.05f, 0.05f, z);
    break;
  case EMBLEM_BARS:
    for (float x : {-0.1f, 0.0f, 0.1f})
      m.AddBox(node, x - 0.025f, -0.17f, z - 0.01f, x + 0.025f, 0.17f, z);
    break;
  case EMBLEM_SHELLS:
    for (int i = 0; i < 5; ++i) {
      const float x = -0.14f + 0.07f * float(i);
      m.AddBox(node, x - 0.02f, -0.12f, z - 0.01f, x + 0.02f, 0.06f, z);
      m.AddCard(node, VECTOR3(x - 0.02f, 0.06f, z), VECTOR3(x, 0.11f, z), VECTOR3(x, 0.11f, z), VECTOR3(x + 0.02f, 0.06f, z));
    }
    break;
  case EMBLEM_CHEST:
    m.AddBox(node, -0.13f, -0.1f, z - 0.01f, 0.13f, 0.03f, z);
    m.AddBox(node, -0.13f, 0.05f, z - 0.01f, 0.13f, 0.11f, z);
    break;
  default:
    break;
  }
}

// A disc facing +z with rings of the given colours, outermost first, and an
// emblem of its own colour over them.
struct BADGE {
  const char *stem;
  // Filled from the front; unused entries are null and end the list. The first must be set, since
  // the root part is made from it unchecked.
  const float *rings[5];
  int emblem;
  // May be null only with EMBLEM_NONE, the one case in which it is not passed on.
  const float *emblemColour;
};

int WriteBadge(const std::string &path, const BADGE &badge) {
  DgModel m;
  int count = 0;
  // The bound comes first because a badge with five rings has no null to stop at.
  while (count < 5 && badge.rings[count])
    ++count;
  int root = m.AddPart("Ring0", -1, badge.rings[0]);
  m.AddCylinderZ(root, 0, 0, 0.28f, 0.08f, 0.12f, 20);
  for (int i = 1; i < count; ++i) {
    char name[16];
    snprintf(name, sizeof name, "Ring%d", i);
    int ring = m.AddPart(name, root, badge.rings[i]);
    // Radii shrink in equal steps while the fronts rise by 0.01, so each inner ring shows over the
    // one around it. With three rings the radii are 0.28, 0.187 and 0.093 and the fronts 0.12,
    // 0.13 and 0.14.
    m.AddCylinderZ(ring, 0, 0, 0.28f * float(count - i) / float(count), 0.12f, 0.12f + 0.01f * float(i), 20);
  }
  // Five rings reach z = 0.16 at most and a solid emblem starts at 0.17, so 0.18 clears them for
  // any ring count.
  if (badge.emblem != EMBLEM_NONE)
    AddEmblem(m, m.AddPart("Emblem", root, badge.emblemColour), badge.emblem, 0.18f);
  return m.Write(path);
}

const BADGE kBadges[] = {
    {"VitalShot", {kHide, kDark, kRed}, EMBLEM_HEART, kWhite},
    {"SharpEye", {kWhite, kRed, kWhite, kRed, kBlack}, EMBLEM_CROSS, kBlack},
    {"Outfitter", {kFelt, kCloth, kBronze}, EMBLEM_NONE, nullptr},
    {"RichHunter", {kGold, kBronze, kGold}, EMBLEM_COINS, kWhite},
    {"SidearmAce", {kSteel, kDark, kSteel, kDark}, EMBLEM_NONE, nullptr},
    {"GoldMedal", {kDark, kBronze, kGold}, EMBLEM_STAR, kWhite},
    {"CleanHunt", {kFelt, kWhite, kFelt}, EMBLEM_CHECK, kGold},
    {"GameWarden", {kFelt, kGold, kFelt, kCloth}, EMBLEM_STAR, kGold},
    {"Untouchable", {kWhite, kGlass, kWhite}, EMBLEM_HEART, kRed},
    {"OnTheBoard", {kBlack, kWhite, kBlack}, EMBLEM_ARROW, kGold},
    {"FullRack", {kSteel, kStock, kSteel}, EMBLEM_BARS, kBlack},
    {"Trampled", {kSoot, kDark, kRed}, EMBLEM_NONE, nullptr},
    {"TriggerHappy", {kRed, kSteel, kRed}, EMBLEM_SHELLS, kBronze},
    {"CoinCollector", {kBronze, kWhite, kBronze}, EMBLEM_COINS, kGold},
    {"TreasureHunter", {kBlue, kGold, kBlue}, EMBLEM_CHEST, kBronze},
};

// ---- Mounted heads ----

struct HEADLOOK {
  float hide[4], second[4];
  const float *horn;
  int hornKind;  // DGHORN
  float hornHeight, hornSpread;
  float muzzleLength, muzzleWidth, muzzleHeight;
  bool ears, paws, mane, spots, stripes;
};

// Head, neck, muzzle and ears in the hide; a trunk and elephant ears too.
void AddSkull(DgModel &m, int node, const HEADLOOK &h) {
  // The muzzle runs from z = 0.25 to tip and from y = -0.12 up. AddMarks, AddHorns and WriteHead
  // work out the same edges again, so a change here must be made there too.
  const float tip = 0.25f + h.muzzleLength, w = h.muzzleWidth / 2;
  m.AddBox(node, -0.12f, -0.22f, 0.06f, 0.12f, 0.08f, 0.26f);
  m.AddBox(node, -0.12f, -0.12f, 0.08f, 0.12f, 0.12f, 0.32f);
  m.AddBox(node, -w, -0.12f, 0.25f, w, -0.12f + h.muzzleHeight, tip);
  // The trunk is tested before the ears flag, so this kind gets its large ear cards whatever the
  // flag says.
  if (h.hornKind == DGHORN_TRUNK) {
    m.AddBox(node, -0.05f, -0.5f, tip - 0.1f, 0.05f, -0.12f, tip);
    for (float side : {-1.0f, 1.0f})
      m.AddCard(node, VECTOR3(side * 0.12f, 0.18f, 0.14f), VECTOR3(side * 0.45f, 0.12f, 0.1f),
                VECTOR3(side * 0.42f, -0.25f, 0.1f), VECTOR3(side * 0.12f, -0.18f, 0.14f));
  } else if (!h.ears) {
    return;
  } else if (h.paws) {
    // Short upright ears on top of the skull; the other branch lays them out sideways. The
    // conditionals, rather than a factor of side, keep the smaller x first in both boxes.
    for (float side : {-1.0f, 1.0f})
      m.AddBox(node, side < 0 ? -0.12f : 0.06f, 0.12f, 0.16f, side < 0 ? -0.06f : 0.12f, 0.17f, 0.2f);
  } else {
    for (float side : {-1.0f, 1.0f})
      m.AddBox(node, side < 0 ? -0.22f : 0.12f, 0.05f, 0.2f, side < 0 ? -0.12f : 0.22f, 0.09f, 0.24f);
  }
}

// Details in the second colour, set slightly proud of the skull so that they are not buried in it.
void AddMarks(DgModel &m, int node, const HEADLOOK &h) {
  const float tip = 0.25f + h.muzzleLength, top = -0.12f + h.muzzleHeight;
  m.AddBox(node, -0.03f, top, 0.3f, 0.03f, top + 0.005f, tip - 0.02f);
  if (h.mane)
    m.AddBox(node, -0.22f, -0.26f, 0.05f, 0.22f, 0.22f, 0.2f);
  // The bands are 0.005 larger than the skull's first box in x and at both z ends, so they show as
  // stripes round its sides.
  if (h.stripes)
    for (float y : {-0.18f, -0.1f, -0.02f})
      m.AddBox(node, -0.125f, y, 0.055f, 0.125f, y + 0.025f, 0.265f);
  if (h.spots)
    for (int i = 0; i < 6; ++i) {
      // Six plates on top of the skull, from left to right, with z cycling through 0.12, 0.15 and
      // 0.18. For i = 4 the centre is x = 0.048 and the near edge z = 0.15.
      const float x = -0.08f + 0.032f * float(i), z = 0.12f + 0.03f * float(i % 3);
      m.AddBox(node, x - 0.012f, 0.12f, z, x + 0.012f, 0.125f, z + 0.024f);
    }
}

// Horns in pairs, a horn on the nose, tusks, or long ears of the hide.
void AddHorns(DgModel &m, int node, const HEADLOOK &h) {
  const float tip = 0.25f + h.muzzleLength, top = -0.12f + h.muzzleHeight;
  switch (h.hornKind) {
  case DGHORN_PAIR:
    for (float side : {-1.0f, 1.0f}) {
      // Each horn is a card 0.05 wide at the skull and 0.02 at the tip, leaning outward by the
      // spread and back from z = 0.24 to 0.18. Height 0.12 with spread 0.32 puts the tip at x =
      // 0.37, y = 0.24.
      const float x = side * 0.05f, out = side * (0.05f + h.hornSpread);
      m.AddCard(node, VECTOR3(x - 0.025f, 0.12f, 0.24f), VECTOR3(out - 0.01f, 0.12f + h.hornHeight, 0.18f),
                VECTOR3(out + 0.01f, 0.12f + h.hornHeight, 0.18f), VECTOR3(x + 0.025f, 0.12f, 0.24f));
    }
    break;
  case DGHORN_NOSE:
    m.AddCard(node, VECTOR3(-0.04f, top, tip - 0.12f), VECTOR3(0, top + h.hornHeight, tip - 0.04f),
              VECTOR3(0, top + h.hornHeight, tip - 0.04f), VECTOR3(0.04f, top, tip - 0.02f));
    // A second, smaller horn behind the first, 0.45 of its height.
    m.AddCard(node, VECTOR3(-0.03f, top, tip - 0.25f), VECTOR3(0, top + h.hornHeight * 0.45f, tip - 0.2f),
              VECTOR3(0, top + h.hornHeight * 0.45f, tip - 0.2f), VECTOR3(0.03f, top, tip - 0.16f));
    break;
  case DGHORN_TRUNK:
    for (float side : {-1.0f, 1.0f})
      m.AddCard(node, VECTOR3(side * 0.07f, -0.1f, tip - 0.12f), VECTOR3(side * 0.1f, -0.3f, tip + 0.12f),
                VECTOR3(side * 0.11f, -0.28f, tip + 0.14f), VECTOR3(side * 0.09f, -0.06f, tip - 0.1f));
    break;
  default:
    break;
  }
}

// Puts the head together from parts under the skull, which is the root so that the others hang
// from it. The look must be complete beforehand, as nothing is corrected here.
int WriteHead(const std::string &path, const HEADLOOK &h) {
  DgModel m;
  int root = m.AddPart("Head", -1, h.hide);
  AddSkull(m, root, h);
  int eyes = m.AddPart("Eyes", root, kBlack);
  const float tip = 0.25f + h.muzzleLength;
  // One bar makes both eyes: it passes through the skull, whose sides are at x = 0.12, and only
  // its ends stick out, by 0.01 each.
  m.AddBox(eyes, -0.13f, 0.02f, 0.27f, 0.13f, 0.055f, 0.3f);
  // The nose covers the upper half of the muzzle's front and stands 0.005 ahead of it.
  m.AddBox(eyes, -0.03f, -0.12f + h.muzzleHeight * 0.5f, tip, 0.03f, -0.12f + h.muzzleHeight, tip + 0.005f);
  AddMarks(m, m.AddPart("Marks", root, h.second), h);
  if (h.hornKind != DGHORN_NONE)
    AddHorns(m, m.AddPart("Horns", root, h.horn), h);
  return m.Write(path);
}

// Turns three bytes into fractions of 1 and makes the colour opaque, so 51 becomes 0.2. The target
// needs room for four floats.
void SetColour(float *rgba, const unsigned char *rgb) {
  for (int i = 0; i < 3; ++i)
    rgba[i] = float(rgb[i]) / 255;
  rgba[3] = 1;
}

// A species' head from the look of its body: its colours and horns, a
// muzzle as long and as flat as the species' own head.
HEADLOOK SpeciesHead(const DGANIMALKIND &kind) {
  HEADLOOK h{};
  SetColour(h.hide, kind.colour);
  SetColour(h.second, kind.second);
  // The hare here and the lion below are recognised by stem, so renaming either in the kinds table
  // would drop its long ears or its mane.
  const bool hare = std::string(kind.stem) == "Hare";
  h.horn = hare ? h.hide : kHorn;
  h.hornKind = hare ? DGHORN_PAIR : kind.horn;
  // The limits keep horns visible yet in proportion: a hornLength of 0.5 gives 0.3, while 1.0
  // would give 0.6 and is cut to 0.55. The lower limit also applies to hornless kinds, where
  // WriteHead ignores it.
  h.hornHeight = hare ? 0.3f : std::clamp(kind.hornLength * 0.6f, 0.12f, 0.55f);
  h.hornSpread = hare ? 0.06f : kind.hornLength * 0.25f + 0.04f;
  // Width over height of the body steers the muzzle: a flat body gets a broad, low one. At 1 it is
  // 0.18 wide and 0.11 high; at 2 the limits hold it at 0.24 and 0.06. The body height must not be
  // zero.
  const float flat = kind.bodyWidth / kind.bodyHeight;
  h.muzzleLength = 0.3f * std::clamp(kind.headLength / kind.bodyHeight, 0.5f, 1.7f);
  h.muzzleWidth = std::min(0.24f, 0.1f + 0.08f * flat);
  h.muzzleHeight = std::max(0.06f, 0.2f - 0.09f * flat);
  h.ears = flat < 1.2f;  // not the crocodile
  h.paws = kind.feet == DGFEET_PAWS;
  h.mane = std::string(kind.stem) == "Lion";
  h.spots = kind.hide == DGHIDE_SPOTS;
  h.stripes = kind.hide == DGHIDE_STRIPES;
  return h;
}

// The heads of the three hunting achievements that show a head.
HEADLOOK PlainHead(const float *hide, float hornHeight, float spread) {
  // Zeroing leaves paws, mane, spots and stripes off, so these heads get sideways ears and only
  // the muzzle stripe as a mark.
  HEADLOOK h{};
  std::copy(hide, hide + 4, h.hide);
  std::copy(kDark, kDark + 4, h.second);
  h.horn = kHorn;
  h.hornKind = DGHORN_PAIR;
  h.hornHeight = hornHeight;
  h.hornSpread = spread;
  h.muzzleLength = 0.3f;
  h.muzzleWidth = 0.2f;
  h.muzzleHeight = 0.14f;
  h.ears = true;
  return h;
}

// ---- Birds in flight ----

// The bird flying toward +z, its middle at y -hang (a wire up to the
// origin when hanging), at the given scale of life.
int WriteBird(const std::string &path, const DGANIMALKIND &kind, float scale, float hang) {
  float body[4], second[4];
  SetColour(body, kind.colour);
  SetColour(second, kind.second);
  // These are half extents, already scaled, and the body box runs from minus to plus each. span
  // below is the x of a wing tip, measured from the middle of the body.
  const float l = kind.bodyLength * scale / 2, h = kind.bodyHeight * scale / 2, w = kind.bodyWidth * scale / 2;
  const float span = w + kind.wingLength * scale, y = -hang;
  DgModel m;
  int root = m.AddPart("Body", -1, body);
  m.AddBox(root, -w, y - h, -l, w, y + h, l);
  m.AddBox(root, -w * 0.6f, y, l, w * 0.6f, y + h * 1.6f, l + h * 1.4f);
  for (float side : {-1.0f, 1.0f})
    m.AddCard(root, VECTOR3(side * w, y + h * 0.5f, -l * 0.4f), VECTOR3(side * span, y + h * 1.5f, -l * 0.6f),
              VECTOR3(side * span, y + h * 1.5f, -l * 0.1f), VECTOR3(side * w, y + h * 0.5f, l * 0.5f));
  m.AddCard(root, VECTOR3(-w * 0.8f, y, -l), VECTOR3(-w * 1.4f, y, -l * 1.6f), VECTOR3(w * 1.4f, y, -l * 1.6f),
            VECTOR3(w * 0.8f, y, -l));
  // The wing rises from 0.5 h at the body to 1.5 h at the tip, so at 0.55 of the span it is no
  // higher than 0.5 h + 0.55 h = 1.05 h. Using that height plus 0.002 keeps the marks above the
  // wing.
  int marks = m.AddPart("Marks", root, second);
  for (float side : {-1.0f, 1.0f})
    m.AddCard(marks, VECTOR3(side * (span - 0.01f), y + h * 1.5f + 0.002f, -l * 0.6f),
              VECTOR3(side * (span * 0.55f), y + h * 1.05f + 0.002f, -l * 0.5f),
              VECTOR3(side * (span * 0.55f), y + h * 1.05f + 0.002f, -l * 0.1f),
              VECTOR3(side * (span - 0.01f), y + h * 1.5f + 0.002f, -l * 0.1f));
  int beak = m.AddPart("Beak", root, kHorn);
  // A bird's hornLength serves as the beak's length, doubled, starting at the front of the head
  // box.
  m.AddBox(beak, -w * 0.2f, y + h * 0.6f, l + h * 1.4f, w * 0.2f, y + h * 1.0f, l + h * 1.4f + kind.hornLength * scale * 2);
  // The wire runs from the top of the body up to y = 0, the point the model hangs from; a hang of
  // 0 leaves it out.
  if (hang > 0) {
    int wire = m.AddPart("Wire", root, kBlack);
    m.AddBox(wire, -0.006f, y + h, -0.006f, 0.006f, 0, 0.006f);
  }
  return m.Write(path);
}

// ---- Treasures ----

struct MATERIAL {
  // Leads the file name, as in "CarvedMask.md3".
  const char *name;
  const float *main, *accent;
};
const MATERIAL kMaterials[] = {
    {"Carved", kStock, kWhite}, {"Ivory", kHorn, kDark}, {"Bronze", kBronze, kJade},
    {"Golden", kGold, kRed},    {"Jade", kJade, kGold},
};

// Like the other treasures, it stands on y = 0 and is about 0.3 to 0.4 high. The last accent box
// is its foot; the others are eyes and mouth, 0.01 proud of the face.
void WriteMask(DgModel &m, const MATERIAL &mat) {
  int root = m.AddPart("Mask", -1, mat.main);
  m.AddBox(root, -0.1f, 0.02f, -0.03f, 0.1f, 0.36f, 0.03f);
  m.AddBox(root, -0.02f, 0.14f, 0.03f, 0.02f, 0.24f, 0.06f);
  int paint = m.AddPart("Paint", root, mat.accent);
  m.AddBox(paint, -0.07f, 0.24f, 0.03f, -0.02f, 0.28f, 0.04f);
  m.AddBox(paint, 0.02f, 0.24f, 0.03f, 0.07f, 0.28f, 0.04f);
  m.AddBox(paint, -0.05f, 0.08f, 0.03f, 0.05f, 0.11f, 0.04f);
  m.AddBox(paint, -0.05f, 0, -0.05f, 0.05f, 0.02f, 0.05f);
}

void WriteHorn(DgModel &m, const MATERIAL &mat) {
  int root = m.AddPart("Horn", -1, mat.main);
  const float radii[] = {0.06f, 0.05f, 0.04f, 0.03f, 0.018f};
  // Five stacked tubes of falling radius imitate the taper, each starting where the last ended:
  // 0.03, 0.095, 0.16 and so on up to 0.355.
  for (int i = 0; i < 5; ++i)
    m.AddTube(root, radii[i], 0.03f + 0.065f * float(i), 0.03f + 0.065f * float(i + 1), 10);
  int band = m.AddPart("Band", root, mat.accent);
  m.AddTube(band, 0.07f, 0, 0.03f, 10);
  m.AddTube(band, 0.045f, 0.15f, 0.17f, 10);
}

void WriteIdol(DgModel &m, const MATERIAL &mat) {
  int root = m.AddPart("Idol", -1, mat.main);
  m.AddBox(root, -0.08f, 0, -0.06f, 0.08f, 0.05f, 0.06f);
  m.AddBox(root, -0.05f, 0.05f, -0.04f, 0.05f, 0.22f, 0.04f);
  m.AddBox(root, -0.045f, 0.22f, -0.045f, 0.045f, 0.31f, 0.045f);
  m.AddBox(root, -0.09f, 0.15f, -0.02f, 0.09f, 0.19f, 0.02f);
  int eyes = m.AddPart("Eyes", root, mat.accent);
  m.AddBox(eyes, -0.03f, 0.26f, 0.045f, -0.01f, 0.28f, 0.05f);
  m.AddBox(eyes, 0.01f, 0.26f, 0.045f, 0.03f, 0.28f, 0.05f);
  // A belt, 0.005 wider than the body on each side so that it shows all round.
  m.AddBox(eyes, -0.055f, 0.09f, -0.045f, 0.055f, 0.11f, 0.045f);
}

void WritePot(DgModel &m, const MATERIAL &mat) {
  int root = m.AddPart("Pot", -1, mat.main);
  const float radii[] = {0.07f, 0.11f, 0.13f, 0.12f, 0.08f, 0.06f};
  for (int i = 0; i < 6; ++i)
    m.AddTube(root, radii[i], 0.05f * float(i), 0.05f * float(i + 1), 14);
  int band = m.AddPart("Band", root, mat.accent);
  // Lies within the third tube, which spans 0.1 to 0.15 with radius 0.13, and so stands out by
  // 0.005. Changing the radii means moving the band as well.
  m.AddTube(band, 0.135f, 0.11f, 0.14f, 14);
}

void WriteDrum(DgModel &m, const MATERIAL &mat) {
  int root = m.AddPart("Drum", -1, mat.main);
  m.AddTube(root, 0.08f, 0, 0.08f, 14);
  m.AddTube(root, 0.11f, 0.08f, 0.26f, 14);
  int skin = m.AddPart("Skin", root, mat.accent);
  m.AddTube(skin, 0.115f, 0.26f, 0.28f, 14);
  for (int i = 0; i < 6; ++i) {
    // Six posts 60 degrees apart, centred just outside the body's radius of 0.11, so they are
    // partly sunk into it. They end at 0.26, where the skin begins.
    const float a = 2 * kPi * float(i) / 6, x = 0.112f * std::cos(a), z = 0.112f * std::sin(a);
    m.AddBox(skin, x - 0.008f, 0.1f, z - 0.008f, x + 0.008f, 0.26f, z + 0.008f);
  }
}

void WriteShield(DgModel &m, const MATERIAL &mat) {
  int root = m.AddPart("Shield", -1, mat.main);
  m.AddBox(root, -0.07f, 0.02f, -0.02f, 0.07f, 0.36f, 0.02f);
  m.AddBox(root, -0.11f, 0.07f, -0.02f, 0.11f, 0.31f, 0.02f);
  int boss = m.AddPart("Boss", root, mat.accent);
  m.AddCylinderZ(boss, 0, 0.19f, 0.05f, 0.02f, 0.05f, 12);
  m.AddBox(boss, -0.08f, 0, -0.05f, 0.08f, 0.02f, 0.05f);
}

void WriteSpearhead(DgModel &m, const MATERIAL &mat) {
  int root = m.AddPart("Blade", -1, mat.main);
  // Two diamonds 0.008 apart give the blade a little thickness without side faces.
  for (float z : {-0.004f, 0.004f})
    m.AddCard(root, VECTOR3(0, 0.1f, z), VECTOR3(-0.08f, 0.22f, z), VECTOR3(0, 0.38f, z), VECTOR3(0.08f, 0.22f, z));
  int binding = m.AddPart("Binding", root, mat.accent);
  // Reaches to 0.11, over the blade's lower point at 0.1, so the two look joined.
  m.AddBox(binding, -0.02f, 0.02f, -0.02f, 0.02f, 0.11f, 0.02f);
  m.AddBox(binding, -0.08f, 0, -0.06f, 0.08f, 0.02f, 0.06f);
}

struct SHAPE {
  const char *name;
  // Fills an empty model, root part first; saving it is left to WriteTreasures.
  void (*write)(DgModel &, const MATERIAL &);
};
const SHAPE kShapes[] = {
    {"Mask", WriteMask}, {"Horn", WriteHorn},     {"Idol", WriteIdol},           {"Pot", WritePot},
    {"Drum", WriteDrum}, {"Shield", WriteShield}, {"Spearhead", WriteSpearhead},
};

// Pairs five materials with seven shapes for 35 files. The names are appended directly, so folder
// must end in a slash.
int WriteTreasures(const std::string &folder) {
  for (const MATERIAL &mat : kMaterials)
    for (const SHAPE &shape : kShapes) {
      DgModel m;
      shape.write(m, mat);
      if (m.Write(folder + mat.name + shape.name + ".md3") != 0)
        return -1;
    }
  return 0;
}

int WriteSpecies(const std::string &folder) {
  for (const DGANIMALKIND &kind : gDgAnimalKinds) {
    const std::string stem(kind.stem);
    if (kind.plan == DGPLAN_WINGS) {
      // Scales the bird so that its wing tips lie 0.25 from the middle, whatever its real size.
      // Body width 0.2 and wing length 0.4 give 0.25 / 0.5 = 0.5, and WriteBird then gets a span
      // of 0.05 + 0.2 = 0.25.
      const float fit = 0.25f / (kind.bodyWidth / 2 + kind.wingLength);
      if (WriteBird(folder + stem + "Trophy.md3", kind, fit, 0) != 0 ||
          WriteBird(folder + stem + "Hanging.md3", kind, 0.6f, 2.3f) != 0)
        return -1;
    } else if (WriteHead(folder + stem + "Head.md3", SpeciesHead(kind)) != 0) {
      return -1;
    }
  }
  return 0;
}

}  // namespace

int DgTrophiesWriteAll(const char *outFolder) {
  const std::string trophies = std::string(outFolder) + "/Models/Trophies/";
  for (const BADGE &badge : kBadges)
    if (WriteBadge(trophies + badge.stem + ".md3", badge) != 0)
      return -1;
  // These three differ only in hide colour and in the height and spread of the horns.
  if (WriteHead(trophies + "HeadShot.md3", PlainHead(kHide, 0.35f, 0.08f)) != 0 ||
      WriteHead(trophies + "Rifleman.md3", PlainHead(kHide, 0.6f, 0.2f)) != 0 ||
      WriteHead(trophies + "StoppingPower.md3", PlainHead(kDark, 0.12f, 0.32f)) != 0)
    return -1;
  // Treasures are tried only once the species have succeeded.
  return WriteSpecies(trophies) == 0 && WriteTreasures(trophies) == 0 ? 0 : -1;
}
