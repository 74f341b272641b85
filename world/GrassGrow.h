// Growing grass into block meshes: one static mesh of quads (position and
// one texture pair, 16-bit indices, quad k = vertices 4k .. 4k + 3) per
// square block of the world, from compiled position records or from a
// 1024 x 1024 mask of type bits. A spot grows `density` quads of its type:
// blades (random quads spanning two nearby ground points) or tufts (a star
// of crossed quads). A block holds at most GRASS_BLOCK_MAX_QUADS quads:
// spots that would pass it are left out with a log line. Random draws come
// from the engine's generator, so a seed gives the same grass. The block
// meshes of one growing share one index buffer (I3DMESH::CreateSharingIndices).
#pragma once

#include <cstdint>
#include <functional>

#include "world/GrassRecord.h"

class ENTBASE;
class I3DMESH;

enum {
  GRASS_BLADES = 0,
  GRASS_TUFTS = 1,
  GRASS_MASK_SIDE = 1024,
  GRASS_BLOCK_MAX_QUADS = 16384,  // 65536 vertices
  GRASS_MESH_FORMAT = 0x21,       // position, one texture pair
  GRASS_MAX_BLOCKS_PER_SIDE = 65536,
};

struct GRASSTYPE {
  char grassMapFile[260];
  float vTop, vBottom;
  float uLeft, uRight;
  float minHeight, maxHeight;
  int32_t density;  // quads per spot
  int32_t type;     // GRASS_BLADES or GRASS_TUFTS; others grow nothing
  float yOffset;    // tufts: sunk by this fraction of their height
  int32_t flip90;   // tufts: texture rectangle turned by 90 degrees
};

struct GRASSGROW {
  const GRASSTYPE *types;  // GRASS_TYPES of them
  float scale;             // world units per map pixel
  float aspect;            // texture width / height
  ENTBASE *terrain;        // ground heights; null: 0
};

// Receives each finished block mesh (unlocked, bounds set) and owns it.
typedef std::function<void(I3DMESH *mesh)> GRASSTAKEFN;

// Quads a spot of type t grows: its density for a blade or tuft type, else 0.
int GrassQuadsPerSpot(const GRASSTYPE *t);

// Both growers report progress after each block (SlProgress) and stop
// there when it answers stop: -1, the blocks taken so far given; else 0.

// Blocks of blockWorld units from (0, 0); n = worldSize / blockWorld per
// side (integer part). Records outside the n x n blocks, of a type outside
// 0 .. 11 or growing nothing are skipped. Blocks in row-major order.
int GrassGrowFromRecords(const GRASSGROW *grow, const GRASSREC *records, int count, float blockWorld,
                         float worldSize, const GRASSTAKEFN &take);
// mask: GRASS_MASK_SIDE rows of as many bytes, row 0 at z = 0; bit i of a
// byte grows type i there. Blocks of blockPixels from (0, 0), the last
// ones cut at the mask's edge; each block mesh is announced in the log.
int GrassGrowFromMask(const GRASSGROW *grow, const uint8_t *mask, int blockPixels, const GRASSTAKEFN &take);
