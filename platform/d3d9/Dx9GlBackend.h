// The GL 2.1 fixed-function back end: one GL context on the focus window.
// Translates the device's state at each draw (only groups that changed reach
// GL), makes the GL boundary conversions (see Dx9GlConvert.h), keeps lights
// in world space by re-sending them under the view, binds a 1x1 white
// texture to active stages without one, limits clears to the viewport and
// uploads textures lazily. Static vertex and index buffers are copied into
// GL buffer objects once (again after a lock); dynamic ones are read as
// client arrays at each draw. Render-target and depth textures are drawn into
// through one framebuffer object, upside down so that their rows come out
// top row first as uploaded textures' do (winding turns over with them).
// Window thread only.
#pragma once

#include <cstdint>

#include "platform/d3d9/Dx9Backend.h"
#include "platform/d3d9/Dx9Resource.h"

struct SDL_Window;

class Dx9GlBackend : public Dx9Backend {
public:
  explicit Dx9GlBackend(PLATWINDOW *window);
  ~Dx9GlBackend() override;
  HRESULT Configure(const D3DPRESENT_PARAMETERS &params) override;
  HRESULT Clear(const Dx9State &state, const D3DRECT *rect, uint32_t flags, D3DCOLOR color,
                float z, uint32_t stencil) override;
  HRESULT Draw(const Dx9State &state, const Dx9Draw &draw) override;
  HRESULT Present() override;
  void Finish() override;
  void Flush() override;
  HRESULT ReadPixels(int x, int y, int w, int h, uint8_t *dst, int pitch) override;
  HRESULT WritePixels(int x, int y, int w, int h, const uint8_t *src, int pitch) override;
  void SetGammaRamp(const D3DGAMMARAMP &ramp) override;
  void DeleteTextureName(uint32_t name) override;
  void DeleteBufferName(uint32_t name) override;
  size_t HeldLevelBytes(uint32_t format, uint32_t width, uint32_t height) const override;
  size_t HeldBufferBytes(size_t bytes, bool writtenOnce) const override;
  HRESULT ReadTextureLevel(Dx9Texture &texture, uint32_t level) override;

private:
  int DrawableHeight() const;
  // The GL framebuffer for the state's render target and depth surface.
  HRESULT BindTarget(const Dx9State &state);
  void SetWindowOrientation();
  bool TurnsPictureOver() const;
  // A target texture's GL name, its new levels uploaded.
  uint32_t TargetTextureName(Dx9Texture &texture);
  // GL's bottom row of a rectangle in the bound target.
  int TargetRow(int top, int height) const;
  void ApplyRaster(const Dx9State &state);
  void ApplyLights(const Dx9State &state);
  void ApplyMaterial(const Dx9State &state, bool colorMaterial);
  bool UnitUnchanged(const Dx9State &state, uint32_t unit) const;
  void ApplyStages(const Dx9State &state, uint32_t activeUnits);
  void ApplyUnit(const Dx9State &state, uint32_t unit);
  void BindTexture(const Dx9State &state, uint32_t unit);
  // One level of a texture into GL's image target (a 2-D texture or a cube
  // face); DXT levels go compressed, or decoded without S3TC.
  void UploadLevel(uint32_t image, uint32_t format, uint32_t index, const Dx9Texture::Level &level);
  // The GL buffer object holding a static buffer's bytes (made or
  // refreshed when they changed), bound to target; 0 (and none bound) for
  // a dynamic one, whose bytes go as client arrays.
  uint32_t BindBufferObject(uint32_t target, Dx9Buffer *buffer);
  void ApplyArrays(const Dx9State &state, const uint8_t *vertices, uint32_t stride,
                   const struct Dx9FvfLayout &layout, uint32_t activeUnits);

  SDL_Window *window;
  void *context = nullptr;  // SDL_GLContext
  uint32_t whiteTexture = 0;
  bool s3tc = false;  // the driver takes DXT levels as they are
  // What GL was last given; a group is re-sent when it differs.
  bool rasterValid = false;
  uint32_t rasterStates[DX9_RENDER_STATES];
  bool lightsValid = false;
  D3DMATRIX lightsView;
  std::vector<uint8_t> readRows;  // read-back rows, kept between reads
  std::vector<Dx9LightSlot> lightsSent;
  bool materialValid = false;
  bool colorMaterialOn = false;
  D3DMATERIAL9 materialSent;
  uint32_t specularSent = 0;
  bool stagesValid = false;
  uint32_t unitsOn = 0, unitsOff = 0;  // units GL has set up, switched off (bit per unit)
  uint32_t stagesSent[DX9_MAX_STAGES][DX9_STAGE_STATES];
  uint32_t samplersSent[DX9_MAX_STAGES][DX9_SAMPLER_STATES];
  Dx9Texture *texturesSent[DX9_MAX_STAGES];
  D3DMATRIX textureMatricesSent[DX9_MAX_STAGES];
  uint32_t factorSent = 0;
  uint32_t arrayBound = 0, elementsBound = 0;  // GL buffer objects bound now
  // Drawing into a texture: the framebuffer object and what it holds.
  uint32_t framebuffer = 0;
  bool intoTexture = false;
  // The window drawn with GL's window origin at the top (ARB_clip_control).
  void (*clipControl)(unsigned origin, unsigned depth) = nullptr;
  uint32_t colorAttached = 0, colorLevelAttached = 0, depthAttached = 0, depthLevelAttached = 0;
  // Frames the program may run ahead of the drawing, as Direct3D's present
  // queue allows: without a bound a software rasterizer queues every frame
  // the program submits and its memory grows without end.
  enum { FRAMES_IN_FLIGHT = 2 };
  void *frameFences[FRAMES_IN_FLIGHT] = {};  // GLsync of the frames presented
  int nextFence = 0;
  void WaitForOldFrame();
};
