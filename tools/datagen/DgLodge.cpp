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
#include "tools/datagen/DgPalette.h"

namespace {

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
  int root = m.AddPart("Floor", -1, kPlank, "LodgePlanks.dds");
  m.AddBox(root, -8, -0.1f, -6, 8, 0, 6);
  int walls = m.AddPart("Walls", root, kLog, "LodgeLogs.dds");
  m.AddBox(walls, -8.2f, 0, -6.2f, -8, 4, 6.2f);   // west
  m.AddBox(walls, 8, 0, -6.2f, 8.2f, 4, 6.2f);     // east
  m.AddBox(walls, -8, 0, -6.2f, 8, 4, -6);         // south
  m.AddBox(walls, -8, 0, 6, -0.55f, 4, 6.2f);      // north, either side of the doorway
  m.AddBox(walls, 0.55f, 0, 6, 8, 4, 6.2f);
  m.AddBox(walls, -0.55f, 2.1f, 6, 0.55f, 4, 6.2f);  // lintel
  int roof = m.AddPart("Ceiling", root, kDark);
  m.AddBox(roof, -8, 4, -6, 8, 4.1f, 6);
  for (float z : {-4.0f, 0.0f, 4.0f})
    m.AddBox(roof, -8, 3.6f, z - 0.15f, 8, 3.8f, z + 0.15f);
  int rug = m.AddPart("Rug", root, kRug);
  m.AddBox(rug, -2.5f, 0, -3.5f, 2.5f, 0.02f, 1.5f);
  return m.Write(path);
}

int WriteArmory(const std::string &path) {
  DgModel m;
  int root = m.AddPart("Floor", -1, kPlank, "LodgePlanks.dds");
  m.AddBox(root, -4, -0.1f, 6.2f, 4, 0, 12);
  int walls = m.AddPart("Walls", root, kLog, "LodgeLogs.dds");
  m.AddBox(walls, -4.2f, 0, 6.2f, -4, 3.3f, 12.2f);
  m.AddBox(walls, 4, 0, 6.2f, 4.2f, 3.3f, 12.2f);
  m.AddBox(walls, -4, 0, 12, 4, 3.3f, 12.2f);
  int roof = m.AddPart("Ceiling", root, kDark);
  m.AddBox(roof, -4, 3.2f, 6.2f, 4, 3.3f, 12);
  return m.Write(path);
}

int WriteFireplace(const std::string &path) {
  DgModel m;
  int root = m.AddPart("Stone", -1, kStone, "LodgeStone.dds");
  m.AddBox(root, -1.3f, 0, 0, -0.6f, 1.3f, 0.7f);
  m.AddBox(root, 0.6f, 0, 0, 1.3f, 1.3f, 0.7f);
  m.AddBox(root, -1.3f, 1.0f, 0, 1.3f, 1.5f, 0.7f);
  m.AddBox(root, -0.8f, 1.5f, 0, 0.8f, 4, 0.5f);
  int mantel = m.AddPart("Mantel", root, kDark);
  m.AddBox(mantel, -1.5f, 1.5f, 0, 1.5f, 1.62f, 0.85f);
  int hearth = m.AddPart("Hearth", root, kSoot);
  m.AddBox(hearth, -0.6f, 0, 0, 0.6f, 1.0f, 0.1f);
  int embers = m.AddPart("Embers", root, kEmber);
  m.AddBox(embers, -0.45f, 0, 0.15f, 0.45f, 0.12f, 0.55f);
  m.AddTri(embers, VECTOR3(-0.35f, 0.1f, 0.35f), VECTOR3(0, 0.6f, 0.35f), VECTOR3(0.35f, 0.1f, 0.35f));
  return m.Write(path);
}

// The treasure cabinet: a plinth under five shelves, one per tournament, of
// seven places each, 3.9 wide, its back at z -0.3.
int WriteDisplayCase(const std::string &path) {
  DgModel m;
  int root = m.AddPart("Case", -1, kDark);
  m.AddBox(root, -1.95f, 0, -0.3f, 1.95f, 0.37f, 0.1f);
  m.AddBox(root, -1.95f, 0.37f, -0.3f, 1.95f, 2.75f, -0.26f);
  m.AddBox(root, -1.95f, 2.75f, -0.3f, 1.95f, 2.83f, 0.1f);
  for (float x : {-1.95f, 1.89f})
    m.AddBox(root, x, 0.37f, -0.3f, x + 0.06f, 2.75f, 0.1f);
  int felt = m.AddPart("Felt", root, kFelt);
  for (int shelf = 0; shelf < 5; ++shelf) {
    const float y = 0.4f + 0.45f * float(shelf);
    m.AddBox(felt, -1.89f, y - 0.03f, -0.26f, 1.89f, y, 0.1f);
  }
  return m.Write(path);
}

// The armory's stands show as many guns as their racks sell: the guns of
// the rack's category in "WeaponData.ini".
const int kRackRifles = 6, kRackShotguns = 2, kCaseHandguns = 3;

// A board of guns hung stocks down, 1.8 wide, spread evenly; a shotgun's
// barrel is wider and shorter than a rifle's.
int WriteGunRack(const std::string &path, int guns, float bore, float barrelTop) {
  DgModel m;
  int root = m.AddPart("Board", -1, kDark);
  m.AddBox(root, -0.9f, 0.5f, 0, 0.9f, 2.2f, 0.05f);
  int stocks = m.AddPart("Stocks", root, kStock);
  int barrels = m.AddPart("Barrels", root, kSteel);
  auto across = [guns](int i) { return 1.5f * ((float(i) + 0.5f) / float(guns) - 0.5f); };
  for (int i = 0; i < guns; ++i)
    m.AddBox(stocks, across(i) - 0.05f, 0.7f, 0.08f, across(i) + 0.05f, 1.2f, 0.14f);
  for (int i = 0; i < guns; ++i)
    m.AddBox(barrels, across(i) - bore, 1.2f, 0.09f, across(i) + bore, barrelTop, 0.13f);
  return m.Write(path);
}

// A table with the handguns on green felt.
int WriteGunCase(const std::string &path) {
  DgModel m;
  int root = m.AddPart("Table", -1, kDark);
  m.AddBox(root, -0.8f, 0.8f, 0, 0.8f, 0.9f, 0.7f);
  for (float x : {-0.75f, 0.7f})
    for (float z : {0.05f, 0.6f})
      m.AddBox(root, x, 0, z, x + 0.05f, 0.8f, z + 0.05f);
  int felt = m.AddPart("Felt", root, kFelt);
  m.AddBox(felt, -0.7f, 0.9f, 0.1f, 0.7f, 0.92f, 0.6f);
  int guns = m.AddPart("Guns", root, kSteel);
  for (int i = 0; i < kCaseHandguns; ++i) {
    const float x = 1.3f * ((float(i) + 0.5f) / float(kCaseHandguns) - 0.5f) - 0.125f;  // 0.25 long
    m.AddBox(guns, x, 0.92f, 0.3f, x + 0.25f, 0.97f, 0.36f);
    m.AddBox(guns, x, 0.92f, 0.36f, x + 0.06f, 0.97f, 0.46f);
  }
  return m.Write(path);
}

// A cabinet with a shelf of gear.
int WriteGearCase(const std::string &path) {
  DgModel m;
  int root = m.AddPart("Cabinet", -1, kDark);
  m.AddBox(root, -0.8f, 0, 0, 0.8f, 0.9f, 0.5f);
  m.AddBox(root, -0.8f, 0.9f, 0, 0.8f, 1.9f, 0.05f);
  m.AddBox(root, -0.8f, 1.4f, 0, 0.8f, 1.44f, 0.35f);
  int gear = m.AddPart("Gear", root, kBronze);
  for (float x : {-0.5f, 0.0f, 0.5f}) {
    m.AddBox(gear, x - 0.1f, 0.9f, 0.15f, x + 0.1f, 1.05f, 0.35f);
    m.AddBox(gear, x - 0.08f, 1.44f, 0.1f, x + 0.08f, 1.56f, 0.3f);
  }
  return m.Write(path);
}

// A shield-shaped board centred on its origin.
int WritePlaque(const std::string &path) {
  DgModel m;
  int root = m.AddPart("Plaque", -1, kDark);
  m.AddBox(root, -0.35f, -0.4f, 0, 0.35f, 0.4f, 0.06f);
  int inlay = m.AddPart("Inlay", root, kPlank);
  m.AddBox(inlay, -0.28f, -0.32f, 0.06f, 0.28f, 0.32f, 0.08f);
  return m.Write(path);
}

// A treasure's place on its shelf, shown while the treasure is still to find.
int WritePedestal(const std::string &path) {
  DgModel m;
  int root = m.AddPart("Pedestal", -1, kGold);
  m.AddBox(root, -0.14f, 0, -0.12f, 0.14f, 0.04f, 0.12f);
  return m.Write(path);
}

// The hook a bird trophy hangs from, its origin at the ceiling.
int WriteCeilingHook(const std::string &path) {
  DgModel m;
  int root = m.AddPart("Hook", -1, kSteel);
  m.AddBox(root, -0.06f, -0.04f, -0.06f, 0.06f, 0, 0.06f);
  m.AddBox(root, -0.012f, -0.14f, -0.012f, 0.012f, -0.04f, 0.012f);
  return m.Write(path);
}

// Gear, centred on its origin for the shop's turntable.
int WriteBinoculars(const std::string &path) {
  DgModel m;
  int root = m.AddPart("Body", -1, kBlack);
  for (float x : {-0.05f, 0.05f})
    m.AddCylinderZ(root, x, 0, 0.035f, -0.08f, 0.08f, 14);
  m.AddBox(root, -0.05f, -0.01f, -0.02f, 0.05f, 0.01f, 0.02f);
  int lenses = m.AddPart("Lenses", root, kGlass);
  for (float x : {-0.05f, 0.05f})
    m.AddCylinderZ(lenses, x, 0, 0.03f, 0.08f, 0.085f, 14);
  return m.Write(path);
}

int WriteHat(const std::string &path) {
  DgModel m;
  int root = m.AddPart("Crown", -1, kCloth);
  m.AddTube(root, 0.07f, -0.02f, 0.07f, 16);
  int brim = m.AddPart("Brim", root, kDark);
  m.AddTube(brim, 0.14f, -0.03f, -0.02f, 20);
  return m.Write(path);
}

int WriteLoader(const std::string &path) {
  DgModel m;
  int root = m.AddPart("Drum", -1, kSteel);
  m.AddCylinderZ(root, 0, 0, 0.06f, -0.04f, 0.04f, 16);
  int rounds = m.AddPart("Rounds", root, kBronze);
  for (int i = 0; i < 6; ++i) {
    const float a = 6.2831853f * float(i) / 6;
    m.AddCylinderZ(rounds, 0.035f * std::cos(a), 0.035f * std::sin(a), 0.012f, 0.04f, 0.05f, 8);
  }
  return m.Write(path);
}

int WriteCharm(const std::string &path) {
  DgModel m;
  int root = m.AddPart("Tooth", -1, kHorn);
  m.AddCard(root, VECTOR3(-0.03f, 0.04f, 0), VECTOR3(0, -0.08f, 0), VECTOR3(0, -0.08f, 0), VECTOR3(0.03f, 0.04f, 0));
  int cord = m.AddPart("Cord", root, kRed);
  m.AddBox(cord, -0.08f, 0.04f, -0.005f, 0.08f, 0.05f, 0.005f);
  return m.Write(path);
}

int WriteJacket(const std::string &path) {
  DgModel m;
  int root = m.AddPart("Jacket", -1, kCloth);
  m.AddBox(root, -0.1f, -0.14f, -0.05f, 0.1f, 0.12f, 0.05f);
  m.AddBox(root, -0.17f, -0.1f, -0.04f, -0.1f, 0.12f, 0.04f);
  m.AddBox(root, 0.1f, -0.1f, -0.04f, 0.17f, 0.12f, 0.04f);
  int collar = m.AddPart("Collar", root, kDark);
  m.AddBox(collar, -0.06f, 0.12f, -0.04f, 0.06f, 0.15f, 0.04f);
  return m.Write(path);
}

int WriteCompass(const std::string &path) {
  DgModel m;
  int root = m.AddPart("Case", -1, kGold);
  m.AddCylinderZ(root, 0, 0, 0.07f, -0.015f, 0.015f, 20);
  int face = m.AddPart("Face", root, kWhite);
  m.AddCylinderZ(face, 0, 0, 0.06f, 0.015f, 0.017f, 20);
  int needle = m.AddPart("Needle", root, kRed);
  m.AddTri(needle, VECTOR3(-0.008f, 0, 0.018f), VECTOR3(0, 0.05f, 0.018f), VECTOR3(0.008f, 0, 0.018f));
  return m.Write(path);
}

// Equipment thumbnails: a silhouette of the item's kind in its colour,
// in the texture's top-left corner, sized as the menus and the hunt's icon
// bar cut them out: a primary weapon lies across a 256 x 64 strip, alone
// with a dark rim; a sidearm and the scope-slot item (typeId 2) stand on a
// wide 85 x 43 tile of a 128 x 64 texture, every other item on a 43 x 43
// tile of a 64 x 64 one. Tiles keep a clear margin, so that the loadout
// screen's slots, which touch, show apart.
enum { THUMB_LONG_GUN, THUMB_PISTOL, THUMB_ROUND, THUMB_HAT, THUMB_SCOPE, THUMB_TOOTH, THUMB_JACKET, THUMB_PAIR };
struct THUMBSIZE {
  int textureWidth, textureHeight, tileWidth, tileHeight;
  bool tiled;
};
const THUMBSIZE kStrip = {256, 64, 256, 64, false}, kWide = {128, 64, 85, 43, true}, kSquare = {64, 64, 43, 43, true};
const float kTileMargin = 3, kTileCorner = 6, kRim = 2;
struct THUMB {
  const char *name;
  int shape;
  float r, g, b;
  THUMBSIZE size;
};
const THUMB kThumbs[] = {
    {"Ranger270", THUMB_LONG_GUN, 0.6f, 0.42f, 0.25f, kStrip},   {"MarshCarbine", THUMB_LONG_GUN, 0.45f, 0.5f, 0.35f, kStrip},
    {"Veldt375", THUMB_LONG_GUN, 0.7f, 0.5f, 0.3f, kStrip},      {"Sidearm9", THUMB_PISTOL, 0.6f, 0.62f, 0.66f, kWide},
    {"BigFive458", THUMB_LONG_GUN, 0.75f, 0.6f, 0.35f, kStrip},  {"Trail44", THUMB_PISTOL, 0.7f, 0.55f, 0.35f, kWide},
    {"Binoculars", THUMB_PAIR, 0.5f, 0.6f, 0.7f, kSquare},       {"TrackerHat", THUMB_HAT, 0.6f, 0.55f, 0.4f, kSquare},
    {"QuickLoader", THUMB_ROUND, 0.6f, 0.62f, 0.66f, kWide},     {"BrassScope", THUMB_SCOPE, 0.8f, 0.6f, 0.3f, kSquare},
    {"LuckyCharm", THUMB_TOOTH, 0.9f, 0.85f, 0.7f, kSquare},     {"ThornJacket", THUMB_JACKET, 0.5f, 0.5f, 0.35f, kSquare},
    {"GoldCompass", THUMB_ROUND, 0.95f, 0.78f, 0.3f, kSquare},   {"Bushpump12", THUMB_LONG_GUN, 0.5f, 0.55f, 0.34f, kStrip},
    {"TwinBore12", THUMB_LONG_GUN, 0.65f, 0.45f, 0.28f, kStrip},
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

// The silhouette at a point of the tile (pixels): it keeps its proportions
// in the tile's middle, a long gun stretches along the strip.
bool InThumb(float x, float y) {
  const THUMBSIZE &size = gThumb->size;
  const float w = static_cast<float>(size.tileWidth), half = static_cast<float>(size.tileHeight) / 2;
  const float span = gThumb->shape == THUMB_LONG_GUN ? w / 2 : half;
  return InShape(gThumb->shape, (x - w / 2) / span, (y - half) / half);
}

DGTEXEL ThumbTexel(float u, float v) {
  const THUMBSIZE &size = gThumb->size;
  const float x = (u + 1) / 2 * size.textureWidth, y = (v + 1) / 2 * size.textureHeight;
  const float w = static_cast<float>(size.tileWidth), h = static_cast<float>(size.tileHeight);
  if (x >= w || y >= h)
    return {0, 0, 0, 0};
  if (InThumb(x, y))
    return {gThumb->r, gThumb->g, gThumb->b, 1};
  if (!size.tiled) {  // a dark rim about the silhouette
    for (float dy = -kRim; dy <= kRim; dy += kRim)
      for (float dx = -kRim; dx <= kRim; dx += kRim)
        if (InThumb(x + dx, y + dy))
          return {0.1f, 0.08f, 0.06f, 0.9f};
    return {0, 0, 0, 0};
  }
  const float inset = kTileMargin + kTileCorner;
  const float dx = std::fmax(std::fabs(x - w / 2) - (w / 2 - inset), 0.0f);
  const float dy = std::fmax(std::fabs(y - h / 2) - (h / 2 - inset), 0.0f);
  if (std::hypot(dx, dy) > kTileCorner)
    return {0, 0, 0, 0};
  return {0.12f, 0.1f, 0.08f, 0.85f};
}

int WriteThumb(const std::string &path, const THUMB &thumb) {
  gThumb = &thumb;
  IMAGE *image = DgImageMake(thumb.size.textureWidth, thumb.size.textureHeight, ThumbTexel);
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
  const std::string out(outFolder), lodge = out + "/Models/Lodge/", gear = out + "/Models/Gear/", shop = out + "/Textures/Shop/";
  if (WriteRoomTextures(lodge, out + "/Models/Props/Lodge/") != 0 || WriteHall(lodge + "LodgeHall.md3") != 0 ||
      WriteArmory(lodge + "LodgeArmory.md3") != 0 || WriteFireplace(lodge + "Fireplace.md3") != 0 ||
      WriteDisplayCase(lodge + "DisplayCase.md3") != 0 ||
      WriteGunRack(lodge + "GunRack.md3", kRackRifles, 0.02f, 2.05f) != 0 ||
      WriteGunRack(lodge + "ShotgunRack.md3", kRackShotguns, 0.03f, 1.85f) != 0 ||
      WriteGunCase(lodge + "GunCase.md3") != 0 ||
      WriteGearCase(lodge + "GearCase.md3") != 0 || WritePlaque(lodge + "TrophyPlaque.md3") != 0 ||
      WritePedestal(lodge + "Pedestal.md3") != 0 || WriteCeilingHook(lodge + "CeilingHook.md3") != 0)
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
