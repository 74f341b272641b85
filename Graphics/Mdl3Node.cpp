#include "Graphics/Mdl3Node.h"

#include <cstring>

namespace {

char Mdl3LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

void Mdl3NodeSetExtraMatrix(MDL3NODE *node, const MATRIX4 *matrix) {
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
    if (!a[i])
      return true;
  }
  return true;
}

bool Mdl3NameHasPrefixNoCase(const char *name, const char *prefix) {
  size_t n = strlen(prefix);
  return strlen(name) >= n && Mdl3NamesEqualNoCase(name, prefix, int(n));
}
