#include "world/FoliageTiles.h"

#include "Graphics/I3dMesh.h"
#include "Src/SlLog.h"

// The Part's edge formula, so that ranges and lookups agree to the bit.
static float FolTileEdge(int c, float size, int dim) { return static_cast<float>(c) * size / static_cast<float>(dim); }

static int FolTileAxis(float v, float size, int dim) {
  if (!(size > 0) || !(v >= 0 && v <= size))
    return -1;
  int c = static_cast<int>(v * static_cast<float>(dim) / size);
  if (c >= dim)
    c = dim - 1;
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

void FolTilesFree(FOLTILEGRID *grid) {
  grid->tiles.clear();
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
    vertexOffset += FolMeshVertices(source);
    indexPosition += 3 * FolMeshTriangles(source);
  }
  mesh->Unlock();
  mesh->ComputeBounds(0, vertices);
  if (tile->meshes.empty())
    tile->box = mesh->bounds;
  else
    Box3AddBox(&tile->box, &mesh->bounds);
  tile->numVertices += vertices;
  tile->numTriangles += triangles;
  tile->meshes.push_back(std::move(mesh));
}

// The tile's plants in runs that each fit one 16-bit mesh.
static void FolTileMerge(FOLTILE *tile, const FOLPLANT *plants, const std::vector<int> &members,
                         I3DMESH *const *typeMeshes, uint32_t format) {
  size_t first = 0;
  while (first < members.size()) {
    int vertices = 0, triangles = 0;
    size_t last = first;
    for (; last < members.size(); ++last) {
      const I3DMESH *m = typeMeshes[plants[members[last]].type];
      if (vertices + FolMeshVertices(m) > FOL_TILE_MAX_VERTICES)
        break;
      vertices += FolMeshVertices(m);
      triangles += FolMeshTriangles(m);
    }
    if (last == first) {  // a model that no 16-bit mesh can hold
      ++first;
      continue;
    }
    FolTileAddMesh(tile, plants, members, first, last, vertices, triangles, typeMeshes, format);
    first = last;
  }
}

static void FolTilesLayout(FOLTILEGRID *grid, int dim, float sizeX, float sizeZ) {
  if (dim < 1 || dim > FOL_TILE_DIM_MAX) {
    SlLog(SLLOG_ERROR, "Foliage: tileDim %i outside 1 .. %i\n", dim, FOL_TILE_DIM_MAX);
    dim = dim < 1 ? 1 : FOL_TILE_DIM_MAX;
  }
  grid->dim = dim;
  grid->sizeX = sizeX;
  grid->sizeZ = sizeZ;
  grid->tiles.resize(static_cast<size_t>(dim) * dim);
  for (int r = 0; r < dim; ++r)
    for (int c = 0; c < dim; ++c) {
      FOLTILE &t = grid->tiles[static_cast<size_t>(r) * dim + c];
      t.x0 = FolTileEdge(c, sizeX, dim);
      t.x1 = FolTileEdge(c + 1, sizeX, dim);
      t.z0 = FolTileEdge(r, sizeZ, dim);
      t.z1 = FolTileEdge(r + 1, sizeZ, dim);
      t.numVertices = t.numTriangles = 0;
    }
}

void FolTilesBuild(FOLTILEGRID *grid, int dim, float sizeX, float sizeZ, const FOLPLANT *plants,
                   int count, I3DMESH *const *typeMeshes, uint32_t format) {
  FolTilesFree(grid);
  FolTilesLayout(grid, dim, sizeX, sizeZ);
  I3DMESH *usable[FOL_TYPES] = {};
  for (int t = 0; t < FOL_TYPES; ++t) {
    I3DMESH *m = typeMeshes[t];
    if (m && m->vertexBuffer && m->indexBuffer && m->vertexBuffer->format == format && m->Lock())
      usable[t] = m;
  }
  std::vector<std::vector<int>> members(grid->tiles.size());
  for (int i = 0; i < count; ++i) {
    const FOLPLANT &p = plants[i];
    const int tile = p.type < FOL_TYPES && usable[p.type] ? FolTileIndex(grid, p.x, p.z) : -1;
    if (tile >= 0)
      members[static_cast<size_t>(tile)].push_back(i);
  }
  for (size_t k = 0; k < grid->tiles.size(); ++k)
    FolTileMerge(&grid->tiles[k], plants, members[k], usable, format);
  for (I3DMESH *m : usable)
    if (m)
      m->Unlock();
}
