// Editor mode over the shipped start world on GL: the game view at the top
// left shows the world (sky in its upper part), the project pane on the
// right and the script and entity panes below are drawn over the rest.
// TMB_EDITOR_SHOT names a PPM file that receives the picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Src/Dx9Kernel.h"
#include "Src/I3dViewport.h"
#include "editor/DevWin.h"
#include "platform/d3d9/Dx9TestHooks.h"
#include "platform/dialog/PlatPanes.h"
#include "platform/window/PlatWindow.h"
#include "world/BirdFlock.h"
#include "world/EntTerrain2.h"
#include "world/StartWorldKit.h"

namespace {

// The game's answer to the size of its view: the back buffer follows it.
SLLRESULT ShotWindowProc(PLATWINDOW *window, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) {
  if (message == WM_SIZE && wParam != SIZE_MINIMIZED)
    D3dSetBackBufferSize(SlLoWord((uintptr_t)lParam), SlHiWord((uintptr_t)lParam));
  return PlatWindowDefProc(window, message, wParam, lParam);
}

int Channel(uint32_t argb, int shift) { return (int)((argb >> shift) & 0xFF); }

bool IsPaneGrey(uint32_t argb) {
  int r = Channel(argb, 16), g = Channel(argb, 8), b = Channel(argb, 0);
  return r > 200 && g > 200 && b > 200 && abs(r - g) < 12 && abs(g - b) < 12;
}

void SavePicture(const char *path) {
  FILE *out = fopen(path, "wb");
  if (!out)
    return;
  fprintf(out, "P6 %d %d 255\n", DEV_MAIN_WIDTH, DEV_MAIN_HEIGHT);
  for (int y = 0; y < DEV_MAIN_HEIGHT; ++y)
    for (int x = 0; x < DEV_MAIN_WIDTH; ++x) {
      uint32_t pixel = PlatPanesReadPixel(x, y);
      const unsigned char rgb[3] = {(unsigned char)(pixel >> 16), (unsigned char)(pixel >> 8), (unsigned char)pixel};
      fwrite(rgb, 1, 3, out);
    }
  fclose(out);
}

void CheckEditorPicture(PLATWINDOW *window, ENTBASE *root, ENTBASE *view) {
  std::unique_ptr<DEVWIN> editor(new DEVWIN());
  editor->SetRoot(root);
  ASSERT_EQ(editor->EnterEditorMode(window), 0);
  editor->SelectOnly(root->FindName("Terrain"));
  for (int frame = 0; frame < 3; ++frame) {
    PlatWindowPumpMessages(0);
    root->UpdateTree(1.0f / 30);
    I3dSetViewport(0, 0, gDx9.screenWidth, gDx9.screenHeight, 0, 1);
    I3dSetClearColor(0, 0, 0);
    I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    view->DrawTree();
    editor->DrawPanes();
  }
  DEVLAYOUT layout = DevLayoutPanes(DEV_MAIN_WIDTH, DEV_MAIN_HEIGHT);
  EXPECT_EQ(gDx9.screenWidth, layout.game.width);
  EXPECT_EQ(gDx9.screenHeight, layout.game.height);
  // The sky in the view's upper part: light, never the panes' grey or black.
  int skyLike = 0, samples = 0;
  for (int y = 10; y < layout.game.height / 3; y += 23)
    for (int x = 10; x < layout.game.width; x += 37, ++samples) {
      uint32_t pixel = PlatPanesReadPixel(x, y);
      int sum = Channel(pixel, 16) + Channel(pixel, 8) + Channel(pixel, 0);
      skyLike += sum > 150 && !IsPaneGrey(pixel);
    }
  EXPECT_GT(skyLike, samples * 9 / 10);
  // Each pane's background near its lower right corner, and the project
  // pane below its tree.
  for (const DEVPANERECT &pane : {layout.project, layout.script, layout.entity}) {
    uint32_t pixel = PlatPanesReadPixel(pane.x + pane.width - 20, pane.y + pane.height - 6);
    EXPECT_TRUE(IsPaneGrey(pixel)) << pane.x << "," << pane.y << ": " << std::hex << pixel;
  }
  EXPECT_TRUE(IsPaneGrey(PlatPanesReadPixel(layout.project.x + 100, layout.project.height - 30)));
  if (const char *path = getenv("TMB_EDITOR_SHOT"))
    SavePicture(path);
}

TEST(EditorShot, StartWorldWithTheThreePanes) {
  int birdFlags = BIRDFLOCK::statics.classFlags, terrainFlags = ENTTERRAIN2::statics.classFlags;
  Dx9HooksReset();
  gDx9 = DX9KERNELSTATE{};
  ASSERT_EQ(D3dInit(), 0);
  ASSERT_EQ(PlatWindowRegisterClass("EditorShot", ShotWindowProc), 0);
  // Made at the editor's size: the offscreen driver keeps a surface at its first size.
  PLATWINDOW *window = PlatWindowCreateEx("EditorShot", "shot", 0, 0, DEV_MAIN_WIDTH, DEV_MAIN_HEIGHT,
                                          PLATWINDOW_HIDDEN | PLATWINDOW_OPENGL, nullptr);
  EXPECT_NE(window, nullptr);
  if (window && D3dCreateDevice(0, window, 1, DEV_MAIN_WIDTH, DEV_MAIN_HEIGHT, D3DFMT_X8R8G8B8, 0) == 0) {
    StartWorld start;
    start.Load();
    if (!HasFatalFailure())
      CheckEditorPicture(window, start.root, start.view);
  } else {
    ADD_FAILURE() << "no GL device";
  }
  D3dShutdown();
  PlatWindowDestroy(window);
  PlatWindowUnregisterClass("EditorShot");
  gDx9 = DX9KERNELSTATE{};
  BIRDFLOCK::statics.classFlags = birdFlags;
  ENTTERRAIN2::statics.classFlags = terrainFlags;
}

}  // namespace
