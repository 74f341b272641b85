/*
 * Serialises a static model as a binary image or as a readable listing, each built whole in memory
 * before PlatFsWriteWhole stores it. The binary path walks the node tree, converts nodes and
 * materials to file records, and appends them to one growing byte vector, noting where each
 * section starts. Its header is filled in last, over space reserved at the front. The text path
 * walks the same tree through Mdl3Printf. Both take child counts from the links, not from the
 * stored field.
 */
#include "Graphics/Mdl3Write.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Graphics/Mdl3Records.h"
#include "platform/sys/PlatFs.h"

namespace {

void Mdl3CopyVecOut(float *dst, const VECTOR3 &v) {
  dst[0] = v.x;
  dst[1] = v.y;
  dst[2] = v.z;
}

// Counted afresh because Mdl3NodeAppendChild changes the links without updating numChildren.
int Mdl3CountChildren(const MDL3NODE *node) {
  int count = 0;
  for (const MDL3NODE *child = node->firstChild; child; child = child->nextSibling)
    count++;
  return count;
}

void Mdl3NodeToFile(const MDL3NODE &in, MDL3FILENODE *out) {
  // The caller's record is uninitialised and the field copy covers only what both sides share, so
  // without this, leftover stack bytes could reach the file.
  memset(out, 0, sizeof *out);
  Mdl3CopyNodeFields(in, out);
  out->numChildren = Mdl3CountChildren(&in);
  // The bits in MDL3_RUNTIMEFLAGS are dropped from the record only; the node in memory keeps them.
  out->flags = in.flags & ~uint32_t(MDL3_RUNTIMEFLAGS);
  Mdl3CopyVecOut(out->boundMin, in.boundMin);
  Mdl3CopyVecOut(out->boundMax, in.boundMax);
  Mdl3CopyVecOut(out->sphereCentre, in.sphereCentre);
}

void Mdl3MtrlToFile(const MDL3MTRL &in, MDL3FILEMTRL *out) {
  memset(out, 0, sizeof *out);
  Mdl3CopyMtrlFields(in, out);
}

// The insert may move the buffer, which is why section starts are kept as offsets and not as
// pointers into the image.
void Mdl3Append(std::vector<uint8_t> *image, const void *data, size_t size) {
  const uint8_t *bytes = (const uint8_t *)data;
  image->insert(image->end(), bytes, bytes + size);
}

// Writes a node, then the whole subtree of each child in turn. A root with children A and C, where
// A has a child B, gives root, A, B, C with child counts 2, 1, 0, 0, from which the tree can be
// rebuilt without stored links. The count takes in the starting node too.
void Mdl3AppendNodes(std::vector<uint8_t> *image, const MDL3NODE *node, int *count) {
  MDL3FILENODE record;
  Mdl3NodeToFile(*node, &record);
  Mdl3Append(image, &record, sizeof record);
  ++*count;
  for (const MDL3NODE *child = node->firstChild; child; child = child->nextSibling)
    Mdl3AppendNodes(image, child, count);
}

void Mdl3Printf(std::string *text, const char *format, ...) __attribute__((format(printf, 2, 3)));
void Mdl3Printf(std::string *text, const char *format, ...) {
  va_list args;
  va_start(args, format);
  // The measuring call uses up args, so the writing call needs a copy taken beforehand.
  va_list again;
  va_copy(again, args);
  // A null buffer of size 0 only measures. A negative result means a formatting error, and then
  // nothing is appended.
  int length = vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length > 0) {
    size_t at = text->size();
    // The extra byte holds the terminator vsnprintf writes and is cut off again: adding 5
    // characters to a text of 10 grows it to 16, then trims it to 15.
    text->resize(at + size_t(length) + 1);
    vsnprintf(&(*text)[at], size_t(length) + 1, format, again);
    text->resize(at + size_t(length));
  }
  va_end(again);
}

void Mdl3TextNode(std::string *text, const MDL3NODE *node) {
  Mdl3Printf(text, "Node: %s\r\n", node->name);
  Mdl3Printf(text, "  numChildren:%i\r\n", Mdl3CountChildren(node));
  Mdl3Printf(text, "  firstIdx:   %i\r\n", node->firstIdx);
  Mdl3Printf(text, "  minVertIdx: %i\r\n", node->minVertIdx);
  Mdl3Printf(text, "  maxVertIdx: %i\r\n", node->maxVertIdx);
  Mdl3Printf(text, "  numTris:    %i\r\n", node->numTris);
  Mdl3Printf(text, "  materialId: %i\r\n", node->materialId);
  Mdl3Printf(text, "  minDist:    %f\r\n", node->minDist);
  Mdl3Printf(text, "  maxDist:    %f\r\n", node->maxDist);
  Mdl3Printf(text, "  fadeRange:  %f\r\n", node->fadeRange);
  *text += "  flags     :";
  // The table fixes the order of the words; a set bit that is not in it goes unlisted.
  static const struct {
    uint32_t bit;
    const char *word;
  } kWords[] = {{MDL3_VISIBLE, " VISIBLE"},       {MDL3_COLLISION, " COLLISION"},
                {MDL3_NODETRANSFORM, " NODETRANSFORM"}, {MDL3_MOTIONBLUR, " MOTIONBLUR"},
                {MDL3_CASTSHADOW, " CASTSHADOW"}, {MDL3_RECEIVESHADOWS, " RECEIVESHADOWS"},
                {MDL3_INFINITEVIS, " INFINITEVIS"}};
  for (const auto &word : kWords)
    if (node->flags & word.bit)
      *text += word.word;
  *text += "\r\n";
  for (int row = 0; row < 4; row++)
    Mdl3Printf(text, row == 0 ? "  Matrix: %9.4f %9.4f %9.4f %9.4f\r\n" : "          %9.4f %9.4f %9.4f %9.4f\r\n",
               node->matrix.m[row][0], node->matrix.m[row][1], node->matrix.m[row][2], node->matrix.m[row][3]);
  for (const MDL3NODE *child = node->firstChild; child; child = child->nextSibling)
    Mdl3TextNode(text, child);
}

// The fourth component is printed first: {1, 0.5, 0, 0.8} comes out as "0.800 1.000 0.500, 0.000".
void Mdl3TextColour(std::string *text, const char *label, const float *c) {
  Mdl3Printf(text, "  %s: %5.3f %5.3f %5.3f, %5.3f\r\n", label, c[3], c[0], c[1], c[2]);
}

}  // namespace

std::vector<uint8_t> Mdl3WriteImage(const MDL3 *model) {
  // Starting with room for the header makes every later image.size() an offset from the start of
  // the file.
  std::vector<uint8_t> image(sizeof(MDL3FILEHEADER));
  int numNodes = 0;
  // Only nodes reachable from nodes[0] are written, so the header takes the number counted by this
  // walk and not model->numNodes.
  Mdl3AppendNodes(&image, &model->nodes[0], &numNodes);
  // Each offset is read just before its section is appended: with 3 nodes, materials start at the
  // header size plus three node records.
  uint32_t materials = uint32_t(image.size());
  for (int i = 0; i < model->numMaterials; i++) {
    MDL3FILEMTRL record;
    Mdl3MtrlToFile(model->materials[i], &record);
    Mdl3Append(&image, &record, sizeof record);
  }
  uint32_t verts = uint32_t(image.size());
  Mdl3Append(&image, model->verts, size_t(model->numVerts) * sizeof(MDL3VERTEX));
  uint32_t indices = uint32_t(image.size());
  Mdl3Append(&image, model->indices, size_t(model->numIndices) * sizeof(uint16_t));

  MDL3FILEHEADER header;
  // Clears header fields not assigned below, and any padding, so the same model gives the same
  // header bytes.
  memset(&header, 0, sizeof header);
  memcpy(header.name, model->name, sizeof header.name);
  header.format = MDL3_FORMAT_COMPLETE;
  header.numMaterials = model->numMaterials;
  header.materials = materials;
  header.numNodes = numNodes;
  header.nodes = sizeof(MDL3FILEHEADER);
  header.numVerts = model->numVerts;
  header.verts = verts;
  header.numIndices = model->numIndices;
  header.indices = indices;
  memcpy(image.data(), &header, sizeof header);
  return image;
}

int Mdl3Write(const MDL3 *model, const char *path) {
  // Mdl3WriteImage reads the model's arrays without testing them, so this check has to come first;
  // direct callers of that function must ensure it themselves.
  if (!Mdl3HasArrays(model))
    return -1;
  std::vector<uint8_t> image = Mdl3WriteImage(model);
  return PlatFsWriteWhole(path, image.data(), image.size()) == 0 ? 0 : -1;
}

std::string Mdl3WriteTextImage(const MDL3 *model) {
  // No line break follows the mark, so the first line reads "BANZAI!Model " and then the name.
  std::string text = "BANZAI!";
  Mdl3Printf(&text, "Model %s\r\n", model->name);
  Mdl3Printf(&text, "numNodes    :%i\r\n", model->numNodes);
  Mdl3Printf(&text, "numVerts    :%i\r\n", model->numVerts);
  Mdl3Printf(&text, "numIndices  :%i\r\n", model->numIndices);
  Mdl3Printf(&text, "numMaterials:%i\r\n", model->numMaterials);
  Mdl3TextNode(&text, &model->nodes[0]);
  for (int i = 0; i < model->numMaterials; i++) {
    const MDL3MTRL &m = model->materials[i];
    Mdl3Printf(&text, "Material # %i [%s].\r\n", i, m.name);
    Mdl3TextColour(&text, "Ambient    ", m.ambient);
    Mdl3TextColour(&text, "Diffuse    ", m.diffuse);
    Mdl3TextColour(&text, "Specular   ", m.specular);
    Mdl3TextColour(&text, "Emissive   ", m.emissive);
    Mdl3Printf(&text, "  Shininess  : %5.3f\r\n", m.shininess);
    Mdl3Printf(&text, "  DoubleSided: %i\r\n", m.doubleSided);
    Mdl3Printf(&text, "  Reflective : %i\r\n", m.reflective);
    Mdl3Printf(&text, "  Diffuse Map: %s\r\n", m.diffuseMap);
    Mdl3Printf(&text, "  Bump Map   : %s\r\n", m.bumpMap);
    Mdl3Printf(&text, "  Detail Map : %s\r\n", m.detailMap);
  }
  return text;
}

// Has no array check of its own: the model must at least have its root node, and its materials if
// numMaterials is above 0.
int Mdl3WriteText(const MDL3 *model, const char *path) {
  std::string text = Mdl3WriteTextImage(model);
  return PlatFsWriteWhole(path, text.data(), text.size()) == 0 ? 0 : -1;
}
