// Direct3D device kernel: loads the Direct3D library, creates the one object
// and the one device, keeps the presentation parameters for every reset,
// reports and recovers device loss, and offers frame calls, sizes, the safe
// area, display-mode listing and back-buffer read-back. Its state is the
// module record gDx9 (Src/Dx9KernelState.h). Window thread only.
#pragma once

#include <cstdint>

#include "Src/Dx9KernelState.h"

// The mip bias the device's start-up sets on samplers 0-2; a stage that
// samples unbiased for a while puts it back.
constexpr float D3DK_SAMPLER_LOD_BIAS = -1.0f;

// Flags of D3dCreateDevice
enum {
  D3DK_SOFTWARE_VP = 1,     // software vertex processing even with hardware T&L
  D3DK_VSYNC = 2,           // full screen: wait for the vertical retrace
  D3DK_TWO_BACKBUFFERS = 4, // full screen: two back buffers
  D3DK_LOCKABLE = 16,       // lockable back buffer
};

// Library and start-up (0 or -1)
int D3dLoadLibrary();
void D3dFreeLibrary();
int D3dLibraryLoaded();
int D3dInit();
int D3dCreateDevice(int adapter, SLWINDOW window, int windowed, int width, int height,
                    uint32_t displayFormat, int flags);
int D3dShutdown();
// The "D3D8 Error" box with the error's symbolic name.
void D3dErrorBox(HRESULT error);

// Depth-stencil formats: the first accepted of D32, D24S8, D24X4S4, D24X8,
// D15S1, D16, or 0 when none is.
uint32_t D3dChooseDepthFormat(Dx9Object *direct3d, int adapter, uint32_t displayFormat);
int D3dDepthFormatOk(Dx9Object *direct3d, int adapter, uint32_t depthFormat,
                     uint32_t adapterFormat, uint32_t renderTargetFormat);
int D3dDepthBits(uint32_t format);
int D3dStencilBits(uint32_t format);

// Frames and sizes
int D3dBeginScene();
int D3dEndScene();
HRESULT D3dClearRect(uint32_t flags, int left, int top, int right, int bottom);
int D3dPresent();
// The draws sent so far start on the rasterizer while the frame goes on.
void D3dFlush();
int D3dPresentFull();
int D3dPresentRegion(SLWINDOW window, int width, int height);
void D3dSetPresentWindow(SLWINDOW window);
void D3dSetBackBufferSize(int width, int height);
void D3dSetSafeArea(float fraction);
void D3dUpdateSafeArea();

// Device loss
int D3dDeviceOk();
int D3dDeviceNeedsReset();
int D3dReset();
int D3dCheckDevice();
int D3dResetDevice();
int D3dResize(int width, int height);

// Display modes (developer log)
int D3dListModes();
// Whether the adapter offers a full-screen mode of that size (in any format).
int D3dHasDisplayMode(int adapter, int width, int height);
// The number of adapters (displays); 0 before D3dInit.
int D3dAdapterCount();
const char *D3dFormatName(uint32_t format);

// Back buffer
// The 32-bit word of the current render target at (x, y); 0 when the
// coordinates lie outside it or the target cannot be read.
uint32_t D3dReadBackBufferPixel(int x, int y);
// The top-left width x height of the current render target (cut to its
// size) as a 32-bit image (IMGFMT_A8R8G8B8; alpha as the target holds it);
// null when it cannot be read. The caller frees it (ImgFree).
struct IMAGE;
IMAGE *D3dReadBackBuffer(int width, int height);
void D3dCopyRows(void *dst, int dstPitch, const void *src, int srcPitch, int rowBytes, int rows);
void D3dSetPalette(const PALETTEENTRY *entries);
// Straight to the device, bypassing the cache.
void D3dSetNormalizeNormals(int flag);

// State cache and statistics
void D3dResetStateCache();
void D3dStatsAccumulate();
void D3dStatsReset();
