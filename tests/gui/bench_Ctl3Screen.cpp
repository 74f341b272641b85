// Drawing a menu screen of 50 controls per frame on the GL back end
// (llvmpipe when run with SDL_VIDEODRIVER=offscreen): texts, text buttons,
// graphic and scalable buttons, static graphics and sliders, with their
// update walk; one pixel is read back so the frame is finished.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "entity/EntClass.h"
#include "entity/EntNull.h"
#include "entity/EntTree.h"
#include "gui/Ctl3GraphicButton.h"
#include "gui/Ctl3ScalableGraphicButton.h"
#include "gui/Ctl3Slider.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/Ctl3StaticText.h"
#include "gui/Ctl3TextButton.h"
#include "tests/Graphics/AbcFixture.h"
#include "tests/Graphics/GlScreen.h"

namespace {

constexpr int kSize = 512;

// Owns everything the benchmark draws. The constructor returns early when there is no screen or no
// scratch folder, which leaves menu null; the benchmark tests that pointer before its loop.
struct BenchMenu {
  BenchMenu() : screen(kSize) {
    if (!screen.ready)
      return;
    char folder[] = "/tmp/tmbguibenchXXXXXX";
    if (!mkdtemp(folder))
      return;
    data = std::string(folder) + "/";
    const std::vector<uint8_t> abc = AbcFile();
    if (FILE *f = fopen((data + "BenchFont.abc").c_str(), "wb")) {
      fwrite(abc.data(), 1, abc.size(), f);
      fclose(f);
    }
    textures.push_back(GlScreen::Texture("BenchFont", 8, 4, [](int, int) { return ~0u; }));
    // Each texel is opaque and differs from its neighbours: x * 4 goes to green and y to blue. The
    // largest values, 63 * 4 = 252 and 255, still fit their bytes.
    textures.push_back(GlScreen::Texture("BenchCells", 64, 256, [](int x, int y) { return 0xFF000000u | (x * 4) << 8 | y; }));
    EntClassRegistryStart();
    for (EntClassProc proc : {EcNull, EcStaticText, EcTextButton, EcGraphicButton, EcScalableGraphicButton,
                              EcStaticGraphic, EcSlider})
      EntCreateClass(proc, data.c_str(), 0);
    menu = EntCreate("EntNull", nullptr);
    for (int i = 0; i < 50; ++i)
      Add(i);
  }
  ~BenchMenu() {
    // The controls go while their classes are still registered, and the textures after the
    // controls that draw with them. The screen is a member, so it outlives this whole body.
    if (menu)
      menu->DestroyTree();
    EntClassRegistryStop();
    for (I3DTEXTURE2 *t : textures)
      if (t)
        t->Release();
    // An empty data means that no folder was made. The font file is removed first because rmdir
    // takes only an empty folder.
    if (!data.empty()) {
      unlink((data + "BenchFont.abc").c_str());
      rmdir(data.c_str());
    }
  }
  void Add(int i) {
    static const char *const kClasses[] = {"StaticText", "TextButton", "GraphicButton", "ScalableGraphicButton",
                                           "StaticGraphic", "Slider"};
    // Six classes over 50 controls: the first two in the list get nine each, the other four eight.
    CTL3BASE *c = static_cast<CTL3BASE *>(EntCreate(kClasses[i % 6], menu));
    if (!c)
      return;
    // Five columns 100 apart and ten rows 48 apart. The last control, i = 49, lands in column 4
    // and row 9, at 410, 442, inside the 512 frame.
    c->SetPosXYF(static_cast<float>(10 + (i % 5) * 100), static_cast<float>(10 + (i / 5) * 48));
    c->SetFont("BenchFont");
    c->SetText("AAA AA");
    if (auto *g = dynamic_cast<CTL3GRAPHICBUTTON *>(c)) {
      g->SetTexture("BenchCells");
      g->SetSpriteRect(0, 0, 63, 31);
    } else if (auto *s = dynamic_cast<CTL3SCALABLEGRAPHICBUTTON *>(c)) {
      s->SetTexture("BenchCells");
      s->SetSpriteRect(0, 0, 63, 31, 12, 0);
      s->SetButtonWidth(90);
    } else if (auto *sg = dynamic_cast<CTL3STATICGRAPHIC *>(c)) {
      sg->SetTexture("BenchCells");
      sg->SetWidthF(80)->SetHeightF(40);
    } else if (auto *sl = dynamic_cast<CTL3SLIDER *>(c)) {
      sl->SetTrackWidth(60)->SetTrackHeight(12)->SetValue(0.5f);
    }
    // Start comes after the font, texture and size are set, so it sees the finished settings.
    c->Start();
  }

  GlScreen screen;
  std::string data;
  std::vector<I3DTEXTURE2 *> textures;
  ENTBASE *menu = nullptr;
};

void BM_DrawScreenOf50Controls(benchmark::State &state) {
  BenchMenu bench;
  if (!bench.menu) {
    state.SkipWithError("no video driver");
    return;
  }
  for (auto _ : state) {
    I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    // A fixed step instead of the measured time gives every iteration the same amount of
    // animation, however fast the machine is.
    bench.menu->UpdateTree(0.016f);
    bench.menu->DrawTree();
    benchmark::DoNotOptimize(D3dReadBackBufferPixel(1, 1));
  }
  // Counts controls rather than frames, so the items rate reads as controls per second; the 50
  // must match the constructor's loop.
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_DrawScreenOf50Controls)->Unit(benchmark::kMicrosecond);

// The frame without controls: the clear and the read-back alone.
void BM_EmptyFrame(benchmark::State &state) {
  // Uses the same screen size as the menu benchmark, so its time can be subtracted from that one
  // to get the cost of the controls.
  GlScreen screen(kSize);
  if (!screen.ready) {
    state.SkipWithError("no video driver");
    return;
  }
  for (auto _ : state) {
    I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    benchmark::DoNotOptimize(D3dReadBackBufferPixel(1, 1));
  }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
