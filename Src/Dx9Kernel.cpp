/*
 * Owns the life of the Direct3D 9 device, from loading the library to releasing it, and keeps its
 * shared state in gDx9. D3dInit must come first, as it makes the Direct3D object that
 * D3dCreateDevice and the display mode queries need; D3dShutdown undoes both. Two sizes run side
 * by side: presentParams holds the back buffer size, while screenWidth and screenHeight hold the
 * visible size used for the viewport, the safe area and windowed presents. The rest handles
 * frames, device loss, back buffer reads, the state cache and call statistics.
 */
#include "Src/Dx9Kernel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Src/D3dTex.h"
#include "Src/Dx9KernelLights.h"
#include "Src/Dx9KernelSetters.h"
#include "Src/Dx9KernelTarget.h"
#include "Src/Dx9KernelView.h"
#include "Src/I3dViewport.h"
#include "Src/Image.h"
#include "Src/SlLog.h"
#include "platform/d3d9/Dx9Error.h"
#include "platform/window/PlatWindow.h"

DX9KERNELSTATE gDx9;

namespace {
constexpr int kLightCount = 50;
constexpr float kFarClip = 200000.0f;

// One depth buffer layout with its bit counts. The table below serves both as the search order for
// a new device and as the lookup for D3dDepthBits and D3dStencilBits.
struct DepthFormat {
  uint32_t format;
  int depthBits, stencilBits;
};
// In the order of preference.
const DepthFormat kDepthFormats[] = {
    {D3DFMT_D32, 32, 0},     {D3DFMT_D24S8, 24, 8}, {D3DFMT_D24X4S4, 24, 4},
    {D3DFMT_D24X8, 24, 0},   {D3DFMT_D15S1, 15, 1}, {D3DFMT_D16, 16, 0},
};

const DepthFormat *D3dFindDepthFormat(uint32_t format) {
  for (const DepthFormat &f : kDepthFormats)
    if (f.format == format)
      return &f;
  return nullptr;
}

void D3dSetFloatState(uint32_t state, float value) {
  // SetRenderState takes a 32-bit word, so the float travels as its bit pattern; a numeric
  // conversion would turn 0.5 into 0.
  gDx9.device->SetRenderState(state, Dx9FloatBits(value));
}
}  // namespace

// Library and start-up

int D3dLoadLibrary() {
  // Loading twice is an error, not a no-op: D3dInit also returns -1 while the library is still
  // loaded.
  if (gDx9.libraryLoaded)
    return -1;
  gDx9.library = Dx9LibraryLoad();
  if (!gDx9.library)
    return -1;
  if (!gDx9.createEntry) {
    gDx9.createEntry = Dx9LibraryEntry(gDx9.library);
    if (!gDx9.createEntry)
      return -1;
  }
  gDx9.libraryLoaded = 1;
  return 0;
}

void D3dFreeLibrary() {
  if (!gDx9.libraryLoaded)
    return;
  Dx9LibraryFree(gDx9.library);
  gDx9.library = nullptr;
  // The entry point lies inside the library, so it is forgotten with it and the next load looks it
  // up again.
  gDx9.createEntry = nullptr;
  gDx9.libraryLoaded = 0;
}

int D3dLibraryLoaded() { return gDx9.library ? 1 : 0; }

int D3dInit() {
  if (D3dLoadLibrary() != 0)
    return -1;
  gDx9.d3d = gDx9.createEntry(D3D_SDK_VERSION);
  if (!gDx9.d3d)
    return -1;
  gDx9.numLights = kLightCount;
  gDx9.farClip = kFarClip;
  gDx9.wideScreen = 0.0f;
  D3dResetStateCache();
  D3dResetViewDefaults();
  D3dLightsInit(kLightCount);
  D3DCAPS9 caps;
  // The && keeps caps from being read when GetDeviceCaps failed. D3dCreateDevice uses the result
  // to choose between hardware and software vertex processing.
  gDx9.hardwareTnL = gDx9.d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps) == D3D_OK &&
                     (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT);
  return 0;
}

int D3dDepthBits(uint32_t format) {
  const DepthFormat *f = D3dFindDepthFormat(format);
  // A format outside the table counts as 0 bits, including the 0 that D3dChooseDepthFormat returns
  // when it finds nothing.
  return f ? f->depthBits : 0;
}

int D3dStencilBits(uint32_t format) {
  const DepthFormat *f = D3dFindDepthFormat(format);
  return f ? f->stencilBits : 0;
}

int D3dDepthFormatOk(Dx9Object *direct3d, int adapter, uint32_t depthFormat,
                     uint32_t adapterFormat, uint32_t renderTargetFormat) {
  uint32_t a = static_cast<uint32_t>(adapter);
  // Two separate conditions: the adapter must offer the format for depth-stencil surfaces at all,
  // and it must work together with the render target format.
  return direct3d->CheckDeviceFormat(a, D3DDEVTYPE_HAL, adapterFormat, D3DUSAGE_DEPTHSTENCIL,
                                     D3DRTYPE_SURFACE, depthFormat) == D3D_OK &&
         direct3d->CheckDepthStencilMatch(a, D3DDEVTYPE_HAL, adapterFormat, renderTargetFormat,
                                          depthFormat) == D3D_OK;
}

uint32_t D3dChooseDepthFormat(Dx9Object *direct3d, int adapter, uint32_t displayFormat) {
  // The first format that passes wins, so D3DFMT_D24S8 is taken only where D3DFMT_D32 is refused.
  // The display format also stands in as the render target format.
  for (const DepthFormat &f : kDepthFormats)
    if (D3dDepthFormatOk(direct3d, adapter, f.format, displayFormat, displayFormat))
      return f.format;
  return 0;
}

int D3dCreateDevice(int adapter, SLWINDOW window, int windowed, int width, int height,
                    uint32_t displayFormat, int flags) {
  // D3dInit must have succeeded. From here the present parameters are filled in, the device is
  // created from them, and then its starting viewport, material and render states are set. Failure
  // at creation leaves device null and returns -1.
  if (!gDx9.d3d)
    return -1;
  // -1 means no texture is known to be bound to the stage.
  for (I3DSTAGECACHE &stage : gDx9.cache.stage)
    stage.textureHandle = -1;
  gDx9.wideScreen = 0.0f;
  std::memset(&gDx9.presentParams, 0, sizeof(gDx9.presentParams));
  gDx9.windowed = windowed;
  gDx9.presentWindow = window;
  gDx9.targetWidth = width;
  gDx9.targetHeight = height;
  // The margins computed here still use the previous screen size; D3dSetBackBufferSize below
  // computes them again with the new one.
  D3dSetSafeArea(0.95f);

  D3DPRESENT_PARAMETERS &pp = gDx9.presentParams;
  pp.BackBufferWidth = static_cast<uint32_t>(width);
  pp.BackBufferHeight = static_cast<uint32_t>(height);
  if (windowed) {
    D3DDISPLAYMODE desktop = {};
    gDx9.d3d->GetAdapterDisplayMode(static_cast<uint32_t>(adapter), &desktop);
    // A windowed device takes the desktop's format, so displayFormat and the D3DK_VSYNC and
    // D3DK_TWO_BACKBUFFERS flags count only in full screen.
    pp.BackBufferFormat = desktop.Format;
    pp.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    pp.BackBufferCount = 1;
    // Without a window the screen size stays 0 by 0. D3dBeginScene then refuses to start a scene
    // until D3dSetBackBufferSize gives it a real size.
    int clientWidth = 0, clientHeight = 0;
    if (window)
      PlatWindowGetClientSize(window, &clientWidth, &clientHeight);
    // The visible size follows the window's client area, while the back buffer keeps the width and
    // height asked for.
    D3dSetBackBufferSize(clientWidth, clientHeight);
  } else {
    pp.BackBufferFormat = displayFormat;
    pp.PresentationInterval = (flags & D3DK_VSYNC) ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
    pp.BackBufferCount = (flags & D3DK_TWO_BACKBUFFERS) ? 2 : 1;
    D3dSetBackBufferSize(width, height);
  }
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.MultiSampleType = D3DMULTISAMPLE_NONE;
  pp.Windowed = windowed;
  pp.EnableAutoDepthStencil = 1;
  // Has to follow the choice of BackBufferFormat, since the depth format is tested against it.
  pp.AutoDepthStencilFormat = D3dChooseDepthFormat(gDx9.d3d, adapter, pp.BackBufferFormat);
  gDx9.hasStencil = D3dStencilBits(pp.AutoDepthStencilFormat) > 0;
  if (flags & D3DK_LOCKABLE)
    pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  pp.FullScreen_RefreshRateInHz = D3DPRESENT_RATE_DEFAULT;

  // Software processing is used when the caller asks for it or when D3dInit found no hardware
  // transform and lighting.
  uint32_t behavior = ((flags & D3DK_SOFTWARE_VP) || !gDx9.hardwareTnL) ? D3DCREATE_SOFTWARE_VERTEXPROCESSING
                                                                        : D3DCREATE_HARDWARE_VERTEXPROCESSING;
  behavior |= D3DCREATE_MULTITHREADED;
  HRESULT hr = gDx9.d3d->CreateDevice(static_cast<uint32_t>(adapter), D3DDEVTYPE_HAL, window, behavior,
                                      &pp, &gDx9.device);
  if (hr != D3D_OK) {
    gDx9.device = nullptr;
    D3dErrorBox(hr);
    return -1;
  }
  Dx9Device *device = gDx9.device;
  if (!windowed) {
    // Blank the screen at once.
    D3DVIEWPORT9 vp = {0, 0, static_cast<uint32_t>(gDx9.screenWidth),
                       static_cast<uint32_t>(gDx9.screenHeight), 0.0f, 1.0f};
    device->SetViewport(&vp);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->Present(nullptr, nullptr, nullptr, nullptr);
  }
  I3dSetViewport(0, 0, gDx9.screenWidth, gDx9.screenHeight, 0.0f, 1.0f);
  D3dTexDefaultImageFormats();

  // The cache gets the same white material as the device, so the two agree from the start.
  D3DMATERIAL9 &m = gDx9.cache.material;
  const float *w = gDx9.colorWhite;
  m.Diffuse = m.Ambient = m.Specular = m.Emissive = {w[0], w[1], w[2], w[3]};
  m.Power = 10.0f;
  device->SetMaterial(&m);
  D3dSetFillMode(D3DFILL_SOLID);

  // All four colours come from the material. Together with D3DRS_COLORVERTEX off below, vertex
  // colours do not take part in lighting.
  device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
  device->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL);
  device->SetRenderState(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL);
  device->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL);
  for (uint32_t stage = 0; stage < 3; ++stage) {
    device->SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    // The bias is a float passed through a 32-bit word, like the float render states.
    device->SetSamplerState(stage, D3DSAMP_MIPMAPLODBIAS, Dx9FloatBits(D3DK_SAMPLER_LOD_BIAS));
    device->SetSamplerState(stage, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
  }
  device->SetRenderState(D3DRS_POINTSPRITEENABLE, 0);
  device->SetRenderState(D3DRS_POINTSCALEENABLE, 0);
  D3dSetFloatState(D3DRS_POINTSIZE, 1.0f);
  D3dSetFloatState(D3DRS_POINTSIZE_MIN, 0.0f);
  D3dSetFloatState(D3DRS_POINTSIZE_MAX, 64.0f);
  // With A and B at 0 and C at 1, scaled points shrink in proportion to distance. This has no
  // effect while D3DRS_POINTSCALEENABLE is 0, as set above.
  D3dSetFloatState(D3DRS_POINTSCALE_A, 0.0f);
  D3dSetFloatState(D3DRS_POINTSCALE_B, 0.0f);
  D3dSetFloatState(D3DRS_POINTSCALE_C, 1.0f);
  device->SetRenderState(D3DRS_COLORVERTEX, 0);
  return 0;
}

int D3dShutdown() {
  // Without a Direct3D object there is nothing to undo, so a second call returns -1. Teardown runs
  // from the dependents down: lights, render targets and the shadow map, then the device, the
  // Direct3D object and last the library.
  if (!gDx9.d3d)
    return -1;
  D3dLightsShutdown();
  // Off-screen surfaces hold the device.
  D3dEndRenderToTexture();
  D3dFreeShadowMap();
  if (gDx9.device) {
    // A bound texture is held by the device, so all eight stages are emptied before the device is
    // released.
    for (uint32_t stage = 0; stage < 8; ++stage)
      gDx9.device->SetTexture(stage, nullptr);
    gDx9.device->Release();
    gDx9.device = nullptr;
  }
  gDx9.d3d->Release();
  gDx9.d3d = nullptr;
  // Must come after both Release calls, because their code lives in the library.
  D3dFreeLibrary();
  return 0;
}

void D3dErrorBox(HRESULT error) { SlMessageBox(Dx9ErrorName(error), "D3D8 Error"); }

// Frames and sizes

int D3dBeginScene() {
  // A zero size, as a window with an empty client area gives, is refused before the device is
  // asked.
  if (gDx9.screenWidth == 0 || gDx9.screenHeight == 0 || !gDx9.device)
    return -1;
  return gDx9.device->BeginScene() == D3D_OK ? 0 : -1;
}

int D3dEndScene() { return gDx9.device && gDx9.device->EndScene() == D3D_OK ? 0 : -1; }

HRESULT D3dClearRect(uint32_t flags, int left, int top, int right, int bottom) {
  if (!gDx9.device)
    return D3DERR_INVALIDCALL;
  D3DRECT rect = {left, top, right, bottom};
  const I3DSTATECACHE &c = gDx9.cache;
  // Clears one rectangle with the colour, depth and stencil values held in the state cache; flags
  // choose which of the three buffers are touched.
  return gDx9.device->Clear(1, &rect, flags, c.clearColor, c.clearDepth, c.clearStencil);
}

void D3dFlush() {
  if (gDx9.device)
    gDx9.device->Flush();
}

int D3dPresent() {
  if (!gDx9.device)
    return -1;
  HRESULT hr;
  if (gDx9.windowed) {
    // An empty window has nothing to show, and that counts as success, not as a failed present.
    if (gDx9.screenWidth <= 0 || gDx9.screenHeight <= 0)
      return 0;
    // Only the part of the back buffer that matches the visible size is asked for. With a 1024x768
    // back buffer and an 800x600 client area, that is the top left 800x600.
    RECT source = {0, 0, gDx9.screenWidth, gDx9.screenHeight};
    hr = gDx9.device->Present(&source, nullptr, gDx9.presentWindow, nullptr);
  } else {
    hr = gDx9.device->Present(nullptr, nullptr, nullptr, nullptr);
  }
  return hr == D3D_OK ? 0 : -1;
}

int D3dPresentFull() {
  // Unlike D3dPresent, this passes no rectangle or window even in windowed mode, so the whole back
  // buffer goes to the device's own window.
  return gDx9.device && gDx9.device->Present(nullptr, nullptr, nullptr, nullptr) == D3D_OK ? 0 : -1;
}

int D3dPresentRegion(SLWINDOW window, int width, int height) {
  if (!gDx9.device)
    return -1;
  // Takes the top left width by height of the back buffer and shows it in the given window,
  // whatever presentWindow holds.
  RECT source = {0, 0, width, height};
  return gDx9.device->Present(&source, nullptr, window, nullptr) == D3D_OK ? 0 : -1;
}

void D3dSetPresentWindow(SLWINDOW window) { gDx9.presentWindow = window; }

void D3dSetBackBufferSize(int width, int height) {
  // Changes only the visible size. The real back buffer keeps its dimensions until D3dResize puts
  // new ones into presentParams and resets the device.
  gDx9.screenWidth = width;
  gDx9.screenHeight = height;
  D3dUpdateSafeArea();
}

void D3dSetSafeArea(float fraction) {
  gDx9.safeAreaFraction = fraction;
  D3dUpdateSafeArea();
}

void D3dUpdateSafeArea() {
  // Half of the unsafe share goes to each side. With a fraction of 0.95 on 1366x768, the side
  // margin is 34.15 and the upper and lower margin 19.2, giving left 35, right 1332, top 20 and
  // bottom 749. All four edges are thus rounded up to whole pixels.
  float margin = (1.0f - gDx9.safeAreaFraction) * 0.5f;
  float w = static_cast<float>(gDx9.screenWidth), h = static_cast<float>(gDx9.screenHeight);
  gDx9.safeLeft = std::ceil(w * margin);
  gDx9.safeRight = w - std::floor(w * margin);
  gDx9.safeTop = std::ceil(h * margin);
  gDx9.safeBottom = h - std::floor(h * margin);
}

// Device loss

int D3dDeviceOk() { return gDx9.device && gDx9.device->TestCooperativeLevel() == D3D_OK ? 1 : 0; }

int D3dDeviceNeedsReset() {
  // D3DERR_DEVICENOTRESET means a lost device can now be reset. While it is still lost the code is
  // D3DERR_DEVICELOST, and this returns 0.
  return gDx9.device && gDx9.device->TestCooperativeLevel() == D3DERR_DEVICENOTRESET ? 1 : 0;
}

int D3dReset() {
  if (!gDx9.device || gDx9.device->Reset(&gDx9.presentParams) != D3D_OK)
    return -1;
  // A reset puts sampler states back to their defaults, which have no mip filtering, so the linear
  // filter from D3dCreateDevice is set again on the same three samplers.
  for (uint32_t sampler = 0; sampler < 3; ++sampler)
    gDx9.device->SetSamplerState(sampler, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
  return 0;
}

int D3dCheckDevice() {
  if (!gDx9.device)
    return -1;
  HRESULT hr = gDx9.device->TestCooperativeLevel();
  // A device that is still lost cannot be reset yet, so the caller has to try again later. Once it
  // reports that it can be reset, the reset happens right here, and 0 means it succeeded.
  if (hr == D3DERR_DEVICELOST)
    return -1;
  if (hr == D3DERR_DEVICENOTRESET && D3dResetDevice() != 0)
    return -1;
  return 0;
}

int D3dResetDevice() {
  if (!gDx9.device)
    return -1;
  HRESULT hr = gDx9.device->Reset(&gDx9.presentParams);
  // Failure hands back the negative HRESULT itself, not -1; success codes are folded to 0.
  return hr < 0 ? hr : 0;
}

int D3dResize(int width, int height) {
  if (!gDx9.d3d)
    return -1;
  SlLog(SLLOG_GFX, "D3dResize(%i, %i)\n", width, height);
  // Reset reads the new size from presentParams, so it is stored first. The visible size is left
  // alone; D3dSetBackBufferSize changes that.
  gDx9.presentParams.BackBufferWidth = static_cast<uint32_t>(width);
  gDx9.presentParams.BackBufferHeight = static_cast<uint32_t>(height);
  gDx9.targetWidth = width;
  gDx9.targetHeight = height;
  if (gDx9.device)
    gDx9.device->Reset(&gDx9.presentParams);
  return 0;
}

// Display modes

const char *D3dFormatName(uint32_t format) {
  switch (format) {
  case D3DFMT_R8G8B8: return "RGB 888";
  case D3DFMT_A8R8G8B8: return "ARGB 8888";
  case D3DFMT_X8R8G8B8: return "32bit color";
  case D3DFMT_R5G6B5: return "16bit color";
  case D3DFMT_X1R5G5B5: return "XRGB 1555";
  case D3DFMT_A1R5G5B5: return "ARGB 1555";
  case D3DFMT_A4R4G4B4: return "ARGB 4444";
  case D3DFMT_R3G3B2: return "RGB 332";
  default: return "UNKNOWN";
  }
}

// Modes are enumerated one format at a time, so a size is found only if some format in this list
// offers it.
static const uint32_t kModeFormats[] = {D3DFMT_A2R10G10B10, D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8,
                                        D3DFMT_A1R5G5B5, D3DFMT_X1R5G5B5, D3DFMT_R5G6B5};

int D3dHasDisplayMode(int adapter, int width, int height) {
  // A negative adapter would turn into a huge unsigned index in the calls below.
  if (!gDx9.d3d || adapter < 0)
    return 0;
  for (uint32_t format : kModeFormats) {
    uint32_t count = gDx9.d3d->GetAdapterModeCount(static_cast<uint32_t>(adapter), format);
    for (uint32_t i = 0; i < count; ++i) {
      D3DDISPLAYMODE mode;
      // The size must match exactly, while the refresh rate is ignored and one format offering it
      // is enough.
      if (gDx9.d3d->EnumAdapterModes(static_cast<uint32_t>(adapter), format, i, &mode) == D3D_OK &&
          static_cast<int>(mode.Width) == width && static_cast<int>(mode.Height) == height)
        return 1;
    }
  }
  return 0;
}

int D3dAdapterCount() { return gDx9.d3d ? static_cast<int>(gDx9.d3d->GetAdapterCount()) : 0; }

int D3dListModes() {
  SlLog(SLLOG_GFX, "\n");
  if (!gDx9.d3d)
    return 0;
  uint32_t adapters = gDx9.d3d->GetAdapterCount();
  for (uint32_t a = 0; a < adapters; ++a) {
    D3DADAPTER_IDENTIFIER9 id;
    // An adapter that cannot be identified is skipped with all its modes, and the others are still
    // listed.
    if (gDx9.d3d->GetAdapterIdentifier(a, 0, &id) != D3D_OK)
      continue;
    SlLog(SLLOG_GFX, "Device:%s (%s)\n", id.Description, id.Driver);
    for (uint32_t format : kModeFormats) {
      uint32_t count = gDx9.d3d->GetAdapterModeCount(a, format);
      for (uint32_t i = 0; i < count; ++i) {
        D3DDISPLAYMODE mode;
        // Both sides must reach the limit: 800x480 is logged, 720x400 is not. A size can appear
        // several times, once for each refresh rate.
        if (gDx9.d3d->EnumAdapterModes(a, format, i, &mode) == D3D_OK && mode.Width >= 640 &&
            mode.Height >= 480)
          SlLog(SLLOG_GFX, "  %ix%i %s\n", static_cast<int>(mode.Width), static_cast<int>(mode.Height),
                D3dFormatName(mode.Format));
      }
    }
  }
  return 0;
}

// Back buffer

uint32_t D3dReadBackBufferPixel(int x, int y) {
  // GetRenderTarget adds a reference to the surface, so the path that goes on from here ends in
  // Release.
  Dx9Surface *target = nullptr;
  if (!gDx9.device || gDx9.device->GetRenderTarget(0, &target) != D3D_OK)
    return 0;
  uint32_t value = 0;
  D3DSURFACE_DESC desc;
  D3DLOCKED_RECT locked;
  // Only the pixel asked for is locked: the same word, without copying the
  // whole target.
  RECT pixel = {x, y, x + 1, y + 1};
  // The bounds are tested before the lock, and x and y for being negative before their casts. A
  // pixel outside the target reads as 0, which is also a possible pixel value.
  if (target->GetDesc(&desc) == D3D_OK && x >= 0 && y >= 0 && static_cast<uint32_t>(x) < desc.Width &&
      static_cast<uint32_t>(y) < desc.Height && target->LockRect(&locked, &pixel, 0) == D3D_OK) {
    // Copies four bytes without conversion, so the word is in the target's own format and only a
    // 32-bit target gives one whole pixel.
    std::memcpy(&value, locked.pBits, 4);
    target->UnlockRect();
  }
  target->Release();
  return value;
}

IMAGE *D3dReadBackBuffer(int width, int height) {
  Dx9Surface *target = nullptr;
  if (width <= 0 || height <= 0 || !gDx9.device || gDx9.device->GetRenderTarget(0, &target) != D3D_OK)
    return nullptr;
  IMAGE *image = nullptr;
  D3DSURFACE_DESC desc;
  D3DLOCKED_RECT locked;
  if (target->GetDesc(&desc) != D3D_OK) {
    target->Release();
    return nullptr;
  }
  // The request is cut to the target: asking for 1920x1080 from a 1280x720 target gives a 1280x720
  // image.
  RECT area = {0, 0, std::min(width, static_cast<int>(desc.Width)), std::min(height, static_cast<int>(desc.Height))};
  if (target->LockRect(&locked, &area, 0) == D3D_OK) {
    // If no image can be made, the surface is still unlocked and released below and the result is
    // null.
    image = ImgCreate(area.right, area.bottom, IMGFMT_A8R8G8B8);
    if (image)
      D3dCopyRows(image->pixels, image->pitch, locked.pBits, locked.Pitch, image->width * 4, image->height);
    target->UnlockRect();
  }
  target->Release();
  return image;
}

void D3dCopyRows(void *dst, int dstPitch, const void *src, int srcPitch, int rowBytes, int rows) {
  uint8_t *d = static_cast<uint8_t *>(dst);
  const uint8_t *s = static_cast<const uint8_t *>(src);
  // Each side advances by its own pitch, so padding at the row ends is neither copied nor
  // overwritten. rowBytes must not exceed either pitch, and the two areas must not overlap.
  for (int i = 0; i < rows; ++i, d += dstPitch, s += srcPitch)
    std::memcpy(d, s, static_cast<size_t>(rowBytes));
}

void D3dSetPalette(const PALETTEENTRY *entries) {
  if (!gDx9.device)
    return;
  // The device reads 256 entries from the array. They go into palette 0, which is then made the
  // current one.
  gDx9.device->SetPaletteEntries(0, entries);
  gDx9.device->SetCurrentTexturePalette(0);
}

void D3dSetNormalizeNormals(int flag) {
  if (gDx9.device)
    gDx9.device->SetRenderState(D3DRS_NORMALIZENORMALS, static_cast<uint32_t>(flag));
}

// State cache and statistics

void D3dResetStateCache() {
  I3DSTATECACHE &c = gDx9.cache;
  // These words get I3D_UNSET, a mark for a value not known. The fog range, fog colour and ambient
  // below get real starting values instead.
  uint32_t *unset[] = {
      &c.zEnable, &c.zWriteEnable, &c.zFunc, &c.depthBias, &c.alphaTestEnable, &c.alphaRef,
      &c.alphaFunc, &c.fogEnable, &c.fogTableMode, &c.fogColor, &c.alphaBlendEnable, &c.srcBlend,
      &c.destBlend, &c.lighting, &c.specularEnable, &c.fillMode, &c.cullMode,
      &c.ambientMaterialSource, &c.diffuseMaterialSource, &c.specularMaterialSource,
      &c.emissiveMaterialSource, &c.normalizeNormals,
      // The device starts these at values the cache cannot know (texture
      // factor white, clipping on): unset, so the first set always arrives.
      &c.textureFactor, &c.clipping, &c.stencilEnable, &c.stencilFunc, &c.stencilFail,
      &c.stencilZFail, &c.stencilPass, &c.stencilRef, &c.stencilMask, &c.stencilWriteMask,
  };
  for (uint32_t *word : unset)
    *word = I3D_UNSET;
  c.fogStart = 0.0f;
  c.fogEnd = 0.0f;
  c.fogColorF[0] = c.fogColorF[1] = c.fogColorF[2] = 1.0f;
  c.ambient = 0;
  for (I3DSTAGECACHE &s : c.stage) {
    uint32_t *words[] = {&s.minFilter, &s.magFilter, &s.addressU, &s.addressV, &s.colorOp,
                         &s.colorArg1, &s.colorArg2, &s.alphaOp, &s.alphaArg1, &s.alphaArg2,
                         &s.texCoordIndex, &s.textureTransformFlags};
    for (uint32_t *word : words)
      *word = I3D_UNSET;
    // Handles and border colours have marks of their own for unset, so they stay out of the word
    // list above.
    s.textureHandle = -1;
    s.borderColor = I3D_BORDER_UNSET;
  }
}

// The device's calls since the last collection, into the current counters.
static void D3dStatsCollect() {
  if (!gDx9.device)
    return;
  uint32_t calls[DX9CALL_KINDS];
  gDx9.device->TakeCallCounts(calls);
  int *current = gDx9.statsCurrent;
  // Indexed and plain draws are summed. The += lets several collections add up until
  // D3dStatsAccumulate clears the counters.
  current[DX9STAT_DRAWCALLS] += static_cast<int>(calls[DX9CALL_DRAWPRIMITIVE] + calls[DX9CALL_DRAWINDEXEDPRIMITIVE]);
  for (Dx9CallKind kind : {DX9CALL_SETRENDERSTATE, DX9CALL_SETTEXTURESTAGESTATE, DX9CALL_SETSAMPLERSTATE,
                           DX9CALL_SETTEXTURE, DX9CALL_SETTRANSFORM, DX9CALL_SETMATERIAL, DX9CALL_SETLIGHT,
                           DX9CALL_LIGHTENABLE, DX9CALL_SETVIEWPORT, DX9CALL_SETFVF, DX9CALL_SETSTREAMSOURCE,
                           DX9CALL_SETINDICES, DX9CALL_SETRENDERTARGET, DX9CALL_SETDEPTHSTENCILSURFACE})
    current[DX9STAT_STATECHANGES] += static_cast<int>(calls[kind]);
  // Texture sets are counted here and among the state changes too: 5 render states and 3 textures
  // give 8 state changes and 3 texture sets.
  current[DX9STAT_TEXTURESETS] += static_cast<int>(calls[DX9CALL_SETTEXTURE]);
  current[DX9STAT_CLEARS] += static_cast<int>(calls[DX9CALL_CLEAR]);
}

void D3dStatsAccumulate() {
  // The device's counts must be brought in first, or the latest calls would be left out of the
  // figures. Each counter then feeds the total, the maximum and the last value before it is
  // cleared for the next round.
  D3dStatsCollect();
  for (int i = 0; i < DX9_STATS_COUNTERS; ++i) {
    // Counters 8 and 9 (indices 7 and 8) are not totalled.
    if (i != 7 && i != 8)
      gDx9.statsTotal[i] += gDx9.statsCurrent[i];
    if (gDx9.statsCurrent[i] > gDx9.statsMax[i])
      gDx9.statsMax[i] = gDx9.statsCurrent[i];
    gDx9.statsLast[i] = gDx9.statsCurrent[i];
    gDx9.statsCurrent[i] = 0;
  }
}

void D3dStatsReset() {
  // statsLast keeps the figures of the latest accumulation. The device's own counts are not taken
  // here, so calls made since the last collection still enter the next one.
  std::memset(gDx9.statsCurrent, 0, sizeof(gDx9.statsCurrent));
  std::memset(gDx9.statsTotal, 0, sizeof(gDx9.statsTotal));
  std::memset(gDx9.statsMax, 0, sizeof(gDx9.statsMax));
}
