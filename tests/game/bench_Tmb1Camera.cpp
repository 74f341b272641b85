// The rail camera's update per frame on a closed rail of 64 waypoints (a
// circle of radius 200), at 60 frames a second and fast enough to enter a
// new segment every few frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "entity/EntBase.h"
#include "entity/EntClass.h"
#include "entity/EntNull.h"
#include "entity/EntTree.h"
#include "game/EntTmb1Camera.h"
#include "world/EntCameraWaypoint.h"

static void BM_RailCameraUpdate(benchmark::State &state) {
  const int waypoints = static_cast<int>(state.range(0));
  const float speed = static_cast<float>(state.range(1));
  EntClassRegistryStart();
  EntCreateClass(EcNull, nullptr, 0);
  EntCreateClass(EcCameraWaypoint, nullptr, 0);
  EntCreateClass(EcTmb1Camera, nullptr, 0);
  ENTBASE *root = EntCreate("EntNull", nullptr);
  ENTBASE *rail = EntCreate("EntNull", root);
  for (int i = 0; i < waypoints; ++i) {
    ENTBASE *w = EntCreate("CameraWaypoint", rail);
    float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(waypoints);
    w->SetName(("W" + std::to_string(i)).c_str());
    w->SetVector3("pos", 200 * std::sin(a), 10 + 3 * std::sin(5 * a), 200 * std::cos(a));
    w->SetYaw(a + 1.5f);
    w->SetFloat("speed", speed);
  }
  for (ENTBASE *w = rail->GetChild(); w; w = w->GetNext())
    w->Start();
  ENTBASE *camera = EntCreate("Tmb1Camera", root);
  camera->SetString("initWaypoint", "W0");
  camera->Start();
  for (auto _ : state)
    camera->Update(1.0f / 60);
  root->DestroyTree();
  EntClassRegistryStop();
}
// waypoints, speed in units per second (a segment is about 19.6 units)
BENCHMARK(BM_RailCameraUpdate)->Args({64, 10})->Args({64, 300});
