#include "tools/datagen/DgWeapons.h"

#include <cmath>
#include <string>

#include "Src/Image.h"
#include "tools/datagen/DgDds.h"
#include "tools/datagen/DgModel.h"

namespace {

const float kWood[4] = {0.42f, 0.25f, 0.12f, 1};
const float kSteel[4] = {0.16f, 0.16f, 0.18f, 1};
const float kBrass[4] = {0.78f, 0.6f, 0.24f, 1};
const float kPolymer[4] = {0.1f, 0.1f, 0.1f, 1};
const float kOlive[4] = {0.36f, 0.4f, 0.24f, 1};  // a field gun's synthetic stock

enum DGGUNKIND { DGGUN_RIFLE, DGGUN_DOUBLE, DGGUN_PUMP, DGGUN_PISTOL, DGGUN_REVOLVER };

struct DGGUN {
  const char *stem;  // Models/Weapons/<stem>.md3, as "WeaponData.ini" names it
  DGGUNKIND kind;
  float barrel;      // length from the receiver
  const float *stock;
  float bore = 0.011f;  // barrel radius: a shotgun's is wider
};

const DGGUN kGuns[] = {
    {"Ranger270", DGGUN_RIFLE, 0.5f, kWood},    {"MarshCarbine", DGGUN_RIFLE, 0.36f, kWood},
    {"Veldt375", DGGUN_RIFLE, 0.6f, kWood},     {"Sidearm9", DGGUN_PISTOL, 0.0f, kPolymer},
    {"BigFive458", DGGUN_DOUBLE, 0.56f, kWood}, {"Trail44", DGGUN_REVOLVER, 0.16f, kWood},
    {"Bushpump12", DGGUN_PUMP, 0.5f, kOlive, 0.014f}, {"TwinBore12", DGGUN_DOUBLE, 0.46f, kWood, 0.014f},
};

VECTOR3 V(float x, float y, float z) { return VECTOR3(x, y, z); }

void DgPoint(DgModel &m, const char *name, int parent, float x, float y, float z) {
  m.PlaceNode(m.AddNode(name, parent, 0), x, y, z);
}

// A long gun held at its wrist: stock behind, receiver, fore-end and the
// barrel (or two side by side) along +z from the receiver's front. A pump
// gun's fore-end is the slide round the magazine tube under its barrel.
void DgLongGun(DgModel &m, int root, const DGGUN &gun, int wood, int steel) {
  const bool twin = gun.kind == DGGUN_DOUBLE, pump = gun.kind == DGGUN_PUMP;
  const float half = twin ? 2 * gun.bore + 0.004f : 0.018f;
  const float end = 0.14f + gun.barrel;
  int stock = m.AddNode("Stock", root);
  m.SetMaterial(stock, wood);
  m.AddBox(stock, V(-0.02f, -0.1f, -0.42f), V(0.02f, -0.02f, -0.1f));
  m.AddBox(stock, V(-0.016f, -0.07f, -0.1f), V(0.016f, -0.012f, 0.0f));
  if (pump)
    m.AddBox(stock, V(-0.017f, -0.048f, 0.22f), V(0.017f, -0.01f, 0.22f + gun.barrel * 0.4f));
  else
    m.AddBox(stock, V(-half - 0.002f, -0.05f, 0.14f), V(half + 0.002f, -0.014f, 0.14f + gun.barrel * 0.55f));
  int action = m.AddNode("Action", root);
  m.SetMaterial(action, steel);
  m.AddBox(action, V(-half, -0.026f, -0.04f), V(half, 0.02f, 0.14f));
  m.AddBox(action, V(-0.004f, -0.06f, -0.01f), V(0.004f, -0.026f, 0.03f));  // trigger guard
  if (gun.kind == DGGUN_RIFLE)
    m.AddBox(action, V(half, 0.004f, 0.0f), V(half + 0.024f, 0.014f, 0.016f));  // bolt handle
  if (pump)
    m.AddCylinderZ(action, 0, -0.027f, 0.009f, 0.14f, end - 0.04f, 10);  // magazine tube
  for (int b = 0; b < (twin ? 2 : 1); ++b) {
    const float x = twin ? (b ? 1 : -1) * (gun.bore + 0.001f) : 0.0f;
    m.AddCylinderZ(action, x, 0, gun.bore, 0.14f, end, 10);
  }
  DgPoint(m, "Muzzle", root, 0, 0, end);
  DgPoint(m, "EjectionPort", root, half + 0.002f, 0.014f, 0.06f);
  DgPoint(m, "AttachScope", root, 0, 0.02f, 0.05f);
}

// A handgun: grip, frame or slide, and a short barrel (with a cylinder for
// the revolver).
void DgHandGun(DgModel &m, int root, const DGGUN &gun, int grip, int steel) {
  const bool revolver = gun.kind == DGGUN_REVOLVER;
  int handle = m.AddNode("Grip", root);
  m.SetMaterial(handle, grip);
  m.AddBox(handle, V(-0.014f, -0.11f, -0.04f), V(0.014f, -0.01f, 0.0f));
  int frame = m.AddNode("Frame", root);
  m.SetMaterial(frame, steel);
  m.AddBox(frame, V(-0.013f, -0.012f, -0.045f), V(0.013f, 0.024f, revolver ? 0.0f : 0.15f));
  m.AddBox(frame, V(-0.003f, -0.04f, -0.005f), V(0.003f, -0.012f, 0.03f));  // trigger guard
  float end = 0.15f;
  if (revolver) {
    m.AddCylinderZ(frame, 0, 0.004f, 0.021f, 0.0f, 0.045f, 12);
    end = 0.045f + gun.barrel;
    m.AddCylinderZ(frame, 0, 0.012f, 0.008f, 0.045f, end, 10);
  }
  DgPoint(m, "Muzzle", root, 0, revolver ? 0.012f : 0.008f, end);
  DgPoint(m, "EjectionPort", root, 0.014f, 0.016f, 0.04f);
  DgPoint(m, "AttachScope", root, 0, 0.024f, 0.05f);
}

int DgWriteGun(const std::string &folder, const DGGUN &gun) {
  DgModel m;
  int root = m.AddNode(gun.stem, -1, MDL3_VISIBLE);
  const int stock = m.AddMaterial("Stock", gun.stock);
  const int steel = m.AddMaterial("Steel", kSteel);
  if (gun.kind == DGGUN_RIFLE || gun.kind == DGGUN_DOUBLE || gun.kind == DGGUN_PUMP)
    DgLongGun(m, root, gun, stock, steel);
  else
    DgHandGun(m, root, gun, stock, steel);
  return m.Write(folder + gun.stem + ".md3");
}

// Crossed cards about +z, textured with a star of fire.
int DgWriteFlash(const std::string &folder) {
  DgModel m;
  const float white[4] = {1, 1, 1, 1};
  int root = m.AddNode("Flash", -1, MDL3_VISIBLE);
  m.SetMaterial(root, m.AddMaterial("Flash", white, "MuzzleFlash.dds"));
  const float r = 0.15f, len = 0.4f;
  m.AddCard(root, V(-r, -r, 0.01f), V(-r, r, 0.01f), V(r, r, 0.01f), V(r, -r, 0.01f));
  m.AddCard(root, V(-r * 0.6f, 0, 0), V(-r * 0.6f, 0, len), V(r * 0.6f, 0, len), V(r * 0.6f, 0, 0));
  m.AddCard(root, V(0, -r * 0.6f, 0), V(0, -r * 0.6f, len), V(0, r * 0.6f, len), V(0, r * 0.6f, 0));
  return m.Write(folder + "MuzzleFlash.md3");
}

void DgPut(IMAGE *image, int x, int y, float r, float g, float b, float a) {
  uint8_t *p = image->pixels + static_cast<size_t>(y) * image->pitch + static_cast<size_t>(x) * 4;
  auto byte = [](float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : std::lround(v * 255)); };
  p[0] = byte(b);
  p[1] = byte(g);
  p[2] = byte(r);
  p[3] = byte(a);
}

int DgWriteTexture(const std::string &path, IMAGE *image) {
  const int result = image ? DgDdsWrite(path.c_str(), image, 0) : -1;
  ImgFree(image);
  return result;
}

// A square texture painted from its middle: paint(dx, dy, r, angle, rgba)
// with dx, dy in -1..1 (y down), r the distance from the middle.
template <class Paint>
IMAGE *DgPaintDisc(Paint paint) {
  constexpr int kSize = 64;
  IMAGE *image = ImgCreate(kSize, kSize, IMGFMT_A8R8G8B8);
  if (!image)
    return nullptr;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
      float rgba[4];
      paint(dx, dy, std::sqrt(dx * dx + dy * dy), std::atan2(dy, dx), rgba);
      DgPut(image, x, y, rgba[0], rgba[1], rgba[2], rgba[3]);
    }
  return image;
}

// A six-pointed star, white hot in the middle, yellow to orange outwards.
IMAGE *DgMakeFlashTexture() {
  return DgPaintDisc([](float, float, float r, float angle, float *rgba) {
    const float arms = 0.45f + 0.55f * std::pow(std::fabs(std::cos(3 * angle)), 4.0f);
    const float heat = std::fmax(0.0f, 1 - r / arms);
    rgba[0] = 1;
    rgba[1] = 0.55f + 0.45f * heat;
    rgba[2] = 0.15f + 0.8f * heat * heat;
    rgba[3] = std::fmin(1.0f, heat * 1.6f);
  });
}

// A spent case along y: its body, a neck or a hull, and the rim.
int DgWriteCase(const std::string &path, float radius, float length, float neck, const float *hull) {
  DgModel m;
  int root = m.AddNode("Case", -1, MDL3_VISIBLE);
  const int brass = m.AddMaterial("Brass", kBrass);
  m.SetMaterial(root, hull ? m.AddMaterial("Hull", hull) : brass);
  m.AddTube(root, radius, -length / 2 + (hull ? 0.012f : 0), length / 2, 10);
  int base = m.AddNode("Base", root, MDL3_VISIBLE);
  m.SetMaterial(base, brass);
  if (hull)
    m.AddTube(base, radius * 1.04f, -length / 2, -length / 2 + 0.012f, 10);
  if (neck > 0)
    m.AddTube(base, radius * 0.65f, length / 2, length / 2 + neck, 8);
  m.AddBox(base, V(-radius * 1.15f, -length / 2 - 0.002f, -radius * 1.15f), V(radius * 1.15f, -length / 2, radius * 1.15f));
  return m.Write(path);
}

// A brass tube with wider ends and two mount rings, above the mount point.
int DgWriteScope(const std::string &path) {
  DgModel m;
  int root = m.AddNode("Scope", -1, MDL3_VISIBLE);
  m.SetMaterial(root, m.AddMaterial("Brass", kBrass));
  const float y = 0.034f;
  m.AddCylinderZ(root, 0, y, 0.014f, -0.11f, 0.11f, 12);
  m.AddCylinderZ(root, 0, y, 0.02f, -0.15f, -0.1f, 12);
  m.AddCylinderZ(root, 0, y, 0.022f, 0.1f, 0.17f, 12);
  int rings = m.AddNode("Rings", root, MDL3_VISIBLE);
  m.SetMaterial(rings, m.AddMaterial("Steel", kSteel));
  m.AddBox(rings, V(-0.006f, 0, -0.07f), V(0.006f, y - 0.012f, -0.05f));
  m.AddBox(rings, V(-0.006f, 0, 0.05f), V(0.006f, y - 0.012f, 0.07f));
  return m.Write(path);
}

// A coin face: the metal's colour, a raised rim and a star in the middle,
// lit from the top left.
IMAGE *DgMakeCoinTexture(const float *metal) {
  return DgPaintDisc([metal](float dx, float dy, float r, float angle, float *rgba) {
    const float star = 0.3f + 0.25f * std::pow(std::fabs(std::cos(2.5f * angle)), 3.0f);
    float shade = 0.85f + 0.15f * (-dx - dy) * 0.7f;
    if (r > 0.82f)
      shade += r > 0.9f ? 0.25f : -0.25f;
    else if (r < star)
      shade += 0.2f;
    for (int i = 0; i < 3; ++i)
      rgba[i] = metal[i] * shade;
    rgba[3] = 1;
  });
}

// A coin standing on its edge, its faces toward -z and +z.
int DgWriteCoin(const std::string &folder, const char *stem, const float *metal) {
  DgModel m;
  int root = m.AddNode(stem, -1, MDL3_VISIBLE);
  m.SetMaterial(root, m.AddMaterial(stem, metal, (std::string(stem) + ".dds").c_str()));
  m.AddCylinderZ(root, 0, 0, 0.15f, -0.015f, 0.015f, 20);
  return m.Write(folder + stem + ".md3") != 0 ||
                 DgWriteTexture(folder + stem + ".dds", DgMakeCoinTexture(metal)) != 0
             ? -1
             : 0;
}

// A small wooden chest bound with gold, standing on its base.
int DgWriteChest(const std::string &path) {
  DgModel m;
  const float gold[4] = {0.95f, 0.75f, 0.2f, 1};
  int root = m.AddNode("Chest", -1, MDL3_VISIBLE);
  m.SetMaterial(root, m.AddMaterial("Wood", kWood));
  m.AddBox(root, V(-0.3f, 0, -0.2f), V(0.3f, 0.28f, 0.2f));
  m.AddBox(root, V(-0.3f, 0.28f, -0.2f), V(0.3f, 0.4f, 0.2f));
  int bands = m.AddNode("Bands", root, MDL3_VISIBLE);
  m.SetMaterial(bands, m.AddMaterial("Gold", gold));
  for (float x : {-0.22f, 0.2f})
    m.AddBox(bands, V(x, -0.005f, -0.205f), V(x + 0.04f, 0.405f, 0.205f));
  m.AddBox(bands, V(-0.305f, 0.27f, -0.205f), V(0.305f, 0.29f, 0.205f));
  m.AddBox(bands, V(-0.04f, 0.18f, -0.215f), V(0.04f, 0.27f, -0.2f));  // the lock
  return m.Write(path);
}

}  // namespace

int DgWeaponsWriteAll(const char *outFolder) {
  const std::string out(outFolder);
  const std::string weapons = out + "/Models/Weapons/", ammo = weapons + "Ammo/";
  for (const DGGUN &gun : kGuns)
    if (DgWriteGun(weapons, gun) != 0)
      return -1;
  const float red[4] = {0.65f, 0.1f, 0.08f, 1};
  const float goldCoin[4] = {1.0f, 0.8f, 0.25f, 1}, silverCoin[4] = {0.82f, 0.84f, 0.88f, 1},
              bronzeCoin[4] = {0.72f, 0.45f, 0.22f, 1};
  const std::string effects = out + "/Models/Effects/";
  if (DgWriteFlash(weapons) != 0 || DgWriteTexture(weapons + "MuzzleFlash.dds", DgMakeFlashTexture()) != 0 ||
      DgWriteCase(ammo + "Shell300WinMag.md3", 0.006f, 0.066f, 0.01f, nullptr) != 0 ||
      DgWriteCase(ammo + "Shell50AE.md3", 0.0075f, 0.033f, 0, nullptr) != 0 ||
      DgWriteCase(ammo + "Shell12Gauge.md3", 0.0105f, 0.07f, 0, red) != 0 ||
      DgWriteScope(out + "/Models/Gear/BrassScope.md3") != 0 ||
      DgWriteCoin(effects, "goldcoin", goldCoin) != 0 || DgWriteCoin(effects, "silvercoin", silverCoin) != 0 ||
      DgWriteCoin(effects, "bronzecoin", bronzeCoin) != 0 ||
      DgWriteChest(out + "/Models/Props/TreasureChest.md3") != 0)
    return -1;
  return 0;
}
