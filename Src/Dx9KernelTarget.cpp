/*
 * Redirects drawing to off-screen surfaces and puts the former target back afterwards. Both kinds
 * of pass go through D3dEnterPass and D3dLeavePass, which share one set of saved surfaces and
 * sizes in gDx9; offscreenPass tells which kind is running, so each begin needs its matching end.
 * Render to texture draws into a temporary target and copies it to the table texture at the end,
 * while the shadow map draws straight into its own lasting textures.
 */
#include "Src/Dx9KernelTarget.h"

#include "Src/D3dTex.h"
#include "Src/Dx9Kernel.h"
#include "Src/SlFile.h"
#include "Src/SlSys.h"

namespace {
// Values of gDx9.offscreenPass. PASS_NONE has to be 0, as the record is zero at program start.
enum { PASS_NONE, PASS_TEXTURE, PASS_SHADOW };
constexpr int kStages = 8;

// Takes the pointer by reference and clears it, so failure paths can drop resources that were
// never made or are already gone.
template <typename T> void D3dDrop(T *&resource) {
  if (resource)
    resource->Release();
  resource = nullptr;
}

// The texture of a table entry that can take a copy, or null.
Dx9Texture *D3dTableTexture(int index) {
  // A cube texture is refused because the copies here use GetSurfaceLevel, which a cube texture
  // does not have.
  const D3DTEXENTRY *e = D3dTexGetEntry(index);
  return e && e->refCount > 0 && !e->isCube ? e->texture : nullptr;
}

// Keeps the current target, depth surface and sizes, then makes the given
// surfaces the target at width x height.
int D3dEnterPass(int pass, Dx9Surface *target, Dx9Surface *depth, int width, int height) {
  // The caller has made sure that a device exists and no pass runs; a second entry would overwrite
  // the saved surfaces.
  Dx9Device *device = gDx9.device;
  // Direct3D adds a reference to each surface it hands out; D3dLeavePass releases both.
  if (device->GetRenderTarget(0, &gDx9.savedTarget) != D3D_OK)
    return -1;
  device->GetDepthStencilSurface(&gDx9.savedDepth);  // null when there is none
  // The depth call can fail after the target has changed, so both are put back before giving up.
  if (device->SetRenderTarget(0, target) != D3D_OK || device->SetDepthStencilSurface(depth) != D3D_OK) {
    device->SetRenderTarget(0, gDx9.savedTarget);
    device->SetDepthStencilSurface(gDx9.savedDepth);
    D3dDrop(gDx9.savedTarget);
    D3dDrop(gDx9.savedDepth);
    return -1;
  }
  // Sizes are touched only after both switches succeed, so a refused begin leaves them as they
  // were.
  gDx9.savedScreenWidth = gDx9.screenWidth;
  gDx9.savedScreenHeight = gDx9.screenHeight;
  gDx9.savedTargetWidth = gDx9.targetWidth;
  gDx9.savedTargetHeight = gDx9.targetHeight;
  gDx9.targetWidth = width;
  gDx9.targetHeight = height;
  D3dSetBackBufferSize(width, height);
  gDx9.offscreenPass = pass;
  return 0;
}

void D3dLeavePass() {
  // The old surfaces are bound again before the saved references go. A null savedDepth restores
  // the state without a depth surface.
  gDx9.device->SetRenderTarget(0, gDx9.savedTarget);
  gDx9.device->SetDepthStencilSurface(gDx9.savedDepth);
  D3dDrop(gDx9.savedTarget);
  D3dDrop(gDx9.savedDepth);
  gDx9.targetWidth = gDx9.savedTargetWidth;
  gDx9.targetHeight = gDx9.savedTargetHeight;
  D3dSetBackBufferSize(gDx9.savedScreenWidth, gDx9.savedScreenHeight);
  gDx9.offscreenPass = PASS_NONE;
}

void D3dDropRenderTexture() {
  D3dDrop(gDx9.renderSurface);
  D3dDrop(gDx9.renderTexture);
  D3dDrop(gDx9.renderDepth);
}

int D3dSetShadowStage(int stage, Dx9Texture *texture) {
  if (!gDx9.device || !texture || stage < 0 || stage >= kStages)
    return -1;
  gDx9.device->SetTexture(static_cast<uint32_t>(stage), texture);
  // The binding bypasses the drawing layer, so its record of the old texture is cleared; otherwise
  // the cache would name a texture that is no longer bound.
  gDx9.cache.stage[stage].textureHandle = -1;
  gDx9.cache.stageTexture[stage] = nullptr;
  return 0;
}
}  // namespace

// Render to a table texture

int D3dBeginRenderToTexture(int textureIndex) {
  Dx9Device *device = gDx9.device;
  if (!device || gDx9.offscreenPass != PASS_NONE || !D3dTableTexture(textureIndex))
    return -1;
  const D3DTEXENTRY *e = D3dTexGetEntry(textureIndex);
  uint32_t w = static_cast<uint32_t>(e->width), h = static_cast<uint32_t>(e->height);
  // The chain stops at the first failure and the branch below releases what exists by then. The
  // pass has its own depth surface because Direct3D needs one at least as large as the target, and
  // the table texture may be larger than the screen's.
  if (device->CreateTexture(w, h, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                            &gDx9.renderTexture) != D3D_OK ||
      gDx9.renderTexture->GetSurfaceLevel(0, &gDx9.renderSurface) != D3D_OK ||
      device->CreateDepthStencilSurface(w, h, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, 0,
                                        &gDx9.renderDepth) != D3D_OK ||
      D3dEnterPass(PASS_TEXTURE, gDx9.renderSurface, gDx9.renderDepth, e->width, e->height) != 0) {
    D3dDropRenderTexture();
    return -1;
  }
  gDx9.renderTextureIndex = textureIndex;
  return 0;
}

int D3dEndRenderToTexture() {
  if (gDx9.offscreenPass != PASS_TEXTURE)
    return -1;
  // Stays -1 unless the copy succeeds; the clean-up below runs either way, so a failed copy still
  // ends the pass.
  int result = -1;
  Dx9Surface *level = nullptr;
  // The entry may have been freed during the pass.
  Dx9Texture *texture = D3dTableTexture(gDx9.renderTextureIndex);
  if (texture && texture->GetSurfaceLevel(0, &level) == D3D_OK) {
    if (gDx9.device->UpdateSurface(gDx9.renderSurface, nullptr, level, nullptr) == D3D_OK)
      result = 0;
    level->Release();
  }
  // Leaving first unbinds the temporary surfaces before they are released.
  D3dLeavePass();
  D3dDropRenderTexture();
  return result;
}

// Shadow map

int D3dCreateShadowMap(int size) {
  Dx9Device *device = gDx9.device;
  if (!device || size <= 0)
    return -1;
  // Runs after the argument checks, so a bad size keeps the existing map. A creation that fails
  // later has already given it up.
  D3dFreeShadowMap();
  uint32_t edge = static_cast<uint32_t>(size);
  if (device->CreateTexture(edge, edge, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                            &gDx9.shadowColor) != D3D_OK ||
      device->CreateTexture(edge, edge, 1, D3DUSAGE_DEPTHSTENCIL, D3DFMT_D24S8, D3DPOOL_DEFAULT,
                            &gDx9.shadowDepth) != D3D_OK) {
    D3dFreeShadowMap();
    return -1;
  }
  gDx9.shadowSize = size;
  return 0;
}

void D3dFreeShadowMap() {
  // Ends a running shadow pass, so the textures are not released while they are the target;
  // otherwise it just returns -1, which is ignored here.
  D3dEndShadowMap();
  D3dDrop(gDx9.shadowColor);
  D3dDrop(gDx9.shadowDepth);
  gDx9.shadowSize = 0;
}

int D3dBeginShadowMap() {
  if (!gDx9.device || gDx9.offscreenPass != PASS_NONE || !gDx9.shadowColor || !gDx9.shadowDepth)
    return -1;
  // The level surfaces are fetched for each pass and released at its end; between passes only the
  // textures are held.
  if (gDx9.shadowColor->GetSurfaceLevel(0, &gDx9.shadowColorSurface) != D3D_OK ||
      gDx9.shadowDepth->GetSurfaceLevel(0, &gDx9.shadowDepthSurface) != D3D_OK ||
      D3dEnterPass(PASS_SHADOW, gDx9.shadowColorSurface, gDx9.shadowDepthSurface, gDx9.shadowSize,
                   gDx9.shadowSize) != 0) {
    D3dDrop(gDx9.shadowColorSurface);
    D3dDrop(gDx9.shadowDepthSurface);
    return -1;
  }
  return 0;
}

int D3dEndShadowMap() {
  if (gDx9.offscreenPass != PASS_SHADOW)
    return -1;
  // The former target must be back before the shadow surfaces are dropped.
  D3dLeavePass();
  D3dDrop(gDx9.shadowColorSurface);
  D3dDrop(gDx9.shadowDepthSurface);
  return 0;
}

// Without a shadow map the texture is null and the shared helper returns -1.
int D3dSetShadowMapColor(int stage) { return D3dSetShadowStage(stage, gDx9.shadowColor); }

int D3dSetShadowMapTexture(int stage) { return D3dSetShadowStage(stage, gDx9.shadowDepth); }

int D3dDumpShadowMap() {
  D3DLOCKED_RECT locked;
  if (!gDx9.shadowDepth || gDx9.shadowDepth->LockRect(0, &locked, nullptr, D3DLOCK_READONLY) != D3D_OK)
    return -1;
  char path[SL_MAX_PATH];
  int file = SlFileOpen(SlMakeExePath(path, "test.raw"), 1);
  // A D24S8 texel takes 4 bytes, so size 1024 gives rows of 4096. The locked pitch can be larger,
  // so rows are written one by one without their padding.
  int rowBytes = gDx9.shadowSize * 4;
  bool written = file >= 0;
  for (int row = 0; written && row < gDx9.shadowSize; ++row)
    written = SlFileWrite(file, static_cast<const uint8_t *>(locked.pBits) + row * locked.Pitch, rowBytes) ==
              rowBytes;
  if (file >= 0)
    SlFileClose(file);
  // Reached after a failed open or a short write too, so the texture never stays locked.
  gDx9.shadowDepth->UnlockRect(0);
  return written ? 0 : -1;
}

// Copy

int D3dCopyTargetToTexture(int textureIndex, int left, int top, int right, int bottom) {
  Dx9Texture *texture = D3dTableTexture(textureIndex);
  if (!gDx9.device || !texture)
    return -1;
  Dx9Surface *source = nullptr, *dest = nullptr;
  int result = -1;
  // Right and bottom are exclusive: (0, 0, 64, 64) copies 64 x 64 pixels.
  RECT rect = {left, top, right, bottom};
  // Reads whichever target is current, so during a pass the copy comes from the off-screen
  // surface. Both references are dropped below, even when only the first was obtained.
  if (gDx9.device->GetRenderTarget(0, &source) == D3D_OK && texture->GetSurfaceLevel(0, &dest) == D3D_OK &&
      gDx9.device->UpdateSurface(source, &rect, dest, nullptr) == D3D_OK)
    result = 0;
  D3dDrop(source);
  D3dDrop(dest);
  return result;
}
