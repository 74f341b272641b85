/*
 * Fixes the back buffer at 640 x 480 over the GUI kit's setting, and reads back what one element
 * draws.
 */
#include "HudTestKit.h"

#include "Src/Dx9KernelState.h"

void HudTest::SetUp() {
  GuiTest::SetUp();
  gDx9.screenWidth = 640;
  gDx9.screenHeight = 480;
  gDx9.wideScreen = 0;
}

void HudTest::TearDown() {
  gHudAimPoint = HudAimAtCentre;
  gDx9.wideScreen = 0;
  GuiTest::TearDown();
}

std::vector<Dx9Draw> HudTest::DrawOnly(ENTBASE *e) {
  // Earlier draws are dropped first, so the returned copy holds this element's alone.
  record->draws.clear();
  e->Draw();
  return record->draws;
}

std::vector<DrawnVertex> HudTest::Corners(const std::vector<Dx9Draw> &draws) const {
  std::vector<DrawnVertex> out;
  for (const Dx9Draw &d : draws)
    out.push_back(Vertex(d, 0));
  return out;
}

std::string HudNarrow(const char16_t *s) {
  std::string out;
  // Keeps one char per UTF-16 unit, so only ASCII text compares reliably; null gives an empty
  // string.
  for (; s && *s; ++s)
    out += static_cast<char>(*s);
  return out;
}
