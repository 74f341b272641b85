// Developer captures of what the game draws: the screenshot into the kernel's
// render-target texture, and the back buffer as drawn (for unattended runs).
#include <cstdio>

#include "Graphics/I3dScene.h"
#include "Src/D3dTex.h"
#include "Src/D3dTexFormat.h"
#include "Src/Dx9Kernel.h"
#include "Src/Dx9KernelState.h"
#include "Src/Dx9KernelTarget.h"
#include "Src/Image.h"
#include "app/Game.h"

static const int kShotSize = 2048;

// A rendered target has the alpha its draws left: a picture wants it opaque.
static void GameShotMakeOpaque(IMAGE *image) {
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x)
      image->pixels[static_cast<size_t>(y) * image->pitch + x * 4 + 3] = 0xFF;
}

int GAME::Screenshot() {
  // The pass draws into the kernel's own target and copies it here: made
  // without render-target use, this texture can be locked to write it out.
  int target = D3dTexCreate(kShotSize, kShotSize, TEXFMT_A8R8G8B8, 1, "Target", 0);
  if (target < 0)
    return -1;
  int result = -1;
  if (D3dBeginRenderToTexture(target) == 0) {
    if (I3dBeginScene() == 0) {
      DrawFrame();
      I3dEndScene();
    }
    IMAGE level;
    if (D3dEndRenderToTexture() == 0 && D3dTexLockImage(target, 0, &level) == 0) {
      GameShotMakeOpaque(&level);
      // The save folder stands in for the root of drive C: a folder we may write.
      char path[SL_MAX_PATH];
      if (snprintf(path, sizeof path, "%sQLXRender.tga", savePath.GetFolder()) < (int)sizeof path)
        result = ImgWriteTga(&level, path, nullptr);
      D3dTextureUnlock(target, 0);
    }
  }
  D3dTexRelease(target);
  return result;
}

int GAME::SaveFrame(const char *path) {
  IMAGE *frame = D3dReadBackBuffer(gDx9.screenWidth, gDx9.screenHeight);  // what the window shows
  if (!frame)
    return -1;
  GameShotMakeOpaque(frame);
  int result = ImgWriteTga(frame, path, nullptr);
  ImgFree(frame);
  return result;
}

void GAME::SetExitScreenshot(const char *path) {
  snprintf(exitScreenshot, sizeof exitScreenshot, "%s", path ? path : "");
}
