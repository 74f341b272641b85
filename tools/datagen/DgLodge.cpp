#include "tools/datagen/DgLodge.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Src/Image.h"
#include "tools/datagen/DgDds.h"
#include "tools/datagen/DgFile.h"
#include "tools/datagen/DgImage.h"
#include "tools/datagen/DgModel.h"

namespace {

typedef float RGBA[4];
const RGBA kPlank = {0.55f, 0.4f, 0.26f, 1}, kLog = {0.5f, 0.36f, 0.22f, 1}, kDark = {0.28f, 0.19f, 0.12f, 1},
           kStone = {0.5f, 0.48f, 0.45f, 1}, kSoot = {0.08f, 0.07f, 0.06f, 1}, kEmber = {1.0f, 0.45f, 0.1f, 1},
           kRug = {0.32f, 0.1f, 0.08f, 1}, kSteel = {0.22f, 0.23f, 0.25f, 1}, kStock = {0.42f, 0.25f, 0.12f, 1},
           kFelt = {0.16f, 0.3f, 0.2f, 1}, kHide = {0.62f, 0.46f, 0.3f, 1}, kHorn = {0.85f, 0.8f, 0.68f, 1},
           kBronze = {0.7f, 0.45f, 0.2f, 1}, kGold = {0.9f, 0.72f, 0.25f, 1}, kRed = {0.75f, 0.15f, 0.12f, 1},
           kWhite = {0.92f, 0.9f, 0.85f, 1}, kBlack = {0.1f, 0.1f, 0.1f, 1}, kCloth = {0.45f, 0.42f, 0.3f, 1},
           kGlass = {0.35f, 0.5f, 0.6f, 1};

// A node of its own colour under parent (the root for -1).
int Part(DgModel &m, const char *name, int parent, const RGBA rgba, const char *texture = "") {
  int node = m.AddNode(name, parent);
  m.SetMaterial(node, m.AddMaterial(name, rgba, texture));
  return node;
}

void Box(DgModel &m, int node, float x0, float y0, float z0, float x1, float y1, float z1) {
  m.AddBox(node, VECTOR3(x0, y0, z0), VECTOR3(x1, y1, z1));
}

// Textures of the rooms: boards along u, logs along v, rough stone.
DGTEXEL PlankTexel(float u, float v) {
  const float board = std::fmod((v + 1) * 8, 1.0f), grain = 0.06f * std::sin(u * 40 + v * 90);
  const float shade = (board < 0.06f ? 0.55f : 1.0f) + grain;
  return {0.62f * shade, 0.45f * shade, 0.29f * shade, 1};
}
DGTEXEL LogTexel(float u, float v) {
  const float round = std::fabs(std::sin((v + 1) * 3.14159265f * 5)), grain = 0.05f * std::sin(u * 60);
  const float shade = 0.55f + 0.45f * std::sqrt(round) + grain;
  return {0.55f * shade, 0.39f * shade, 0.24f * shade, 1};
}
DGTEXEL StoneTexel(float u, float v) {
  const float row = std::fmod((v + 1) * 4, 1.0f), column = std::fmod((u + 1) * 3 + (int((v + 1) * 4) % 2) * 0.5f, 1.0f);
  const float mortar = row < 0.08f || column < 0.05f ? 0.6f : 1.0f, speck = 0.08f * std::sin(u * 97) * std::cos(v * 83);
  const float shade = mortar + speck;
  return {0.52f * shade, 0.5f * shade, 0.47f * shade, 1};
}

int WriteHall(const std::string &path) {
  DgModel m;
  int root = Part(m, "Floor", -1, kPlank, "LodgePlanks.dds");
  Box(m, root, -8, -0.1f, -6, 8, 0, 6);
  int walls = Part(m, "Walls", root, kLog, "LodgeLogs.dds");
  Box(m, walls, -8.2f, 0, -6.2f, -8, 4, 6.2f);   // west
  Box(m, walls, 8, 0, -6.2f, 8.2f, 4, 6.2f);     // east
  Box(m, walls, -8, 0, -6.2f, 8, 4, -6);         // south
  Box(m, walls, -8, 0, 6, -0.55f, 4, 6.2f);      // north, either side of the doorway
  Box(m, walls, 0.55f, 0, 6, 8, 4, 6.2f);
  Box(m, walls, -0.55f, 2.1f, 6, 0.55f, 4, 6.2f);  // lintel
  int roof = Part(m, "Ceiling", root, kDark);
  Box(m, roof, -8, 4, -6, 8, 4.1f, 6);
  for (float z : {-4.0f, 0.0f, 4.0f})
    Box(m, roof, -8, 3.6f, z - 0.15f, 8, 3.8f, z + 0.15f);
  int rug = Part(m, "Rug", root, kRug);
  Box(m, rug, -2.5f, 0, -3.5f, 2.5f, 0.02f, 1.5f);
  return m.Write(path);
}

int WriteArmory(const std::string &path) {
  DgModel m;
  int root = Part(m, "Floor", -1, kPlank, "LodgePlanks.dds");
  Box(m, root, -4, -0.1f, 6.2f, 4, 0, 12);
  int walls = Part(m, "Walls", root, kLog, "LodgeLogs.dds");
  Box(m, walls, -4.2f, 0, 6.2f, -4, 3.3f, 12.2f);
  Box(m, walls, 4, 0, 6.2f, 4.2f, 3.3f, 12.2f);
  Box(m, walls, -4, 0, 12, 4, 3.3f, 12.2f);
  int roof = Part(m, "Ceiling", root, kDark);
  Box(m, roof, -4, 3.2f, 6.2f, 4, 3.3f, 12);
  return m.Write(path);
}

int WriteFireplace(const std::string &path) {
  DgModel m;
  int root = Part(m, "Stone", -1, kStone, "LodgeStone.dds");
  Box(m, root, -1.3f, 0, 0, -0.6f, 1.3f, 0.7f);
  Box(m, root, 0.6f, 0, 0, 1.3f, 1.3f, 0.7f);
  Box(m, root, -1.3f, 1.0f, 0, 1.3f, 1.5f, 0.7f);
  Box(m, root, -0.8f, 1.5f, 0, 0.8f, 4, 0.5f);
  int mantel = Part(m, "Mantel", root, kDark);
  Box(m, mantel, -1.5f, 1.5f, 0, 1.5f, 1.62f, 0.85f);
  int hearth = Part(m, "Hearth", root, kSoot);
  Box(m, hearth, -0.6f, 0, 0, 0.6f, 1.0f, 0.1f);
  int embers = Part(m, "Embers", root, kEmber);
  Box(m, embers, -0.45f, 0, 0.15f, 0.45f, 0.12f, 0.55f);
  m.AddTri(embers, VECTOR3(-0.35f, 0.1f, 0.35f), VECTOR3(0, 0.6f, 0.35f), VECTOR3(0.35f, 0.1f, 0.35f));
  return m.Write(path);
}

int WriteDisplayCase(const std::string &path) {
  DgModel m;
  int root = Part(m, "Case", -1, kDark);
  Box(m, root, -1.1f, 0, -0.3f, 1.1f, 0.8f, 0.3f);
  Box(m, root, -1.1f, 0.8f, -0.3f, 1.1f, 2.0f, -0.24f);
  Box(m, root, -1.1f, 2.0f, -0.3f, 1.1f, 2.08f, 0.3f);
  for (float x : {-1.1f, 1.04f})
    Box(m, root, x, 0.8f, -0.3f, x + 0.06f, 2.0f, 0.3f);
  int felt = Part(m, "Felt", root, kFelt);
  Box(m, felt, -1.04f, 0.8f, -0.24f, 1.04f, 0.81f, 0.3f);
  return m.Write(path);
}

// A board of three rifles on pegs, 1.8 wide.
int WriteGunRack(const std::string &path) {
  DgModel m;
  int root = Part(m, "Board", -1, kDark);
  Box(m, root, -0.9f, 0.5f, 0, 0.9f, 2.2f, 0.05f);
  int stocks = Part(m, "Stocks", root, kStock);
  int barrels = Part(m, "Barrels", root, kSteel);
  for (float x : {-0.5f, 0.0f, 0.5f})
    Box(m, stocks, x - 0.05f, 0.7f, 0.08f, x + 0.05f, 1.2f, 0.14f);
  for (float x : {-0.5f, 0.0f, 0.5f})
    Box(m, barrels, x - 0.02f, 1.2f, 0.09f, x + 0.02f, 2.05f, 0.13f);
  return m.Write(path);
}

// A table with two handguns on green felt.
int WriteGunCase(const std::string &path) {
  DgModel m;
  int root = Part(m, "Table", -1, kDark);
  Box(m, root, -0.8f, 0.8f, 0, 0.8f, 0.9f, 0.7f);
  for (float x : {-0.75f, 0.7f})
    for (float z : {0.05f, 0.6f})
      Box(m, root, x, 0, z, x + 0.05f, 0.8f, z + 0.05f);
  int felt = Part(m, "Felt", root, kFelt);
  Box(m, felt, -0.7f, 0.9f, 0.1f, 0.7f, 0.92f, 0.6f);
  int guns = Part(m, "Guns", root, kSteel);
  for (float x : {-0.35f, 0.25f}) {
    Box(m, guns, x, 0.92f, 0.3f, x + 0.25f, 0.97f, 0.36f);
    Box(m, guns, x, 0.92f, 0.36f, x + 0.06f, 0.97f, 0.46f);
  }
  return m.Write(path);
}

// A cabinet with a shelf of gear.
int WriteGearCase(const std::string &path) {
  DgModel m;
  int root = Part(m, "Cabinet", -1, kDark);
  Box(m, root, -0.8f, 0, 0, 0.8f, 0.9f, 0.5f);
  Box(m, root, -0.8f, 0.9f, 0, 0.8f, 1.9f, 0.05f);
  Box(m, root, -0.8f, 1.4f, 0, 0.8f, 1.44f, 0.35f);
  int gear = Part(m, "Gear", root, kBronze);
  for (float x : {-0.5f, 0.0f, 0.5f}) {
    Box(m, gear, x - 0.1f, 0.9f, 0.15f, x + 0.1f, 1.05f, 0.35f);
    Box(m, gear, x - 0.08f, 1.44f, 0.1f, x + 0.08f, 1.56f, 0.3f);
  }
  return m.Write(path);
}

// A shield-shaped board centred on its origin.
int WritePlaque(const std::string &path) {
  DgModel m;
  int root = Part(m, "Plaque", -1, kDark);
  Box(m, root, -0.35f, -0.4f, 0, 0.35f, 0.4f, 0.06f);
  int inlay = Part(m, "Inlay", root, kPlank);
  Box(m, inlay, -0.28f, -0.32f, 0.06f, 0.28f, 0.32f, 0.08f);
  return m.Write(path);
}

int WritePedestal(const std::string &path) {
  DgModel m;
  int root = Part(m, "Pedestal", -1, kGold);
  Box(m, root, -0.15f, 0, -0.15f, 0.15f, 0.04f, 0.15f);
  int column = Part(m, "Column", root, kWhite);
  Box(m, column, -0.1f, 0.04f, -0.1f, 0.1f, 0.3f, 0.1f);
  return m.Write(path);
}

// Mounted heads: a neck from the plaque (z 0.08), a muzzle forward, ears
// and horns of the given height and spread.
int WriteHead(const std::string &path, const RGBA hide, float hornHeight, float spread) {
  DgModel m;
  int root = Part(m, "Head", -1, hide);
  Box(m, root, -0.13f, -0.2f, 0.08f, 0.13f, 0.1f, 0.3f);
  Box(m, root, -0.1f, -0.12f, 0.25f, 0.1f, 0.08f, 0.55f);
  Box(m, root, -0.2f, 0.02f, 0.28f, -0.1f, 0.07f, 0.33f);
  Box(m, root, 0.1f, 0.02f, 0.28f, 0.2f, 0.07f, 0.33f);
  int eyes = Part(m, "Eyes", root, kBlack);
  Box(m, eyes, -0.105f, 0.0f, 0.4f, 0.105f, 0.03f, 0.43f);
  int horns = Part(m, "Horns", root, kHorn);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 0.05f, tip = side * (0.05f + spread);
    m.AddCard(horns, VECTOR3(x - 0.02f, 0.08f, 0.3f), VECTOR3(tip - 0.01f, 0.08f + hornHeight, 0.25f),
              VECTOR3(tip + 0.01f, 0.08f + hornHeight, 0.25f), VECTOR3(x + 0.02f, 0.08f, 0.3f));
  }
  return m.Write(path);
}

// A disc facing +z with rings of the given colours, outermost first.
int WriteDisc(const std::string &path, const float *const *rings, int count) {
  DgModel m;
  int root = Part(m, "Ring0", -1, rings[0]);
  m.AddCylinderZ(root, 0, 0, 0.28f, 0.08f, 0.12f, 20);
  for (int i = 1; i < count; ++i) {
    char name[16];
    snprintf(name, sizeof name, "Ring%d", i);
    int ring = Part(m, name, root, rings[i]);
    m.AddCylinderZ(ring, 0, 0, 0.28f * float(count - i) / float(count), 0.12f, 0.12f + 0.01f * float(i), 20);
  }
  return m.Write(path);
}

// Standing treasures on a pedestal: origin at their foot.
int WriteMask(const std::string &path) {
  DgModel m;
  int root = Part(m, "Mask", -1, kStock);
  Box(m, root, -0.1f, 0, -0.03f, 0.1f, 0.36f, 0.03f);
  int paint = Part(m, "Paint", root, kWhite);
  Box(m, paint, -0.07f, 0.22f, 0.03f, -0.02f, 0.26f, 0.04f);
  Box(m, paint, 0.02f, 0.22f, 0.03f, 0.07f, 0.26f, 0.04f);
  Box(m, paint, -0.04f, 0.08f, 0.03f, 0.04f, 0.11f, 0.04f);
  return m.Write(path);
}

int WriteHorn(const std::string &path) {
  DgModel m;
  int root = Part(m, "Horn", -1, kHorn);
  const float radii[] = {0.06f, 0.05f, 0.04f, 0.03f, 0.018f};
  for (int i = 0; i < 5; ++i)
    m.AddTube(root, radii[i], 0.08f * float(i), 0.08f * float(i + 1), 10);
  return m.Write(path);
}

int WriteIdol(const std::string &path) {
  DgModel m;
  int root = Part(m, "Idol", -1, kBronze);
  Box(m, root, -0.08f, 0, -0.06f, 0.08f, 0.05f, 0.06f);
  Box(m, root, -0.05f, 0.05f, -0.04f, 0.05f, 0.22f, 0.04f);
  Box(m, root, -0.045f, 0.22f, -0.045f, 0.045f, 0.31f, 0.045f);
  Box(m, root, -0.09f, 0.15f, -0.02f, 0.09f, 0.19f, 0.02f);
  return m.Write(path);
}

// Gear, centred on its origin for the shop's turntable.
int WriteBinoculars(const std::string &path) {
  DgModel m;
  int root = Part(m, "Body", -1, kBlack);
  for (float x : {-0.05f, 0.05f})
    m.AddCylinderZ(root, x, 0, 0.035f, -0.08f, 0.08f, 14);
  Box(m, root, -0.05f, -0.01f, -0.02f, 0.05f, 0.01f, 0.02f);
  int lenses = Part(m, "Lenses", root, kGlass);
  for (float x : {-0.05f, 0.05f})
    m.AddCylinderZ(lenses, x, 0, 0.03f, 0.08f, 0.085f, 14);
  return m.Write(path);
}

int WriteHat(const std::string &path) {
  DgModel m;
  int root = Part(m, "Crown", -1, kCloth);
  m.AddTube(root, 0.07f, -0.02f, 0.07f, 16);
  int brim = Part(m, "Brim", root, kDark);
  m.AddTube(brim, 0.14f, -0.03f, -0.02f, 20);
  return m.Write(path);
}

int WriteLoader(const std::string &path) {
  DgModel m;
  int root = Part(m, "Drum", -1, kSteel);
  m.AddCylinderZ(root, 0, 0, 0.06f, -0.04f, 0.04f, 16);
  int rounds = Part(m, "Rounds", root, kBronze);
  for (int i = 0; i < 6; ++i) {
    const float a = 6.2831853f * float(i) / 6;
    m.AddCylinderZ(rounds, 0.035f * std::cos(a), 0.035f * std::sin(a), 0.012f, 0.04f, 0.05f, 8);
  }
  return m.Write(path);
}

int WriteCharm(const std::string &path) {
  DgModel m;
  int root = Part(m, "Tooth", -1, kHorn);
  m.AddCard(root, VECTOR3(-0.03f, 0.04f, 0), VECTOR3(0, -0.08f, 0), VECTOR3(0, -0.08f, 0), VECTOR3(0.03f, 0.04f, 0));
  int cord = Part(m, "Cord", root, kRed);
  Box(m, cord, -0.08f, 0.04f, -0.005f, 0.08f, 0.05f, 0.005f);
  return m.Write(path);
}

int WriteJacket(const std::string &path) {
  DgModel m;
  int root = Part(m, "Jacket", -1, kCloth);
  Box(m, root, -0.1f, -0.14f, -0.05f, 0.1f, 0.12f, 0.05f);
  Box(m, root, -0.17f, -0.1f, -0.04f, -0.1f, 0.12f, 0.04f);
  Box(m, root, 0.1f, -0.1f, -0.04f, 0.17f, 0.12f, 0.04f);
  int collar = Part(m, "Collar", root, kDark);
  Box(m, collar, -0.06f, 0.12f, -0.04f, 0.06f, 0.15f, 0.04f);
  return m.Write(path);
}

int WriteCompass(const std::string &path) {
  DgModel m;
  int root = Part(m, "Case", -1, kGold);
  m.AddCylinderZ(root, 0, 0, 0.07f, -0.015f, 0.015f, 20);
  int face = Part(m, "Face", root, kWhite);
  m.AddCylinderZ(face, 0, 0, 0.06f, 0.015f, 0.017f, 20);
  int needle = Part(m, "Needle", root, kRed);
  m.AddTri(needle, VECTOR3(-0.008f, 0, 0.018f), VECTOR3(0, 0.05f, 0.018f), VECTOR3(0.008f, 0, 0.018f));
  return m.Write(path);
}

// Shop thumbnails: a silhouette of the item's kind in its colour on a
// dark round badge, 64 x 64.
enum { THUMB_LONG_GUN, THUMB_PISTOL, THUMB_ROUND, THUMB_HAT, THUMB_SCOPE, THUMB_TOOTH, THUMB_JACKET, THUMB_PAIR };
struct THUMB {
  const char *name;
  int shape;
  float r, g, b;
};
const THUMB kThumbs[] = {
    {"Ranger270", THUMB_LONG_GUN, 0.6f, 0.42f, 0.25f},   {"MarshCarbine", THUMB_LONG_GUN, 0.45f, 0.5f, 0.35f},
    {"Veldt375", THUMB_LONG_GUN, 0.7f, 0.5f, 0.3f},      {"Sidearm9", THUMB_PISTOL, 0.6f, 0.62f, 0.66f},
    {"BigFive458", THUMB_LONG_GUN, 0.75f, 0.6f, 0.35f},  {"Trail44", THUMB_PISTOL, 0.7f, 0.55f, 0.35f},
    {"Binoculars", THUMB_PAIR, 0.5f, 0.6f, 0.7f},        {"TrackerHat", THUMB_HAT, 0.6f, 0.55f, 0.4f},
    {"QuickLoader", THUMB_ROUND, 0.6f, 0.62f, 0.66f},    {"BrassScope", THUMB_SCOPE, 0.8f, 0.6f, 0.3f},
    {"LuckyCharm", THUMB_TOOTH, 0.9f, 0.85f, 0.7f},      {"ThornJacket", THUMB_JACKET, 0.5f, 0.5f, 0.35f},
    {"GoldCompass", THUMB_ROUND, 0.95f, 0.78f, 0.3f},
};
const THUMB *gThumb;

bool InShape(int shape, float u, float v) {
  const float au = std::fabs(u);
  switch (shape) {
  case THUMB_LONG_GUN:
    return (std::fabs(v - 0.55f * u) < 0.07f && au < 0.75f) || (u < -0.35f && u > -0.75f && std::fabs(v + 0.3f) < 0.14f);
  case THUMB_PISTOL:
    return (v > -0.25f && v < -0.05f && u > -0.55f && u < 0.55f) || (u > 0.2f && u < 0.45f && v > -0.1f && v < 0.45f);
  case THUMB_ROUND:
    return u * u + v * v < 0.3f;
  case THUMB_HAT:
    return (au < 0.65f && v > 0.1f && v < 0.22f) || (au < 0.35f && v > -0.35f && v <= 0.1f);
  case THUMB_SCOPE:
    return (au < 0.7f && std::fabs(v) < 0.1f) || (au > 0.45f && au < 0.7f && std::fabs(v) < 0.18f);
  case THUMB_TOOTH:
    return v > -0.45f && v < 0.5f && au < 0.25f * (0.5f - v);
  case THUMB_JACKET:
    return (au < 0.3f && v > -0.45f && v < 0.5f) || (au < 0.6f && v > -0.45f && v < -0.15f);
  default:  // THUMB_PAIR
    return (u + 0.28f) * (u + 0.28f) + v * v < 0.07f || (u - 0.28f) * (u - 0.28f) + v * v < 0.07f;
  }
}

DGTEXEL ThumbTexel(float u, float v) {
  if (InShape(gThumb->shape, u, v))
    return {gThumb->r, gThumb->g, gThumb->b, 1};
  const float r2 = u * u + v * v;
  return r2 < 0.9f ? DGTEXEL{0.12f, 0.1f, 0.08f, 0.85f} : DGTEXEL{0, 0, 0, 0};
}

int WriteThumb(const std::string &path, const THUMB &thumb) {
  gThumb = &thumb;
  IMAGE *image = DgImageMake(64, 64, ThumbTexel);
  if (!image)
    return -1;
  return DgImageWrite(path, image);
}

// The rooms' textures, each rendered once and written under every name it
// goes by: the lodge model's own and the shared ones the rules entity keeps
// loaded for the whole game (Models/Props/Lodge/).
int WriteRoomTextures(const std::string &lodge, const std::string &props) {
  const struct {
    DGTEXELFN texel;
    std::vector<std::string> paths;
  } kTextures[] = {
      {PlankTexel,
       {lodge + "LodgePlanks.dds", props + "WoodFloor.dds", props + "DoorWood.dds", props + "FurnitureWood.dds"}},
      {LogTexel, {lodge + "LodgeLogs.dds", props + "ArmoryWeapons.dds", props + "ArmoryAccessories.dds"}},
      {StoneTexel, {lodge + "LodgeStone.dds"}},
  };
  for (const auto &texture : kTextures) {
    IMAGE *image = DgImageMake(128, 128, texture.texel);
    if (!image) {
      fprintf(stderr, "datagen: no memory for %s\n", texture.paths[0].c_str());
      return -1;
    }
    const std::vector<uint8_t> dds = DgDdsMake(image, 0);
    ImgFree(image);
    for (const std::string &path : texture.paths)
      if (DgFileWrite(path.c_str(), dds.data(), dds.size()) != 0)
        return -1;
  }
  return 0;
}

}  // namespace

int DgLodgeWriteAll(const char *outFolder) {
  const std::string out(outFolder), lodge = out + "/Models/Lodge/", trophies = out + "/Models/Trophies/",
      gear = out + "/Models/Gear/", shop = out + "/Textures/Shop/";
  const float *target[] = {kWhite, kRed, kWhite, kRed, kBlack};
  const float *medal[] = {kDark, kBronze, kGold};
  const float *vital[] = {kHide, kDark, kRed};
  const float *outfit[] = {kFelt, kCloth, kBronze};
  const float *coin[] = {kGold, kBronze, kGold};
  const float *chain[] = {kSteel, kDark, kSteel, kDark};
  const float *fallen[] = {kSoot, kDark, kRed};
  if (WriteRoomTextures(lodge, out + "/Models/Props/Lodge/") != 0 || WriteHall(lodge + "LodgeHall.md3") != 0 ||
      WriteArmory(lodge + "LodgeArmory.md3") != 0 || WriteFireplace(lodge + "Fireplace.md3") != 0 ||
      WriteDisplayCase(lodge + "DisplayCase.md3") != 0 ||
      WriteGunRack(lodge + "GunRack.md3") != 0 || WriteGunCase(lodge + "GunCase.md3") != 0 ||
      WriteGearCase(lodge + "GearCase.md3") != 0 || WritePlaque(lodge + "TrophyPlaque.md3") != 0 ||
      WritePedestal(lodge + "Pedestal.md3") != 0)
    return -1;
  if (WriteHead(trophies + "HeadShot.md3", kHide, 0.35f, 0.08f) != 0 ||
      WriteDisc(trophies + "VitalShot.md3", vital, 3) != 0 || WriteDisc(trophies + "SharpEye.md3", target, 5) != 0 ||
      WriteDisc(trophies + "Outfitter.md3", outfit, 3) != 0 || WriteDisc(trophies + "RichHunter.md3", coin, 3) != 0 ||
      WriteHead(trophies + "Rifleman.md3", kHide, 0.6f, 0.2f) != 0 ||
      WriteDisc(trophies + "SidearmAce.md3", chain, 4) != 0 || WriteDisc(trophies + "GoldMedal.md3", medal, 3) != 0 ||
      WriteDisc(trophies + "Trampled.md3", fallen, 3) != 0 ||
      WriteHead(trophies + "StoppingPower.md3", kDark, 0.12f, 0.32f) != 0 || WriteMask(trophies + "CarvedMask.md3") != 0 ||
      WriteHorn(trophies + "IvoryHorn.md3") != 0 || WriteIdol(trophies + "BronzeIdol.md3") != 0)
    return -1;
  if (WriteBinoculars(gear + "Binoculars.md3") != 0 || WriteHat(gear + "TrackerHat.md3") != 0 ||
      WriteLoader(gear + "QuickLoader.md3") != 0 || WriteCharm(gear + "LuckyCharm.md3") != 0 ||
      WriteJacket(gear + "ThornJacket.md3") != 0 || WriteCompass(gear + "GoldCompass.md3") != 0)
    return -1;
  for (const THUMB &thumb : kThumbs)
    if (WriteThumb(shop + thumb.name + ".dds", thumb) != 0)  // the loader reads DDS only
      return -1;
  return 0;
}
