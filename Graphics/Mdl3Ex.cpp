/*
 * Creates, fills and destroys model resources and answers queries about their nodes, materials and
 * placement. Creation looks up the base name in the shared list and, on a miss, loads geometry and
 * textures, marks nodes, reads the settings and links the result, all under one mutex. Teardown
 * takes the same mutex around its last-user test and the release of textures. Nodes and materials
 * belong to the geometry, which several models may hold, so a change to them shows in each of
 * those models.
 */
#include "Graphics/Mdl3Ex.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "Graphics/I3dMesh.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Mdl3Draw.h"
#include "Graphics/Mdl3ExShade.h"
#include "Graphics/Mdl3ExShaders.h"
#include "Graphics/Mdl3Load.h"
#include "Graphics/Mdl3MtrlStates.h"
#include "Graphics/Mdl3Node.h"
#include "Graphics/Mdl3List.h"
#include "Graphics/Mdl3Lod.h"
#include "Src/Dx9KernelView.h"
#include "Src/MathScalar.h"
#include "Src/SlCfg.h"
#include "Src/SlDataFolder.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"

namespace {

// A function-local static is built on first use, and C++ guards that against two threads arriving
// together. The mutex is not recursive: a thread holding it must not delete a model that has
// geometry, since the destructor locks it again.
std::mutex &Mdl3ExCreateLock() {
  static std::mutex lock;
  return lock;
}

// The INI forms of the property tables: a vector as key.x, key.y, key.z; a
// colour word as key.a, key.r, key.g, key.b (each a byte, or a fraction of
// 255 when any of the four has a point).
void Mdl3ExReadVector(VECTOR3 *out, const char *key, const VECTOR3 &def) {
  char name[64];
  const float defs[3] = {def.x, def.y, def.z};
  float value[3];
  for (int i = 0; i < 3; i++) {
    snprintf(name, sizeof name, "%s.%c", key, "xyz"[i]);
    SlCfgGetFloat(&value[i], name, defs[i]);
  }
  Vec3Set(out, value[0], value[1], value[2]);
}

// All four parts must be read, or the whole default is returned. One point anywhere switches all
// four to fractions: a=1, r=0.5, g=0, b=0 gives 255, 127 (127.5 truncated), 0, 0, so 0xFF7F0000.
// Without a point the same "1" would be just 1.
uint32_t Mdl3ExReadColorWord(const char *key, uint32_t def) {
  char text[4][65];
  bool fraction = false;
  for (int i = 0; i < 4; i++) {
    char name[64];
    snprintf(name, sizeof name, "%s.%c", key, "argb"[i]);
    if (SlCfgGetValue(name, text[i], sizeof text[i]) != 0)
      return def;
    fraction = fraction || strchr(text[i], '.');
  }
  uint32_t word = 0;
  for (int i = 0; i < 4; i++) {
    long byte = fraction ? FloatTruncToInt(strtof(text[i], nullptr) * 255) : strtol(text[i], nullptr, 10);
    // Alpha is shifted in first and so ends in the top byte. The mask keeps the low eight bits
    // instead of clamping, so 256 becomes 0.
    word = (word << 8) | (uint32_t(byte) & 0xFF);
  }
  return word;
}

// Accepts 0 to MDL3EX_MAX_RECORDS inclusive. A count outside that is logged and taken as 0, not
// clamped, which also keeps the later cast to size_t from turning a negative count into a huge
// one.
int Mdl3ExReadCount(const char *key) {
  int32_t count = 0;
  SlCfgGetInt(&count, key, 0);
  if (count < 0 || count > MDL3EX_MAX_RECORDS) {
    SlLog(SLLOG_LOAD, "(WARN) %s = %i ignored\n", key, count);
    return 0;
  }
  return count;
}

// Writes at most 31 characters and the terminator, so out needs 32 bytes. Lookup and SetName both
// use this shortened form and therefore agree on long names.
void Mdl3ExBaseName(const char *path, char *out) {
  char base[SL_MAX_PATH];
  SlGetBaseName(path, base);
  size_t n = strnlen(base, 31);
  memcpy(out, base, n);
  out[n] = 0;
}

}  // namespace

MDL3EX::MDL3EX() { Mdl3ExInitShared(); }

MDL3EX::~MDL3EX() {
  if (geometry) {
    // Torn down under the make lock: the load worker may be making the next
    // model of this geometry, which then shares its textures.
    std::lock_guard<std::mutex> hold(Mdl3ExCreateLock());
    // A count of 1 means this model is the last user. The textures go before Mdl3Release because
    // their pointers sit in the geometry's materials.
    if (Mdl3GetUseCount(geometry) == 1) {
      ReleaseMaps();
      Mdl3ReleaseTextures(geometry);
    }
    Mdl3Release(geometry);
  }
  // Gives back the use the constructor took, with or without geometry.
  Mdl3ExReleaseShared();
}

void MDL3EX::InitShared() { Mdl3ExInitShared(); }

void MDL3EX::ReleaseShared() { Mdl3ExReleaseShared(); }

void MDL3EX::LoadMaps(const char *path) {
  char folder[SL_MAX_PATH];
  SlGetFolder(path, folder);
  for (int i = 0; geometry && i < geometry->numMaterials; i++) {
    MDL3MTRL *m = &geometry->materials[i];
    char stem[SL_MAX_PATH], name[SL_MAX_PATH + 16], file[SL_MAX_PATH];
    // The stem plus a suffix names the companion: "hull.dds" leads to "hullSpec.dds" and
    // "hullEmit.dds". A material without a diffuse map has an empty stem and gets neither.
    SlStripExtension(m->diffuseMap, stem);
    // Companions of a diffuse map; a missing one is simply absent, not a fault.
    m->specularTexture = m->emissionTexture = nullptr;
    snprintf(name, sizeof name, "%sSpec.dds", stem);
    if (stem[0] && SlPathJoin(folder, name, file) == 0 && SlFileExists(file))
      m->specularTexture = I3DTEXTURE2::CreateFromFile(file, nullptr, I3DTEX_REUSE | I3DTEX_NODEFAULT);
    snprintf(name, sizeof name, "%sEmit.dds", stem);
    if (stem[0] && SlPathJoin(folder, name, file) == 0 && SlFileExists(file))
      m->emissionTexture = I3DTEXTURE2::CreateFromFile(file, nullptr, I3DTEX_REUSE | I3DTEX_NODEFAULT);
  }
}

// The caller makes sure geometry is not null. Each pointer is cleared after its release, so a
// second call releases nothing twice.
void MDL3EX::ReleaseMaps() {
  for (int i = 0; i < geometry->numMaterials; i++) {
    MDL3MTRL *m = &geometry->materials[i];
    for (I3DTEXTURE2 **map : {&m->specularTexture, &m->emissionTexture}) {
      if (*map)
        (*map)->Release();
      *map = nullptr;
    }
  }
}

I3DMESH *MDL3EX::CreateMesh() const {
  if (!geometry || !geometry->vertexBuffer || !geometry->indexBuffer)
    return nullptr;
  I3DMESH source;
  source.Attach(geometry->vertexBuffer, geometry->indexBuffer);
  return source.Clone();
}

void MDL3EX::DrawPlain(const MATRIX4 *matrix) const {
  if (geometry)
    Mdl3Draw(geometry, matrix);
}

void MDL3EX::SetProjectedTextures(int on) { Mdl3ExSetProjectedTextures(on); }

MDL3EX *MDL3EX::Create(const char *path) { return FindOrMake(path, true); }

MDL3EX *MDL3EX::CreateFromIni(const char *path) { return FindOrMake(path, false); }

// A refusal on the way gives back what was made: the geometry and its
// textures, or the model, whose teardown takes the make lock itself.
MDL3EX *MDL3EX::FindOrMake(const char *path, bool withGeometry) {
  if (!path || !path[0])
    return nullptr;  // a refused name: no companion file is looked for either
  char base[32];
  Mdl3ExBaseName(path, base);
  // Held from the lookup to Link, so two threads asking for the same name cannot both miss and
  // build it twice.
  std::unique_lock<std::mutex> hold(Mdl3ExCreateLock());
  if (MANAGEDRES *found = MANAGEDRES::FindAddRef(base, &g_modelList))
    return static_cast<MDL3EX *>(found);

  char iniPath[SL_MAX_PATH];
  snprintf(iniPath, sizeof iniPath, "%s", path);
  MDL3 *geometry = nullptr;
  bool sharedGeometry = false;
  MDL3EX *model = nullptr;
  try {
    if (withGeometry) {
      char md3Path[SL_MAX_PATH];
      snprintf(md3Path, sizeof md3Path, "%s", path);
      SlSetExtension(md3Path, "md3");
      geometry = Mdl3Load(md3Path, 1);
      // A geometry still held by a model being torn down keeps its textures.
      sharedGeometry = geometry && Mdl3GetUseCount(geometry) > 1;
      if (!geometry)
        SlLog(SLLOG_LOAD, "** WARNING ** could not find %s\n", md3Path);
      else if (!sharedGeometry)
        Mdl3LoadTextures(geometry, path);
      SlSetExtension(iniPath, "ini");
    }
    // Nothing needs giving back here, as geometry is null. With geometry loaded, a missing ".ini"
    // is no failure, and ReadIni's result is ignored below.
    if (!geometry && !SlFileExists(iniPath))
      return nullptr;

    model = new MDL3EX;
    // From here the model owns the geometry use, and its destructor gives it back; the handler
    // below therefore releases geometry itself only while model is still null.
    model->geometry = geometry;
    model->SetName(base);
    if (geometry && !sharedGeometry)
      model->LoadMaps(path);
    // Must come before ReadIni, whose yaw loop runs up to the numAttach counted here.
    model->MarkAttachNodes();
    model->ReadIni(iniPath);
    if (geometry)
      model->HideHelperNodes();
  } catch (...) {
    if (!model && geometry) {
      if (!sharedGeometry)
        Mdl3ReleaseTextures(geometry);
      Mdl3Release(geometry);
    }
    // Unlocked before the delete, because the destructor locks the same mutex and would otherwise
    // wait on this thread forever.
    hold.unlock();
    delete model;
    throw;
  }
  // Linked last, so other callers can only find a finished model.
  model->Link(&g_modelList);
  return model;
}

bool MDL3EX::ReadIni(const char *path) {
  int opened = SlCfgOpen(path);
  if (opened < 0)
    return false;
  SlCfgFindSection("ModelInfo");
  numNodes = Mdl3ExReadCount("numNodes");
  int numPointLights = Mdl3ExReadCount("numPointLights");
  int numGeoms = Mdl3ExReadCount("numGeoms");

  char section[32];
  pointLights.resize(size_t(numPointLights));
  for (int i = 0; i < numPointLights; i++) {
    MDL3EXPTLIGHT &light = pointLights[size_t(i)];
    snprintf(section, sizeof section, "PointLights%04i", i);
    SlCfgFindSection(section);
    Mdl3ExReadVector(&light.pos, "pos", VECTOR3(0, 0, 0));
    light.color = Mdl3ExReadColorWord("color", 0xFFFFFFFFu);
    SlCfgGetFloat(&light.radius, "radius", 1);
    SlCfgGetInt(&light.flashMask, "flashMask", int32_t(0xAAAAAAAAu));
  }

  // The light loop left the last light's section selected, and the attachYaw keys are in this one.
  SlCfgFindSection("ModelInfo");
  for (int i = 0; i < numAttach && geometry; i++) {
    char key[32];
    snprintf(key, sizeof key, "Attach%02i", i);
    MDL3NODE *node = FindNode(key);
    // Attachment nodes are counted by prefix but looked up by number, so a number without a node
    // is skipped.
    if (!node)
      continue;
    float yaw;
    snprintf(key, sizeof key, "attachYaw%02i", i);
    SlCfgGetFloat(&yaw, key, 0);
    MATRIX4 turned;
    Mat4RotateY(Mat4Identity(&turned), yaw);
    // Only the translation row survives; the node's own rotation is replaced by the yaw, or by
    // none when the key is absent and the yaw defaults to 0.
    memcpy(turned.m[3], node->matrix.m[3], sizeof turned.m[3]);
    node->matrix = turned;
  }

  geoms.resize(size_t(numGeoms));
  for (int i = 0; i < numGeoms; i++) {
    MDL3EXGEOM &geom = geoms[size_t(i)];
    snprintf(section, sizeof section, "Geom%02i", i);
    SlCfgFindSection(section);
    SlCfgGetInt(&geom.type, "type", 1);
    Mdl3ExReadVector(&geom.scale, "scale", VECTOR3(0, 0, 0));
    Mdl3ExReadVector(&geom.offset, "offset", VECTOR3(0, 0, 0));
  }
  // Closes only after an open that returned 0; a positive result leaves the file open.
  if (opened == 0)
    SlCfgClose();
  return true;
}

void MDL3EX::MarkAttachNodes() {
  numAttach = 0;
  for (int i = 0; geometry && i < geometry->numNodes; i++) {
    MDL3NODE *node = &geometry->nodes[i];
    node->isAttach = Mdl3NameHasPrefixNoCase(node->name, "Attach") ? 1 : 0;
    numAttach += node->isAttach;
  }
}

void MDL3EX::HideHelperNodes() {
  for (int i = 0; geometry && i < geometry->numNodes; i++) {
    MDL3NODE *node = &geometry->nodes[i];
    if (Mdl3NameHasPrefixNoCase(node->name, "Helpers"))
      node->flags |= MDL3_HIDDEN;
    else
      node->flags &= ~uint32_t(MDL3_HIDDEN);
  }
}

MDL3NODE *MDL3EX::FindNode(const char *name) const {
  return geometry ? Mdl3FindNode(&geometry->nodes[0], name) : nullptr;
}

void MDL3EX::GetNodePosition(const char *name, VECTOR3 *out) const {
  const MDL3NODE *node = FindNode(name);
  if (!node) {
    Vec3Zero(out);
    return;
  }
  Vec3Set(out, node->matrix.m[3][0], node->matrix.m[3][1], node->matrix.m[3][2]);
}

// Climbs the parent links to collect the path, then multiplies back down from the root, since each
// node's matrix is relative to its parent.
bool MDL3EX::GetNodeWorldMatrix(const MDL3NODE *node, const MATRIX4 *world, MATRIX4 *out) const {
  if (!geometry || !node)
    return false;
  const MDL3NODE *chain[MDL3_MAX_DEPTH + 1];
  int depth = 0;
  for (const MDL3NODE *at = node; at && depth <= MDL3_MAX_DEPTH; at = at->parent)
    chain[depth++] = at;
  // The climb has to end at this geometry's root. A node of another model, or one deeper than the
  // array holds, ends elsewhere and is refused with out untouched.
  if (chain[depth - 1] != &geometry->nodes[0])
    return false;
  MATRIX4 acc = *world;
  while (depth > 0) {
    MATRIX4 next;
    Mdl3NodeWorldMatrix(chain[--depth], &acc, &next);
    acc = next;
  }
  *out = acc;
  return true;
}

MDL3NODE *MDL3EX::FindNodeByPrefix(const char *prefix) const {
  return geometry ? Mdl3FindNodeByPrefix(&geometry->nodes[0], prefix) : nullptr;
}

namespace {

// Non-attachment nodes still pass their matrix on, as attachments may hang below them. The
// capacity test keeps the writes within out.
void Mdl3ExAttachWalk(const MDL3NODE *node, const MATRIX4 *parent, MATRIX4 *out, int capacity, int *count) {
  MATRIX4 world;
  Mdl3NodeWorldMatrix(node, parent, &world);
  if (node->isAttach && *count < capacity)
    out[(*count)++] = world;
  for (const MDL3NODE *child = node->firstChild; child; child = child->nextSibling)
    Mdl3ExAttachWalk(child, &world, out, capacity, count);
}

}  // namespace

int MDL3EX::GetAttachMatrices(MATRIX4 *out) const {
  int count = 0;
  if (geometry && numAttach > 0)
    Mdl3ExAttachWalk(&geometry->nodes[0], &gDx9.world, out, numAttach, &count);
  return count;
}

// Both limits count. With maxDist 500, scale 2 and far clip 800, the draw distance is 1000, capped
// to 800. A depth of 450 passes that but fails the second test, as 450 x 2 = 900; a depth of 400
// gives exactly 800 and passes.
bool MDL3EX::IsWithinDrawDistance() const {
  if (!geometry)
    return false;
  const MDL3NODE *root = &geometry->nodes[0];
  float depth = 0;
  if (!D3dBoxVisible(&root->boundMin, &root->boundMax, &depth))
    return false;
  float lod = Mdl3GetLodScale(), farDist = D3dGetFarClip();
  float drawDist = root->maxDist * lod;
  if (drawDist > farDist)
    drawDist = farDist;
  return depth <= drawDist && depth * lod <= farDist;
}

void MDL3EX::SetLodScale(float scale) { Mdl3SetLodScale(scale); }

// A count out of range leaves the present lights as they are. The new ones have a zero flashMask,
// so they draw no flare until the caller sets it.
void MDL3EX::AllocPointLights(int n) {
  if (n > 0 && n <= MDL3EX_MAX_RECORDS)
    pointLights.assign(static_cast<size_t>(n), MDL3EXPTLIGHT{});
}

int MDL3EX::GetNumMaterials() const { return geometry ? geometry->numMaterials : 0; }

int MDL3EX::GetNumGeoms() const { return static_cast<int>(geoms.size()); }

MDL3MTRL *MDL3EX::GetMaterial(int i) const {
  if (!geometry || i < 0 || i >= geometry->numMaterials)
    return nullptr;
  return &geometry->materials[i];
}
