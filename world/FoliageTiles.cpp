/*
 * Sorts plants into a square grid of tiles and combines each tile's plants into merged meshes.
 * FolTilesBuild lays out the grid, locks the usable type meshes, sorts the plants, then walks the
 * tiles in runs and adds one mesh per run. FolTilesMeasure sorts and walks in the same way without
 * making meshes, to tell the bytes beforehand. Both share the filter, the sort and the run walk,
 * so a change to one of these changes the estimate along with the build.
 */
#include "world/FoliageTiles.h"

#include <functional>

#include "Graphics/I3dMesh.h"
#include "Src/SlLog.h"

// The Part's edge formula, so that ranges and lookups agree to the bit.
static float FolTileEdge(int c, float size, int dim) { return static_cast<float>(c) * size / static_cast<float>(dim); }

static int FolTileAxis(float v, float size, int dim) {
  if (!(size > 0) || !(v >= 0 && v <= size))
    return -1;
  // With size 100 and dim 8, 30 gives 2.4 and so tile 2; 100 itself gives 8 and goes to the last
  // tile, 7.
  int c = static_cast<int>(v * static_cast<float>(dim) / size);
  if (c >= dim)
    c = dim - 1;
  // The quotient and the edge formula can round differently, so the tile is moved until the edges
  // enclose v.
  while (c > 0 && v < FolTileEdge(c, size, dim))
    --c;
  while (c < dim - 1 && v >= FolTileEdge(c + 1, size, dim))
    ++c;
  return c;
}

int FolTileIndex(const FOLTILEGRID *grid, float x, float z) {
  if (grid->dim < 1)
    return -1;
  const int column = FolTileAxis(x, grid->sizeX, grid->dim);
  const int row = FolTileAxis(z, grid->sizeZ, grid->dim);
  return column < 0 || row < 0 ? -1 : row * grid->dim + column;
}

// The grid's memory goes too: a cleared vector would keep it.
void FolTilesFree(FOLTILEGRID *grid) {
  std::vector<FOLTILE>().swap(grid->tiles);
  grid->dim = 0;
}

size_t FolTilesBytes(const FOLTILEGRID *grid, uint32_t format) {
  size_t bytes = grid->tiles.capacity() * sizeof(FOLTILE);
  for (const FOLTILE &tile : grid->tiles)
    bytes += I3dMeshBytes(format, tile.numVertices, tile.numTriangles);
  return bytes;
}

static int FolMeshVertices(const I3DMESH *m) { return m->vertexBuffer->capacity; }
static int FolMeshTriangles(const I3DMESH *m) { return m->indexBuffer->capacity / 3; }

// One merged mesh of the plants members[first .. last).
static void FolTileAddMesh(FOLTILE *tile, const FOLPLANT *plants, const std::vector<int> &members,
                           size_t first, size_t last, int vertices, int triangles,
                           I3DMESH *const *typeMeshes, uint32_t format) {
  // Failure loses only this run's plants: the mesh frees itself and the build goes on.
  std::unique_ptr<I3DMESH> mesh(new I3DMESH());
  if (!mesh->Create(format, vertices, triangles) || !mesh->Lock()) {
    SlLog(SLLOG_ERROR, "Foliage: no tile mesh of %i vertices\n", vertices);
    return;
  }
  int vertexOffset = 0, indexPosition = 0;
  for (size_t k = first; k < last; ++k) {
    const FOLPLANT &plant = plants[members[k]];
    I3DMESH *source = typeMeshes[plant.type];
    MATRIX4 place;
    FolPlantMatrix(&plant, false, 0, &place);
    mesh->AppendTransformed(source, vertexOffset, indexPosition, &place);
    // Vertices are counted singly, but positions in the index buffer three to a triangle: after a
    // source of 40 vertices and 20 triangles the next starts at 40 and 60.
    vertexOffset += FolMeshVertices(source);
    indexPosition += 3 * FolMeshTriangles(source);
  }
  mesh->Unlock();
  mesh->ComputeBounds(0, vertices);
  // The first mesh sets the box outright, because the layout gives it no value to add to. The
  // bounds are read before the move empties mesh.
  if (tile->meshes.empty())
    tile->box = mesh->bounds;
  else
    Box3AddBox(&tile->box, &mesh->bounds);
  tile->numVertices += vertices;
  tile->numTriangles += triangles;
  tile->meshes.push_back(std::move(mesh));
}

// A run of a tile's plants, members[first .. last), that fits one 16-bit
// mesh of that many vertices and triangles; false stops the walk.
typedef std::function<bool(size_t first, size_t last, int vertices, int triangles)> FOLRUNFN;

// The tile's plants in runs that each fit one 16-bit mesh; false when the
// walk was stopped.
static bool FolTileRuns(const FOLPLANT *plants, const std::vector<int> &members, I3DMESH *const *typeMeshes,
                        const FOLRUNFN &run) {
  size_t first = 0;
  while (first < members.size()) {
    int vertices = 0, triangles = 0;
    size_t last = first;
    for (; last < members.size(); ++last) {
      const I3DMESH *m = typeMeshes[plants[members[last]].type];
      // Runs are filled greedily in plant order: were the limit 1000, plants of 400 vertices each
      // would go two to a mesh.
      if (vertices + FolMeshVertices(m) > FOL_TILE_MAX_VERTICES)
        break;
      vertices += FolMeshVertices(m);
      triangles += FolMeshTriangles(m);
    }
    // Without this skip, first would never advance and the walk would not end.
    if (last == first) {  // a model that no 16-bit mesh can hold
      ++first;
      continue;
    }
    if (!run(first, last, vertices, triangles))
      return false;
    first = last;
  }
  return true;
}

static void FolTilesLayout(FOLTILEGRID *grid, int dim, float sizeX, float sizeZ) {
  grid->dim = dim;
  grid->sizeX = sizeX;
  grid->sizeZ = sizeZ;
  grid->tiles.resize(static_cast<size_t>(dim) * dim);
  for (int r = 0; r < dim; ++r)
    for (int c = 0; c < dim; ++c) {
      FOLTILE &t = grid->tiles[static_cast<size_t>(r) * dim + c];
      // Shared edges come from the same formula and inputs, so x1 of one tile equals x0 of the
      // next exactly.
      t.x0 = FolTileEdge(c, sizeX, dim);
      t.x1 = FolTileEdge(c + 1, sizeX, dim);
      t.z0 = FolTileEdge(r, sizeZ, dim);
      t.z1 = FolTileEdge(r + 1, sizeZ, dim);
      t.numVertices = t.numTriangles = 0;
    }
}

static int FolTilesDim(int dim) { return dim < 1 ? 1 : dim > FOL_TILE_DIM_MAX ? FOL_TILE_DIM_MAX : dim; }

// The types whose meshes the tiles can merge.
static void FolTilesUsable(I3DMESH *const *typeMeshes, uint32_t format, I3DMESH **usable) {
  for (int t = 0; t < FOL_TYPES; ++t) {
    I3DMESH *m = typeMeshes[t];
    // A merged mesh has a single vertex format, so a type in another format is left out, and its
    // plants with it.
    usable[t] = m && m->vertexBuffer && m->indexBuffer && m->vertexBuffer->format == format ? m : nullptr;
  }
}

// Each tile's plants, by index, in plant order; grid holds the layout.
static std::vector<std::vector<int>> FolTilesSort(const FOLTILEGRID *grid, const FOLPLANT *plants, int count,
                                                  I3DMESH *const *usable) {
  std::vector<std::vector<int>> members(static_cast<size_t>(grid->dim) * grid->dim);
  for (int i = 0; i < count; ++i) {
    const FOLPLANT &p = plants[i];
    // The type is tested before it indexes usable, and later steps rely on every listed plant
    // having a mesh.
    const int tile = p.type < FOL_TYPES && usable[p.type] ? FolTileIndex(grid, p.x, p.z) : -1;
    if (tile >= 0)
      members[static_cast<size_t>(tile)].push_back(i);
  }
  return members;
}

size_t FolTilesMeasure(int dim, float sizeX, float sizeZ, const FOLPLANT *plants, int count,
                       I3DMESH *const *typeMeshes, uint32_t format) {
  // FolTileIndex needs only dim and the sizes, so this layout holds no tiles.
  FOLTILEGRID layout;
  layout.dim = FolTilesDim(dim);
  layout.sizeX = sizeX;
  layout.sizeZ = sizeZ;
  I3DMESH *usable[FOL_TYPES];
  FolTilesUsable(typeMeshes, format, usable);
  size_t bytes = static_cast<size_t>(layout.dim) * layout.dim * sizeof(FOLTILE);
  for (const std::vector<int> &tile : FolTilesSort(&layout, plants, count, usable)) {
    int vertices = 0, triangles = 0;
    FolTileRuns(plants, tile, usable, [&](size_t, size_t, int v, int t) {
      vertices += v;
      triangles += t;
      return true;
    });
    bytes += I3dMeshBytes(format, vertices, triangles);
  }
  return bytes;
}

// A long build: each merged mesh is a piece, between which the program may
// ask it to stop (the script run it serves out of time, or a quit).
int FolTilesBuild(FOLTILEGRID *grid, int dim, float sizeX, float sizeZ, const FOLPLANT *plants, int count,
                  I3DMESH *const *typeMeshes, uint32_t format) {
  // The old tiles go first, and a stopped build frees what it made, so -1 means no tiles at all.
  FolTilesFree(grid);
  if (FolTilesDim(dim) != dim)
    SlLog(SLLOG_ERROR, "Foliage: tileDim %i outside 1 .. %i\n", dim, FOL_TILE_DIM_MAX);
  FolTilesLayout(grid, FolTilesDim(dim), sizeX, sizeZ);
  I3DMESH *usable[FOL_TYPES];
  FolTilesUsable(typeMeshes, format, usable);
  // A type that cannot be locked is dropped before the sort, which then leaves out its plants;
  // dropped after it, the runs would meet a null mesh.
  for (I3DMESH *&m : usable)
    if (m && !m->Lock())
      m = nullptr;
  const std::vector<std::vector<int>> members = FolTilesSort(grid, plants, count, usable);
  bool stopped = false;
  for (size_t k = 0; k < grid->tiles.size() && !stopped; ++k) {
    FOLTILE *tile = &grid->tiles[k];
    stopped = !FolTileRuns(plants, members[k], usable, [&](size_t first, size_t last, int v, int t) {
      FolTileAddMesh(tile, plants, members[k], first, last, v, t, usable, format);
      return SlProgress(1, "Building foliage...") != SL_PROGRESS_STOP;
    });
  }
  // Runs after a stop as well; the types still set are just those locked above.
  for (I3DMESH *m : usable)
    if (m)
      m->Unlock();
  if (!stopped)
    return 0;
  FolTilesFree(grid);
  return -1;
}
