// Static models: loading a file image with the exporter completion, and a
// segment query against every triangle of a model.
#include <benchmark/benchmark.h>

#include <vector>

#include "Graphics/Mdl3Collide.h"
#include "Graphics/Mdl3Load.h"
#include "Graphics/Mdl3Write.h"

namespace {

// A grid of n x n quads in the plane z = 5 under one root node, as an
// exporter would write it (format 1).
std::vector<uint8_t> GridImage(int n) {
  std::vector<MDL3VERTEX> verts;
  std::vector<uint16_t> indices;
  for (int y = 0; y <= n; y++)
    for (int x = 0; x <= n; x++) {
      MDL3VERTEX v = {};
      Vec3Set(&v.position, float(x), float(y), 5);
      verts.push_back(v);
    }
  for (int y = 0; y < n; y++)
    for (int x = 0; x < n; x++) {
      uint16_t a = uint16_t(y * (n + 1) + x), b = uint16_t(a + n + 1);
      for (uint16_t i : {a, b, uint16_t(b + 1), a, uint16_t(b + 1), uint16_t(a + 1)})
        indices.push_back(i);
    }
  MDL3NODE root = {};
  Mat4Identity(&root.matrix);
  root.numTris = int32_t(indices.size() / 3);
  root.maxVertIdx = int32_t(verts.size()) - 1;
  root.materialId = -1;
  MDL3 model = {};
  model.numNodes = 1;
  model.nodes = &root;
  model.numVerts = int32_t(verts.size());
  model.verts = verts.data();
  model.numIndices = int32_t(indices.size());
  model.indices = indices.data();
  std::vector<uint8_t> image = Mdl3WriteImage(&model);
  image[offsetof(MDL3FILEHEADER, format)] = 1;
  return image;
}

void BM_Mdl3Parse(benchmark::State &state) {
  std::vector<uint8_t> image = GridImage(int(state.range(0)));
  for (auto _ : state) {
    MDL3 *model = Mdl3Parse(image.data(), image.size(), "GRID", 0);
    benchmark::DoNotOptimize(model);
    Mdl3Free(model);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}
BENCHMARK(BM_Mdl3Parse)->Arg(16)->Arg(100);

void BM_Mdl3CollideRay(benchmark::State &state) {
  std::vector<uint8_t> image = GridImage(int(state.range(0)));
  MDL3 *model = Mdl3Parse(image.data(), image.size(), "GRID", 0);
  MATRIX4 place;
  Mat4Identity(&place);
  VECTOR3 start(3.3f, 4.4f, 0), end(3.3f, 4.4f, 20), out;
  for (auto _ : state)
    benchmark::DoNotOptimize(Mdl3CollideRay(model, &model->nodes[0], &start, &end, &out, &place));
  state.SetItemsProcessed(int64_t(state.iterations()) * model->nodes[0].numTris);
  Mdl3Free(model);
}
BENCHMARK(BM_Mdl3CollideRay)->Arg(16)->Arg(100);

}  // namespace
