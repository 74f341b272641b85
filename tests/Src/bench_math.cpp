// Per-frame maths hot paths, ns per call.
#include <benchmark/benchmark.h>

#include <random>

#include "Src/MathBox3.h"
#include "Src/MathBox3Hit.h"
#include "Src/MathMat4.h"
#include "Src/MathMat4Inverse.h"

namespace {

MATRIX4 SampleMatrix(float angle) {
  MATRIX4 m;
  Mat4Identity(&m);
  m.m[0][0] = 1.5f;
  Mat4RotateY(&m, angle);
  Mat4RotateX(&m, angle * 0.5f);
  // Row 3 is written after the rotations, so it holds exactly (3, -2, 7) whatever they did to it.
  m.m[3][0] = 3;
  m.m[3][1] = -2;
  m.m[3][2] = 7;
  return m;
}

void BM_Mat4Multiply(benchmark::State &state) {
  MATRIX4 a = SampleMatrix(0.3f), b = SampleMatrix(1.1f), out;
  for (auto _ : state) {
    // The product goes to a separate matrix, so each pass multiplies the same two inputs and the
    // values cannot grow from pass to pass.
    benchmark::DoNotOptimize(Mat4Multiply(&a, &b, &out));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Mat4Multiply);

void BM_Mat4Inverse(benchmark::State &state) {
  MATRIX4 m = SampleMatrix(0.7f), out;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Mat4Inverse(&m, &out));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Mat4Inverse);

void BM_Mat4InvertRigid(benchmark::State &state) {
  MATRIX4 m = SampleMatrix(0.7f), out;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Mat4InvertRigid(&m, &out));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Mat4InvertRigid);

void BM_Mat4TransformPoint(benchmark::State &state) {
  MATRIX4 m = SampleMatrix(0.7f);
  VECTOR3 p(1, 2, 3), out;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Mat4TransformPoint(&p, &m, &out));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Mat4TransformPoint);

void BM_Box3HitRay(benchmark::State &state) {
  // A spread of rays so both hit and miss paths are timed.
  std::mt19937 rng(1);
  std::uniform_real_distribution<float> any(-1.0f, 1.0f);
  RAY3 rays[64];
  for (RAY3 &ray : rays) {
    // Rays start at z = -30 up to 20 off the axis and drift up to 15 sideways by z = 0: one
    // starting at x = 20 gets there at x = 5 with slope -0.5, but at x = 35 with slope 0.5.
    Vec3Set(&ray.origin, any(rng) * 20, any(rng) * 20, -30);
    Vec3Set(&ray.direction, any(rng) * 0.5f, any(rng) * 0.5f, 1);
  }
  BOX3 box;
  Box3SetCube(&box, 5);
  size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index because 64 is a power of two, so pass 64 uses ray 0 again. The
    // array size and the mask must change together.
    benchmark::DoNotOptimize(Box3HitRay(&box, &rays[i++ & 63], 0.0f, 1000000.0f));
  }
}
BENCHMARK(BM_Box3HitRay);

void BM_Box3Transform(benchmark::State &state) {
  MATRIX4 m = SampleMatrix(0.7f);
  BOX3 box, out;
  Box3SetCube(&box, 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Box3Transform(&box, &m, &out));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Box3Transform);

} // namespace
