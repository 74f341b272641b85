/*
 * Grows grass for one patch and hands each finished block to a mesh entity of its own. Reload is
 * the centre: it drops the patch's old meshes, loads the texture, then grows either from the
 * position records or, when those can't be read, from the grass maps. Both ways build a GRASSGROW
 * with Grower and pass their meshes through AddMesh, which marks them with this patch as owner so
 * that DestroyMeshes can find them again. Compile stands apart: it turns the maps into the record
 * file and leaves the meshes alone until the next Reload.
 */
#include "world/EntGrassPatch.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "Graphics/I3dMesh.h"
#include "Graphics/I3dTexture2.h"
#include "Src/Image.h"
#include "Src/SlDataPath.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "entity/EntLive.h"
#include "entity/EntTree.h"
#include "world/EntGrassMesh.h"
#include "world/VegMap.h"

const EntClassInfo ENTGRASSPATCH::classInfo("ENTGRASSPATCH", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTGRASSPATCH::statics("GrassPatch");

// One cache for every patch. ResetClass clears it, and FindLast checks that the entity still lives
// before using it.
static ENTBASE *gLast;

static ENTGRASSPATCH *GrassPatch(void *obj) { return static_cast<ENTGRASSPATCH *>(obj); }

static int GrassCmdCompile(void *obj) {
  GrassPatch(obj)->Compile();
  return 0;
}

// After the first growth this grows nothing again, because Refresh stops at `started`; Reload is
// the command that regrows.
static int GrassCmdStart(void *obj) {
  GrassPatch(obj)->Start();
  return 0;
}

static int GrassCmdReload(void *obj) {
  GrassPatch(obj)->Reload();
  return 0;
}

// Type t gets its keys from its letter and its offsets from its place in the array: t = 2 declares
// "c.vTop" inside types[2].
static void GrassDeclareType(VARDB2 &db, int t) {
  const char letter = static_cast<char>('a' + t);
  const int base = VAR2_OFFSET(ENTGRASSPATCH, types) + t * static_cast<int>(sizeof(GRASSTYPE));
  char key[VAR2_NAME_MAX];
  // Every call writes the same buffer, so a returned key lasts only until the next call.
  auto k = [&key, letter](const char *field) {
    snprintf(key, sizeof key, "%c.%s", letter, field);
    return key;
  };
  char label[32];
  snprintf(label, sizeof label, "%c Plant Type", letter);
  db.AddSeparator(label);
  db.AddStringDefault(k("grassMapFile"), base + offsetof(GRASSTYPE, grassMapFile), "",
                      sizeof(GRASSTYPE::grassMapFile), VF_DEFAULT);
  db.AddFloat(k("vTop"), base + offsetof(GRASSTYPE, vTop), 0, VF_DEFAULT);
  db.AddFloat(k("vBottom"), base + offsetof(GRASSTYPE, vBottom), 1, VF_DEFAULT);
  db.AddFloat(k("uLeft"), base + offsetof(GRASSTYPE, uLeft), 0, VF_DEFAULT);
  db.AddFloat(k("uRight"), base + offsetof(GRASSTYPE, uRight), 1, VF_DEFAULT);
  db.AddFloat(k("minHeight"), base + offsetof(GRASSTYPE, minHeight), 1, VF_DEFAULT);
  db.AddFloat(k("maxHeight"), base + offsetof(GRASSTYPE, maxHeight), 1, VF_DEFAULT);
  db.AddInt(k("density"), base + offsetof(GRASSTYPE, density), 2, VF_DEFAULT);
  db.AddInt(k("type"), base + offsetof(GRASSTYPE, type), 0, VF_DEFAULT);
  db.AddFloat(k("yOffset"), base + offsetof(GRASSTYPE, yOffset), 0, VF_DEFAULT);
  db.AddInt(k("flip90"), base + offsetof(GRASSTYPE, flip90), 0, VF_DEFAULT);
}

// The general defaults repeat the values Init sets; change both together.
static void GrassDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddSeparator("General:");
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddStringDefault("textureFile", VAR2_OFFSET(ENTGRASSPATCH, textureFile), "",
                      sizeof(ENTGRASSPATCH::textureFile), VF_DEFAULT);
  db.AddStringDefault("posFile", VAR2_OFFSET(ENTGRASSPATCH, posFile), "", sizeof(ENTGRASSPATCH::posFile),
                      VF_DEFAULT);
  db.AddFloat("scale", VAR2_OFFSET(ENTGRASSPATCH, scale), 1, VF_DEFAULT);
  db.AddInt("blockSize", VAR2_OFFSET(ENTGRASSPATCH, blockSize), 16, VF_DEFAULT);
  db.AddFloat("visDist", VAR2_OFFSET(ENTGRASSPATCH, visDist), 80, VF_DEFAULT);
  db.AddFloat("worldSizeMeters", VAR2_OFFSET(ENTGRASSPATCH, worldSizeMeters), 2048, VF_DEFAULT);
  db.AddCommand("Compile", GrassCmdCompile, VF_DEFAULT);
  db.AddCommand("Start", GrassCmdStart, VF_DEFAULT);
  db.AddCommand("Reload", GrassCmdReload, VF_DEFAULT);
  for (int t = 0; t < GRASS_TYPES; ++t)
    GrassDeclareType(db, t);
}

intptr_t EcGrassPatch(EntNode *node, int kind, int a, void *p, int b) {
  // Handled here rather than passed on, so that gLast is forgotten too; ResetClass then runs the
  // typical reset itself.
  if (kind == ECM_RESET)
    return ENTGRASSPATCH::ResetClass();
  return EntTypicalClassProc(&ENTGRASSPATCH::statics, EntMake<ENTGRASSPATCH>, GrassDeclare, node, kind, a, p, b);
}

int ENTGRASSPATCH::ResetClass() {
  gLast = nullptr;
  return ENTTYPICAL::ResetClass();
}

int ENTGRASSPATCH::Init(EntNode *node) {
  ENTTYPICAL::Init(node);
  position.Set(0, 0, 0);
  texture = nullptr;
  aspect = 0;
  blockWorld = 0;
  started = 0;
  numRecords = 0;
  textureFile[0] = posFile[0] = 0;
  scale = 1;
  blockSize = 16;
  visDist = 80;
  worldSizeMeters = 2048;
  // The values are positional, so this list must follow the field order of GRASSTYPE.
  for (GRASSTYPE &t : types)
    t = GRASSTYPE{"", 0, 1, 0, 1, 1, 1, 2, GRASS_BLADES, 0, 0};
  return 0;
}

int ENTGRASSPATCH::Start() {
  ENTTYPICAL::Start();
  Refresh();
  return 0;
}

// Guarded by `started`, so later refreshes don't regrow the patch. blockWorld has to be set before
// Reload, which cuts the records into blocks of that size: blockSize 16 at scale 2 gives 32.
int ENTGRASSPATCH::Refresh() {
  if (started)
    return 1;
  started = 1;
  blockWorld = static_cast<float>(blockSize) * scale;
  Reload();
  return 1;
}

// Gives up only the patch's own texture reference. Each mesh entity took one in SetTexture, so
// blocks that outlive the patch can still draw.
int ENTGRASSPATCH::Destroy() {
  if (texture)
    texture->Release();
  texture = nullptr;
  return ENTTYPICAL::Destroy();
}

// A failed search isn't remembered: gLast stays null and the next call searches the tree again.
ENTBASE *ENTGRASSPATCH::FindLast() {
  if (gLast && !EntLiveFind(gLast))
    gLast = nullptr;  // destroyed before the next class reset
  if (!gLast)
    gLast = GetRoot()->FindName("Last");
  return gLast;
}

// The meshes are collected before any is destroyed, since the walk reads nextInstance from the
// entity it stands on. The owner test leaves the blocks of other patches alone.
void ENTGRASSPATCH::DestroyMeshes() {
  std::vector<ENTBASE *> mine;
  for (ENTBASE *e = ENTGRASSMESH::statics.instances; e; e = e->nextInstance)
    if (static_cast<ENTGRASSMESH *>(e)->GetOwner() == this)
      mine.push_back(e);
  for (ENTBASE *e : mine)
    if (EntLiveFind(e))  // not already gone with an earlier one's subtree
      e->DestroyTree();
}

void ENTGRASSPATCH::LoadTexture() {
  if (texture)
    texture->Release();
  texture = nullptr;  // a refused load below must not leave the released one here
  texture = I3DTEXTURE2::CreateFromFile(gDp.MakePath(textureFile), nullptr, I3DTEX_REUSE);
  // Width over height, so a 512 x 256 texture gives 2; without a texture it is 0.
  aspect = texture && texture->height > 0 ? static_cast<float>(texture->width) / static_cast<float>(texture->height) : 0;
}

// Call it after LoadTexture, which sets the aspect used here.
GRASSGROW ENTGRASSPATCH::Grower() const { return GRASSGROW{types, scale, aspect, GetTerrain()}; }

// Takes ownership of the mesh in every case: it ends up with the entity, or `held` deletes it on
// the early return.
void ENTGRASSPATCH::AddMesh(I3DMESH *mesh, ENTBASE *last) {
  std::unique_ptr<I3DMESH> held(mesh);  // until its entity has it: the make may run out of memory
  ENTGRASSMESH *e = static_cast<ENTGRASSMESH *>(EntCreate("GrassMesh", last));
  // Its own vertices: the indices are shared by every block.
  const uint32_t format = mesh->vertexBuffer ? mesh->vertexBuffer->format : 0;
  // Without an entity or the memory for the vertices the block is dropped. The grower isn't told,
  // so it carries on and only this block is missing.
  if (!e || !SlMemAsk(I3dVertexBufferBytes(format, mesh->numVertices))) {
    if (e)
      e->DestroyTree();
    return;
  }
  // From here the entity owns the mesh. SetMesh also refreshes it, which moves its position to the
  // centre of the mesh box.
  e->SetMesh(held.release());
  e->SetTexture(texture);
  e->SetFadeDistance(visDist);
  e->SetOwner(this);
  e->Refresh();
  e->SetName("GrassMesh");
  e->SetFlag(EF_PASSABLE);
  e->Start();
}

// The old meshes go first, found by owner, so a reload never doubles the grass.
void ENTGRASSPATCH::Reload() {
  if (started)
    DestroyMeshes();
  LoadTexture();
  ENTBASE *last = FindLast();
  std::vector<GRASSREC> records;
  char path[SL_MAX_PATH];
  // File errors are silenced because a missing position file is an ordinary case, answered by
  // growing from the maps.
  SlEnableFileErrors(0);
  const int count = posFile[0] && gDp.MakePathTo(posFile, path) == 0 ? GrassRecordsLoad(path, &records) : -1;
  SlEnableFileErrors(1);
  // Only a negative count falls back to the maps; a count of 0 is accepted as it is and grows from
  // no records.
  if (count < 0) {
    SlLog(SLLOG_LOAD, "Grass: no position file \"%s\"; growing from the grass maps\n", posFile);
    GrowFromMaps();
    return;
  }
  numRecords = count;
  if (!last)
    return;
  const GRASSGROW grow = Grower();
  if (GrassGrowFromRecords(&grow, records.data(), count, blockWorld, worldSizeMeters,
                           [this, last](I3DMESH *mesh) { AddMesh(mesh, last); }) != 0)
    DestroyMeshes();  // told to stop: no grass rather than some
}

// A map pixel marks the mask at its own column and row counted from the
// map's top, and the mask is read from its bottom: a map of another height
// than the mask's lands shifted, and pixels beyond the mask are left out.
void ENTGRASSPATCH::GrowFromMaps() {
  ENTBASE *last = FindLast();
  if (!last)
    return;
  // One byte per cell with one bit per type, which is why only the first eight types can grow this
  // way. A cell marked by types 0 and 2 holds 1 | 4 = 5.
  std::vector<uint8_t> mask(static_cast<size_t>(GRASS_MASK_SIDE) * GRASS_MASK_SIDE, 0);
  for (int t = 0; t < 8; ++t) {
    const char *name = types[t].grassMapFile;
    char path[SL_MAX_PATH];
    // A map name that is empty or starts with '!' leaves its type out.
    if (!name[0] || name[0] == '!' || gDp.MakePathTo(name, path) != 0)
      continue;
    const IMAGEHOLD map(ImgLoadTga(path, nullptr));
    if (!map)
      continue;
    if (map->width > GRASS_MASK_SIDE || map->height > GRASS_MASK_SIDE)
      SlLog(SLLOG_LOAD, "Grass: %s is larger than %i x %i; the rest is left out\n", path, GRASS_MASK_SIDE,
            GRASS_MASK_SIDE);
    const uint8_t bit = static_cast<uint8_t>(1 << t);
    VegMapVisit(map.get(), [&](int column, int row) {
      // With a 1024 mask, row 0 of a 512-high map has fromTop 511 and lands in mask row 512, so
      // that map fills rows 512 to 1023. For a map 1024 high the two rows are equal.
      const int fromTop = map->height - 1 - row;
      if (column < GRASS_MASK_SIDE && fromTop < GRASS_MASK_SIDE)
        mask[static_cast<size_t>(GRASS_MASK_SIDE - 1 - fromTop) * GRASS_MASK_SIDE + column] |= bit;
    });
  }
  const GRASSGROW grow = Grower();
  // The mask way passes blockSize unscaled, where the record way passes blockWorld. A nonzero
  // result removes the blocks already made.
  if (GrassGrowFromMask(&grow, mask.data(), blockSize, [this, last](I3DMESH *mesh) { AddMesh(mesh, last); }) != 0)
    DestroyMeshes();
}

// Covers all the types, not just the eight the mask can hold, as each map is compiled under its
// own type number.
int ENTGRASSPATCH::Compile() {
  std::vector<GRASSREC> records;
  records.reserve(GRASS_MAX_RECORDS);
  int maps = 0;
  for (int t = 0; t < GRASS_TYPES; ++t) {
    char path[SL_MAX_PATH];
    if (gDp.MakePathTo(types[t].grassMapFile, path) != 0)
      continue;
    SlEnableFileErrors(0);
    const IMAGEHOLD map(ImgLoadTga(path, nullptr));
    SlEnableFileErrors(1);
    if (!map)
      continue;
    // Counts maps that loaded, whether or not they gave any records, so a blank map still leads to
    // a written file.
    ++maps;
    const int full = GrassCompileMap(map.get(), t, scale, types[t].minHeight, types[t].maxHeight, &records);
    // The buffer is full: the remaining types are skipped, but the records gathered so far are
    // still written.
    if (full) {
      SlLog(SLLOG_ERROR, "Grass: more than %i grass spots; %s and later maps cut short\n", GRASS_MAX_RECORDS, path);
      break;
    }
  }
  // The entity's name comes from data: a name that would leave the data
  // folder writes nothing, and neither do maps that all failed to load (the
  // file compiled from them before is kept).
  char file[SL_MAX_PATH], path[SL_MAX_PATH];
  snprintf(file, sizeof file, "%s.fol", name);
  // Emptied first so that the log below can fall back to the bare file name when no path was made.
  path[0] = 0;
  if (maps == 0)
    SlLog(SLLOG_ERROR, "Grass: no grass map of %s could be read\n", name);
  const int result = maps > 0 && gDp.MakePathTo(file, path) == 0
                         ? GrassRecordsWrite(path, records.data(), static_cast<int>(records.size()))
                         : -1;
  SlLog(result == 0 ? SLLOG_INFO : SLLOG_ERROR, "Grass: %s %i position records to %s\n",
        result == 0 ? "wrote" : "could not write", static_cast<int>(records.size()), path[0] ? path : file);
  SlBeep(440, 100);
  return result;
}
