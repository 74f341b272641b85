#include "Graphics/Mdl3Load.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "Graphics/Mdl3Bounds.h"
#include "Graphics/Mdl3Buffers.h"
#include "Graphics/Mdl3List.h"
#include "Graphics/Mdl3Records.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"

namespace {

// Fixed text fields stay terminated inside their arrays.
void Mdl3Terminate(char (&text)[32]) { text[sizeof text - 1] = 0; }

void Mdl3CopyVec(VECTOR3 *dst, const float *src) { Vec3Set(dst, src[0], src[1], src[2]); }

void Mdl3NodeFromFile(const MDL3FILENODE &in, MDL3NODE *out) {
  memset(out, 0, sizeof *out);
  Mdl3CopyNodeFields(in, out);
  Mdl3Terminate(out->name);
  out->numChildren = in.numChildren;
  out->flags = in.flags & ~uint32_t(MDL3_RUNTIMEFLAGS);
  Mdl3CopyVec(&out->boundMin, in.boundMin);
  Mdl3CopyVec(&out->boundMax, in.boundMax);
  Mdl3CopyVec(&out->sphereCentre, in.sphereCentre);
}

void Mdl3MtrlFromFile(const MDL3FILEMTRL &in, MDL3MTRL *out) {
  memset(out, 0, sizeof *out);
  Mdl3CopyMtrlFields(in, out);
  Mdl3Terminate(out->name);
  Mdl3Terminate(out->diffuseMap);
  Mdl3Terminate(out->bumpMap);
  Mdl3Terminate(out->detailMap);
}

// The file image with explicit bounds; every read is checked.
struct Mdl3Image {
  const uint8_t *data;
  size_t size;

  bool Holds(uint32_t offset, int32_t count, size_t recordSize) const {
    return count >= 0 && uint64_t(offset) + uint64_t(count) * recordSize <= size;
  }
  void Read(uint32_t offset, size_t index, void *out, size_t recordSize) const {
    memcpy(out, data + offset + index * recordSize, recordSize);
  }
};

void *Mdl3AllocZeroed(size_t count, size_t size) {
  size_t bytes = count * size;
  void *block = SlMalloc(bytes ? bytes : 1);
  if (block)
    SlMemZero(block, bytes);
  return block;
}

// Relinks the pre-order array from numChildren without recursion.
const char *Mdl3LinkNodes(MDL3 *model) {
  struct Frame {
    MDL3NODE *node;
    int32_t remaining;
    MDL3NODE *lastChild;
  };
  std::vector<Frame> stack;
  MDL3NODE *root = &model->nodes[0];
  if (root->numChildren < 0)
    return "negative child count";
  int counter = 1;
  stack.push_back({root, root->numChildren, nullptr});
  while (!stack.empty()) {
    Frame &top = stack.back();
    if (top.remaining == 0) {
      stack.pop_back();
      continue;
    }
    if (counter >= model->numNodes)
      return "node tree needs more nodes than the file holds";
    MDL3NODE *child = &model->nodes[counter++];
    child->parent = top.node;
    child->prevSibling = top.lastChild;
    if (top.lastChild)
      top.lastChild->nextSibling = child;
    else
      top.node->firstChild = child;
    top.lastChild = child;
    top.remaining--;
    if (child->numChildren < 0)
      return "negative child count";
    if (child->numChildren > 0) {
      if (stack.size() >= MDL3_MAX_DEPTH)
        return "node tree too deep";
      stack.push_back({child, child->numChildren, nullptr});
    }
  }
  if (counter != model->numNodes)
    return "node tree uses fewer nodes than the file holds";
  return nullptr;
}

// The node's triangles lie in the index array and its material in the table.
// The file's vertex range of the node is only a hint: a node with triangles
// gets the range its indices really use (what drawing is told).
const char *Mdl3CheckNode(const MDL3 *model, MDL3NODE *node) {
  int64_t count = node->numTris > 0 ? 3 * int64_t(node->numTris) : 0;
  if (node->firstIdx < 0 || node->firstIdx + count > model->numIndices)
    return "node triangles outside the index array";
  if (node->materialId >= model->numMaterials)
    return "material id past the material table";
  if (count == 0)
    return nullptr;
  const uint16_t *first = &model->indices[node->firstIdx];
  node->minVertIdx = *std::min_element(first, first + count);
  node->maxVertIdx = *std::max_element(first, first + count);
  return nullptr;
}

// Every index names a vertex, used by a node's triangles or not: a node
// without triangles still seeds its box from the index at its firstIdx.
const char *Mdl3CheckIndices(const MDL3 *model) {
  for (int i = 0; i < model->numIndices; i++)
    if (model->indices[i] >= model->numVerts)
      return "index past the vertex count";
  return nullptr;
}

const char *Mdl3ParseInto(const Mdl3Image &image, MDL3 *model, int *format) {
  MDL3FILEHEADER header;
  if (image.size < sizeof header)
    return "shorter than a header";
  image.Read(0, 0, &header, sizeof header);
  *format = header.format;
  if (header.numNodes < 1)
    return "no root node";
  if (!image.Holds(header.nodes, header.numNodes, sizeof(MDL3FILENODE)) ||
      !image.Holds(header.materials, header.numMaterials, sizeof(MDL3FILEMTRL)) ||
      !image.Holds(header.verts, header.numVerts, sizeof(MDL3VERTEX)) ||
      !image.Holds(header.indices, header.numIndices, sizeof(uint16_t)))
    return "an array lies past the end of the file";

  model->numNodes = header.numNodes;
  model->numMaterials = header.numMaterials;
  model->numVerts = header.numVerts;
  model->numIndices = header.numIndices;
  model->nodes = (MDL3NODE *)Mdl3AllocZeroed(size_t(header.numNodes), sizeof(MDL3NODE));
  model->materials = (MDL3MTRL *)Mdl3AllocZeroed(size_t(header.numMaterials), sizeof(MDL3MTRL));
  model->verts = (MDL3VERTEX *)Mdl3AllocZeroed(size_t(header.numVerts), sizeof(MDL3VERTEX));
  model->indices = (uint16_t *)Mdl3AllocZeroed(size_t(header.numIndices), sizeof(uint16_t));
  if (!model->nodes || !model->materials || !model->verts || !model->indices)
    return "out of memory";

  for (int i = 0; i < header.numNodes; i++) {
    MDL3FILENODE record;
    image.Read(header.nodes, size_t(i), &record, sizeof record);
    Mdl3NodeFromFile(record, &model->nodes[i]);
  }
  for (int i = 0; i < header.numMaterials; i++) {
    MDL3FILEMTRL record;
    image.Read(header.materials, size_t(i), &record, sizeof record);
    Mdl3MtrlFromFile(record, &model->materials[i]);
  }
  image.Read(header.verts, 0, model->verts, size_t(header.numVerts) * sizeof(MDL3VERTEX));
  image.Read(header.indices, 0, model->indices, size_t(header.numIndices) * sizeof(uint16_t));

  if (const char *fault = Mdl3LinkNodes(model))
    return fault;
  if (const char *fault = Mdl3CheckIndices(model))
    return fault;
  for (int i = 0; i < model->numNodes; i++) {
    MDL3NODE *node = &model->nodes[i];
    if (const char *fault = Mdl3CheckNode(model, node))
      return fault;
    if (node->materialId >= 0)
      node->material = &model->materials[node->materialId];
  }
  return nullptr;
}

void Mdl3FreeArrays(MDL3 *model) {
  Mdl3ReleaseBuffers(model);
  SlFree(model->nodes);
  SlFree(model->materials);
  SlFree(model->verts);
  SlFree(model->indices);
  SlFree(model);
}

// Upper-cased base name, cut to the 31 characters a name holds.
void Mdl3NameFromPath(const char *path, char (&name)[32]) {
  char base[SL_MAX_PATH];
  SlGetBaseName(path, base);
  size_t i = 0;
  for (; base[i] && i < sizeof name - 1; i++)
    name[i] = (base[i] >= 'a' && base[i] <= 'z') ? char(base[i] - 'a' + 'A') : base[i];
  name[i] = 0;
}

}  // namespace

// The model is owned until it is whole: a refusal while it is completed
// frees what it holds.
MDL3 *Mdl3Parse(const void *data, size_t size, const char *name, int managed) {
  std::unique_ptr<MDL3, void (*)(MDL3 *)> owned((MDL3 *)Mdl3AllocZeroed(1, sizeof(MDL3)), Mdl3FreeArrays);
  MDL3 *model = owned.get();
  if (!model)
    return nullptr;
  int format = 0;
  const char *fault = Mdl3ParseInto(Mdl3Image{(const uint8_t *)data, size}, model, &format);
  if (fault) {
    SlLog(SLLOG_LOAD, "Model %s refused: %s\n", name, fault);
    return nullptr;
  }
  snprintf(model->name, sizeof model->name, "%s", name);
  model->format = MDL3_STORAGE_INPLACE;
  model->useCount = 1;
  model->managed = managed;
  if (format != MDL3_FORMAT_COMPLETE)
    Mdl3CompleteExporterData(model);
  Mdl3SetDefaultRootDistances(model);
  Mdl3CreateBuffers(model);
  return owned.release();
}

namespace {

std::atomic<bool> gCopyLoader{false};

// Reads, parses and links the file at path as the model called name.
MDL3 *Mdl3ReadNamed(const char *path, const char *name, int managed, bool keepArrays) {
  void *data = nullptr;
  int size = SlLoadFile(&data, path, 0);
  const std::unique_ptr<void, void (*)(void *)> file(data, SlFree);  // also when the parse is refused
  if (size <= 0)
    return nullptr;
  MDL3 *model = Mdl3Parse(data, size_t(size), name, managed);
  if (!model)
    return nullptr;
  if (!keepArrays) {
    SlFree(model->verts);
    SlFree(model->indices);
    model->verts = nullptr;
    model->indices = nullptr;
    model->format = MDL3_STORAGE_COPY;
  }
  if (!managed) {
    Mdl3Link(model);
    return model;
  }
  MDL3 *shared = Mdl3LinkShared(model);
  if (shared != model)
    Mdl3FreeArrays(model);  // another thread loaded it meanwhile
  return shared;
}

MDL3 *Mdl3ReadFile(const char *path, int managed, bool keepArrays) {
  char name[32];
  Mdl3NameFromPath(path, name);
  return Mdl3ReadNamed(path, name, managed, keepArrays);
}

}  // namespace

MDL3 *Mdl3LoadInPlace(const char *path, int managed) { return Mdl3ReadFile(path, managed, true); }

MDL3 *Mdl3LoadCopy(const char *path, int managed) { return Mdl3ReadFile(path, managed, false); }

void Mdl3SetCopyLoader(int on) { gCopyLoader = on != 0; }

MDL3 *Mdl3Load(const char *path, int managed) {
  char name[32];
  Mdl3NameFromPath(path, name);
  if (!name[0] || name[0] == '!')
    return nullptr;
  if (managed)
    if (MDL3 *loaded = Mdl3FindAddUse(name))
      return loaded;
  return Mdl3ReadNamed(path, name, managed, !gCopyLoader);
}

int Mdl3Release(MDL3 *model) {
  int count = Mdl3DropUse(model);
  if (count > 0)
    return count;
  Mdl3FreeArrays(model);
  return 0;
}

void Mdl3Free(MDL3 *model) {
  Mdl3Unlink(model);
  Mdl3FreeArrays(model);
}
