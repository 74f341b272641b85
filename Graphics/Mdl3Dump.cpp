/*
 * Prints a model to the log as text without changing it. Each entry point takes the model alone,
 * so they can be called in any order. The tree dump recurses from the first node through the child
 * and sibling links, while the vertex and index dumps walk the flat arrays.
 */
#include "Graphics/Mdl3Dump.h"

#include <string>

#include "Graphics/Mdl3File.h"
#include "Src/SlLog.h"

void Mdl3DumpInfo(const MDL3 *model) {
  // The sizes of the records as stored in the file.
  SlLog(SLLOG_INFO, "sizeof(MDL3)      :%i\n", static_cast<int>(sizeof(MDL3FILEHEADER)));
  // The casts match %i, which takes an int, while sizeof yields a size_t that may be wider.
  SlLog(SLLOG_INFO, "sizeof(MDL3NODE)  :%i\n", static_cast<int>(sizeof(MDL3FILENODE)));
  SlLog(SLLOG_INFO, "sizeof(MDL3MTRL)  :%i\n", static_cast<int>(sizeof(MDL3FILEMTRL)));
  SlLog(SLLOG_INFO, "sizeof(MDL3VERTEX):%i\n", static_cast<int>(sizeof(MDL3VERTEX)));
  SlLog(SLLOG_INFO, "sizeof(UWORD)     :%i\n", 2);
  SlLog(SLLOG_INFO, "Model %s\n", model->name);
  SlLog(SLLOG_INFO, "numNodes    :%i\n", model->numNodes);
  SlLog(SLLOG_INFO, "numVerts    :%i\n", model->numVerts);
  SlLog(SLLOG_INFO, "numIndices  :%i\n", model->numIndices);
  SlLog(SLLOG_INFO, "numMaterials:%i\n", model->numMaterials);
}

namespace {

// Counts by walking the sibling list from the first child, so a leaf gives 0.
int Mdl3ChildCount(const MDL3NODE *node) {
  int count = 0;
  for (const MDL3NODE *child = node->firstChild; child; child = child->nextSibling)
    ++count;
  return count;
}

// Pre-order: a node prints before its children, each level two spaces deeper, so depth 3 gives an
// indent of six.
void Mdl3DumpNode(const MDL3NODE *node, int depth) {
  const std::string indent(static_cast<size_t>(2 * depth), ' ');
  const char *in = indent.c_str();
  SlLog(SLLOG_INFO, "%sNode: %s\n", in, node->name);
  SlLog(SLLOG_INFO, "%snumChildren:%i\n", in, Mdl3ChildCount(node));
  SlLog(SLLOG_INFO, "%sfirstIdx:   %i\n", in, node->firstIdx);
  SlLog(SLLOG_INFO, "%sminVertIdx: %i\n", in, node->minVertIdx);
  SlLog(SLLOG_INFO, "%smaxVertIdx: %i\n", in, node->maxVertIdx);
  SlLog(SLLOG_INFO, "%snumTris:    %i\n", in, node->numTris);
  SlLog(SLLOG_INFO, "%smaterialId: %i\n", in, node->materialId);
  SlLog(SLLOG_INFO, "%sflags:%s%s%s\n", in, (node->flags & MDL3_VISIBLE) ? " VISIBLE" : "",
        (node->flags & MDL3_COLLISION) ? " COLLISION" : "", (node->flags & MDL3_NODETRANSFORM) ? " NODETRANSFORM" : "");
  for (int row = 0; row < 4; ++row) {
    // Rows after the first get eight spaces in place of the eight characters of "Matrix: ", which
    // keeps the columns aligned.
    const float *m = node->matrix.m[row];
    SlLog(SLLOG_INFO, "%s%s%9.4f %9.4f %9.4f %9.4f\n", in, row ? "        " : "Matrix: ", m[0], m[1], m[2], m[3]);
  }
  for (const MDL3NODE *child = node->firstChild; child; child = child->nextSibling)
    Mdl3DumpNode(child, depth + 1);
}

}  // namespace

void Mdl3DumpTree(const MDL3 *model) {
  SlLog(SLLOG_INFO, "Node tree for model %s\n", model->name);
  // The root prints at depth 1, two spaces in from the title line; a model without nodes gets the
  // title alone.
  if (model->nodes && model->numNodes > 0)
    Mdl3DumpNode(&model->nodes[0], 1);
}

void Mdl3DumpVertices(const MDL3 *model) {
  SlLog(SLLOG_INFO, "%i Vertices\n", model->numVerts);
  for (int i = 0; model->verts && i < model->numVerts; ++i) {
    const MDL3VERTEX &v = model->verts[i];
    SlLog(SLLOG_INFO, "  v%04i: (%8.4f %8.4f %8.4f) (%5.3f %5.3f)\n", i, v.position.x, v.position.y, v.position.z,
          v.u, v.v);
  }
}

void Mdl3DumpIndices(const MDL3 *model) {
  SlLog(SLLOG_INFO, "%i Indices\n", model->numIndices);
  // Needs three indices left for a line: with 7 indices it prints those at 0 to 2 and 3 to 5, and
  // leaves out the last.
  for (int i = 0; model->indices && i + 2 < model->numIndices; i += 3)
    SlLog(SLLOG_INFO, "  %04i %04i %04i\n", model->indices[i], model->indices[i + 1], model->indices[i + 2]);
}
