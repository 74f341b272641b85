/*
 * Stands in for the Direct3D 9 library and its root object on top of SDL. A loaded library handle
 * yields Create, which starts video and returns the object; its queries are answered from SDL's
 * display data, fixed limits and the test hooks. CreateDevice then checks the request, picks the
 * GL or the recording back end, configures it and passes it to a new device. The object counts its
 * references, and the last Release gives its hold on SDL video back.
 */
#include "platform/d3d9/Dx9Object.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/d3d9/Dx9Device.h"
#include "platform/d3d9/Dx9GlBackend.h"
#include "platform/d3d9/Dx9RecordBackend.h"
#include "platform/d3d9/Dx9TestHooks.h"
#include "platform/window/PlatWindowSdl.h"

namespace {
// What the software GL gives: 16384 textures, 8 units, 8 lights.
constexpr uint32_t kMaxTexture = 16384;
// GetDeviceCaps reports this one number for stages, textures and lights, so changing it moves all
// three.
constexpr uint32_t kUnits = 8;
const uint32_t kDepthFormats[] = {D3DFMT_D24S8, D3DFMT_D24X8, D3DFMT_D16};

// Formats outside the table become D3DFMT_UNKNOWN, which keeps their modes out of a list asked for
// by, say, A8R8G8B8.
uint32_t Dx9FormatOfSdl(uint32_t sdlFormat) {
  switch (sdlFormat) {
  case SDL_PIXELFORMAT_ARGB8888: return D3DFMT_A8R8G8B8;
  case SDL_PIXELFORMAT_RGB888: return D3DFMT_X8R8G8B8;
  case SDL_PIXELFORMAT_RGB565: return D3DFMT_R5G6B5;
  case SDL_PIXELFORMAT_RGB555: return D3DFMT_X1R5G5B5;
  case SDL_PIXELFORMAT_ARGB1555: return D3DFMT_A1R5G5B5;
  case SDL_PIXELFORMAT_ARGB2101010: return D3DFMT_A2R10G10B10;
  default: return D3DFMT_UNKNOWN;
  }
}

// The modes listed under a format, without repeats.
std::vector<D3DDISPLAYMODE> Dx9ModesOf(uint32_t adapter, uint32_t format) {
  std::vector<D3DDISPLAYMODE> modes;
  int count = SDL_GetNumDisplayModes(static_cast<int>(adapter));
  // Under these two formats a mode is listed whatever its own pixel format, so an RGB888 mode also
  // appears under R5G6B5.
  bool everyMode = format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5;
  // Failed, mismatched and repeated modes are skipped, so a position in the result is not SDL's
  // mode index.
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode sdl;
    if (SDL_GetDisplayMode(static_cast<int>(adapter), i, &sdl) != 0)
      continue;
    // Headless drivers list one empty mode: the desktop's size stands for it.
    if ((sdl.w <= 0 || sdl.h <= 0) && SDL_GetDesktopDisplayMode(static_cast<int>(adapter), &sdl) != 0)
      continue;
    // After the desktop fallback sdl holds the desktop's format as well, and that is the one
    // compared here.
    if (!everyMode && Dx9FormatOfSdl(sdl.format) != format)
      continue;
    D3DDISPLAYMODE mode = {static_cast<uint32_t>(sdl.w), static_cast<uint32_t>(sdl.h),
                           static_cast<uint32_t>(sdl.refresh_rate), format};
    // The format needs no comparing, as each entry carries the requested one. Two SDL modes
    // differing only in pixel format therefore merge into one.
    bool seen = std::any_of(modes.begin(), modes.end(), [&](const D3DDISPLAYMODE &m) {
      return m.Width == mode.Width && m.Height == mode.Height && m.RefreshRate == mode.RefreshRate;
    });
    if (!seen)
      modes.push_back(mode);
  }
  return modes;
}
}  // namespace

// The token's address serves only as a non-null handle. It is static and shared by all loads,
// which is why Dx9LibraryFree has nothing to release.
void *Dx9LibraryLoad() {
  static int token;
  return Dx9Hooks().libraryMissing ? nullptr : &token;
}

Dx9CreateFn Dx9LibraryEntry(void *library) { return library ? &Dx9Object::Create : nullptr; }

void Dx9LibraryFree(void *) {}

Dx9Object *Dx9Object::Create(uint32_t sdkVersion) {
  // The version is tested first, so a mismatch returns without starting video.
  if (sdkVersion != D3D_SDK_VERSION || PlatWindowStartVideo() != 0)
    return nullptr;
  // The device's pixel format (D24S8, GL 2.1) is set by the window layer when
  // an OpenGL window is made.
  return new Dx9Object();
}

// SDL counts the starts of a subsystem; this gives one back, and video shuts down only when none
// is left.
Dx9Object::~Dx9Object() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

uint32_t Dx9Object::AddRef() { return ++refs; }

uint32_t Dx9Object::Release() {
  // The count is copied out because the member no longer exists after the delete.
  uint32_t left = --refs;
  if (left == 0)
    delete this;
  return left;
}

uint32_t Dx9Object::GetAdapterCount() const {
  int n = SDL_GetNumVideoDisplays();
  // SDL reports failure as a negative number. Turning it into 0 makes the adapter checks in the
  // other methods reject every index.
  return n > 0 ? static_cast<uint32_t>(n) : 0;
}

HRESULT Dx9Object::GetAdapterIdentifier(uint32_t adapter, uint32_t, D3DADAPTER_IDENTIFIER9 *out) const {
  if (!out || adapter >= GetAdapterCount())
    return D3DERR_INVALIDCALL;
  const char *name = SDL_GetDisplayName(static_cast<int>(adapter));
  const char *driver = SDL_GetCurrentVideoDriver();
  // SDL may return null for either name, hence the fallbacks; snprintf cuts a long name to the
  // field and still terminates it.
  std::snprintf(out->Description, sizeof(out->Description), "%s", name ? name : "Display");
  std::snprintf(out->Driver, sizeof(out->Driver), "%s", driver ? driver : "SDL");
  return D3D_OK;
}

uint32_t Dx9Object::GetAdapterModeCount(uint32_t adapter, uint32_t format) const {
  if (adapter >= GetAdapterCount())
    return 0;
  // Uses the same list as EnumAdapterModes, so indices from 0 to this count less one are valid
  // there while the displays stay unchanged.
  return static_cast<uint32_t>(Dx9ModesOf(adapter, format).size());
}

HRESULT Dx9Object::EnumAdapterModes(uint32_t adapter, uint32_t format, uint32_t mode,
                                    D3DDISPLAYMODE *out) const {
  if (!out || adapter >= GetAdapterCount())
    return D3DERR_INVALIDCALL;
  std::vector<D3DDISPLAYMODE> modes = Dx9ModesOf(adapter, format);
  if (mode >= modes.size())
    return D3DERR_INVALIDCALL;
  *out = modes[mode];
  return D3D_OK;
}

// X8R8G8B8 is reported whatever format SDL gives for the desktop; on failure out is left
// untouched.
HRESULT Dx9Object::GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE *out) const {
  SDL_DisplayMode sdl;
  if (!out || adapter >= GetAdapterCount() ||
      SDL_GetDesktopDisplayMode(static_cast<int>(adapter), &sdl) != 0)
    return D3DERR_INVALIDCALL;
  *out = {static_cast<uint32_t>(sdl.w), static_cast<uint32_t>(sdl.h),
          static_cast<uint32_t>(sdl.refresh_rate), D3DFMT_X8R8G8B8};
  return D3D_OK;
}

HRESULT Dx9Object::GetDeviceCaps(uint32_t adapter, uint32_t deviceType, D3DCAPS9 *out) const {
  if (!out || adapter >= GetAdapterCount())
    return D3DERR_INVALIDCALL;
  *out = {};
  // Caps not set below stay zero from the clearing above.
  out->DeviceType = deviceType;
  out->AdapterOrdinal = adapter;
  out->DevCaps = Dx9Hooks().noHardwareTnL ? 0u : uint32_t(D3DDEVCAPS_HWTRANSFORMANDLIGHT);
  out->MaxTextureWidth = out->MaxTextureHeight = kMaxTexture;
  out->MaxTextureBlendStages = out->MaxSimultaneousTextures = kUnits;
  out->MaxActiveLights = kUnits;
  return D3D_OK;
}

bool Dx9Object::DepthFormatAccepted(uint32_t format) const {
  // A non-empty hook list replaces the built-in formats rather than adding to them.
  const std::vector<uint32_t> &hooked = Dx9Hooks().depthFormats;
  if (!hooked.empty())
    return std::find(hooked.begin(), hooked.end(), format) != hooked.end();
  return std::find(std::begin(kDepthFormats), std::end(kDepthFormats), format) !=
         std::end(kDepthFormats);
}

HRESULT Dx9Object::CheckDeviceFormat(uint32_t adapter, uint32_t, uint32_t, uint32_t usage,
                                     uint32_t resourceType, uint32_t checkFormat) const {
  if (adapter >= GetAdapterCount())
    return D3DERR_INVALIDCALL;
  // Depth usage is decided first: D24S8 can pass as a surface but not as a texture. Without that
  // usage only textures can pass, so other resource types end as not available.
  bool ok = false;
  if (usage & D3DUSAGE_DEPTHSTENCIL)
    ok = resourceType == D3DRTYPE_SURFACE && DepthFormatAccepted(checkFormat);
  else if (resourceType == D3DRTYPE_TEXTURE)
    ok = Dx9Texture::FormatSupported(checkFormat);
  return ok ? D3D_OK : D3DERR_NOTAVAILABLE;
}

// Only the depth format decides; the adapter and render target formats are ignored.
HRESULT Dx9Object::CheckDepthStencilMatch(uint32_t adapter, uint32_t, uint32_t, uint32_t,
                                          uint32_t depthFormat) const {
  if (adapter >= GetAdapterCount())
    return D3DERR_INVALIDCALL;
  return DepthFormatAccepted(depthFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Dx9Object::CreateDevice(uint32_t adapter, uint32_t deviceType, PLATWINDOW *focusWindow,
                                uint32_t behaviorFlags, D3DPRESENT_PARAMETERS *params,
                                Dx9Device **out) {
  if (!params || !out)
    return D3DERR_INVALIDCALL;
  *out = nullptr;
  // The forced result comes before the remaining checks, so a test gets its chosen error even with
  // otherwise invalid arguments, and out is already null.
  if (Dx9Hooks().createDeviceResult != D3D_OK)
    return Dx9Hooks().createDeviceResult;
  bool record = Dx9Hooks().recordBackend;
  // The recording back end can do without a window; the GL one draws on it.
  if (adapter >= GetAdapterCount() || (!record && !focusWindow))
    return D3DERR_INVALIDCALL;
  if (params->EnableAutoDepthStencil && !DepthFormatAccepted(params->AutoDepthStencilFormat))
    return D3DERR_INVALIDCALL;
  // One zero dimension replaces both: 800x0 on a 1024x768 window becomes 1024x768. The size is
  // written into the caller's params and stays there even if a later step fails.
  if (params->Windowed && focusWindow && (params->BackBufferWidth == 0 || params->BackBufferHeight == 0)) {
    int w = 0, h = 0;
    SDL_GetWindowSize(PlatWindowSdl(focusWindow), &w, &h);
    params->BackBufferWidth = static_cast<uint32_t>(w);
    params->BackBufferHeight = static_cast<uint32_t>(h);
  }
  // Still zero for a full-screen request without a size, or a windowed one with no window to
  // measure.
  if (params->BackBufferWidth == 0 || params->BackBufferHeight == 0)
    return D3DERR_INVALIDCALL;
  std::unique_ptr<Dx9Backend> backend;
  if (record)
    backend.reset(new Dx9RecordBackend());
  else
    backend.reset(new Dx9GlBackend(focusWindow));
  HRESULT hr = backend->Configure(*params);
  // Returning here destroys the back end through its unique_ptr and leaves out null.
  if (hr != D3D_OK)
    return hr;
  D3DCAPS9 caps;
  // The result is not tested, because the adapter was checked above and the pointer is not null.
  GetDeviceCaps(adapter, deviceType, &caps);
  D3DDEVICE_CREATION_PARAMETERS creation = {adapter, deviceType, focusWindow, behaviorFlags};
  *out = new Dx9Device(std::move(backend), creation, *params, caps);
  return D3D_OK;
}
