// The Direct3D 9 device stand-in. Keeps a full shadow of the Direct3D state
// (render, stage and sampler states, textures, transforms, material, lights,
// viewport, vertex format, stream and indices) and hands it to its back end
// only at draw, clear and present. Validates as Direct3D does
// (D3DERR_INVALIDCALL on a bad stage, state or size), counts live
// default-pool resources (a reset is refused while one is alive) and answers
// the cooperative-level test as the test hooks script it (OK on GL).
// Window thread only, except resource creation and locking.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/d3d9/Dx9Backend.h"
#include "platform/d3d9/Dx9Resource.h"
#include "platform/d3d9/Dx9State.h"
#include "platform/d3d9/Dx9Types.h"

class Dx9Device {
public:
  // Made by Dx9Object::CreateDevice.
  Dx9Device(std::unique_ptr<Dx9Backend> backend, const D3DDEVICE_CREATION_PARAMETERS &creation,
            const D3DPRESENT_PARAMETERS &params, const D3DCAPS9 &caps);
  uint32_t AddRef();
  uint32_t Release();

  HRESULT TestCooperativeLevel();
  HRESULT Reset(D3DPRESENT_PARAMETERS *params);
  HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS *out) const;
  HRESULT GetDeviceCaps(D3DCAPS9 *out) const;
  const D3DPRESENT_PARAMETERS &GetPresentParameters() const { return params; }

  HRESULT BeginScene();
  HRESULT EndScene();
  // count 0 with rects null: the whole viewport; otherwise one or more
  // rectangles, each limited to the viewport.
  HRESULT Clear(uint32_t count, const D3DRECT *rects, uint32_t flags, D3DCOLOR color, float z,
                uint32_t stencil);
  // Source rectangle, destination rectangle and window are accepted as
  // Direct3D takes them; the back buffer's top-left region is what shows.
  HRESULT Present(const RECT *source, const RECT *dest, PLATWINDOW *window, const void *dirty);

  HRESULT SetRenderState(uint32_t state, uint32_t value);
  HRESULT GetRenderState(uint32_t state, uint32_t *value) const;
  HRESULT SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value);
  HRESULT GetTextureStageState(uint32_t stage, uint32_t type, uint32_t *value) const;
  HRESULT SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value);
  HRESULT GetSamplerState(uint32_t sampler, uint32_t type, uint32_t *value) const;
  HRESULT SetTexture(uint32_t stage, Dx9Texture *texture);
  HRESULT GetTexture(uint32_t stage, Dx9Texture **texture);
  HRESULT SetTransform(uint32_t transform, const D3DMATRIX *matrix);
  HRESULT GetTransform(uint32_t transform, D3DMATRIX *matrix) const;
  HRESULT SetMaterial(const D3DMATERIAL9 *material);
  HRESULT GetMaterial(D3DMATERIAL9 *material) const;
  HRESULT SetLight(uint32_t index, const D3DLIGHT9 *light);
  HRESULT GetLight(uint32_t index, D3DLIGHT9 *light) const;
  HRESULT LightEnable(uint32_t index, int enable);
  HRESULT GetLightEnable(uint32_t index, int *enable) const;
  HRESULT SetViewport(const D3DVIEWPORT9 *viewport);
  HRESULT GetViewport(D3DVIEWPORT9 *viewport) const;
  HRESULT SetFVF(uint32_t fvf);
  HRESULT GetFVF(uint32_t *fvf) const;
  HRESULT SetStreamSource(uint32_t stream, Dx9VertexBuffer *buffer, uint32_t offset, uint32_t stride);
  HRESULT SetIndices(Dx9IndexBuffer *buffer);
  // Every binding of resource (texture stages, stream, indices) made null.
  void Unbind(const Dx9Resource *resource);

  HRESULT DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primCount);
  HRESULT DrawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t minIndex,
                               uint32_t numVertices, uint32_t startIndex, uint32_t primCount);

  HRESULT SetGammaRamp(uint32_t swapChain, uint32_t flags, const D3DGAMMARAMP *ramp);
  void GetGammaRamp(uint32_t swapChain, D3DGAMMARAMP *ramp) const;
  HRESULT SetPaletteEntries(uint32_t palette, const PALETTEENTRY *entries);
  HRESULT SetCurrentTexturePalette(uint32_t palette);

  HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool,
                             Dx9VertexBuffer **out);
  HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
                            Dx9IndexBuffer **out);
  HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                        uint32_t format, uint32_t pool, Dx9Texture **out);
  HRESULT CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, uint32_t format,
                            uint32_t pool, Dx9CubeTexture **out);
  // The back buffer: a surface whose lock reads pixels back.
  HRESULT GetBackBuffer(uint32_t swapChain, uint32_t index, uint32_t type, Dx9Surface **out);

  // Render targets: the back buffer or a level of a render-target texture
  // (index 0 only). Setting one makes the viewport the whole target.
  HRESULT SetRenderTarget(uint32_t index, Dx9Surface *surface);
  HRESULT GetRenderTarget(uint32_t index, Dx9Surface **out);
  // Depth: a depth-stencil surface or depth texture level, the automatic
  // depth buffer, or null for none. Get answers D3DERR_NOTFOUND for none.
  HRESULT SetDepthStencilSurface(Dx9Surface *surface);
  HRESULT GetDepthStencilSurface(Dx9Surface **out);
  // D24S8 only, without multisampling; default pool.
  HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format,
                                    uint32_t multiSample, uint32_t multiSampleQuality, int discard,
                                    Dx9Surface **out);
  // Copies a rectangle (null: the whole source) of the back buffer or a
  // texture level to a point (null: the top-left corner) of a texture level
  // of the same format (the two 32-bit colour formats mix; the back buffer
  // counts as 32-bit, as it reads back). Direct3D wants a system-memory
  // source; here any pool serves. Depth and compressed formats are refused.
  HRESULT UpdateSurface(Dx9Surface *source, const RECT *sourceRect, Dx9Surface *dest,
                        const POINT *destPoint);

  // Layer plumbing: resources, back ends, tests.
  Dx9Backend *GetBackend() const { return backend.get(); }
  const Dx9State &GetState() const { return state; }
  int LiveDefaultPoolResources() const { return liveDefaultPool.load(); }
  // Every resource holds the device until it dies (any thread).
  void AttachResource(uint32_t pool);
  void DetachResource(uint32_t pool);
  void QueueTextureNameDelete(uint32_t name);
  void QueueBufferNameDelete(uint32_t name);
  HRESULT ReadBackBuffer(int x, int y, int w, int h, uint8_t *dst, int pitch);
  HRESULT WriteBackBuffer(int x, int y, int w, int h, const uint8_t *src, int pitch);
  // What a wait on an event query does: returns once every call sent so
  // far has been drawn.
  void Finish();
  // What an event query issued with a flush does: the calls sent so far
  // start drawing while the caller goes on.
  void Flush();
  // The buffer back-buffer locks read into, kept between locks; null while
  // another lock holds it (that lock uses its own).
  std::vector<uint8_t> *BorrowReadBackBuffer();
  void ReturnReadBackBuffer();
  HRESULT ReadTextureLevel(Dx9Texture &texture, uint32_t level);
  // The calls of each kind (DX9CALL_KINDS counts) since the last take,
  // into out; the counts start again from 0.
  void TakeCallCounts(uint32_t *out);

private:
  ~Dx9Device();
  void Note(Dx9CallKind kind, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0);
  void ReleaseBindings();
  void TargetSize(uint32_t *width, uint32_t *height) const;
  // Bytes of a source rectangle, rows of width x pixel size, top row first.
  HRESULT ReadSurfaceRect(Dx9Surface *source, const RECT &rect, uint32_t pixelBytes,
                          std::vector<uint8_t> *out);
  void FlushDeadNames();
  HRESULT Submit(const Dx9Draw &draw);

  std::unique_ptr<Dx9Backend> backend;
  uint32_t callCounts[DX9CALL_KINDS] = {};
  D3DDEVICE_CREATION_PARAMETERS creation;
  D3DPRESENT_PARAMETERS params;
  D3DCAPS9 caps;
  Dx9State state;
  D3DGAMMARAMP gamma;
  std::atomic<uint32_t> refs{1};
  std::atomic<uint32_t> resourceRefs{0};
  std::atomic<int> liveDefaultPool{0};
  bool inScene = false;
  std::mutex deadLock;
  std::vector<uint32_t> deadTextureNames, deadBufferNames;
  std::vector<uint8_t> readBack;
  bool readBackLent = false;
};
