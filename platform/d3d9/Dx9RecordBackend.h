// The recording back end: no GL. Keeps every device call for tests to read,
// and a CPU colour buffer that clears fill (limited to the viewport) so that
// read-back has defined pixels; clears of a render-target texture fill its
// own bytes; draws put no pixels.
#pragma once

#include <vector>

#include "platform/d3d9/Dx9Backend.h"

class Dx9RecordBackend : public Dx9Backend {
public:
  void Note(const Dx9Call &call) override;
  HRESULT Configure(const D3DPRESENT_PARAMETERS &params) override;
  HRESULT Clear(const Dx9State &state, const D3DRECT *rect, uint32_t flags, D3DCOLOR color,
                float z, uint32_t stencil) override;
  HRESULT Draw(const Dx9State &state, const Dx9Draw &draw) override;
  HRESULT Present() override { return D3D_OK; }
  HRESULT ReadPixels(int x, int y, int w, int h, uint8_t *dst, int pitch) override;
  HRESULT WritePixels(int x, int y, int w, int h, const uint8_t *src, int pitch) override;
  void SetGammaRamp(const D3DGAMMARAMP &ramp) override { gamma = ramp; }
  void DeleteTextureName(uint32_t) override {}

  // Calls of one kind; with a, of that first argument; with b, of both.
  int Count(Dx9CallKind kind) const;
  int Count(Dx9CallKind kind, uint32_t a) const;
  int Count(Dx9CallKind kind, uint32_t a, uint32_t b) const;
  void Forget() { calls.clear(); }

  std::vector<Dx9Call> calls;
  std::vector<Dx9Draw> draws;
  D3DGAMMARAMP gamma{};
  int width = 0, height = 0;
  std::vector<D3DCOLOR> pixels;  // width x height, top row first
};
