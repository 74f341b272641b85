/*
 * Implements the Direct3D 9 device calls on top of an exchangeable back end. Set calls check their
 * arguments and store them in one state block, which Clear and the draw calls hand whole to the
 * back end. Bindings in that block own references, and the device itself lives until both its
 * callers and its resources have let go. GL names of dead resources are queued under a lock and
 * deleted at the next clear, draw or present. Most calls are noted before they are checked, so
 * refused ones are counted too.
 */
#include "platform/d3d9/Dx9Device.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "platform/d3d9/Dx9Fvf.h"
#include "platform/d3d9/Dx9TestHooks.h"
#include "platform/sys/PlatHeap.h"

namespace {
// Sizes past these are refused rather than allocated.
constexpr uint32_t kMaxBufferBytes = 256u << 20;
// An exclusive bound, so 65535 is the highest index; it stops one wild index from growing the
// light table without limit.
constexpr uint32_t kMaxLightIndex = 1u << 16;
constexpr uint32_t kMaxTextureSize = 16384;

// Moves a binding to another resource, or to none with null. The new one is referenced before the
// old one is released, so binding the same resource again cannot drop its last reference. Callers
// passing a bare nullptr must name T, as it cannot be deduced from that.
template <typename T> void Dx9Rebind(T *&slot, T *resource) {
  if (resource)
    resource->AddRef();
  if (slot)
    slot->Release();
  slot = resource;
}
}  // namespace

Dx9Device::Dx9Device(std::unique_ptr<Dx9Backend> backendIn,
                     const D3DDEVICE_CREATION_PARAMETERS &creationIn,
                     const D3DPRESENT_PARAMETERS &paramsIn, const D3DCAPS9 &capsIn)
    : backend(std::move(backendIn)), creation(creationIn), params(paramsIn), caps(capsIn) {
  Dx9StateSetDefaults(&state, params.BackBufferWidth, params.BackBufferHeight,
                      params.EnableAutoDepthStencil != 0);
  for (int i = 0; i < 256; ++i) {
    // A straight ramp over the full 16-bit range: 0 gives 0, 128 gives 32896 and 255 gives 65535.
    uint16_t v = static_cast<uint16_t>(i * 257);
    gamma.red[i] = gamma.green[i] = gamma.blue[i] = v;
  }
}

Dx9Device::~Dx9Device() = default;

uint32_t Dx9Device::AddRef() { return ++refs; }

// Two counts decide the device's life: refs for its callers and resourceRefs for its live
// resources. When the callers are gone the bindings and the back end go at once, but the object
// stays while a resource still points to it.
uint32_t Dx9Device::Release() {
  uint32_t left = --refs;
  if (left == 0) {
    ++resourceRefs;  // the bindings' resources must not delete the device under us
    ReleaseBindings();
    // From here on a surviving resource may still reach the device, which is why the methods test
    // backend for null.
    backend.reset();
    if (--resourceRefs == 0)
      delete this;
  }
  return left;
}

// Counts a live resource; those in the default pool are counted separately because Reset is
// refused while one exists.
void Dx9Device::AttachResource(uint32_t pool) {
  ++resourceRefs;
  if (pool == D3DPOOL_DEFAULT)
    ++liveDefaultPool;
}

void Dx9Device::DetachResource(uint32_t pool) {
  // The pool count is lowered first, since the next step may delete the device. Nothing may touch
  // a member after that step.
  if (pool == D3DPOOL_DEFAULT)
    --liveDefaultPool;
  if (--resourceRefs == 0 && refs.load() == 0)
    delete this;
}

// Counts the call, then passes it on. After the last caller's release there is no back end, and
// only the count remains.
void Dx9Device::Note(Dx9CallKind kind, uint32_t a, uint32_t b, uint32_t c) {
  if (kind < DX9CALL_KINDS)
    ++callCounts[kind];
  if (backend)
    backend->Note(Dx9Call{kind, a, b, c});
}

// Copies the counters and zeroes them, so each call reports what happened since the one before.
// out needs room for the whole callCounts array.
void Dx9Device::TakeCallCounts(uint32_t *out) {
  std::copy(std::begin(callCounts), std::end(callCounts), out);
  std::fill(std::begin(callCounts), std::end(callCounts), 0u);
}

// Drops each reference the state block owns, leaving null bindings. Used when the device dies and
// before a reset.
void Dx9Device::ReleaseBindings() {
  for (Dx9Texture *&t : state.texture)
    Dx9Rebind<Dx9Texture>(t, nullptr);
  Dx9Rebind<Dx9VertexBuffer>(state.stream, nullptr);
  Dx9Rebind<Dx9IndexBuffer>(state.indices, nullptr);
  Dx9Rebind<Dx9Surface>(state.renderTarget, nullptr);
  Dx9Rebind<Dx9Surface>(state.depthStencil, nullptr);
}

// The size drawing is limited to: the bound texture level, or the back buffer when renderTarget is
// null.
void Dx9Device::TargetSize(uint32_t *width, uint32_t *height) const {
  D3DSURFACE_DESC desc{};
  if (state.renderTarget && state.renderTarget->GetDesc(&desc) == D3D_OK) {
    *width = desc.Width;
    *height = desc.Height;
    return;
  }
  *width = params.BackBufferWidth;
  *height = params.BackBufferHeight;
}

void Dx9Device::QueueTextureNameDelete(uint32_t name) {
  // A resource may die on any thread, so the name is just queued here; the back end hears of it
  // from FlushDeadNames.
  std::lock_guard<std::mutex> hold(deadLock);
  deadTextureNames.push_back(name);
}

void Dx9Device::QueueBufferNameDelete(uint32_t name) {
  std::lock_guard<std::mutex> hold(deadLock);
  deadBufferNames.push_back(name);
}

// Deletes the queued names. Callers must have checked backend, which is used here without a test.
void Dx9Device::FlushDeadNames() {
  std::vector<uint32_t> textures, buffers;
  {
    // The lists are swapped out under the lock and worked through after it, so a thread queueing a
    // name does not wait for the back end.
    std::lock_guard<std::mutex> hold(deadLock);
    textures.swap(deadTextureNames);
    buffers.swap(deadBufferNames);
  }
  for (uint32_t name : textures)
    backend->DeleteTextureName(name);
  for (uint32_t name : buffers)
    backend->DeleteBufferName(name);
}

// Device loss

HRESULT Dx9Device::TestCooperativeLevel() {
  // Answers come from the test hooks' queue, one used up per call; with the queue empty the device
  // reports D3D_OK.
  HRESULT answer = D3D_OK;
  std::deque<HRESULT> &script = Dx9Hooks().cooperativeAnswers;
  if (!script.empty()) {
    answer = script.front();
    script.pop_front();
  }
  Note(DX9CALL_TESTCOOPERATIVELEVEL, static_cast<uint32_t>(answer));
  return answer;
}

// Checks come in order: missing parameters or back end, a failure set by the test hooks, then live
// default-pool resources, which Direct3D wants released before a reset. The bindings are untouched
// if one of these refuses.
HRESULT Dx9Device::Reset(D3DPRESENT_PARAMETERS *newParams) {
  HRESULT hr = D3D_OK;
  if (!newParams || !backend)
    hr = D3DERR_INVALIDCALL;
  else if (Dx9Hooks().resetResult != D3D_OK)
    hr = Dx9Hooks().resetResult;
  else if (liveDefaultPool.load() > 0)
    hr = D3DERR_INVALIDCALL;
  if (hr == D3D_OK) {
    // Released before Configure so that no old resource stays bound across the change. If
    // Configure then fails, the bindings are gone but params and the other states keep their old
    // values.
    ReleaseBindings();
    hr = backend->Configure(*newParams);
  }
  if (hr == D3D_OK) {
    params = *newParams;
    // Success returns every state to its default for the new size, so callers must set their
    // states again. It also ends an open scene.
    Dx9StateSetDefaults(&state, params.BackBufferWidth, params.BackBufferHeight,
                        params.EnableAutoDepthStencil != 0);
    inScene = false;
  }
  Note(DX9CALL_RESET, static_cast<uint32_t>(hr));
  return hr;
}

HRESULT Dx9Device::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS *out) const {
  if (!out)
    return D3DERR_INVALIDCALL;
  *out = creation;
  return D3D_OK;
}

HRESULT Dx9Device::GetDeviceCaps(D3DCAPS9 *out) const {
  if (!out)
    return D3DERR_INVALIDCALL;
  *out = caps;
  return D3D_OK;
}

// Frames

HRESULT Dx9Device::BeginScene() {
  Note(DX9CALL_BEGINSCENE);
  // Begin and end must alternate: a second BeginScene without an EndScene between them is refused
  // and leaves the scene open.
  if (inScene)
    return D3DERR_INVALIDCALL;
  inScene = true;
  return D3D_OK;
}

HRESULT Dx9Device::EndScene() {
  Note(DX9CALL_ENDSCENE);
  if (!inScene)
    return D3DERR_INVALIDCALL;
  inScene = false;
  return D3D_OK;
}

HRESULT Dx9Device::Clear(uint32_t count, const D3DRECT *rects, uint32_t flags, D3DCOLOR color,
                         float z, uint32_t stencil) {
  Note(DX9CALL_CLEAR, flags, color, count);
  // At least one known target flag is needed, and a rectangle count above 0 needs the array.
  if (!backend || (count > 0 && !rects) || !(flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)))
    return D3DERR_INVALIDCALL;
  // Depth is either a bound surface or the automatic one; the format is taken from whichever is in
  // use.
  bool depth = state.depthStencil || state.autoDepth;
  uint32_t format = state.depthStencil ? state.depthStencil->GetContainer()->GetFormat()
                                       : params.AutoDepthStencilFormat;
  // Only these formats carry stencil bits.
  bool stencilBits = depth && (format == D3DFMT_D24S8 || format == D3DFMT_D24X4S4 || format == D3DFMT_D15S1);
  // One unusable flag refuses the whole call: colour plus stencil on a depth buffer without
  // stencil clears nothing, not even the colour.
  if (((flags & D3DCLEAR_ZBUFFER) && !depth) || ((flags & D3DCLEAR_STENCIL) && !stencilBits))
    return D3DERR_INVALIDCALL;
  FlushDeadNames();
  // No rectangles means the whole viewport, which the back end is told by null.
  if (count == 0)
    return backend->Clear(state, nullptr, flags, color, z, stencil);
  for (uint32_t i = 0; i < count; ++i) {
    // A failure stops the loop, and rectangles before it stay cleared.
    HRESULT hr = backend->Clear(state, &rects[i], flags, color, z, stencil);
    if (hr != D3D_OK)
      return hr;
  }
  return D3D_OK;
}

HRESULT Dx9Device::Present(const RECT *, const RECT *, PLATWINDOW *, const void *) {
  Note(DX9CALL_PRESENT);
  if (!backend)
    return D3DERR_INVALIDCALL;
  // The queue is only looked at, not used up, so the next TestCooperativeLevel still gives that
  // answer. Whatever the failure at its front is, Present reports a lost device.
  const std::deque<HRESULT> &script = Dx9Hooks().cooperativeAnswers;
  if (!script.empty() && script.front() != D3D_OK)
    return D3DERR_DEVICELOST;
  FlushDeadNames();
  return backend->Present();
}

// States

HRESULT Dx9Device::SetRenderState(uint32_t type, uint32_t value) {
  Note(DX9CALL_SETRENDERSTATE, type, value);
  if (type >= DX9_RENDER_STATES)
    return D3DERR_INVALIDCALL;
  // Only the index is checked. The value is stored as given and first matters when the back end
  // receives the state.
  state.renderState[type] = value;
  return D3D_OK;
}

HRESULT Dx9Device::GetRenderState(uint32_t type, uint32_t *value) const {
  if (type >= DX9_RENDER_STATES || !value)
    return D3DERR_INVALIDCALL;
  *value = state.renderState[type];
  return D3D_OK;
}

HRESULT Dx9Device::SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) {
  Note(DX9CALL_SETTEXTURESTAGESTATE, stage, type, value);
  // Both indices are bounded because they address the state table directly.
  if (stage >= DX9_MAX_STAGES || type >= DX9_STAGE_STATES)
    return D3DERR_INVALIDCALL;
  state.stageState[stage][type] = value;
  return D3D_OK;
}

HRESULT Dx9Device::GetTextureStageState(uint32_t stage, uint32_t type, uint32_t *value) const {
  if (stage >= DX9_MAX_STAGES || type >= DX9_STAGE_STATES || !value)
    return D3DERR_INVALIDCALL;
  *value = state.stageState[stage][type];
  return D3D_OK;
}

HRESULT Dx9Device::SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value) {
  Note(DX9CALL_SETSAMPLERSTATE, sampler, type, value);
  // Samplers share the stage limit, so texture, stage states and sampler states use the same index
  // range.
  if (sampler >= DX9_MAX_STAGES || type >= DX9_SAMPLER_STATES)
    return D3DERR_INVALIDCALL;
  state.samplerState[sampler][type] = value;
  return D3D_OK;
}

HRESULT Dx9Device::GetSamplerState(uint32_t sampler, uint32_t type, uint32_t *value) const {
  if (sampler >= DX9_MAX_STAGES || type >= DX9_SAMPLER_STATES || !value)
    return D3DERR_INVALIDCALL;
  *value = state.samplerState[sampler][type];
  return D3D_OK;
}

HRESULT Dx9Device::SetTexture(uint32_t stage, Dx9Texture *texture) {
  Note(DX9CALL_SETTEXTURE, stage, texture ? 1 : 0);
  if (stage >= DX9_MAX_STAGES)
    return D3DERR_INVALIDCALL;
  // The binding holds its own reference, so the caller may release the texture right after; null
  // empties the stage.
  Dx9Rebind(state.texture[stage], texture);
  return D3D_OK;
}

HRESULT Dx9Device::GetTexture(uint32_t stage, Dx9Texture **texture) {
  if (stage >= DX9_MAX_STAGES || !texture)
    return D3DERR_INVALIDCALL;
  *texture = state.texture[stage];
  // The caller receives a reference to release. An empty stage is no error: it gives null and
  // D3D_OK.
  if (*texture)
    (*texture)->AddRef();
  return D3D_OK;
}

HRESULT Dx9Device::SetTransform(uint32_t transform, const D3DMATRIX *matrix) {
  Note(DX9CALL_SETTRANSFORM, transform);
  // Transform numbers are mapped to a slot of the state table; a negative slot means the number is
  // not supported.
  int slot = Dx9TransformSlot(transform);
  if (slot < 0 || !matrix)
    return D3DERR_INVALIDCALL;
  state.transform[slot] = *matrix;
  return D3D_OK;
}

HRESULT Dx9Device::GetTransform(uint32_t transform, D3DMATRIX *matrix) const {
  int slot = Dx9TransformSlot(transform);
  if (slot < 0 || !matrix)
    return D3DERR_INVALIDCALL;
  *matrix = state.transform[slot];
  return D3D_OK;
}

HRESULT Dx9Device::SetMaterial(const D3DMATERIAL9 *material) {
  Note(DX9CALL_SETMATERIAL);
  if (!material)
    return D3DERR_INVALIDCALL;
  state.material = *material;
  return D3D_OK;
}

HRESULT Dx9Device::GetMaterial(D3DMATERIAL9 *material) const {
  if (!material)
    return D3DERR_INVALIDCALL;
  *material = state.material;
  return D3D_OK;
}

// The table of light slots is the device's, bounded and kept for every
// caller: charged to nobody, so no caller's account keeps it.
static void Dx9GrowLights(std::vector<Dx9LightSlot> *lights, uint32_t count) {
  // The table grows but does not shrink. Setting light 5 in an empty table asks for 6 slots, and
  // the gap 0 to 4 is filled with default lights that are off. Growth may move the slots, so
  // pointers into the table do not survive it.
  if (count <= lights->size())
    return;
  const PLATHEAPNOBODY nobody;
  lights->resize(count, Dx9LightSlot{Dx9DefaultLight(), false});
}

HRESULT Dx9Device::SetLight(uint32_t index, const D3DLIGHT9 *light) {
  Note(DX9CALL_SETLIGHT, index, light ? light->Type : 0);
  // The type must be point, spot or directional, which are consecutive values.
  if (!light || index >= kMaxLightIndex || light->Type < D3DLIGHT_POINT ||
      light->Type > D3DLIGHT_DIRECTIONAL)
    return D3DERR_INVALIDCALL;
  Dx9GrowLights(&state.lights, index + 1);
  // Only the description is replaced; whether the light is on stays as LightEnable left it.
  state.lights[index].light = *light;
  return D3D_OK;
}

HRESULT Dx9Device::GetLight(uint32_t index, D3DLIGHT9 *light) const {
  // Indices past the grown table are refused, while a gap inside it reads back as the default
  // light.
  if (!light || index >= state.lights.size())
    return D3DERR_INVALIDCALL;
  *light = state.lights[index].light;
  return D3D_OK;
}

HRESULT Dx9Device::LightEnable(uint32_t index, int enable) {
  Note(DX9CALL_LIGHTENABLE, index, enable ? 1 : 0);
  if (index >= kMaxLightIndex)
    return D3DERR_INVALIDCALL;
  // A light enabled before it was set gets the default description. Switching one off also creates
  // its slot, so it can be queried afterwards.
  Dx9GrowLights(&state.lights, index + 1);
  state.lights[index].enabled = enable != 0;
  return D3D_OK;
}

HRESULT Dx9Device::GetLightEnable(uint32_t index, int *enable) const {
  if (!enable || index >= state.lights.size())
    return D3DERR_INVALIDCALL;
  *enable = state.lights[index].enabled ? 1 : 0;
  return D3D_OK;
}

HRESULT Dx9Device::SetViewport(const D3DVIEWPORT9 *viewport) {
  Note(DX9CALL_SETVIEWPORT, viewport ? viewport->X : 0, viewport ? viewport->Y : 0,
       viewport ? viewport->Width : 0);
  if (!viewport)
    return D3DERR_INVALIDCALL;
  // Summed in 64 bits: X = 0xFFFFFFFF with Width = 2 would wrap to 1 in 32 bits and pass the test.
  uint64_t right = static_cast<uint64_t>(viewport->X) + viewport->Width;
  uint64_t bottom = static_cast<uint64_t>(viewport->Y) + viewport->Height;
  uint32_t width, height;
  // The limit is the current target, so a viewport for a larger texture must be set after
  // SetRenderTarget.
  TargetSize(&width, &height);
  if (right > width || bottom > height)
    return D3DERR_INVALIDCALL;
  state.viewport = *viewport;
  return D3D_OK;
}

HRESULT Dx9Device::GetViewport(D3DVIEWPORT9 *viewport) const {
  if (!viewport)
    return D3DERR_INVALIDCALL;
  *viewport = state.viewport;
  return D3D_OK;
}

HRESULT Dx9Device::SetFVF(uint32_t fvf) {
  Note(DX9CALL_SETFVF, fvf);
  // Any code is stored; the draw calls refuse one whose layout cannot be worked out.
  state.fvf = fvf;
  return D3D_OK;
}

HRESULT Dx9Device::GetFVF(uint32_t *fvf) const {
  if (!fvf)
    return D3DERR_INVALIDCALL;
  *fvf = state.fvf;
  return D3D_OK;
}

HRESULT Dx9Device::SetStreamSource(uint32_t stream, Dx9VertexBuffer *buffer, uint32_t offset,
                                   uint32_t stride) {
  Note(DX9CALL_SETSTREAMSOURCE, stream, offset, stride);
  // The state has room for one stream, so other numbers are refused.
  if (stream != 0)
    return D3DERR_INVALIDCALL;
  Dx9Rebind(state.stream, buffer);
  // Offset and stride are not compared with the buffer here; each draw does that with its own
  // vertex range.
  state.streamOffset = offset;
  state.streamStride = stride;
  return D3D_OK;
}

HRESULT Dx9Device::SetIndices(Dx9IndexBuffer *buffer) {
  Note(DX9CALL_SETINDICES);
  Dx9Rebind(state.indices, buffer);
  return D3D_OK;
}

// Takes a resource out of every texture stage, the stream and the indices. Releasing a binding may
// free the resource, so the pointer is only compared and not followed.
void Dx9Device::Unbind(const Dx9Resource *resource) {
  for (Dx9Texture *&texture : state.texture)
    if (texture == resource)
      Dx9Rebind<Dx9Texture>(texture, nullptr);
  if (state.stream == resource)
    Dx9Rebind<Dx9VertexBuffer>(state.stream, nullptr);
  if (state.indices == resource)
    Dx9Rebind<Dx9IndexBuffer>(state.indices, nullptr);
}

// Drawing

HRESULT Dx9Device::Submit(const Dx9Draw &draw) {
  // Both draw calls pass through here after testing backend; names that died since the last call
  // are deleted before the draw.
  FlushDeadNames();
  return backend->Draw(state, draw);
}

HRESULT Dx9Device::DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primCount) {
  Note(DX9CALL_DRAWPRIMITIVE, type, startVertex, primCount);
  // The vertices the primitives consume: a list of 2 triangles needs 6. A count of 0 is refused
  // below.
  uint32_t count = Dx9PrimitiveVertexCount(type, primCount);
  Dx9FvfLayout layout;
  // A stride shorter than the layout is refused, because the last vertex would then be read beyond
  // the end computed below.
  if (!backend || count == 0 || !state.stream || state.streamStride == 0 ||
      !Dx9FvfLayoutOf(state.fvf, &layout) || layout.stride > state.streamStride)
    return D3DERR_INVALIDCALL;
  // End of the last vertex, in 64 bits. With offset 0, stride 24, start 4 and count 6 it is 240,
  // so a buffer of 240 bytes passes and one of 239 does not.
  uint64_t end = state.streamOffset + (static_cast<uint64_t>(startVertex) + count) * state.streamStride;
  if (end > state.stream->GetSize())
    return D3DERR_INVALIDCALL;
  // The draw borrows buffers and pointers without taking references; they hold for this call
  // through the device's bindings.
  Dx9Draw draw{};
  draw.primitive = type;
  draw.primCount = primCount;
  draw.vertexCount = count;
  draw.vertexBuffer = state.stream;
  draw.vertexOffset = state.streamOffset + static_cast<uint64_t>(startVertex) * state.streamStride;
  draw.vertices = state.stream->Data() + draw.vertexOffset;
  draw.stride = state.streamStride;
  draw.fvf = state.fvf;
  draw.numVertices = count;
  return Submit(draw);
}

HRESULT Dx9Device::DrawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t /*minIndex*/,
                                        uint32_t /*numVertices*/, uint32_t startIndex,
                                        uint32_t primCount) {
  Note(DX9CALL_DRAWINDEXEDPRIMITIVE, type, startIndex, primCount);
  uint32_t count = Dx9PrimitiveVertexCount(type, primCount);
  Dx9FvfLayout layout;
  // A negative base vertex is refused because the offset below is unsigned.
  if (!backend || count == 0 || !state.stream || !state.indices || state.streamStride == 0 ||
      baseVertex < 0 || !Dx9FvfLayoutOf(state.fvf, &layout) || layout.stride > state.streamStride)
    return D3DERR_INVALIDCALL;
  // Index buffers have one of two formats, so whatever is not 32-bit is 16-bit.
  uint32_t indexSize = state.indices->GetFormat() == D3DFMT_INDEX32 ? 4 : 2;
  // The whole index range must lie in its buffer before the loop below reads it.
  if ((static_cast<uint64_t>(startIndex) + count) * indexSize > state.indices->GetSize())
    return D3DERR_INVALIDCALL;
  // Client arrays are read by index: an index past the vertex data would
  // read outside the buffer, so every index is checked.
  uint64_t vertexBytes = state.stream->GetSize() - std::min<uint64_t>(state.stream->GetSize(), state.streamOffset);
  // Whole vertices after the stream offset: 1000 bytes, offset 100 and stride 32 leave 900 bytes,
  // so 28 vertices. An offset past the end leaves 0, and then every index fails.
  uint64_t available = vertexBytes / state.streamStride;
  const uint8_t *first = state.indices->Data() + static_cast<uint64_t>(startIndex) * indexSize;
  // Started at the opposite extremes so the first index sets both; count is above 0 here, so at
  // least one is read.
  uint32_t lowest = UINT32_MAX, highest = 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t index;
    if (indexSize == 2) {
      uint16_t v;
      // Copied rather than read through a cast pointer, so the bytes need no particular alignment.
      std::memcpy(&v, first + i * 2, 2);
      index = v;
    } else {
      std::memcpy(&index, first + i * 4, 4);
    }
    // Added in 64 bits so that a large index cannot wrap around to a valid one.
    if (static_cast<uint64_t>(baseVertex) + index >= available)
      return D3DERR_INVALIDCALL;
    lowest = std::min(lowest, index);
    highest = std::max(highest, index);
  }
  Dx9Draw draw{};
  draw.primitive = type;
  draw.primCount = primCount;
  draw.vertexCount = count;
  draw.vertexBuffer = state.stream;
  // The base vertex is folded into the offset, so the indices are passed on unchanged and count
  // from this point.
  draw.vertexOffset = state.streamOffset + static_cast<uint64_t>(baseVertex) * state.streamStride;
  draw.vertices = state.stream->Data() + draw.vertexOffset;
  draw.stride = state.streamStride;
  draw.fvf = state.fvf;
  draw.indices = first;
  draw.indexBuffer = state.indices;
  draw.indexOffset = static_cast<uint64_t>(startIndex) * indexSize;
  draw.indexSize = indexSize;
  // The caller's range is only a hint GL may trust; the one read is exact.
  draw.minIndex = lowest;
  // Both ends are included: indices 4, 7 and 5 give minIndex 4 and 4 vertices. The range is
  // relative to the base vertex.
  draw.numVertices = highest - lowest + 1;
  return Submit(draw);
}

// Gamma and palettes

HRESULT Dx9Device::SetGammaRamp(uint32_t swapChain, uint32_t flags, const D3DGAMMARAMP *ramp) {
  Note(DX9CALL_SETGAMMARAMP, swapChain, flags, ramp ? ramp->red[255] : 0);
  if (!ramp || swapChain != 0)
    return D3DERR_INVALIDCALL;
  // Kept here as well, so GetGammaRamp can answer without asking the back end.
  gamma = *ramp;
  if (backend)
    backend->SetGammaRamp(gamma);
  return D3D_OK;
}

void Dx9Device::GetGammaRamp(uint32_t, D3DGAMMARAMP *ramp) const {
  if (ramp)
    *ramp = gamma;
}

// Palettes only matter for P8 textures, which are refused: kept as calls.
HRESULT Dx9Device::SetPaletteEntries(uint32_t palette, const PALETTEENTRY *entries) {
  Note(DX9CALL_SETPALETTEENTRIES, palette);
  return entries ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT Dx9Device::SetCurrentTexturePalette(uint32_t palette) {
  Note(DX9CALL_SETCURRENTTEXTUREPALETTE, palette);
  return D3D_OK;
}

// Resources

// A new resource whose memory could not be had is released again.
template <typename T> static HRESULT Dx9KeepIfStored(T **made) {
  // Storage is asked for after construction, since a constructor has no result to return. On
  // failure the release gives up the creation reference and the caller's pointer becomes null.
  if ((*made)->HasStorage())
    return D3D_OK;
  (*made)->Release();
  *made = nullptr;
  return E_OUTOFMEMORY;
}

HRESULT Dx9Device::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf,
                                      uint32_t pool, Dx9VertexBuffer **out) {
  // Pools beyond system memory are refused. A refusal here leaves *out as it was.
  if (!out || length == 0 || pool > D3DPOOL_SYSTEMMEM)
    return D3DERR_INVALIDCALL;
  // Exactly 256 MiB is still allowed; larger requests get their own error instead of an invalid
  // call.
  if (length > kMaxBufferBytes)
    return D3DERR_OUTOFVIDEOMEMORY;
  *out = new Dx9VertexBuffer(this, length, usage, fvf, pool);
  return Dx9KeepIfStored(out);
}

HRESULT Dx9Device::CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format,
                                     uint32_t pool, Dx9IndexBuffer **out) {
  // Only the two index formats are taken, since DrawIndexedPrimitive derives the index size from
  // them.
  if (!out || length == 0 || pool > D3DPOOL_SYSTEMMEM ||
      (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32))
    return D3DERR_INVALIDCALL;
  if (length > kMaxBufferBytes)
    return D3DERR_OUTOFVIDEOMEMORY;
  *out = new Dx9IndexBuffer(this, length, usage, format, pool);
  return Dx9KeepIfStored(out);
}

// The level count a texture gets (0 asks for the whole chain), or 0 when
// the request is refused.
static uint32_t Dx9TextureLevels(uint32_t width, uint32_t height, uint32_t levels, uint32_t format,
                          uint32_t pool) {
  // A row pitch of 0 for one pixel marks a format the texture class does not know.
  if (width == 0 || height == 0 || width > kMaxTextureSize || height > kMaxTextureSize ||
      pool > D3DPOOL_SYSTEMMEM || Dx9Texture::RowPitch(format, 1) == 0)
    return 0;
  uint32_t fullChain = 1;
  // Each side halves and stops at 1 until both are there: 256 x 64 gives 9 levels, so a request
  // for 10 is refused.
  for (uint32_t w = width, h = height; w > 1 || h > 1; w = w > 1 ? w / 2 : 1, h = h > 1 ? h / 2 : 1)
    ++fullChain;
  if (levels == 0)
    return fullChain;
  return levels > fullChain ? 0 : levels;
}

HRESULT Dx9Device::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                 uint32_t format, uint32_t pool, Dx9Texture **out) {
  // From here levels is the real count, with 0 already resolved to the full chain; 0 now means
  // refused.
  levels = Dx9TextureLevels(width, height, levels, format, pool);
  if (!out || levels == 0 || !Dx9Texture::UsageSupported(format, usage, pool))
    return D3DERR_INVALIDCALL;
  *out = new Dx9Texture(this, width, height, levels, usage, format, pool);
  return Dx9KeepIfStored(out);
}

HRESULT Dx9Device::CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage,
                                     uint32_t format, uint32_t pool, Dx9CubeTexture **out) {
  levels = Dx9TextureLevels(edge, edge, levels, format, pool);
  // Cube maps cannot be drawn into here, so target and depth usages are refused.
  if (!out || levels == 0 || !Dx9Texture::FormatSupported(format) ||
      (usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)))
    return D3DERR_INVALIDCALL;
  *out = new Dx9CubeTexture(this, edge, levels, usage, format, pool);
  return Dx9KeepIfStored(out);
}

HRESULT Dx9Device::GetBackBuffer(uint32_t swapChain, uint32_t index, uint32_t,
                                 Dx9Surface **out) {
  // A back buffer count of 0 is read as 1, so index 0 is valid in that case too.
  if (!out || swapChain != 0 || index >= (params.BackBufferCount ? params.BackBufferCount : 1))
    return D3DERR_INVALIDCALL;
  // An unset format is reported as 32-bit colour. Each call makes a new surface object that the
  // caller must release, so two calls give different pointers to the same back buffer.
  uint32_t format = params.BackBufferFormat ? params.BackBufferFormat : D3DFMT_X8R8G8B8;
  *out = new Dx9Surface(this, params.BackBufferWidth, params.BackBufferHeight, format);
  return D3D_OK;
}

// Render targets

HRESULT Dx9Device::SetRenderTarget(uint32_t index, Dx9Surface *surface) {
  Note(DX9CALL_SETRENDERTARGET, index, surface && surface->GetKind() == Dx9Surface::LEVEL ? 1 : 0);
  // Target 0 cannot be switched off with null; the surface must belong to this device and be made
  // for rendering.
  if (index != 0 || !surface || surface->GetDevice() != this ||
      !(surface->GetUsage() & D3DUSAGE_RENDERTARGET))
    return D3DERR_INVALIDCALL;
  // The back buffer is stored as null, so a surface handed out by GetBackBuffer is not kept; just
  // texture levels are referenced.
  Dx9Rebind<Dx9Surface>(state.renderTarget,
                        surface->GetKind() == Dx9Surface::LEVEL ? surface : nullptr);
  uint32_t width, height;
  // Asked after the rebind, so the viewport is reset to the whole of the new target with depth 0
  // to 1.
  TargetSize(&width, &height);
  state.viewport = {0, 0, width, height, 0.0f, 1.0f};
  return D3D_OK;
}

HRESULT Dx9Device::GetRenderTarget(uint32_t index, Dx9Surface **out) {
  if (index != 0 || !out)
    return D3DERR_INVALIDCALL;
  if (state.renderTarget) {
    // The caller gets its own reference, matching the new surface returned for the back buffer
    // below.
    state.renderTarget->AddRef();
    *out = state.renderTarget;
    return D3D_OK;
  }
  return GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, out);
}

HRESULT Dx9Device::SetDepthStencilSurface(Dx9Surface *surface) {
  Note(DX9CALL_SETDEPTHSTENCILSURFACE, surface ? 1 : 0);
  // Null is allowed here, unlike for the render target, and turns depth off.
  if (surface && (surface->GetDevice() != this || !(surface->GetUsage() & D3DUSAGE_DEPTHSTENCIL)))
    return D3DERR_INVALIDCALL;
  bool level = surface && surface->GetKind() == Dx9Surface::LEVEL;
  Dx9Rebind<Dx9Surface>(state.depthStencil, level ? surface : nullptr);
  // Three outcomes: a texture level is bound and this flag is off, the automatic surface sets just
  // the flag, and null leaves neither.
  state.autoDepth = surface && !level && params.EnableAutoDepthStencil;
  return D3D_OK;
}

HRESULT Dx9Device::GetDepthStencilSurface(Dx9Surface **out) {
  if (!out)
    return D3DERR_INVALIDCALL;
  *out = nullptr;
  if (state.depthStencil) {
    state.depthStencil->AddRef();
    *out = state.depthStencil;
    return D3D_OK;
  }
  // With no depth at all the answer is not found, and *out has already been nulled.
  if (!state.autoDepth)
    return D3DERR_NOTFOUND;
  *out = new Dx9Surface(this, params.BackBufferWidth, params.BackBufferHeight,
                        params.AutoDepthStencilFormat, Dx9Surface::AUTODEPTH);
  return D3D_OK;
}

HRESULT Dx9Device::CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format,
                                             uint32_t multiSample, uint32_t, int,
                                             Dx9Surface **out) {
  if (!out || multiSample != D3DMULTISAMPLE_NONE)
    return D3DERR_INVALIDCALL;
  Dx9Texture *texture = nullptr;
  // The surface is level 0 of a one-level depth texture, so the size and format checks are those
  // of CreateTexture. It is in the default pool and therefore counts against Reset.
  HRESULT hr = CreateTexture(width, height, 1, D3DUSAGE_DEPTHSTENCIL, format, D3DPOOL_DEFAULT, &texture);
  if (hr != D3D_OK)
    return hr;
  hr = texture->GetSurfaceLevel(0, out);
  // Gives up the creation reference in both cases: on success the surface keeps its texture, on
  // failure the texture goes.
  texture->Release();
  return hr;
}

// Copies a rectangle into out as tightly packed rows, top row first. The caller must have checked
// the rectangle and the pixel size.
HRESULT Dx9Device::ReadSurfaceRect(Dx9Surface *source, const RECT &rect, uint32_t pixelBytes,
                                   std::vector<uint8_t> *out) {
  uint32_t w = static_cast<uint32_t>(rect.right - rect.left);
  uint32_t h = static_cast<uint32_t>(rect.bottom - rect.top);
  // A row has no padding: 64 x 32 pixels of 4 bytes take 256 bytes a row and 8192 in all.
  size_t rowBytes = static_cast<size_t>(w) * pixelBytes;
  out->assign(rowBytes * h, 0);
  if (source->GetKind() == Dx9Surface::BACKBUFFER)
    return ReadBackBuffer(rect.left, rect.top, static_cast<int>(w), static_cast<int>(h), out->data(),
                          static_cast<int>(rowBytes));
  Dx9Texture *texture = source->GetContainer();
  // What was drawn into a target exists in the back end first, so it is fetched into the CPU bytes
  // before they are copied.
  if (texture->IsTarget()) {
    HRESULT hr = ReadTextureLevel(*texture, source->GetLevel());
    if (hr != D3D_OK)
      return hr;
  }
  texture->WithLevel(source->GetLevel(), [&](const Dx9Texture::Level &level, uint8_t &) {
    // Copied row by row because the level's pitch may be wider than the rectangle.
    for (uint32_t row = 0; row < h; ++row)
      std::memcpy(out->data() + row * rowBytes,
                  level.bytes.data() + static_cast<size_t>(rect.top + row) * level.pitch +
                      static_cast<size_t>(rect.left) * pixelBytes,
                  rowBytes);
  });
  return D3D_OK;
}

HRESULT Dx9Device::UpdateSurface(Dx9Surface *source, const RECT *sourceRect, Dx9Surface *dest,
                                 const POINT *destPoint) {
  D3DSURFACE_DESC from{}, to{};
  // Stays an invalid call unless the checks pass, so each later step can simply test hr.
  HRESULT hr = D3DERR_INVALIDCALL;
  RECT rect{};
  uint32_t pixelBytes = 0;
  // The automatic depth surface has no readable pixels here, and the destination must be a texture
  // level because its CPU bytes are written.
  bool valid = source && dest && source->GetKind() != Dx9Surface::AUTODEPTH &&
               dest->GetKind() == Dx9Surface::LEVEL && source->GetDesc(&from) == D3D_OK &&
               dest->GetDesc(&to) == D3D_OK;
  if (valid) {
    // The two 32-bit colour formats differ only in whether the top byte is used, so they may be
    // copied into each other as they are.
    auto colour32 = [](uint32_t f) { return f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8; };
    // The back buffer reads back as 32-bit pixels whatever its format.
    if (source->GetKind() == Dx9Surface::BACKBUFFER)
      from.Format = D3DFMT_X8R8G8B8;
    pixelBytes = Dx9Texture::BytesPerPixel(from.Format);
    rect = sourceRect ? *sourceRect
                      : RECT{0, 0, static_cast<int32_t>(from.Width), static_cast<int32_t>(from.Height)};
    POINT at = destPoint ? *destPoint : POINT{0, 0};
    // Compressed formats have no bytes per pixel and drop out here. The rectangle must be
    // non-empty and inside the source, and must fit the destination without scaling; the sums are
    // 64-bit so a large destination point cannot wrap.
    valid = pixelBytes != 0 && from.Format != D3DFMT_D24S8 &&
            (from.Format == to.Format || (colour32(from.Format) && colour32(to.Format))) &&
            rect.left >= 0 && rect.top >= 0 && rect.right > rect.left && rect.bottom > rect.top &&
            static_cast<uint32_t>(rect.right) <= from.Width &&
            static_cast<uint32_t>(rect.bottom) <= from.Height && at.x >= 0 && at.y >= 0 &&
            static_cast<uint64_t>(at.x) + (rect.right - rect.left) <= to.Width &&
            static_cast<uint64_t>(at.y) + (rect.bottom - rect.top) <= to.Height;
  }
  // The source is read completely into this buffer before anything is written, so overlapping
  // areas of one level copy correctly.
  std::vector<uint8_t> bytes;
  if (valid)
    hr = ReadSurfaceRect(source, rect, pixelBytes, &bytes);
  Dx9Texture *texture = valid ? dest->GetContainer() : nullptr;
  // A drawn target's CPU copy is stale: fetched before part of it is written.
  if (hr == D3D_OK && texture->IsTarget())
    hr = ReadTextureLevel(*texture, dest->GetLevel());
  if (hr == D3D_OK) {
    POINT at = destPoint ? *destPoint : POINT{0, 0};
    size_t rowBytes = static_cast<size_t>(rect.right - rect.left) * pixelBytes;
    texture->WithLevel(dest->GetLevel(), [&](Dx9Texture::Level &level, uint8_t &dirty) {
      for (int32_t row = 0; row < rect.bottom - rect.top; ++row)
        std::memcpy(level.bytes.data() + static_cast<size_t>(at.y + row) * level.pitch +
                        static_cast<size_t>(at.x) * pixelBytes,
                    bytes.data() + row * rowBytes, rowBytes);
      // Marks the level as changed, so the new CPU bytes count as newer than what the back end
      // holds.
      dirty = 1;
    });
  }
  // Noted at the end, unlike most calls, because the log carries the result; a refused copy is
  // logged with size 0 x 0.
  Note(DX9CALL_UPDATESURFACE, valid ? static_cast<uint32_t>(rect.right - rect.left) : 0,
       valid ? static_cast<uint32_t>(rect.bottom - rect.top) : 0, static_cast<uint32_t>(hr));
  return hr;
}

void Dx9Device::Finish() {
  if (backend)
    backend->Finish();
}

void Dx9Device::Flush() {
  if (backend)
    backend->Flush();
}

std::vector<uint8_t> *Dx9Device::BorrowReadBackBuffer() {
  // One scratch buffer is shared and lent to one borrower at a time. A second request gets null
  // until ReturnReadBackBuffer is called, and the contents are whatever the last borrower left.
  if (readBackLent)
    return nullptr;
  readBackLent = true;
  return &readBack;
}

void Dx9Device::ReturnReadBackBuffer() { readBackLent = false; }

HRESULT Dx9Device::ReadBackBuffer(int x, int y, int w, int h, uint8_t *dst, int pitch) {
  if (!backend)
    return D3DERR_INVALIDCALL;
  return backend->ReadPixels(x, y, w, h, dst, pitch);
}

HRESULT Dx9Device::WriteBackBuffer(int x, int y, int w, int h, const uint8_t *src, int pitch) {
  if (!backend)
    return D3DERR_INVALIDCALL;
  return backend->WritePixels(x, y, w, h, src, pitch);
}

HRESULT Dx9Device::ReadTextureLevel(Dx9Texture &texture, uint32_t level) {
  if (!backend)
    return D3DERR_INVALIDCALL;
  return backend->ReadTextureLevel(texture, level);
}
