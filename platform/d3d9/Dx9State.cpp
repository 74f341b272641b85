/*
 * Fills a device state with Direct3D 9's starting values and answers small questions about such a
 * state: which slot a transform number uses, what area a clear covers, how a float looks as a
 * 32-bit state word. One reset function sets the whole structure, handing the render, stage and
 * sampler arrays to file-local helpers that zero an array before writing its named defaults.
 * Nothing is remembered between calls; the functions work on what the caller passes in.
 */
#include "platform/d3d9/Dx9State.h"

#include <algorithm>

#include <cstring>

uint32_t Dx9FloatBits(float f) {
  uint32_t bits;
  // Copying the bytes keeps the exact bit pattern without breaking C++ aliasing rules; 1.0f
  // becomes 0x3F800000.
  std::memcpy(&bits, &f, 4);
  return bits;
}

float Dx9BitsFloat(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

void Dx9MatrixIdentity(D3DMATRIX *m) {
  std::memset(m, 0, sizeof(*m));
  for (int i = 0; i < 4; ++i)
    m->m[i][i] = 1.0f;
}

int Dx9TransformSlot(uint32_t transform) {
  switch (transform) {
  case D3DTS_WORLD: return DX9_XF_WORLD;
  case D3DTS_VIEW: return DX9_XF_VIEW;
  case D3DTS_PROJECTION: return DX9_XF_PROJECTION;
  default:
    // The texture matrices are numbered consecutively, so D3DTS_TEXTURE2 lands in slot 3 + 2 = 5.
    // Other numbers give -1, which a caller must test for before indexing the transform array.
    if (transform >= D3DTS_TEXTURE0 && transform <= D3DTS_TEXTURE7)
      return static_cast<int>(DX9_XF_TEXTURE0 + transform - D3DTS_TEXTURE0);
    return -1;
  }
}

D3DLIGHT9 Dx9DefaultLight() {
  D3DLIGHT9 l;
  std::memset(&l, 0, sizeof(l));
  l.Type = D3DLIGHT_DIRECTIONAL;
  l.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
  l.Direction = {0.0f, 0.0f, 1.0f};
  return l;
}

namespace {
void Dx9SetRenderDefaults(uint32_t *rs, bool autoDepth) {
  // The array is indexed by the D3DRS number itself, so a state not listed below starts as zero.
  std::memset(rs, 0, sizeof(uint32_t) * DX9_RENDER_STATES);
  rs[D3DRS_ZENABLE] = autoDepth ? D3DZB_TRUE : D3DZB_FALSE;
  rs[D3DRS_FILLMODE] = D3DFILL_SOLID;
  rs[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
  rs[D3DRS_ZWRITEENABLE] = 1;
  rs[D3DRS_LASTPIXEL] = 1;
  rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  rs[D3DRS_CULLMODE] = D3DCULL_CCW;
  rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  // Float-valued states share the integer array, so they are stored as bit patterns; a plain
  // integer 1 would read back as a tiny denormal.
  rs[D3DRS_FOGSTART] = Dx9FloatBits(0.0f);
  rs[D3DRS_FOGEND] = Dx9FloatBits(1.0f);
  rs[D3DRS_FOGDENSITY] = Dx9FloatBits(1.0f);
  rs[D3DRS_STENCILFAIL] = D3DSTENCILOP_KEEP;
  rs[D3DRS_STENCILZFAIL] = D3DSTENCILOP_KEEP;
  rs[D3DRS_STENCILPASS] = D3DSTENCILOP_KEEP;
  rs[D3DRS_STENCILFUNC] = D3DCMP_ALWAYS;
  rs[D3DRS_STENCILMASK] = 0xFFFFFFFFu;
  rs[D3DRS_STENCILWRITEMASK] = 0xFFFFFFFFu;
  rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
  rs[D3DRS_CLIPPING] = 1;
  rs[D3DRS_LIGHTING] = 1;
  rs[D3DRS_COLORVERTEX] = 1;
  rs[D3DRS_LOCALVIEWER] = 1;
  rs[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
  rs[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
  rs[D3DRS_POINTSIZE] = Dx9FloatBits(1.0f);
  rs[D3DRS_POINTSIZE_MIN] = Dx9FloatBits(1.0f);
  rs[D3DRS_POINTSCALE_A] = Dx9FloatBits(1.0f);
  rs[D3DRS_MULTISAMPLEANTIALIAS] = 1;
  rs[D3DRS_MULTISAMPLEMASK] = 0xFFFFFFFFu;
  rs[D3DRS_POINTSIZE_MAX] = Dx9FloatBits(64.0f);
  rs[D3DRS_COLORWRITEENABLE] = 0xF;
  rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
}

void Dx9SetStageDefaults(uint32_t *ts, uint32_t stage) {
  std::memset(ts, 0, sizeof(uint32_t) * DX9_STAGE_STATES);
  // Only stage 0 starts active: a disabled colour operation ends the texture cascade, so later
  // stages do nothing until set.
  ts[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
  ts[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
  ts[D3DTSS_COLORARG2] = D3DTA_CURRENT;
  ts[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
  ts[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
  ts[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
  ts[D3DTSS_TEXCOORDINDEX] = stage;
  ts[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
  ts[D3DTSS_COLORARG0] = D3DTA_CURRENT;
  ts[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
  ts[D3DTSS_RESULTARG] = D3DTA_CURRENT;
}

void Dx9SetSamplerDefaults(uint32_t *ss) {
  std::memset(ss, 0, sizeof(uint32_t) * DX9_SAMPLER_STATES);
  ss[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
  ss[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
  ss[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
  ss[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
  ss[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
  ss[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
  ss[D3DSAMP_MAXANISOTROPY] = 1;
}
}  // namespace

void Dx9StateSetDefaults(Dx9State *state, uint32_t width, uint32_t height, bool autoDepth) {
  Dx9SetRenderDefaults(state->renderState, autoDepth);
  for (uint32_t s = 0; s < DX9_MAX_STAGES; ++s) {
    Dx9SetStageDefaults(state->stageState[s], s);
    Dx9SetSamplerDefaults(state->samplerState[s]);
    state->texture[s] = nullptr;
  }
  for (D3DMATRIX &m : state->transform)
    Dx9MatrixIdentity(&m);
  std::memset(&state->material, 0, sizeof(state->material));
  state->lights.clear();
  state->viewport = {0, 0, width, height, 0.0f, 1.0f};
  state->fvf = 0;
  // The resource pointers are only overwritten; no reference is released here.
  state->stream = nullptr;
  state->streamOffset = 0;
  state->streamStride = 0;
  state->indices = nullptr;
  state->renderTarget = nullptr;
  state->depthStencil = nullptr;
  state->autoDepth = autoDepth;
}

D3DRECT Dx9ClearArea(const Dx9State &state, const D3DRECT *rect) {
  const D3DVIEWPORT9 &vp = state.viewport;
  // Origin and size become edges: a viewport at 100,50 sized 200 by 100 gives 100,50,300,150, and
  // a rectangle 0,0,150,400 then cuts that to 100,50,150,150.
  D3DRECT area = {static_cast<int32_t>(vp.X), static_cast<int32_t>(vp.Y),
                  static_cast<int32_t>(vp.X + vp.Width), static_cast<int32_t>(vp.Y + vp.Height)};
  if (rect) {
    // Without overlap the edges cross: against x from 100 to 300, a rectangle from 400 to 500
    // leaves x1 = 400 and x2 = 300.
    area.x1 = std::max(area.x1, rect->x1);
    area.y1 = std::max(area.y1, rect->y1);
    area.x2 = std::min(area.x2, rect->x2);
    area.y2 = std::min(area.y2, rect->y2);
  }
  return area;
}
