/*
 * Turns grass spots into finished quad meshes, one block at a time. Each grower gathers the spots
 * of a block; GrassBuildBlock then settles which of them fit, creates and locks a mesh of exactly
 * that size, lets those spots write their vertices through one GRASSWRITER, and passes the mesh to
 * the callback. Random numbers are drawn while vertices are written, so changing the order of
 * blocks, spots or draws changes the grass a seed gives. The growers carry the index buffer from
 * block to block.
 */
#include "world/GrassGrow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "Graphics/I3dMesh.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "entity/EntTypical.h"

namespace {

const float kPi = 3.141592f;

// One place that grows a type's quads; tufts of mask pixels stand at a
// random point of their pixel.
struct GRASSSPOT {
  // Index into GRASSGROW::types, so it must be below GRASS_TYPES.
  int type;
  // World units; for a spot from the mask, the corner of its pixel with the lowest x and z.
  float x, z;
};

// A vertex as the grass mesh format lays it out.
struct GRASSVERTEX {
  float x, y, z, u, v;
};
static_assert(sizeof(GRASSVERTEX) == 20, "position and one texture pair, unpadded");

// Writes vertices straight into the locked vertex buffer, growing the bounds.
struct GRASSWRITER {
  const GRASSGROW *grow;
  // Moves on by one with each vertex and is not checked against the buffer's end, so the mesh must
  // have room for 4 vertices per quad counted by GrassFitSpots.
  GRASSVERTEX *next;
  BOX3 bounds;
  int vertices;
};

// The height starts at 0, so a lookup that writes nothing leaves the grass at level 0.
float GrassGround(const GRASSGROW *g, float x, float z) {
  VECTOR3 p(x, 0, z);
  float height = 0;
  EntTerrainGetHeight(g->terrain, &p, &height);
  return height;
}

void GrassVertex(GRASSWRITER *w, const VECTOR3 &p, float u, float v) {
  *w->next++ = GRASSVERTEX{p.x, p.y, p.z, u, v};
  // The first vertex sets the box instead of extending it; otherwise the box would also cover
  // whatever the BOX3 started with.
  if (w->vertices++ == 0)
    Box3FromPoint(&w->bounds, &p);
  else
    Box3AddPoint(&w->bounds, &p);
}

VECTOR3 GrassRaised(const VECTOR3 &p, float h) { return VECTOR3(p.x, p.y + h, p.z); }

// A blade from A to B, each end on the ground.
void GrassBlade(GRASSWRITER *w, const GRASSTYPE &t, float ax, float az, float bx, float bz) {
  // Each end takes its own ground height, so the blade's foot follows a slope; the one height
  // drawn below keeps its top edge parallel to the foot.
  VECTOR3 a(ax, GrassGround(w->grow, ax, az), az), b(bx, GrassGround(w->grow, bx, bz), bz);
  const float h = SlRandFloatRange(t.minHeight, t.maxHeight);
  const float length = Vec3Distance(&a, &b);
  // The texture repeats along the blade in proportion to its height. With v spanning 0 to 1, a
  // blade 3 long and 1.5 high gets l = 3 * 1 / 1.5 = 2, two repeats. A height of 0 would divide by
  // zero, so it gets 0.
  const float l = h != 0 ? length * std::fabs(t.vBottom - t.vTop) / h : 0;
  GrassVertex(w, a, 0, t.vBottom);
  GrassVertex(w, b, l, t.vBottom);
  GrassVertex(w, GrassRaised(b, h), l, t.vTop);
  GrassVertex(w, GrassRaised(a, h), 0, t.vTop);
}

// The tuft's width per unit of height: the texture rectangle's proportions.
float GrassTuftRatio(const GRASSTYPE &t) {
  // For u from 0 to 0.5 and v from 0 to 1 this gives 0.5 upright and 2 when flipped. An empty span
  // gives 0, a tuft without width, in place of a division by zero.
  const float du = t.uRight - t.uLeft, dv = t.vBottom - t.vTop;
  if (t.flip90)
    return du != 0 ? dv / du : 0;
  return dv != 0 ? du / dv : 0;
}

void GrassTuft(GRASSWRITER *w, const GRASSTYPE &t, float x, float z) {
  const float h = SlRandFloatRange(t.minHeight, t.maxHeight);
  // The ground is sampled once, at the centre, so all the tuft's quads share one base level. With
  // yOffset 0.1 and a height of 2, that base lies 0.2 below the ground.
  const VECTOR3 p(x, GrassGround(w->grow, x, z) - t.yOffset * h, z);
  // Half a turn covers every direction, since a quad runs through the centre to both sides. A
  // density of 3 sets the quads 60 degrees apart from this random start.
  const float start = SlRandFloat(kPi);
  // The ratio is in texture coordinates; aspect corrects it for a texture that is not square.
  // Height 2, ratio 0.5 and aspect 2 give half = 2 * 0.5 * 2 / 2 = 1, a quad 2 wide.
  const float half = h * GrassTuftRatio(t) * w->grow->aspect / 2;
  for (int k = 0; k < t.density; ++k) {
    const float angle = start + static_cast<float>(k) * kPi / static_cast<float>(t.density);
    const VECTOR3 side(std::cos(angle) * half, 0, std::sin(angle) * half);
    const VECTOR3 left(p.x - side.x, p.y, p.z - side.z), right(p.x + side.x, p.y, p.z + side.z);
    // Turned, u runs up the quad and v across it; the corner order is the same in both cases, as
    // the shared indices need.
    if (t.flip90) {
      GrassVertex(w, left, t.uLeft, t.vTop);
      GrassVertex(w, right, t.uLeft, t.vBottom);
      GrassVertex(w, GrassRaised(right, h), t.uRight, t.vBottom);
      GrassVertex(w, GrassRaised(left, h), t.uRight, t.vTop);
    } else {
      GrassVertex(w, left, t.uLeft, t.vBottom);
      GrassVertex(w, right, t.uRight, t.vBottom);
      GrassVertex(w, GrassRaised(right, h), t.uRight, t.vTop);
      GrassVertex(w, GrassRaised(left, h), t.uLeft, t.vTop);
    }
  }
}

// Somewhere from 0.2 scale before the spot to 1.2 scale after it, so blades overlap the
// neighbouring pixels. With at = 10 and scale 2, that is 9.6 to 12.4.
float GrassBladeEnd(float at, float scale) { return at + (SlRandFloat(1.4f) - 0.2f) * scale; }

void GrassGrowSpot(GRASSWRITER *w, const GRASSSPOT &spot, bool jitterTufts) {
  const GRASSTYPE &t = w->grow->types[spot.type];
  const float scale = w->grow->scale;
  if (t.type == GRASS_TUFTS) {
    float x = spot.x, z = spot.z;
    // Compiled records already carry a random offset within their pixel, while mask spots stand at
    // its corner. Blades ignore the flag, because GrassBladeEnd scatters their ends in both cases.
    if (jitterTufts) {
      x += SlRandFloat(scale);
      z += SlRandFloat(scale);
    }
    GrassTuft(w, t, x, z);
    return;
  }
  for (int k = 0; k < t.density; ++k) {
    // Drawn into variables first: the order in which function arguments are evaluated is
    // unspecified, and the draws must come in a fixed order.
    const float ax = GrassBladeEnd(spot.x, scale), az = GrassBladeEnd(spot.z, scale);
    const float bx = GrassBladeEnd(spot.x, scale), bz = GrassBladeEnd(spot.z, scale);
    GrassBlade(w, t, ax, az, bx, bz);
  }
}

// Which spots fit the block's quad limit, in order; their quad count.
int GrassFitSpots(const GRASSGROW *g, const std::vector<GRASSSPOT> &spots, std::vector<uint8_t> *fits) {
  int quads = 0;
  fits->assign(spots.size(), 0);
  for (size_t i = 0; i < spots.size(); ++i) {
    const int q = GrassQuadsPerSpot(&g->types[spots[i].type]);
    // Comparing with the room left avoids overflow for a huge density. A spot that does not fit is
    // passed over, not the end of the search: with 16380 quads taken, a spot of 8 is skipped and a
    // later one of 4 still fits.
    if (q > GRASS_BLOCK_MAX_QUADS - quads)
      continue;
    quads += q;
    (*fits)[i] = 1;
  }
  if (quads && std::count(fits->begin(), fits->end(), 0))
    SlLog(SLLOG_ERROR, "Grass: a block holds more than %i quads; the rest is left out\n", GRASS_BLOCK_MAX_QUADS);
  return quads;
}

// The mesh's vertex buffer locked whole as grass vertices, or null.
GRASSVERTEX *GrassLockVertices(I3DMESH *mesh) {
  const I3DVERTEXBUFFER *vb = mesh->vertexBuffer;
  // The lock is tried last, so a buffer of another layout is turned down without being left
  // locked.
  if (vb->GetStride() != static_cast<int>(sizeof(GRASSVERTEX)) || vb->tex0Offset != 12 || !mesh->LockAllVertices())
    return nullptr;
  return reinterpret_cast<GRASSVERTEX *>(vb->GetData());
}

// Quad k is vertices 4k .. 4k + 3 as two triangles.
void GrassWriteQuadIndices(uint16_t *at, int quads) {
  for (int k = 0; k < quads; ++k, at += 6) {
    // The last quad of a full block, k = 16383, starts at 65532 and ends at 65535, the largest
    // value 16 bits hold.
    const uint16_t first = static_cast<uint16_t>(4 * k);
    const uint16_t quad[6] = {first,
                              static_cast<uint16_t>(first + 1),
                              static_cast<uint16_t>(first + 2),
                              first,
                              static_cast<uint16_t>(first + 2),
                              static_cast<uint16_t>(first + 3)};
    std::memcpy(at, quad, sizeof quad);
  }
}

// Every block's quads count from its own vertex 0, so one growing's blocks
// share an index buffer: one allocation and one upload in place of one per
// block. It is made again, twice as large, when a block needs more; blocks
// made before keep the one they have.
bool GrassShareIndices(std::shared_ptr<I3DINDEXBUFFER> *indices, int quads) {
  // The capacity counts indices, six per quad.
  if (*indices && (*indices)->capacity >= 6 * quads)
    return true;
  int room = 256;
  // 300 quads make room for 512. Doubling from 256 lands exactly on GRASS_BLOCK_MAX_QUADS, so the
  // room never passes what 16-bit indices can address.
  while (room < quads)
    room *= 2;
  auto made = std::make_shared<I3DINDEXBUFFER>();
  uint16_t *at = nullptr;
  if (!made->Create(false, 6 * room) || !(at = made->LockAll()))
    return false;
  // The whole room is filled, not just this block's quads, so a later, larger block can use the
  // buffer without another upload. The old buffer is replaced only once this has succeeded.
  GrassWriteQuadIndices(at, room);
  made->Unlock();
  *indices = made;
  return true;
}

// A block is a piece of a long growing: false once the progress report
// answers stop.
bool GrassBuildBlock(const GRASSGROW *g, const std::vector<GRASSSPOT> &spots, bool fromMask,
                     std::shared_ptr<I3DINDEXBUFFER> *indices, const GRASSTAKEFN &take) {
  std::vector<uint8_t> fits;
  const int quads = GrassFitSpots(g, spots, &fits);
  // A block without grass makes no mesh and no progress report, and growing goes on.
  if (quads == 0)
    return true;
  // Held until taken: the shared indices may run out of memory.
  std::unique_ptr<I3DMESH> mesh(new I3DMESH());
  GRASSWRITER writer = {g, nullptr, BOX3(), 0};
  // The order matters: the mesh is created on the shared indices, and its vertices can be locked
  // only once it exists. A failure costs this block alone; true lets the next one be tried.
  if (!GrassShareIndices(indices, quads) ||
      !mesh->CreateSharingIndices(GRASS_MESH_FORMAT, 4 * quads, 2 * quads, *indices) ||
      !(writer.next = GrassLockVertices(mesh.get()))) {
    SlLog(SLLOG_ERROR, "Grass: no mesh of %i quads\n", quads);
    return true;
  }
  if (fromMask)
    SlLog(SLLOG_INFO, "Creating Grass Mesh with %i verts and %i triangles.\n", 4 * quads, 2 * quads);
  // Only the spots counted in quads may write, which fills the locked buffer exactly.
  for (size_t i = 0; i < spots.size(); ++i)
    if (fits[i])
      GrassGrowSpot(&writer, spots[i], fromMask);
  mesh->bounds = writer.bounds;
  mesh->UnlockVertices();
  take(mesh.release());
  return SlProgress(1, "Growing grass...") != SL_PROGRESS_STOP;
}

// order (indices of key) stably sorted by key, whose values lie below buckets.
void GrassCountingSort(std::vector<uint32_t> *order, const std::vector<uint16_t> &key, size_t buckets) {
  // Counts go one place up, so that after summing, start[k] is the first slot of key k. Keys 1, 0,
  // 1 give counts 0, 1, 2, then starts 0, 1, 3, and the order 1, 0, 2.
  std::vector<uint32_t> start(buckets + 1, 0);
  for (uint32_t i : *order)
    ++start[key[i] + 1u];
  for (size_t b = 0; b < buckets; ++b)
    start[b + 1] += start[b];
  std::vector<uint32_t> sorted(order->size());
  for (uint32_t i : *order)
    sorted[start[key[i]]++] = i;
  order->swap(sorted);
}

}  // namespace

// A density of 0 or less counts as nothing, so sums of this never shrink and the growers can drop
// such spots early.
int GrassQuadsPerSpot(const GRASSTYPE *t) {
  return (t->type == GRASS_BLADES || t->type == GRASS_TUFTS) && t->density > 0 ? t->density : 0;
}

int GrassGrowFromRecords(const GRASSGROW *g, const GRASSREC *records, int count, float blockWorld, float worldSize,
                         const GRASSTAKEFN &take) {
  const double perSide = static_cast<double>(worldSize) / blockWorld;
  // The comparisons are negated so that NaN fails them too. Fewer than 65536 blocks per side let a
  // block's column and row fit 16 bits.
  if (!(blockWorld > 0) || !(perSide >= 0 && perSide < GRASS_MAX_BLOCKS_PER_SIDE)) {
    SlLog(SLLOG_ERROR, "Grass: blocks of %g units over %g units cannot be laid out\n", blockWorld, worldSize);
    return 0;
  }
  const int64_t n = static_cast<int64_t>(perSide);
  // Only whole blocks count: 1000 units in blocks of 300 give n = 3 and an extent of 900, and
  // records beyond that are skipped. With n = 0 no record passes.
  const double extent = static_cast<double>(n) * blockWorld;
  std::vector<GRASSSPOT> spots;
  std::vector<uint16_t> columns, rows;  // each spot's block; n < 65536
  spots.reserve(static_cast<size_t>(std::max(count, 0)));
  columns.reserve(spots.capacity());
  rows.reserve(spots.capacity());
  for (int i = 0; i < count; ++i) {
    const GRASSREC &r = records[i];
    if (r.type >= GRASS_TYPES || !GrassQuadsPerSpot(&g->types[r.type]) || !(r.x >= 0 && r.x < extent) ||
        !(r.z >= 0 && r.z < extent))
      continue;
    spots.push_back(GRASSSPOT{r.type, r.x, r.z});
    // The float division can round up to n for a position just below the extent; the minimum keeps
    // it in the last block.
    columns.push_back(static_cast<uint16_t>(std::min<int64_t>(static_cast<int64_t>(r.x / blockWorld), n - 1)));
    rows.push_back(static_cast<uint16_t>(std::min<int64_t>(static_cast<int64_t>(r.z / blockWorld), n - 1)));
  }
  std::vector<uint32_t> order(spots.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = static_cast<uint32_t>(i);
  // Columns first: the stable sort by rows then keeps the column order within each row. Two passes
  // need about n counters each instead of n * n.
  GrassCountingSort(&order, columns, static_cast<size_t>(n));
  GrassCountingSort(&order, rows, static_cast<size_t>(n));  // row-major, each block's spots in file order
  std::vector<GRASSSPOT> block;
  std::shared_ptr<I3DINDEXBUFFER> indices;
  for (size_t i = 0; i < order.size(); ++i) {
    const uint32_t at = order[i];
    block.push_back(spots[at]);
    // The test for the last spot comes first, as it guards the reads of order[i + 1].
    const bool blockEnds =
        i + 1 == order.size() || columns[order[i + 1]] != columns[at] || rows[order[i + 1]] != rows[at];
    if (blockEnds) {
      if (!GrassBuildBlock(g, block, false, &indices, take))
        return -1;
      block.clear();
    }
  }
  return 0;
}

int GrassGrowFromMask(const GRASSGROW *g, const uint8_t *mask, int blockPixels, const GRASSTAKEFN &take) {
  // A step of 0 or less would never reach the mask's edge.
  if (blockPixels < 1) {
    SlLog(SLLOG_ERROR, "Grass: block size %i pixels\n", blockPixels);
    return 0;
  }
  const float scale = g->scale;
  std::vector<GRASSSPOT> block;
  std::shared_ptr<I3DINDEXBUFFER> indices;
  for (int z0 = 0; z0 < GRASS_MASK_SIDE; z0 += blockPixels)
    for (int x0 = 0; x0 < GRASS_MASK_SIDE; x0 += blockPixels) {
      block.clear();
      // With 300 pixels per block, the fourth block of a side covers only 900 to 1023.
      const int z1 = std::min<int>(GRASS_MASK_SIDE, z0 + blockPixels), x1 = std::min<int>(GRASS_MASK_SIDE, x0 + blockPixels);
      for (int z = z0; z < z1; ++z)
        for (int x = x0; x < x1; ++x) {
          const uint8_t bits = mask[static_cast<size_t>(z) * GRASS_MASK_SIDE + x];
          // A byte has bits for types 0 to 7 only, so higher types grow from records alone. A
          // pixel with several bits gives one spot per type, in type order.
          for (int type = 0; bits && type < 8; ++type)
            if (bits & (1 << type) && GrassQuadsPerSpot(&g->types[type]))
              block.push_back(GRASSSPOT{type, static_cast<float>(x) * scale, static_cast<float>(z) * scale});
        }
      if (!GrassBuildBlock(g, block, true, &indices, take))
        return -1;
    }
  return 0;
}
