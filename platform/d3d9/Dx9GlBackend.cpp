// Draws Direct3D 9 fixed-function state with OpenGL's own fixed-function pipeline in an SDL
// window. Configure has to succeed first, as it makes the context the drawing and pixel calls test
// for. Draw binds the target, sends raster, light, material and stage state, then matrices and
// vertex arrays. Much of that state is compared with a copy of what was last sent and skipped when
// equal, so code that changes GL behind those copies must clear the matching valid flag. Textures
// used as targets are drawn upside down, which the viewport, projection and front face all have to
// agree on.
#define GL_GLEXT_PROTOTYPES 1
#include "platform/d3d9/Dx9GlBackend.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/d3d9/Dx9Dxt.h"
#include "platform/d3d9/Dx9Fvf.h"
#include "platform/d3d9/Dx9GlConvert.h"
#include "platform/d3d9/Dx9Resource.h"
#include "platform/d3d9/Dx9TestHooks.h"
#include "platform/window/PlatWindowSdl.h"

namespace {
constexpr uint32_t kGlLights = 8;
// Marks an attachment as unknown so that the next BindTarget attaches again. Zero would not do,
// because for depth it already means that nothing is attached.
constexpr uint32_t kUnknownName = 0xFFFFFFFFu;

GLenum GlCompare(uint32_t cmp) {
  // Indexed by the D3DCMP value, which runs from 1 to 8. Entry 0 only fills the gap, and it gives
  // GL_ALWAYS just as values past the table do, so an unset comparison rejects nothing.
  static const GLenum kTable[] = {GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL,
                                  GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
  return cmp < 9 ? kTable[cmp] : GL_ALWAYS;
}

GLenum GlBlend(uint32_t blend) {
  // Indexed by the D3DBLEND value, where ZERO is 1 and ONE is 2; entry 0 is filler. The order must
  // follow the Direct3D numbering, not GL's. Values from 12 up fall back to GL_ONE.
  static const GLenum kTable[] = {GL_ONE, GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                  GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA,
                                  GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
                                  GL_SRC_ALPHA_SATURATE};
  return blend < 12 ? kTable[blend] : GL_ONE;
}

GLenum GlStencilOp(uint32_t op) {
  // Direct3D's INCRSAT and DECRSAT (4 and 5) stop at the ends of the range, which is what plain
  // GL_INCR and GL_DECR do; its INCR and DECR (7 and 8) wrap round and need the _WRAP forms.
  static const GLenum kTable[] = {GL_KEEP, GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR,
                                  GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
  return op < 9 ? kTable[op] : GL_KEEP;
}

GLenum GlPrimitive(uint32_t type) {
  switch (type) {
  case D3DPT_POINTLIST: return GL_POINTS;
  case D3DPT_LINELIST: return GL_LINES;
  case D3DPT_LINESTRIP: return GL_LINE_STRIP;
  case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
  case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
  default: return GL_TRIANGLES;
  }
}

GLenum GlAddress(uint32_t mode) {
  switch (mode) {
  case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
  case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
  case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
  default: return GL_REPEAT;
  }
}

GLenum GlMinFilter(uint32_t min, uint32_t mip) {
  // Direct3D has separate minification and mip filters where GL has one combined value.
  // Anisotropic filtering is numbered above linear and so counts as linear here. Without a mip
  // filter the result is a non-mipmap mode, which samples the base level only.
  bool linear = min >= D3DTEXF_LINEAR;
  if (mip == D3DTEXF_NONE)
    return linear ? GL_LINEAR : GL_NEAREST;
  if (mip == D3DTEXF_POINT)
    return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

void GlSetEnabled(GLenum cap, bool on) {
  if (on)
    glEnable(cap);
  else
    glDisable(cap);
}

// A combiner source and operand for a Direct3D argument.
void GlCombinerArg(uint32_t arg, uint32_t unit, bool alpha, GLenum *source, GLenum *operand) {
  // At stage 0 nothing has been computed yet, and Direct3D's CURRENT is then the diffuse colour,
  // GL's primary colour. Arguments not listed, D3DTA_DIFFUSE among them, read the primary colour
  // too.
  switch (arg & D3DTA_SELECTMASK) {
  case D3DTA_CURRENT: *source = unit == 0 ? GL_PRIMARY_COLOR : GL_PREVIOUS; break;
  case D3DTA_TEXTURE: *source = GL_TEXTURE; break;
  case D3DTA_TFACTOR: *source = GL_CONSTANT; break;
  default: *source = GL_PRIMARY_COLOR; break;
  }
  bool complement = (arg & D3DTA_COMPLEMENT) != 0;
  // GL accepts only alpha operands in an alpha combiner, so the colour operands are left for
  // colour arguments that do not ask for alpha replication.
  if (alpha || (arg & D3DTA_ALPHAREPLICATE))
    *operand = complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
  else
    *operand = complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
}

// One combiner (colour or alpha) of a unit for a Direct3D operation.
void GlCombiner(uint32_t op, uint32_t arg1, uint32_t arg2, uint32_t unit, bool alpha) {
  const GLenum combine = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
  const GLenum scale = alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE;
  const GLenum src[3] = {alpha ? GLenum(GL_SRC0_ALPHA) : GLenum(GL_SRC0_RGB),
                         alpha ? GLenum(GL_SRC1_ALPHA) : GLenum(GL_SRC1_RGB),
                         alpha ? GLenum(GL_SRC2_ALPHA) : GLenum(GL_SRC2_RGB)};
  const GLenum opnd[3] = {alpha ? GLenum(GL_OPERAND0_ALPHA) : GLenum(GL_OPERAND0_RGB),
                          alpha ? GLenum(GL_OPERAND1_ALPHA) : GLenum(GL_OPERAND1_RGB),
                          alpha ? GLenum(GL_OPERAND2_ALPHA) : GLenum(GL_OPERAND2_RGB)};
  // GL_MODULATE is the starting point, so D3DTOP_MODULATE needs no case, the 2X and 4X forms only
  // change the factor, and an operation not listed below is drawn as a plain modulate.
  GLenum mode = GL_MODULATE;
  float factor = 1.0f;
  // The third argument matters only to GL_INTERPOLATE, where it is the weight; the other modes
  // ignore it.
  uint32_t args[3] = {arg1, arg2, D3DTA_CURRENT};
  switch (op) {
  case D3DTOP_DISABLE:  // alpha only: colour still runs, alpha passes through
    mode = GL_REPLACE;
    args[0] = D3DTA_CURRENT;
    break;
  case D3DTOP_SELECTARG1: mode = GL_REPLACE; break;
  case D3DTOP_SELECTARG2: mode = GL_REPLACE; args[0] = arg2; break;
  case D3DTOP_MODULATE2X: factor = 2.0f; break;
  case D3DTOP_MODULATE4X: factor = 4.0f; break;
  case D3DTOP_ADD: mode = GL_ADD; break;
  case D3DTOP_ADDSIGNED: mode = GL_ADD_SIGNED; break;
  case D3DTOP_ADDSIGNED2X: mode = GL_ADD_SIGNED; factor = 2.0f; break;
  case D3DTOP_SUBTRACT: mode = GL_SUBTRACT; break;
  // GL_INTERPOLATE gives arg0 * arg2 + arg1 * (1 - arg2), the same shape as Direct3D's blend
  // operations, so the first two arguments keep their places and the chosen alpha becomes the
  // weight. With an alpha of 0.25, arg1 = 1 and arg2 = 0 the result is 0.25.
  case D3DTOP_BLENDDIFFUSEALPHA: mode = GL_INTERPOLATE; args[2] = D3DTA_DIFFUSE | D3DTA_ALPHAREPLICATE; break;
  case D3DTOP_BLENDTEXTUREALPHA: mode = GL_INTERPOLATE; args[2] = D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE; break;
  case D3DTOP_BLENDFACTORALPHA: mode = GL_INTERPOLATE; args[2] = D3DTA_TFACTOR | D3DTA_ALPHAREPLICATE; break;
  case D3DTOP_BLENDCURRENTALPHA: mode = GL_INTERPOLATE; args[2] = D3DTA_CURRENT | D3DTA_ALPHAREPLICATE; break;
  // GL_DOT3_RGBA writes the dot product to alpha as well, which is why ApplyUnit sends no alpha
  // combiner beside it.
  case D3DTOP_DOTPRODUCT3: mode = alpha ? GL_MODULATE : GL_DOT3_RGBA; break;
  default: break;
  }
  glTexEnvi(GL_TEXTURE_ENV, combine, static_cast<GLint>(mode));
  // The scale is sent even when it is 1, since the unit would otherwise keep the 2 or 4 of an
  // earlier operation.
  glTexEnvf(GL_TEXTURE_ENV, scale, factor);
  for (int i = 0; i < 3; ++i) {
    GLenum source, operand;
    GlCombinerArg(args[i], unit, alpha, &source, &operand);
    glTexEnvi(GL_TEXTURE_ENV, src[i], static_cast<GLint>(source));
    glTexEnvi(GL_TEXTURE_ENV, opnd[i], static_cast<GLint>(operand));
  }
}

void GlLoadMatrix(GLenum mode, const D3DMATRIX &m) {
  glMatrixMode(mode);
  // No transpose is needed: Direct3D keeps row-vector matrices by rows and GL keeps column-vector
  // matrices by columns, which puts the same 16 floats in the same order. The matrix mode stays at
  // the one given, so callers must not assume a mode afterwards.
  glLoadMatrixf(&m.m[0][0]);
}

void GlLightColor(GLenum light, GLenum pname, const D3DCOLORVALUE &c) {
  const float v[4] = {c.r, c.g, c.b, c.a};
  glLightfv(light, pname, v);
}

void GlMaterialColor(GLenum pname, const D3DCOLORVALUE &c) {
  const float v[4] = {c.r, c.g, c.b, c.a};
  glMaterialfv(GL_FRONT_AND_BACK, pname, v);
}

// A software GL (llvmpipe) copies its fragment state, tens of KB, into fresh
// heap for every texture or fragment-state change and frees it all at the
// end of each frame; with the default trim the heap goes back to the system
// every frame and every draw pays page faults again (a 50-control screen
// spent 90% of its time there). Freed memory is kept for the next frame.
void KeepFreedHeap() {
  // The setting belongs to the whole process, not to one context, so a single call is enough
  // however many backends are made.
  static bool kept = false;
  if (kept)
    return;
  kept = true;
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

// A disabled colour operation ends the cascade: that unit and every later one.
uint32_t ActiveUnits(const Dx9State &state) {
  uint32_t active = 0;
  while (active < DX9_MAX_STAGES && state.stageState[active][D3DTSS_COLOROP] != D3DTOP_DISABLE)
    ++active;
  return active;
}

void GlDepthStates(const uint32_t *rs) {
  // Any value but D3DZB_FALSE, D3DZB_USEW included, turns the test on. With the test off GL writes
  // no depth either, whatever the depth mask says.
  GlSetEnabled(GL_DEPTH_TEST, rs[D3DRS_ZENABLE] != D3DZB_FALSE);
  glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
  glDepthFunc(GlCompare(rs[D3DRS_ZFUNC]));
}

void GlAlphaStates(const uint32_t *rs) {
  GlSetEnabled(GL_ALPHA_TEST, rs[D3DRS_ALPHATESTENABLE] != 0);
  // Direct3D gives the reference as 0 to 255 and GL wants 0 to 1: 128 becomes about 0.502. Higher
  // bits of the state are dropped.
  glAlphaFunc(GlCompare(rs[D3DRS_ALPHAFUNC]), static_cast<float>(rs[D3DRS_ALPHAREF] & 0xFF) / 255.0f);
  GlSetEnabled(GL_BLEND, rs[D3DRS_ALPHABLENDENABLE] != 0);
  glBlendFunc(GlBlend(rs[D3DRS_SRCBLEND]), GlBlend(rs[D3DRS_DESTBLEND]));
}

void GlRasterStates(const uint32_t *rs) {
  uint32_t cull = rs[D3DRS_CULLMODE];
  GlSetEnabled(GL_CULL_FACE, cull == D3DCULL_CW || cull == D3DCULL_CCW);
  // Clockwise faces are the front ones in Direct3D, and glFrontFace is kept in step with that by
  // SetWindowOrientation and BindTarget, so culling clockwise faces means culling GL_FRONT. With
  // culling off the face chosen here has no effect.
  glCullFace(cull == D3DCULL_CW ? GL_FRONT : GL_BACK);
  uint32_t fill = rs[D3DRS_FILLMODE];
  glPolygonMode(GL_FRONT_AND_BACK, fill == D3DFILL_POINT ? GL_POINT : fill == D3DFILL_WIREFRAME ? GL_LINE : GL_FILL);
  glShadeModel(rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
  uint32_t mask = rs[D3DRS_COLORWRITEENABLE];
  // The mask bits are red 1, green 2, blue 4 and alpha 8, so 7 writes colour and leaves the
  // target's alpha alone.
  glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
  // Direct3D stores float render states as raw bits in a 32-bit slot: 0.5 is held as 0x3F000000.
  // An ordinary integer to float conversion would give a huge number instead.
  float bias = Dx9BitsFloat(rs[D3DRS_DEPTHBIAS]), slope = Dx9BitsFloat(rs[D3DRS_SLOPESCALEDEPTHBIAS]);
  GlSetEnabled(GL_POLYGON_OFFSET_FILL, bias != 0.0f || slope != 0.0f);
  glPolygonOffset(slope, bias * 16777216.0f);  // a bias is in depth units, GL counts 24-bit steps
}

void GlStencilStates(const uint32_t *rs) {
  GlSetEnabled(GL_STENCIL_TEST, rs[D3DRS_STENCILENABLE] != 0);
  glStencilFunc(GlCompare(rs[D3DRS_STENCILFUNC]), static_cast<GLint>(rs[D3DRS_STENCILREF]),
                rs[D3DRS_STENCILMASK]);
  glStencilOp(GlStencilOp(rs[D3DRS_STENCILFAIL]), GlStencilOp(rs[D3DRS_STENCILZFAIL]),
              GlStencilOp(rs[D3DRS_STENCILPASS]));
  glStencilMask(rs[D3DRS_STENCILWRITEMASK]);
}

void GlFogStates(const uint32_t *rs) {
  // Table fog wins over vertex fog when both are set. If neither names a mode, fog stays off even
  // with FOGENABLE set, and GL_LINEAR below is then only a harmless default.
  uint32_t fogMode = rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE ? rs[D3DRS_FOGTABLEMODE] : rs[D3DRS_FOGVERTEXMODE];
  GlSetEnabled(GL_FOG, rs[D3DRS_FOGENABLE] != 0 && fogMode != D3DFOG_NONE);
  glFogi(GL_FOG_MODE, fogMode == D3DFOG_EXP ? GL_EXP : fogMode == D3DFOG_EXP2 ? GL_EXP2 : GL_LINEAR);
  glFogf(GL_FOG_START, Dx9BitsFloat(rs[D3DRS_FOGSTART]));
  glFogf(GL_FOG_END, Dx9BitsFloat(rs[D3DRS_FOGEND]));
  glFogf(GL_FOG_DENSITY, Dx9BitsFloat(rs[D3DRS_FOGDENSITY]));
  float fogColor[4];
  Dx9ColorFloats(rs[D3DRS_FOGCOLOR], fogColor);
  glFogfv(GL_FOG_COLOR, fogColor);
}

void GlLightModelStates(const uint32_t *rs) {
  GlSetEnabled(GL_LIGHTING, rs[D3DRS_LIGHTING] != 0);
  GlSetEnabled(GL_NORMALIZE, rs[D3DRS_NORMALIZENORMALS] != 0);
  float ambient[4];
  Dx9ColorFloats(rs[D3DRS_AMBIENT], ambient);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, rs[D3DRS_LOCALVIEWER] ? 1 : 0);
  // With specular on, the highlight is kept apart and added after texturing, as Direct3D does; a
  // single colour would let a dark texture dim the highlight.
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL,
                rs[D3DRS_SPECULARENABLE] ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
}

// Each group: the render states it reads and what sends them.
struct RasterGroup {
  // The list must name each render state its apply function reads. ApplyRaster compares only the
  // listed ones, so a state left out would not reach GL when it changes alone.
  const uint32_t *states;
  uint32_t count;
  void (*apply)(const uint32_t *rs);
};
const uint32_t kDepthStates[] = {D3DRS_ZENABLE, D3DRS_ZWRITEENABLE, D3DRS_ZFUNC};
const uint32_t kAlphaStates[] = {D3DRS_ALPHATESTENABLE, D3DRS_ALPHAFUNC, D3DRS_ALPHAREF,
                                 D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND, D3DRS_DESTBLEND};
const uint32_t kRasterStates[] = {D3DRS_CULLMODE, D3DRS_FILLMODE, D3DRS_SHADEMODE, D3DRS_COLORWRITEENABLE,
                                  D3DRS_DEPTHBIAS, D3DRS_SLOPESCALEDEPTHBIAS};
const uint32_t kStencilStates[] = {D3DRS_STENCILENABLE, D3DRS_STENCILFUNC, D3DRS_STENCILREF, D3DRS_STENCILMASK,
                                   D3DRS_STENCILFAIL, D3DRS_STENCILZFAIL, D3DRS_STENCILPASS,
                                   D3DRS_STENCILWRITEMASK};
const uint32_t kFogStates[] = {D3DRS_FOGENABLE, D3DRS_FOGTABLEMODE, D3DRS_FOGVERTEXMODE, D3DRS_FOGSTART,
                               D3DRS_FOGEND, D3DRS_FOGDENSITY, D3DRS_FOGCOLOR};
const uint32_t kLightModelStates[] = {D3DRS_LIGHTING, D3DRS_NORMALIZENORMALS, D3DRS_AMBIENT, D3DRS_LOCALVIEWER,
                                      D3DRS_SPECULARENABLE};
// Taking the array by reference lets the compiler deduce N, so the count in a group cannot drift
// from its list.
template <size_t N> constexpr RasterGroup Group(const uint32_t (&states)[N], void (*apply)(const uint32_t *)) {
  return {states, static_cast<uint32_t>(N), apply};
}
const RasterGroup kRasterGroups[] = {
    Group(kDepthStates, GlDepthStates),     Group(kAlphaStates, GlAlphaStates),
    Group(kRasterStates, GlRasterStates),   Group(kStencilStates, GlStencilStates),
    Group(kFogStates, GlFogStates),         Group(kLightModelStates, GlLightModelStates),
};

// Compares every slot, disabled ones included, byte for byte. A difference that would not show,
// such as 0.0 against -0.0, costs one needless resend and does no harm.
bool LightsEqual(const std::vector<Dx9LightSlot> &a, const std::vector<Dx9LightSlot> &b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].enabled != b[i].enabled || std::memcmp(&a[i].light, &b[i].light, sizeof(D3DLIGHT9)) != 0)
      return false;
  return true;
}
}  // namespace

Dx9GlBackend::Dx9GlBackend(PLATWINDOW *windowIn) : window(PlatWindowSdl(windowIn)) {}

Dx9GlBackend::~Dx9GlBackend() {
  if (!context)
    return;
  // GL objects can be deleted only while their context is current, so it is made current first,
  // and let go again before it is destroyed.
  SDL_GL_MakeCurrent(window, context);
  if (whiteTexture)
    glDeleteTextures(1, &whiteTexture);
  if (framebuffer)
    glDeleteFramebuffers(1, &framebuffer);
  for (void *fence : frameFences)
    if (fence)
      glDeleteSync(static_cast<GLsync>(fence));
  SDL_GL_MakeCurrent(window, nullptr);
  SDL_GL_DeleteContext(context);
}

HRESULT Dx9GlBackend::Configure(const D3DPRESENT_PARAMETERS &params) {
  if (!window)
    return D3DERR_NOTAVAILABLE;
  if (!params.Windowed) {
    SDL_DisplayMode mode = {SDL_PIXELFORMAT_RGB888, static_cast<int>(params.BackBufferWidth),
                            static_cast<int>(params.BackBufferHeight),
                            static_cast<int>(params.FullScreen_RefreshRateInHz), nullptr};
    // Sized as a plain window first: without a window manager nothing else
    // resizes it. A mode switch the display refuses still gives a full
    // screen: the desktop's.
    SDL_SetWindowFullscreen(window, 0);
    // Moves the window to the corner of the display it is on. SDL reports a failed lookup as a
    // negative index, which is raised to display 0.
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display) == 0)
      SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, mode.w, mode.h);
    if (SDL_SetWindowDisplayMode(window, &mode) != 0 || SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0)
      SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window, 0);
  }
  // The context is made on the first successful pass and kept by later calls, so textures and
  // buffers already in GL survive a change of mode.
  if (!context) {
    context = PlatWindowCreateGlContext(window);
    if (!context)
      return D3DERR_NOTAVAILABLE;
    KeepFreedHeap();
  }
  if (SDL_GL_MakeCurrent(window, context) != 0)
    return D3DERR_NOTAVAILABLE;
  SDL_GL_SetSwapInterval(params.PresentationInterval == D3DPRESENT_INTERVAL_ONE ? 1 : 0);

  s3tc = SDL_GL_ExtensionSupported("GL_EXT_texture_compression_s3tc") == SDL_TRUE;
  if (!whiteTexture) {
    // A texture of one white texel takes the place of a missing one, so that modulating by it
    // changes nothing. Limiting it to level 0 makes it complete; under GL's default mipmapped
    // filter it would otherwise be incomplete, and the unit would act as if disabled.
    const uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  }
  // Front faces are clockwise as seen, in both APIs; no two-sided lighting.
  if (SDL_GL_ExtensionSupported("GL_ARB_clip_control"))
    clipControl = reinterpret_cast<void (*)(unsigned, unsigned)>(SDL_GL_GetProcAddress("glClipControl"));
  intoTexture = true;  // so that the window's own setup follows
  SetWindowOrientation();
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  // Rows of levels are packed without padding. An L8 level 3 texels wide has rows of 3 bytes, and
  // with GL's default alignment of 4 each row after the first would be read from the wrong place.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Everything counts as unsent from here, so the next draw sends all of its state again whatever
  // the copies hold.
  rasterValid = lightsValid = materialValid = stagesValid = false;
  // Binding nothing brings GL in line with the two names BindBufferObject compares against.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  arrayBound = elementsBound = 0;
  return D3D_OK;
}

int Dx9GlBackend::DrawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  return h;
}

int Dx9GlBackend::TargetRow(int top, int height) const {
  // GL counts viewport and scissor rows from the bottom, so in a 600-row window an area at top 10
  // and 100 high starts at GL row 490. A texture target is drawn upside down: its top row is row 0
  // and the value passes through as it is.
  return intoTexture ? top : Dx9GlFlipY(DrawableHeight(), top, height);
}

uint32_t Dx9GlBackend::TargetTextureName(Dx9Texture &texture) {
  if (!texture.backendName)
    glGenTextures(1, &texture.backendName);
  // Levels changed on the CPU go to GL before the texture is attached: the framebuffer needs an
  // image with storage behind it, and drawing has to land on top of the latest contents. The face
  // number is ignored because a target is handled as a plain 2D texture here.
  if (texture.NeedsUpload()) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.backendName);
    texture.TakeDirtyLevels([&](uint32_t, uint32_t index, const Dx9Texture::Level &level) {
      UploadLevel(GL_TEXTURE_2D, texture.GetFormat(), index, level);
    });
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(texture.GetLevelCount() - 1));
    stagesValid = false;  // unit 0 shows another texture now
  }
  return texture.backendName;
}

// Direct3D fills the pixel centres on a top edge and leaves those on a
// bottom edge; Mesa does so in a texture drawn upside down and, on the
// window, only with the origin at the top. Either way the y of the picture
// is turned over, and with it the winding GL sees.
void Dx9GlBackend::SetWindowOrientation() {
  if (!intoTexture)
    return;
  intoTexture = false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Only the origin moves; depth keeps GL's usual -1 to 1 clip range, so the projection is the
  // same with and without clip control apart from the turn in y.
  if (clipControl)
    clipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
  glFrontFace(clipControl ? GL_CCW : GL_CW);
}

// This has to agree with glFrontFace: GL_CCW is set in exactly the cases where this returns true,
// and GL_CW where it returns false. If the two disagreed, culling would remove the visible faces.
bool Dx9GlBackend::TurnsPictureOver() const { return intoTexture || clipControl; }

HRESULT Dx9GlBackend::BindTarget(const Dx9State &state) {
  // No render target means the window's back buffer.
  if (!state.renderTarget) {
    SetWindowOrientation();
    return D3D_OK;
  }
  // A single framebuffer object serves every texture target; moving to another target only changes
  // its attachments.
  if (!framebuffer)
    glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  if (!intoTexture) {
    if (clipControl)
      clipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    // Upside down, clockwise on screen is counter-clockwise in the texture.
    glFrontFace(GL_CCW);
    intoTexture = true;
  }
  uint32_t color = TargetTextureName(*state.renderTarget->GetContainer());
  uint32_t colorLevel = state.renderTarget->GetLevel();
  // The automatic depth buffer belongs to the window: a texture target
  // without its own depth surface draws without depth.
  uint32_t depth = state.depthStencil ? TargetTextureName(*state.depthStencil->GetContainer()) : 0;
  uint32_t depthLevel = state.depthStencil ? state.depthStencil->GetLevel() : 0;
  // Attachments are compared by name and level, so repeated draws into one target skip the attach
  // calls. The names come from TargetTextureName above, which may have just created them or
  // refilled their levels.
  if (color != colorAttached || colorLevel != colorLevelAttached) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color,
                           static_cast<GLint>(colorLevel));
    colorAttached = color;
    colorLevelAttached = colorLevel;
  }
  // A depth name of 0 detaches whatever an earlier target used. Depth and stencil are attached
  // together, as one combined image.
  if (depth != depthAttached || depthLevel != depthLevelAttached) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth,
                           static_cast<GLint>(depthLevel));
    depthAttached = depth;
    depthLevelAttached = depthLevel;
  }
  // A combination GL cannot draw into is reported here, and both Draw and Clear turn it into
  // D3DERR_INVALIDCALL before they touch any pixels.
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE ? D3D_OK
                                                                             : D3DERR_INVALIDCALL;
}

HRESULT Dx9GlBackend::ReadTextureLevel(Dx9Texture &texture, uint32_t index) {
  if (!context)
    return D3DERR_INVALIDCALL;
  if (!texture.backendName)
    return D3D_OK;  // never drawn into: the CPU bytes are current
  texture.WithLevel(index, [&](Dx9Texture::Level &level, uint8_t &dirty) {
    // A dirty level holds CPU bytes that GL has not received yet; reading now would overwrite them
    // with older texels.
    if (dirty)
      return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.backendName);
    // Both layouts write four bytes per texel, so the level's bytes must have room for that. No
    // row flip is needed, unlike in ReadPixels, since a texture target already has its top row
    // first.
    if (texture.GetFormat() == D3DFMT_D24S8)
      glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(index), GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8,
                    level.bytes.data());
    else
      glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(index), GL_BGRA, GL_UNSIGNED_BYTE, level.bytes.data());
  });
  // Unit 0 may now show this texture instead of the one the stage copies record.
  stagesValid = false;
  return D3D_OK;
}

// Render states fall into groups that GL sets together; a group goes out
// again only when one of its own states changed (a new texture factor or
// fog colour leaves depth, blending and the rest alone).
void Dx9GlBackend::ApplyRaster(const Dx9State &state) {
  const uint32_t *rs = state.renderState;
  for (const RasterGroup &group : kRasterGroups) {
    // Without a valid copy each group is sent in full; otherwise the loop stops at the first
    // difference it finds in the group.
    bool changed = !rasterValid;
    for (uint32_t i = 0; i < group.count && !changed; ++i)
      changed = rs[group.states[i]] != rasterStates[group.states[i]];
    if (changed)
      group.apply(rs);
  }
  std::memcpy(rasterStates, rs, sizeof(rasterStates));
  rasterValid = true;
}

// Lights are world-space in Direct3D; GL fixes a light with the modelview of
// the glLight call, so they go out under the view alone. The first 8
// enabled lights by index are the ones GL gets.
void Dx9GlBackend::ApplyLights(const Dx9State &state) {
  // The view is part of the comparison because GL turns positions and directions into eye space
  // when they are sent: a moved camera needs every light again even if none of them changed.
  const D3DMATRIX &view = state.transform[DX9_XF_VIEW];
  if (lightsValid && std::memcmp(&view, &lightsView, sizeof(view)) == 0 &&
      LightsEqual(state.lights, lightsSent))
    return;
  lightsValid = true;
  lightsView = view;
  lightsSent = state.lights;
  // This leaves the view alone in the modelview; Draw loads world times view after the lights are
  // done.
  GlLoadMatrix(GL_MODELVIEW, view);
  uint32_t unit = 0;
  for (const Dx9LightSlot &slot : state.lights) {
    // Enabled lights are packed into consecutive GL lights: slots 0, 5 and 9 become GL_LIGHT0, 1
    // and 2. Enabled ones beyond the eighth are passed over.
    if (!slot.enabled || unit >= kGlLights)
      continue;
    const D3DLIGHT9 &l = slot.light;
    GLenum id = GL_LIGHT0 + unit++;
    glEnable(id);
    GlLightColor(id, GL_DIFFUSE, l.Diffuse);
    GlLightColor(id, GL_SPECULAR, l.Specular);
    GlLightColor(id, GL_AMBIENT, l.Ambient);
    if (l.Type == D3DLIGHT_DIRECTIONAL) {
      // With w = 0 GL reads the position as the direction towards the light, while Direct3D gives
      // the direction the light travels, hence the signs.
      const float pos[4] = {-l.Direction.x, -l.Direction.y, -l.Direction.z, 0.0f};
      glLightfv(id, GL_POSITION, pos);
      // GL remembers these values for each light, so a directional light has to clear the cone and
      // attenuation left by whatever used this GL light before.
      glLightf(id, GL_SPOT_CUTOFF, 180.0f);
      glLightf(id, GL_CONSTANT_ATTENUATION, 1.0f);
      glLightf(id, GL_LINEAR_ATTENUATION, 0.0f);
      glLightf(id, GL_QUADRATIC_ATTENUATION, 0.0f);
      continue;
    }
    const float pos[4] = {l.Position.x, l.Position.y, l.Position.z, 1.0f};
    glLightfv(id, GL_POSITION, pos);
    glLightf(id, GL_CONSTANT_ATTENUATION, l.Attenuation0);
    glLightf(id, GL_LINEAR_ATTENUATION, l.Attenuation1);
    glLightf(id, GL_QUADRATIC_ATTENUATION, l.Attenuation2);
    if (l.Type == D3DLIGHT_SPOT) {
      const float dir[3] = {l.Direction.x, l.Direction.y, l.Direction.z};
      glLightfv(id, GL_SPOT_DIRECTION, dir);
      // Phi is the full cone angle in radians, and GL wants half of it in degrees: 1.0 gives about
      // 28.6. Apart from the special value 180, GL accepts only 0 to 90, so the result is clamped.
      float cutoff = std::min(90.0f, std::max(0.0f, l.Phi * 0.5f * 57.29578f));
      glLightf(id, GL_SPOT_CUTOFF, cutoff);
      glLightf(id, GL_SPOT_EXPONENT, std::min(128.0f, std::max(0.0f, l.Falloff)));
    } else {
      glLightf(id, GL_SPOT_CUTOFF, 180.0f);
    }
  }
  // GL lights beyond those just sent may still be on from an earlier, longer set.
  for (; unit < kGlLights; ++unit)
    glDisable(GL_LIGHT0 + unit);
}

void Dx9GlBackend::ApplyMaterial(const Dx9State &state, bool colorMaterial) {
  const uint32_t *rs = state.renderState;
  if (colorMaterial) {
    // GL lets the vertex colour drive one choice of material parameters at a time. Diffuse and
    // ambient can be followed together and come first; emission is considered only when neither is
    // asked for, and specular is what remains, since Draw passes true only when at least one
    // source is COLOR1.
    bool diffuse = rs[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1;
    bool ambient = rs[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1;
    GLenum mode = diffuse && ambient ? GL_AMBIENT_AND_DIFFUSE
                  : diffuse          ? GL_DIFFUSE
                  : ambient          ? GL_AMBIENT
                  : rs[D3DRS_EMISSIVEMATERIALSOURCE] == D3DMCS_COLOR1 ? GL_EMISSION
                                                                      : GL_SPECULAR;
    // The mode is set before colour material is switched on, because enabling it copies the
    // current colour at once into whatever parameters the mode names.
    glColorMaterial(GL_FRONT_AND_BACK, mode);
  }
  // Leaving colour material leaves GL's material changed: send it again.
  bool forced = colorMaterialOn && !colorMaterial;
  GlSetEnabled(GL_COLOR_MATERIAL, colorMaterial);
  colorMaterialOn = colorMaterial;
  // The specular switch is compared along with the material because it decides whether the
  // specular colour or black is sent.
  uint32_t specular = rs[D3DRS_SPECULARENABLE];
  if (!forced && materialValid && specular == specularSent &&
      std::memcmp(&state.material, &materialSent, sizeof(materialSent)) == 0)
    return;
  materialValid = true;
  materialSent = state.material;
  specularSent = specular;
  const D3DMATERIAL9 &m = state.material;
  GlMaterialColor(GL_DIFFUSE, m.Diffuse);
  GlMaterialColor(GL_AMBIENT, m.Ambient);
  GlMaterialColor(GL_EMISSION, m.Emissive);
  // Direct3D ignores the specular material while specular is off.
  GlMaterialColor(GL_SPECULAR, specular ? m.Specular : D3DCOLORVALUE{0, 0, 0, 0});
  // GL accepts a shininess of 0 to 128 and rejects anything else with an error, which would leave
  // the old value in place.
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::min(128.0f, std::max(0.0f, m.Power)));
}

void Dx9GlBackend::BindTexture(const Dx9State &state, uint32_t unit) {
  // The caller must have made this unit active, as the binds and parameters below go to whichever
  // unit GL has selected.
  Dx9Texture *texture = state.texture[unit];
  if (!texture) {
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    return;
  }
  GLenum target = texture->IsCube() ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
  if (!texture->backendName)
    glGenTextures(1, &texture->backendName);
  glBindTexture(target, texture->backendName);
  uint32_t format = texture->GetFormat();
  texture->TakeDirtyLevels([&](uint32_t face, uint32_t index, const Dx9Texture::Level &level) {
    GLenum image = texture->IsCube() ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
    UploadLevel(image, format, index, level);
  });
  // A chain that stops before the 1x1 level is complete for GL only if it is told where the chain
  // ends; an incomplete texture would not be sampled.
  glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(texture->GetLevelCount() - 1));
  // The GL texture keeps its sampling; a texture seen again with the same
  // sampler states leaves it alone (a border colour, even the same one,
  // costs the GL new sampler and fragment state).
  const uint32_t *ss = state.samplerState[unit];
  if (texture->samplerSent && std::memcmp(texture->samplerStates, ss, sizeof(texture->samplerStates)) == 0)
    return;
  texture->samplerSent = true;
  std::memcpy(texture->samplerStates, ss, sizeof(texture->samplerStates));
  glTexParameteri(target, GL_TEXTURE_WRAP_S, static_cast<GLint>(GlAddress(ss[D3DSAMP_ADDRESSU])));
  glTexParameteri(target, GL_TEXTURE_WRAP_T, static_cast<GLint>(GlAddress(ss[D3DSAMP_ADDRESSV])));
  if (texture->IsCube())
    glTexParameteri(target, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER,
                  ss[D3DSAMP_MAGFILTER] >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER,
                  static_cast<GLint>(GlMinFilter(ss[D3DSAMP_MINFILTER], ss[D3DSAMP_MIPFILTER])));
  float border[4];
  Dx9ColorFloats(ss[D3DSAMP_BORDERCOLOR], border);
  glTexParameterfv(target, GL_TEXTURE_BORDER_COLOR, border);
}

void Dx9GlBackend::UploadLevel(uint32_t image, uint32_t format, uint32_t index,
                               const Dx9Texture::Level &level) {
  // Writes to the texture bound on the active unit, so callers bind first. The image argument is
  // GL_TEXTURE_2D or one face of a cube.
  GLsizei w = static_cast<GLsizei>(level.width), h = static_cast<GLsizei>(level.height);
  GLint lod = static_cast<GLint>(index);
  if (Dx9DxtBlockBytes(format)) {
    // Compressed blocks go to GL untouched where it takes them; otherwise, or when the test hook
    // asks for it, they are unpacked to four bytes per texel. HeldLevelBytes uses the same
    // condition and has to stay in step.
    if (s3tc && !Dx9Hooks().noS3tc) {
      GLenum internal = format == D3DFMT_DXT1   ? GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
                        : format == D3DFMT_DXT2 || format == D3DFMT_DXT3 ? GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
                                                                       : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
      glCompressedTexImage2D(image, lod, internal, w, h, 0, static_cast<GLsizei>(level.bytes.size()),
                             level.bytes.data());
      return;
    }
    std::vector<uint8_t> texels(static_cast<size_t>(w) * h * 4);
    Dx9DxtDecode(format, level.bytes.data(), level.bytes.size(), level.width, level.height,
                 texels.data(), static_cast<size_t>(w) * 4);
    glTexImage2D(image, lod, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    return;
  }
  // The defaults fit 32-bit texels without alpha: the fourth byte is read and then dropped by the
  // RGB8 storage, so alpha samples as 1 whatever that byte holds.
  GLint internal = GL_RGB8;
  GLenum layout = GL_BGRA, type = GL_UNSIGNED_BYTE;
  switch (format) {
  case D3DFMT_A8R8G8B8: internal = GL_RGBA8; break;
  // The packed types match Direct3D's bit order. 5_6_5 with GL_RGB puts red in the top bits, and
  // the _REV types with GL_BGRA put blue in the lowest bits and alpha in the highest.
  case D3DFMT_R5G6B5: layout = GL_RGB; type = GL_UNSIGNED_SHORT_5_6_5; break;
  case D3DFMT_X1R5G5B5: internal = GL_RGB5; type = GL_UNSIGNED_SHORT_1_5_5_5_REV; break;
  case D3DFMT_A1R5G5B5: internal = GL_RGB5_A1; type = GL_UNSIGNED_SHORT_1_5_5_5_REV; break;
  case D3DFMT_A4R4G4B4: internal = GL_RGBA4; type = GL_UNSIGNED_SHORT_4_4_4_4_REV; break;
  case D3DFMT_A8: internal = GL_ALPHA8; layout = GL_ALPHA; break;
  case D3DFMT_L8: internal = GL_LUMINANCE8; layout = GL_LUMINANCE; break;
  case D3DFMT_D24S8: internal = GL_DEPTH24_STENCIL8; layout = GL_DEPTH_STENCIL; type = GL_UNSIGNED_INT_24_8; break;
  default: break;
  }
  glTexImage2D(image, lod, internal, w, h, 0, layout, type, level.bytes.data());
}

void Dx9GlBackend::ApplyUnit(const Dx9State &state, uint32_t unit) {
  const uint32_t *ts = state.stageState[unit];
  // GL_TEXTURE_2D is switched on even when no texture is set, since GL skips the combiner of a
  // unit with no enabled target and the stage's operation would be lost. BindTexture then supplies
  // the white texel.
  bool cube = state.texture[unit] && state.texture[unit]->IsCube();
  GlSetEnabled(GL_TEXTURE_CUBE_MAP, cube);
  GlSetEnabled(GL_TEXTURE_2D, !cube);
  BindTexture(state, unit);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  GlCombiner(ts[D3DTSS_COLOROP], ts[D3DTSS_COLORARG1], ts[D3DTSS_COLORARG2], unit, false);
  if (ts[D3DTSS_COLOROP] != D3DTOP_DOTPRODUCT3)
    GlCombiner(ts[D3DTSS_ALPHAOP], ts[D3DTSS_ALPHAARG1], ts[D3DTSS_ALPHAARG2], unit, true);
  float factor[4];
  Dx9ColorFloats(state.renderState[D3DRS_TEXTUREFACTOR], factor);
  glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
  glTexEnvf(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS,
            Dx9BitsFloat(state.samplerState[unit][D3DSAMP_MIPMAPLODBIAS]));

  // Coordinates generated in camera space: eye planes given under an
  // identity modelview, so GL's eye space is Direct3D's camera space.
  uint32_t generator = ts[D3DTSS_TEXCOORDINDEX] & 0xFFFF0000u;
  bool position = generator == D3DTSS_TCI_CAMERASPACEPOSITION;
  bool reflection = generator == D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR;
  static const GLenum kCoords[3] = {GL_S, GL_T, GL_R};
  static const GLenum kGenCaps[3] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R};
  for (int i = 0; i < 3; ++i) {
    // Sent for all three coordinates even when no generator is wanted, to switch off what an
    // earlier stage setup left on.
    GlSetEnabled(kGenCaps[i], position || reflection);
    if (position) {
      float plane[4] = {0, 0, 0, 0};
      // Each coordinate gets the plane that picks out one axis, so S, T and R become the
      // camera-space x, y and z.
      plane[i] = 1.0f;
      glTexGeni(kCoords[i], GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
      glTexGenfv(kCoords[i], GL_EYE_PLANE, plane);
    } else if (reflection) {
      glTexGeni(kCoords[i], GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
    }
  }
  D3DMATRIX texMatrix;
  Dx9GlTextureMatrix(state.transform[DX9_XF_TEXTURE0 + unit], ts[D3DTSS_TEXTURETRANSFORMFLAGS],
                     position || reflection, &texMatrix);
  GlLoadMatrix(GL_TEXTURE, texMatrix);
}

// A unit goes out again only when what it reads changed: its stage and
// sampler states, its texture (or that texture's levels, or its GL
// sampling, which another unit's draw may have set otherwise) and its matrix.
bool Dx9GlBackend::UnitUnchanged(const Dx9State &state, uint32_t unit) const {
  // Textures are compared by address, and a new one may be created where a deleted one was.
  // DeleteTextureName clears stagesValid for this reason among others, which empties unitsOn and
  // makes this test fail. The texture factor is not compared here; ApplyStages deals with it.
  Dx9Texture *texture = state.texture[unit];
  return (unitsOn >> unit & 1) && texturesSent[unit] == texture &&
         !(texture && (!texture->backendName || texture->NeedsUpload() ||
                       std::memcmp(texture->samplerStates, state.samplerState[unit],
                                   sizeof(texture->samplerStates)) != 0)) &&
         std::memcmp(stagesSent[unit], state.stageState[unit], sizeof(stagesSent[unit])) == 0 &&
         std::memcmp(samplersSent[unit], state.samplerState[unit], sizeof(samplersSent[unit])) == 0 &&
         std::memcmp(&textureMatricesSent[unit], &state.transform[DX9_XF_TEXTURE0 + unit], sizeof(D3DMATRIX)) == 0;
}

// Units past the active ones are switched off once; a new texture factor
// reaches the constant colour of the active units that stay as they were.
void Dx9GlBackend::ApplyStages(const Dx9State &state, uint32_t active) {
  // A unit with its bit in neither mask is in an unknown state. Clearing both makes every unit go
  // out again, whether it is to be switched on or off.
  if (!stagesValid)
    unitsOn = unitsOff = 0;
  stagesValid = true;
  const uint32_t factor = state.renderState[D3DRS_TEXTUREFACTOR];
  const bool newFactor = factor != factorSent;
  factorSent = factor;
  bool eyeIdentity = false, unitMoved = false;
  for (uint32_t unit = 0; unit < DX9_MAX_STAGES; ++unit) {
    const uint32_t bit = 1u << unit;
    if (unit >= active) {
      if (unitsOff & bit)
        continue;
      glActiveTexture(GL_TEXTURE0 + unit);
      unitMoved = true;
      glDisable(GL_TEXTURE_2D);
      glDisable(GL_TEXTURE_CUBE_MAP);
      glDisable(GL_TEXTURE_GEN_S);
      glDisable(GL_TEXTURE_GEN_T);
      glDisable(GL_TEXTURE_GEN_R);
      unitsOff |= bit;
      unitsOn &= ~bit;
      continue;
    }
    if (UnitUnchanged(state, unit)) {
      // Units that did change receive the new factor inside ApplyUnit, so only the unchanged ones
      // need it here.
      if (newFactor) {
        glActiveTexture(GL_TEXTURE0 + unit);
        unitMoved = true;
        float colour[4];
        Dx9ColorFloats(factor, colour);
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
      }
      continue;
    }
    // Eye planes are given under an identity modelview.
    const uint32_t generator = state.stageState[unit][D3DTSS_TEXCOORDINDEX] & 0xFFFF0000u;
    // GL transforms eye planes by the inverse of the modelview in force when they are given. One
    // identity load serves all units of this call, and it destroys the modelview, so Draw has to
    // load its own matrix after this method and not before.
    if (!eyeIdentity && generator == D3DTSS_TCI_CAMERASPACEPOSITION) {
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      eyeIdentity = true;
    }
    glActiveTexture(GL_TEXTURE0 + unit);
    unitMoved = true;
    ApplyUnit(state, unit);
    std::memcpy(stagesSent[unit], state.stageState[unit], sizeof(stagesSent[unit]));
    std::memcpy(samplersSent[unit], state.samplerState[unit], sizeof(samplersSent[unit]));
    texturesSent[unit] = state.texture[unit];
    textureMatricesSent[unit] = state.transform[DX9_XF_TEXTURE0 + unit];
    unitsOn |= bit;
    unitsOff &= ~bit;
  }
  // Unit 0 is left active once any other may have been selected.
  if (unitMoved)
    glActiveTexture(GL_TEXTURE0);
}

uint32_t Dx9GlBackend::BindBufferObject(uint32_t target, Dx9Buffer *buffer) {
  uint32_t &bound = target == GL_ARRAY_BUFFER ? arrayBound : elementsBound;
  uint32_t name = 0;
  // A dynamic buffer, or none, gives the name 0. That unbinds any buffer object, and GL then takes
  // the pointers it is given as ordinary memory addresses.
  if (buffer && buffer->IsStatic()) {
    if (!buffer->backendName)
      glGenBuffers(1, &buffer->backendName);
    name = buffer->backendName;
  }
  if (name != bound)
    glBindBuffer(target, name);
  bound = name;
  // The upload comes after the bind because glBufferData fills the object bound to the target. A
  // non-zero name implies that there is a buffer, so no separate null check is needed.
  if (name && buffer->TakeChanged())
    glBufferData(target, static_cast<GLsizeiptr>(buffer->GetSize()), buffer->Data(), GL_STATIC_DRAW);
  return name;
}

// With a buffer object bound, GL takes byte offsets in it where pointers go.
static const uint8_t *GlBufferOffset(uint64_t offset) {
  return reinterpret_cast<const uint8_t *>(static_cast<uintptr_t>(offset));
}

void Dx9GlBackend::ApplyArrays(const Dx9State &state, const uint8_t *v, uint32_t strideBytes,
                               const Dx9FvfLayout &layout, uint32_t activeUnits) {
  GLsizei stride = static_cast<GLsizei>(strideBytes);
  glEnableClientState(GL_VERTEX_ARRAY);
  // GL notes the bound array buffer when a pointer is set, so BindBufferObject has to run before
  // this method. Otherwise an offset would be taken for an address, or the other way round.
  glVertexPointer(3, GL_FLOAT, stride, v);
  if (layout.normal >= 0) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, stride, v + layout.normal);
  } else {
    glDisableClientState(GL_NORMAL_ARRAY);
    // With a zero normal the light's dot product is 0, so vertices without normals get no diffuse
    // light but keep ambient and emission.
    glNormal3f(0.0f, 0.0f, 0.0f);
  }
  if (layout.diffuse >= 0) {
    glEnableClientState(GL_COLOR_ARRAY);
    // A Direct3D colour lies in memory as B, G, R, A; passing GL_BGRA as the size makes GL read it
    // in that order without a conversion.
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, v + layout.diffuse);
  } else {
    // Direct3D's diffuse without a vertex colour is white.
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  }
  for (uint32_t unit = 0; unit < DX9_MAX_STAGES; ++unit) {
    glClientActiveTexture(GL_TEXTURE0 + unit);
    uint32_t index = state.stageState[unit][D3DTSS_TEXCOORDINDEX];
    uint32_t set = index & 0xFFFF;
    // A stage may read any set of the vertex, and several may share one. The array is switched off
    // for inactive units, for generated coordinates and for sets the vertex lacks, because an
    // array left on from an earlier format would be read with a stale pointer.
    if (unit < activeUnits && (index & 0xFFFF0000u) == 0 && set < layout.texSets) {
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(static_cast<GLint>(layout.texSize[set]), GL_FLOAT, stride, v + layout.texOffset[set]);
    } else {
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
  }
  glClientActiveTexture(GL_TEXTURE0);
}

HRESULT Dx9GlBackend::Draw(const Dx9State &state, const Dx9Draw &draw) {
  Dx9FvfLayout layout;
  if (!context || !Dx9FvfLayoutOf(draw.fvf, &layout) || layout.positionSize != 3)
    return D3DERR_INVALIDCALL;  // pre-transformed vertices are not drawn here
  if (BindTarget(state) != D3D_OK)
    return D3DERR_INVALIDCALL;
  ApplyRaster(state);
  const uint32_t *rs = state.renderState;
  bool lighting = rs[D3DRS_LIGHTING] != 0;
  if (lighting) {
    ApplyLights(state);
    bool colorSource = rs[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1 ||
                       rs[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1 ||
                       rs[D3DRS_EMISSIVEMATERIALSOURCE] == D3DMCS_COLOR1 ||
                       rs[D3DRS_SPECULARMATERIALSOURCE] == D3DMCS_COLOR1;
    // The vertex colour feeds the material only when COLORVERTEX is on, the vertex has a diffuse
    // colour and at least one material source asks for it.
    ApplyMaterial(state, rs[D3DRS_COLORVERTEX] && layout.diffuse >= 0 && colorSource);
  } else {
    // Even without lighting this call matters, as it switches colour material off.
    ApplyMaterial(state, false);
  }
  uint32_t active = ActiveUnits(state);
  // This has to come before the modelview is loaded below, which it may replace with the identity.
  ApplyStages(state, active);

  const D3DVIEWPORT9 &vp = state.viewport;
  glViewport(static_cast<GLint>(vp.X), TargetRow(static_cast<int>(vp.Y), static_cast<int>(vp.Height)),
             static_cast<GLsizei>(vp.Width), static_cast<GLsizei>(vp.Height));
  glDepthRange(vp.MinZ, vp.MaxZ);
  D3DMATRIX projection, modelview;
  Dx9GlProjection(state.transform[DX9_XF_PROJECTION], vp.Width, vp.Height, &projection);
  if (TurnsPictureOver())
    Dx9GlFlipProjection(&projection);
  GlLoadMatrix(GL_PROJECTION, projection);
  // World comes first because Direct3D multiplies row vectors from the left: a vertex goes through
  // world and then through view.
  Dx9MatrixMultiply(state.transform[DX9_XF_WORLD], state.transform[DX9_XF_VIEW], &modelview);
  GlLoadMatrix(GL_MODELVIEW, modelview);

  // Static buffers are copied to GL once; dynamic ones go at each draw.
  const bool vertexObject = BindBufferObject(GL_ARRAY_BUFFER, draw.vertexBuffer) != 0;
  ApplyArrays(state, vertexObject ? GlBufferOffset(draw.vertexOffset) : draw.vertices, draw.stride, layout, active);
  GLenum mode = GlPrimitive(draw.primitive);
  if (!draw.indices) {
    // The first vertex is 0 because the array pointers, or the offset into the buffer object,
    // already start at the vertex to draw from.
    glDrawArrays(mode, 0, static_cast<GLsizei>(draw.vertexCount));
  } else {
    const bool indexObject = BindBufferObject(GL_ELEMENT_ARRAY_BUFFER, draw.indexBuffer) != 0;
    GLenum type = draw.indexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    // Both ends of the range are inclusive: a minimum index of 10 with 4 vertices gives 10 to 13.
    // For an indexed draw vertexCount is the number of indices.
    glDrawRangeElements(mode, draw.minIndex, draw.minIndex + draw.numVertices - 1,
                        static_cast<GLsizei>(draw.vertexCount), type,
                        indexObject ? GlBufferOffset(draw.indexOffset) : draw.indices);
  }
  // Only running out of memory is passed on; any other GL error is read here and the draw still
  // reports D3D_OK.
  return glGetError() == GL_OUT_OF_MEMORY ? D3DERR_OUTOFVIDEOMEMORY : D3D_OK;
}

HRESULT Dx9GlBackend::Clear(const Dx9State &state, const D3DRECT *rect, uint32_t flags,
                            D3DCOLOR color, float z, uint32_t stencil) {
  if (!context)
    return D3DERR_INVALIDCALL;
  const D3DRECT area = Dx9ClearArea(state, rect);
  const int x1 = area.x1, y1 = area.y1, x2 = area.x2, y2 = area.y2;
  // An empty area succeeds without touching the target.
  if (x2 <= x1 || y2 <= y1)
    return D3D_OK;
  if (BindTarget(state) != D3D_OK)
    return D3DERR_INVALIDCALL;
  // glClear ignores the viewport, so the scissor is what limits it to the area.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x1, TargetRow(y1, y2 - y1), x2 - x1, y2 - y1);
  GLbitfield bits = 0;
  if (flags & D3DCLEAR_TARGET) {
    float c[4];
    Dx9ColorFloats(color, c);
    glClearColor(c[0], c[1], c[2], c[3]);
    // glClear obeys the write masks, so each buffer to be cleared has its mask opened first.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & D3DCLEAR_ZBUFFER) {
    glClearDepth(z);
    glDepthMask(GL_TRUE);  // a clear reaches depth whatever ZWRITEENABLE says
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  if (flags & D3DCLEAR_STENCIL) {
    glClearStencil(static_cast<GLint>(stencil));
    glStencilMask(0xFFFFFFFFu);
    bits |= GL_STENCIL_BUFFER_BIT;
  }
  glClear(bits);
  // The scissor is on only inside this method. Left on, it would cut later draws, and the blit in
  // WritePixels as well.
  glDisable(GL_SCISSOR_TEST);
  rasterValid = false;  // the masks above are put back at the next draw
  return D3D_OK;
}

HRESULT Dx9GlBackend::Present() {
  if (!context)
    return D3DERR_INVALIDCALL;
  SDL_GL_SwapWindow(window);
  // Waiting after the swap holds the caller back when the GPU falls behind, instead of letting
  // frames pile up in the driver.
  WaitForOldFrame();
  return D3D_OK;
}

void Dx9GlBackend::WaitForOldFrame() {
  const GLuint64 kSecondNs = 1000000000u;  // a lost context never holds us for good
  // The fences form a ring, and the slot about to be reused holds the oldest one. With two frames
  // in flight, each call waits for the fence set two calls earlier and then stores its own in that
  // slot.
  void *&slot = frameFences[nextFence];
  if (slot) {
    // The flush bit makes sure the commands up to the fence are on their way to the GPU; an
    // unflushed fence might never be reached. The result is not looked at, so after a timeout the
    // frame simply goes on.
    glClientWaitSync(static_cast<GLsync>(slot), GL_SYNC_FLUSH_COMMANDS_BIT, kSecondNs);
    glDeleteSync(static_cast<GLsync>(slot));
  }
  slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  nextFence = (nextFence + 1) % FRAMES_IN_FLIGHT;
}

void Dx9GlBackend::Finish() {
  if (context)
    glFinish();
}

void Dx9GlBackend::Flush() {
  if (context)
    glFlush();
}

HRESULT Dx9GlBackend::ReadPixels(int x, int y, int w, int h, uint8_t *dst, int pitch) {
  if (!context || w <= 0 || h <= 0)
    return D3DERR_INVALIDCALL;
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  // The whole destination is cleared first, so the parts outside the window need no handling
  // later.
  for (int row = 0; row < h; ++row)
    std::memset(dst + static_cast<ptrdiff_t>(row) * pitch, 0, static_cast<size_t>(w) * 4);
  // Only the part inside the drawable has pixels; the rest reads as 0.
  int x1 = std::max(x, 0), y1 = std::max(y, 0);
  int x2 = std::min(x + w, dw), y2 = std::min(y + h, dh);
  if (x2 <= x1 || y2 <= y1)
    return D3D_OK;
  int cw = x2 - x1, ch = y2 - y1;
  // The buffer is a member, so repeated reads reuse its memory. WritePixels shares it, and neither
  // call relies on what the other left there.
  std::vector<uint8_t> &rows = readRows;
  rows.resize(static_cast<size_t>(cw) * ch * 4);
  // The back buffer, even while a texture is the target.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glReadPixels(x1, Dx9GlFlipY(dh, y1, ch), cw, ch, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
  // The texture framebuffer is put back for reading so that GL still matches what intoTexture
  // says.
  if (intoTexture)
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  for (int row = 0; row < ch; ++row) {
    // GL returns the bottom row first, so with 3 rows the top one is taken from row 2.
    const uint8_t *src = rows.data() + static_cast<size_t>(ch - 1 - row) * cw * 4;
    // The clipped part lands where it belongs in the caller's rectangle: for x = -5 and y = -2 the
    // first pixel goes to row 2, 20 bytes in.
    uint8_t *out = dst + static_cast<ptrdiff_t>(y1 - y + row) * pitch + (x1 - x) * 4;
    std::memcpy(out, src, static_cast<size_t>(cw) * 4);
  }
  return D3D_OK;
}

HRESULT Dx9GlBackend::WritePixels(int x, int y, int w, int h, const uint8_t *src, int pitch) {
  if (!context || w <= 0 || h <= 0)
    return D3DERR_INVALIDCALL;
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  int x1 = std::max(x, 0), y1 = std::max(y, 0);
  int x2 = std::min(x + w, dw), y2 = std::min(y + h, dh);
  if (x2 <= x1 || y2 <= y1)
    return D3D_OK;
  int cw = x2 - x1, ch = y2 - y1;
  // GL rows run bottom first.
  std::vector<uint8_t> &rows = readRows;
  rows.resize(static_cast<size_t>(cw) * ch * 4);
  // The source is offset by the clipped amount, as in ReadPixels, so that clipping cuts the
  // picture and does not shift it.
  for (int row = 0; row < ch; ++row)
    std::memcpy(rows.data() + static_cast<size_t>(ch - 1 - row) * cw * 4,
                src + static_cast<ptrdiff_t>(y1 - y + row) * pitch + (x1 - x) * 4, static_cast<size_t>(cw) * 4);
  // Through a texture and a blit, which no drawing state affects.
  GLuint texture = 0, source = 0;
  glGenTextures(1, &texture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, cw, ch, 0, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
  stagesValid = false;  // unit 0 shows another texture now
  glGenFramebuffers(1, &source);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  // The target is the window's back buffer even while a texture is the render target.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  int bottom = Dx9GlFlipY(dh, y1, ch);
  glBlitFramebuffer(0, 0, cw, ch, x1, bottom, x2, bottom + ch, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Binds reading and drawing back to the framebuffer intoTexture stands for, before the temporary
  // objects are deleted.
  glBindFramebuffer(GL_FRAMEBUFFER, intoTexture ? framebuffer : 0);
  glDeleteFramebuffers(1, &source);
  glDeleteTextures(1, &texture);
  return D3D_OK;
}

void Dx9GlBackend::SetGammaRamp(const D3DGAMMARAMP &ramp) {
  // Not every video driver has a ramp; Direct3D's call does not fail either.
  SDL_SetWindowGammaRamp(window, ramp.red, ramp.green, ramp.blue);
}

// The GL keeps block-compressed levels as they are where it takes them,
// every other texel in at most four bytes, and a copy of each buffer
// object (made for buffers written once).
size_t Dx9GlBackend::HeldLevelBytes(uint32_t format, uint32_t width, uint32_t height) const {
  // For example, a 256x256 DXT1 level counts 64 * 64 * 8 = 32768 bytes when kept compressed and
  // 262144 when it has to be unpacked.
  if (Dx9DxtBlockBytes(format) && s3tc && !Dx9Hooks().noS3tc)
    return Dx9DxtLevelBytes(format, width, height);
  return static_cast<size_t>(width) * height * 4;
}

size_t Dx9GlBackend::HeldBufferBytes(size_t bytes, bool writtenOnce) const { return writtenOnce ? bytes : 0; }

void Dx9GlBackend::DeleteBufferName(uint32_t name) {
  // The names are forgotten below even without a context. If one stayed recorded, a new buffer
  // given the same name would look already bound, and BindBufferObject would skip the bind.
  if (context)
    glDeleteBuffers(1, &name);
  // GL unbinds a deleted buffer; a later one may get the same name.
  if (name == arrayBound)
    arrayBound = 0;
  if (name == elementsBound)
    elementsBound = 0;
}

void Dx9GlBackend::DeleteTextureName(uint32_t name) {
  if (context)
    glDeleteTextures(1, &name);
  stagesValid = false;  // the name may have been bound
  // GL may hand the name out again, and a framebuffer not bound keeps the
  // dead image: attach afresh next time.
  if (name == colorAttached)
    colorAttached = kUnknownName;
  if (name == depthAttached)
    depthAttached = kUnknownName;
}
