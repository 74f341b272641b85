// The HUD tests' setting: the control test kit (recording device, every GUI
// class on a scratch data folder, the test font "Fonts/Test") with a
// 640 x 480 back buffer, so the HUD frame is 640 x 480 as well, and helpers
// that draw one element and read back where its recorded draws landed.
// The aim source and wide-screen mode are restored.
#pragma once

#include <string>
#include <vector>

#include "GuiTestKit.h"
#include "gui/HudBase.h"

class HudTest : public GuiTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Draws e alone; the recorded draws it made.
  std::vector<Dx9Draw> DrawOnly(ENTBASE *e);
  // Top-left corner (vertex 0) of each draw.
  std::vector<DrawnVertex> Corners(const std::vector<Dx9Draw> &draws) const;
  // A listed texture of that base name, so elements find it by file name.
  I3DTEXTURE2 *HudTexture(const char *name, int width, int height) { return Texture(name, width, height); }
};

std::string HudNarrow(const char16_t *s);
