// Node and material operations of static models: flags, extra matrices,
// searches by name, and the byte-wise (locale-free) name comparisons the
// model code shares.
#pragma once

#include "Graphics/Mdl3.h"

void Mdl3NodeSetExtraMatrix(MDL3NODE *node, const MATRIX4 *matrix);
void Mdl3NodeClearExtraMatrix(MDL3NODE *node);
void Mdl3NodeSetFlags(MDL3NODE *node, uint32_t bits);
void Mdl3NodeClearFlags(MDL3NODE *node, uint32_t bits);
void Mdl3NodeSetFlagsTree(MDL3NODE *node, uint32_t bits);  // node and descendants

// A node's world matrix as drawing sees it: [extra x] node matrix x parent
// with EXTRAMATRIX, node matrix x parent with NODETRANSFORM, else parent.
void Mdl3NodeWorldMatrix(const MDL3NODE *node, const MATRIX4 *parent, MATRIX4 *out);

// First node of the subtree in pre-order with exactly this name, or null.
MDL3NODE *Mdl3FindNode(MDL3NODE *node, const char *name);
// First node of the subtree in pre-order whose name begins with prefix
// (case kept), or null.
MDL3NODE *Mdl3FindNodeByPrefix(MDL3NODE *node, const char *prefix);
// A new childless node (identity matrix, VISIBLE | COLLISION | INFINITEVIS)
// appended as parent's last child (parent may be null); null without
// memory. The parent's numChildren is left to the writer's recount.
MDL3NODE *Mdl3NodeCreate(MDL3NODE *parent);
// child becomes the last child of parent (its parent and sibling links; the
// child count is left to the caller).
void Mdl3NodeAppendChild(MDL3NODE *parent, MDL3NODE *child);
// Unlinks and frees a childless node made by Mdl3NodeCreate.
void Mdl3NodeFree(MDL3NODE *node);
// At most 31 characters, the rest of the field zeroed.
void Mdl3NodeSetName(MDL3NODE *node, const char *name);
// First material with this name, case ignored, or null.
MDL3MTRL *Mdl3FindMaterial(MDL3 *model, const char *name);

void Mdl3MtrlSetTexMatrix(MDL3MTRL *material, const MATRIX4 *matrix);
void Mdl3MtrlSetShader(MDL3MTRL *material, SHADER1 *shader);

// ASCII letters compared without case over at most n characters.
bool Mdl3NamesEqualNoCase(const char *a, const char *b, int n);
bool Mdl3NameHasPrefixNoCase(const char *name, const char *prefix);
