/*
 * Edits and searches the node tree of a static model, and looks up and adjusts its materials.
 * Nodes are joined by parent, first-child and two-way sibling links; creating, appending and
 * freeing maintain these links, and the recursive walks follow them depth first. Node searches
 * respect case, while the material lookup ignores it.
 */
#include "Graphics/Mdl3Node.h"

#include <cstdlib>
#include <cstring>

#include "Src/SlSys.h"

namespace {

char Mdl3LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

void Mdl3NodeSetExtraMatrix(MDL3NODE *node, const MATRIX4 *matrix) {
  // Only the pointer is kept: the matrix must stay alive until it is cleared here, and later
  // changes to it show in the next Mdl3NodeWorldMatrix.
  node->extraMatrix = matrix;
  node->flags |= MDL3_EXTRAMATRIX;
}

void Mdl3NodeClearExtraMatrix(MDL3NODE *node) {
  node->extraMatrix = nullptr;
  node->flags &= ~uint32_t(MDL3_EXTRAMATRIX);
}

void Mdl3NodeSetFlags(MDL3NODE *node, uint32_t bits) { node->flags |= bits; }

void Mdl3NodeClearFlags(MDL3NODE *node, uint32_t bits) { node->flags &= ~bits; }

void Mdl3NodeSetFlagsTree(MDL3NODE *node, uint32_t bits) {
  node->flags |= bits;
  for (MDL3NODE *child = node->firstChild; child; child = child->nextSibling)
    Mdl3NodeSetFlagsTree(child, bits);
}

void Mdl3NodeWorldMatrix(const MDL3NODE *node, const MATRIX4 *parent, MATRIX4 *out) {
  // An extra matrix brings the node matrix in even without NODETRANSFORM. If the flag is set but
  // the pointer is null, the NODETRANSFORM test decides as usual.
  if ((node->flags & MDL3_EXTRAMATRIX) && node->extraMatrix) {
    MATRIX4 local;
    Mat4Multiply(node->extraMatrix, &node->matrix, &local);
    Mat4Multiply(&local, parent, out);
  } else if (node->flags & MDL3_NODETRANSFORM) {
    Mat4Multiply(&node->matrix, parent, out);
  } else {
    *out = *parent;
  }
}

MDL3NODE *Mdl3FindNode(MDL3NODE *node, const char *name) {
  if (!node)
    return nullptr;
  if (strcmp(node->name, name) == 0)
    return node;
  for (MDL3NODE *child = node->firstChild; child; child = child->nextSibling)
    if (MDL3NODE *found = Mdl3FindNode(child, name))
      return found;
  return nullptr;
}

MDL3MTRL *Mdl3FindMaterial(MDL3 *model, const char *name) {
  for (int i = 0; i < model->numMaterials; i++)
    if (Mdl3NamesEqualNoCase(model->materials[i].name, name, 32))
      return &model->materials[i];
  return nullptr;
}

void Mdl3MtrlSetTexMatrix(MDL3MTRL *material, const MATRIX4 *matrix) { material->texMatrix = matrix; }

void Mdl3MtrlSetShader(MDL3MTRL *material, SHADER1 *shader) { material->overrideShader = shader; }

bool Mdl3NamesEqualNoCase(const char *a, const char *b, int n) {
  for (int i = 0; i < n; i++) {
    if (Mdl3LowerAscii(a[i]) != Mdl3LowerAscii(b[i]))
      return false;
    // Both characters are equal here, so one zero test ends both strings and keeps the loop from
    // reading past their terminators.
    if (!a[i])
      return true;
  }
  return true;
}

bool Mdl3NameHasPrefixNoCase(const char *name, const char *prefix) {
  size_t n = strlen(prefix);
  // Comparing only the prefix's length stops before its terminator: "ab" matches "ABc" after two
  // characters, and an empty prefix matches every name.
  return strlen(name) >= n && Mdl3NamesEqualNoCase(name, prefix, int(n));
}

MDL3NODE *Mdl3NodeCreate(MDL3NODE *parent) {
  auto *node = static_cast<MDL3NODE *>(SlCalloc(sizeof(MDL3NODE)));
  if (!node)
    return nullptr;
  Mat4Identity(&node->matrix);
  node->flags = MDL3_VISIBLE | MDL3_COLLISION | MDL3_INFINITEVIS;
  if (parent)
    Mdl3NodeAppendChild(parent, node);
  return node;
}

// The child must not be linked elsewhere and its nextSibling must already be null, since neither
// is reset here. Appending walks the sibling list, which keeps children in the order they were
// added.
void Mdl3NodeAppendChild(MDL3NODE *parent, MDL3NODE *child) {
  child->parent = parent;
  MDL3NODE *last = parent->firstChild;
  while (last && last->nextSibling)
    last = last->nextSibling;
  child->prevSibling = last;
  if (last)
    last->nextSibling = child;
  else
    parent->firstChild = child;
}

void Mdl3NodeFree(MDL3NODE *node) {
  if (!node)
    return;
  // A first child has no previous sibling, so the parent's firstChild moves on instead. The
  // comparison with node leaves the parent alone if its list does not start here.
  if (node->prevSibling)
    node->prevSibling->nextSibling = node->nextSibling;
  else if (node->parent && node->parent->firstChild == node)
    node->parent->firstChild = node->nextSibling;
  if (node->nextSibling)
    node->nextSibling->prevSibling = node->prevSibling;
  SlFree(node);
}

void Mdl3NodeSetName(MDL3NODE *node, const char *name) {
  std::memset(node->name, 0, sizeof(node->name));
  // strncpy adds no terminator when the name reaches the limit; the last byte, zeroed above,
  // provides it.
  std::strncpy(node->name, name ? name : "", sizeof(node->name) - 1);
}

MDL3NODE *Mdl3FindNodeByPrefix(MDL3NODE *node, const char *prefix) {
  if (!node || !prefix)
    return nullptr;
  // An empty prefix compares zero characters, so it returns the starting node.
  if (std::strncmp(node->name, prefix, std::strlen(prefix)) == 0)
    return node;
  for (MDL3NODE *child = node->firstChild; child; child = child->nextSibling)
    if (MDL3NODE *found = Mdl3FindNodeByPrefix(child, prefix))
      return found;
  return nullptr;
}
