// One frame of a full particle spray: its update (emission, 1000 particles
// moved, the world box) and its draw into the particle-quad system, with the
// system's own draw of the slot, on the recording device.
#include <benchmark/benchmark.h>

#include "Graphics/I3dParticles.h"
#include "Graphics/I3dScene.h"
#include "Src/Dx9Kernel.h"
#include "entity/EntClass.h"
#include "entity/EntTree.h"
#include "platform/d3d9/Dx9TestHooks.h"
#include "world/ParticleSpray.h"
#include "world/SprayPool.h"

namespace {

// Owns the device, the particle system, the class registry and the spray for one benchmark run;
// the destructor takes them down in the reverse order.
struct BenchWorld {
  BenchWorld() {
    Dx9HooksReset();
    Dx9Hooks().recordBackend = true;
    gDx9 = DX9KERNELSTATE{};
    // The chain stops at the first step that fails, so no class is registered without a device and
    // particle system under it.
    ok = D3dInit() == 0 && D3dCreateDevice(0, nullptr, 0, 640, 480, D3DFMT_X8R8G8B8, 0) == 0 &&
         I3dParticlesInit(3000, 50) == 0 && EntClassRegistryStart() == 0 &&
         EntCreateClass(EcParticleSpray, "", 0) == 0;
    MATRIX4 view, projection;
    Mat4Identity(&view);
    // Puts the world origin 20 in front of the eye, between the near plane at 1 and the far plane
    // at 500.
    view.m[3][2] = 20;
    I3dSetViewTransform(&view);
    I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.570796f, 1.0f, 1.0f, 500.0f), 0);
  }
  ~BenchWorld() {
    if (spray)
      spray->DestroyTree();
    EntClassRegistryStop();
    I3dParticlesShutdown();
    D3dShutdown();
    gDx9 = DX9KERNELSTATE{};
    Dx9HooksReset();
  }
  bool ok;
  PARTICLESPRAY *spray = nullptr;
};

void BM_SprayFrame1000(benchmark::State &state) {
  BenchWorld world;
  if (world.ok)
    world.spray = static_cast<PARTICLESPRAY *>(EntCreate("ParticleSpray", nullptr));
  PARTICLESPRAY *s = world.spray;
  // Covers both failures: a world that isn't ok leaves spray null, and so does a class that can't
  // be created.
  if (!s) {
    state.SkipWithError("no device or class");
    return;
  }
  s->SetMaxParticles(1000);
  s->SetRate(600);
  s->SetLifeSpan(0);
  // At 1/60 a step, a life of 1e6 is 60 million frames, so a filled spray stays full while it is
  // timed.
  s->SetLifeSpanMin(1e6f);
  s->SetLifeSpanMax(1e6f);
  s->SetSpeedMin(0.5f);
  s->SetSpeedMax(2);
  s->SetTheta(0.5f);
  s->SetSizeInitial(0.2f);
  s->SetSizeFinal(1);
  s->SetGravity(0, -0.5f, 0);
  s->Start();
  // Fills the spray before timing. A rate of 600 gives 10 particles per step of 1/60, so 1000 take
  // about 100 steps; the limit of 200 ends the loop if the pool never fills.
  for (int i = 0; i < 200 && SprayPoolCountActive(s->pool) < 1000; ++i)
    s->Update(1.0f / 60);
  for (auto _ : state) {
    s->Update(1.0f / 60);
    s->Draw();
    I3dParticlesDraw();
  }
  state.SetItemsProcessed(state.iterations() * SprayPoolCountActive(s->pool));
}
BENCHMARK(BM_SprayFrame1000);

}  // namespace
