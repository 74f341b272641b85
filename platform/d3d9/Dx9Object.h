// The Direct3D 9 object stand-in: adapters are SDL displays, modes their SDL
// modes, capabilities and depth formats a fixed table of what GL 2.1 on
// Mesa gives; it creates the one device, drawing with GL on the focus
// window (or recording calls when the test hooks ask for it).
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/d3d9/Dx9Types.h"

class Dx9Device;

class Dx9Object {
public:
  // null when the SDK version is not 32 or no video driver can be had.
  static Dx9Object *Create(uint32_t sdkVersion);
  uint32_t AddRef();
  uint32_t Release();

  uint32_t GetAdapterCount() const;
  HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t flags, D3DADAPTER_IDENTIFIER9 *out) const;
  // Modes of a display format. Every SDL mode is listed under X8R8G8B8 and
  // R5G6B5 whatever its own depth, so both the 32- and 16-bit lists fill.
  uint32_t GetAdapterModeCount(uint32_t adapter, uint32_t format) const;
  HRESULT EnumAdapterModes(uint32_t adapter, uint32_t format, uint32_t mode, D3DDISPLAYMODE *out) const;
  // The desktop mode, reported as X8R8G8B8.
  HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE *out) const;
  HRESULT GetDeviceCaps(uint32_t adapter, uint32_t deviceType, D3DCAPS9 *out) const;
  HRESULT CheckDeviceFormat(uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat,
                            uint32_t usage, uint32_t resourceType, uint32_t checkFormat) const;
  HRESULT CheckDepthStencilMatch(uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat,
                                 uint32_t renderTargetFormat, uint32_t depthFormat) const;
  // Windowed with a zero back-buffer size takes the window's client size.
  HRESULT CreateDevice(uint32_t adapter, uint32_t deviceType, PLATWINDOW *focusWindow,
                       uint32_t behaviorFlags, D3DPRESENT_PARAMETERS *params, Dx9Device **out);

private:
  Dx9Object() = default;
  ~Dx9Object();
  bool DepthFormatAccepted(uint32_t format) const;
  std::atomic<uint32_t> refs{1};
};

// The library load of the original, kept so callers keep their order: a
// handle, its create entry, and the unload. The test hooks make the load fail.
typedef Dx9Object *(*Dx9CreateFn)(uint32_t sdkVersion);
void *Dx9LibraryLoad();
Dx9CreateFn Dx9LibraryEntry(void *library);
void Dx9LibraryFree(void *library);
