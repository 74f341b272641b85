// The terrain's own fixed-function shaders, shared by every terrain: created
// with the first terrain and released with the last (counted), which also
// hold a reference to the built-in "DifTex" when it exists. Each variant
// draws the patch's tile (or base) texture through texture matrix slot 0,
// lit by the vertex normals; the cloud variants add the environment's
// projected texture from slot 2 (camera-space coordinates, matrix slot 2),
// the detail variants a tiled detail map from slot 1 (matrix slot 1) added
// signed. TerWire draws the outline pass in the colour of colour slot 0.
// Ter4Layer draws the four-layer mode in four passes: the base (slot 0)
// tiled through matrix 0, lit; then layers 1-3 (slots 1, 3, 5, through
// matrix 0, lit) each blended over by the alpha of its mask (slots 2, 4, 6,
// through matrix 1, on stage 0).
#pragma once

class SHADER1;

enum {
  TER_SHADER_WIRE = 0,
  TER_SHADER_DIFFUSE = 1,
  TER_SHADER_DIFFUSE_CLOUD = 2,
  TER_SHADER_DETAIL = 3,
  TER_SHADER_DETAIL_CLOUD = 4,
  TER_SHADER_DETAIL_REF = 5,  // two passes with a reflection; found, never drawn with
  TER_SHADER_4LAYER = 6,      // the four-layer mode, below
  TER_SHADER_COUNT = 7,
};

void TerInitShared();
void TerReleaseShared();
SHADER1 *TerGetShader(int which);  // null before TerInitShared

// The variants choose their samplers' mip filters (the tile from its
// nearest level, the clouds from the full image) and the detail map's bias
// (none); after drawing with them the samplers get back what they held.
void TerRestoreSamplers();

// The shaders under their names ("TerWire", "TerDiffuse", ...), in the shader list.
void TerCreateShaders();
void TerReleaseShaders();
