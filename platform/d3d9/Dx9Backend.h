// What a device hands its state to: the GL 2.1 back end that draws, or the
// recording one that tests read. The device calls Draw, Clear, Present and
// ReadPixels with its whole state; Note sees every device call first (only
// the recording back end keeps them).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/d3d9/Dx9State.h"
#include "platform/d3d9/Dx9Types.h"

class Dx9Buffer;

// Device calls as the recording back end logs them.
enum Dx9CallKind : uint32_t {
  DX9CALL_SETRENDERSTATE,        // a = state, b = value
  DX9CALL_SETTEXTURESTAGESTATE,  // a = stage, b = type, c = value
  DX9CALL_SETSAMPLERSTATE,       // a = sampler, b = type, c = value
  DX9CALL_SETTEXTURE,            // a = stage, b = 1 with a texture, 0 without
  DX9CALL_SETTRANSFORM,          // a = transform number
  DX9CALL_SETMATERIAL,
  DX9CALL_SETLIGHT,              // a = index, b = type
  DX9CALL_LIGHTENABLE,           // a = index, b = flag
  DX9CALL_SETVIEWPORT,           // a = x, b = y, c = width
  DX9CALL_SETFVF,                // a = fvf
  DX9CALL_SETSTREAMSOURCE,       // a = stream, b = offset, c = stride
  DX9CALL_SETINDICES,
  DX9CALL_DRAWPRIMITIVE,         // a = type, b = start vertex, c = count
  DX9CALL_DRAWINDEXEDPRIMITIVE,  // a = type, b = start index, c = count
  DX9CALL_CLEAR,                 // a = flags, b = colour, c = rectangle count
  DX9CALL_BEGINSCENE,
  DX9CALL_ENDSCENE,
  DX9CALL_PRESENT,
  DX9CALL_TESTCOOPERATIVELEVEL,  // a = answer
  DX9CALL_RESET,                 // a = result
  DX9CALL_SETGAMMARAMP,          // a = swap chain, b = flags, c = red[255]
  DX9CALL_SETPALETTEENTRIES,
  DX9CALL_SETCURRENTTEXTUREPALETTE,
  DX9CALL_SETRENDERTARGET,       // a = index, b = 1 for a texture level, 0 for the back buffer
  DX9CALL_SETDEPTHSTENCILSURFACE, // a = 1 for a surface, 0 for none
  DX9CALL_UPDATESURFACE,         // a = width, b = height copied, c = result
  DX9CALL_KINDS,
};

struct Dx9Call {
  Dx9CallKind kind;
  uint32_t a, b, c;
};

// One draw as the device resolved it: the vertex bytes of the first vertex
// used (base vertex and stream offset applied), the indices when indexed.
struct Dx9Draw {
  uint32_t primitive;      // D3DPT_*
  // Where the bytes below live: the buffer and the byte offset in it.
  Dx9Buffer *vertexBuffer;
  uint64_t vertexOffset;
  Dx9Buffer *indexBuffer;  // null for non-indexed draws
  uint64_t indexOffset;
  uint32_t primCount;
  uint32_t vertexCount;    // vertices (or indices) read by the draw
  const uint8_t *vertices;
  uint32_t stride;
  uint32_t fvf;
  const void *indices;     // null for non-indexed draws
  uint32_t indexSize;      // 2 or 4
  uint32_t minIndex, numVertices;
};

class Dx9Backend {
public:
  virtual ~Dx9Backend() = default;
  virtual void Note(const Dx9Call &) {}
  // After creation and after every reset: the new presentation parameters.
  virtual HRESULT Configure(const D3DPRESENT_PARAMETERS &params) = 0;
  // rect null clears the whole viewport; the viewport always limits it.
  virtual HRESULT Clear(const Dx9State &state, const D3DRECT *rect, uint32_t flags,
                        D3DCOLOR color, float z, uint32_t stencil) = 0;
  virtual HRESULT Draw(const Dx9State &state, const Dx9Draw &draw) = 0;
  virtual HRESULT Present() = 0;
  // Returns once everything sent so far has been drawn.
  virtual void Finish() {}
  // Starts drawing what was sent so far without waiting for it.
  virtual void Flush() {}
  // Pixels of the render target from its top-left corner (x, y), w x h,
  // as B, G, R, A bytes, top row first.
  virtual HRESULT ReadPixels(int x, int y, int w, int h, uint8_t *dst, int pitch) = 0;
  // The same rectangle of the back buffer written from such bytes (what an
  // unlock of a back-buffer lock puts back).
  virtual HRESULT WritePixels(int x, int y, int w, int h, const uint8_t *src, int pitch) = 0;
  virtual void SetGammaRamp(const D3DGAMMARAMP &ramp) = 0;
  // A texture's GL name is no longer used (textures die on any thread).
  virtual void DeleteTextureName(uint32_t name) = 0;
  // The same for a buffer's GL name.
  virtual void DeleteBufferName(uint32_t) {}
  // What the back end keeps of its own of a texture level of that format
  // and size, and of a buffer (written once or not), once given them.
  virtual size_t HeldLevelBytes(uint32_t /*format*/, uint32_t /*width*/, uint32_t /*height*/) const { return 0; }
  virtual size_t HeldBufferBytes(size_t /*bytes*/, bool /*written once*/) const { return 0; }
  // Brings a level of a render-target or depth texture that was drawn into
  // back into its CPU bytes (the recording back end draws into them).
  virtual HRESULT ReadTextureLevel(Dx9Texture &, uint32_t) { return D3D_OK; }
};
