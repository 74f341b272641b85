// The device kernel's one module record, DX9KERNELSTATE: the Direct3D object
// and device, presentation parameters and sizes, the off-screen passes and
// shadow map, the view state (matrices, frustum, eye, far clip), the light
// table, the kernel material and the render-state and texture-stage cache
// shared with the drawing layer.
// Window thread only; zero at program start.
#pragma once

#include <cstdint>

#include "Src/MathMat4.h"
#include "Src/SlSys.h"
#include "platform/d3d9/Dx9Device.h"
#include "platform/d3d9/Dx9Object.h"

class I3DTEXTURE2;

static_assert(sizeof(MATRIX4) == sizeof(D3DMATRIX), "matrices go to the device as they are");

// Unset marker of a cache word: the next set of any value but this reaches the device.
constexpr uint32_t I3D_UNSET = 0xFFFFFFFFu;
// Border-colour word after a cache reset.
constexpr uint32_t I3D_BORDER_UNSET = 0x1000000u;

// What was last set on one texture stage (a log: stage wrappers always send).
struct I3DSTAGECACHE {
  uint32_t minFilter, magFilter, addressU, addressV;
  uint32_t colorOp, colorArg1, colorArg2;
  uint32_t alphaOp, alphaArg1, alphaArg2;
  uint32_t texCoordIndex, textureTransformFlags;
  int32_t textureHandle;  // kernel texture handle, -1 when a texture object was set
  uint32_t borderColor;
};

// Values last sent to the device; a cached setter skips equal values.
struct I3DSTATECACHE {
  uint32_t zEnable, zWriteEnable, zFunc, depthBias;
  uint32_t stencilEnable, stencilFunc, stencilFail, stencilZFail, stencilPass;
  uint32_t stencilRef, stencilMask, stencilWriteMask;
  uint32_t alphaTestEnable, alphaRef, alphaFunc;
  uint32_t fogEnable, fogTableMode;
  float fogStart, fogEnd;
  uint32_t fogColor;
  float fogColorF[3];
  float fogDensity;
  uint32_t alphaBlendEnable, srcBlend, destBlend;
  uint32_t lighting;
  uint32_t ambient;
  float ambientF[3];
  uint32_t specularEnable, fillMode, cullMode, clipping;
  uint32_t ambientMaterialSource, diffuseMaterialSource, specularMaterialSource,
      emissiveMaterialSource;
  uint32_t normalizeNormals;
  uint32_t textureFactor;
  float clearColorF[3];
  uint32_t clearColor;
  float clearDepth;
  uint32_t clearStencil;
  D3DMATERIAL9 material;
  I3DSTAGECACHE stage[8];
  I3DTEXTURE2 *stageTexture[8];
};

// One light of the kernel's table (the device gets the D3DLIGHT9 beside it).
struct DX9LIGHT {
  int32_t inUse;
  int32_t enabled;
  int32_t type;  // 1 point, 2 spot, 3 directional (other values kept, sent as point)
  float diffuse[3];
  float specular[3];
  float ambient[3];
  float position[3];
  float direction[3];
  float range;
  float falloff;
  int32_t attenuationMode;  // 1: quadratic term from the range; other: none
  float attenuation0, attenuation1, attenuation2;
  float theta, phi;
};

enum { DX9_STATS_COUNTERS = 13 };
// What the frame statistics count: the calls that reached the device since
// the last D3dStatsAccumulate (the state cache's skipped sets do not).
enum {
  DX9STAT_DRAWCALLS,     // indexed and plain draws
  DX9STAT_STATECHANGES,  // every set of state, binding, transform, light or viewport
  DX9STAT_TEXTURESETS,   // of those, texture bindings
  DX9STAT_CLEARS,
};

struct DX9KERNELSTATE {
  // Library, object, device
  void *library;
  Dx9CreateFn createEntry;
  int libraryLoaded;
  Dx9Object *d3d;
  Dx9Device *device;
  D3DPRESENT_PARAMETERS presentParams;
  int windowed;
  SLWINDOW presentWindow;

  // Sizes
  int targetWidth, targetHeight;  // current render target; viewports are clamped to it
  int screenWidth, screenHeight;  // visible drawing area
  int hardwareTnL;
  int hasStencil;
  float wideScreen;
  float safeAreaFraction;
  float safeLeft, safeRight, safeTop, safeBottom;

  // Off-screen passes (render to texture, shadow map); one at a time
  int offscreenPass;  // 0 none, 1 render to texture, 2 shadow map
  Dx9Surface *savedTarget, *savedDepth;
  int savedScreenWidth, savedScreenHeight, savedTargetWidth, savedTargetHeight;
  int renderTextureIndex;
  Dx9Texture *renderTexture;
  Dx9Surface *renderSurface, *renderDepth;
  int shadowSize;
  Dx9Texture *shadowColor, *shadowDepth;
  Dx9Surface *shadowColorSurface, *shadowDepthSurface;

  // Frame statistics (D3dStatsAccumulate collects them from the device)
  int statsCurrent[DX9_STATS_COUNTERS], statsLast[DX9_STATS_COUNTERS];
  int statsTotal[DX9_STATS_COUNTERS], statsMax[DX9_STATS_COUNTERS];

  // View state
  MATRIX4 world, worldInverse, view, projection;
  MATRIX4 worldView, worldViewProjection, viewProjection;
  float frustum[6][4];  // a, b, c, d in the current world matrix's space
  VECTOR3 eyePosition;
  float farClip;
  float lodFactor;
  float colorZero[4], colorWhite[4];
  int matrixConvention;
  int projectionChanges;
  uint32_t projectionWord;  // second argument of the drawing layer's projection setter

  // Viewport (written by the drawing layer's viewport setter)
  int viewportX, viewportY, viewportWidth, viewportHeight;
  float viewportMinZ, viewportMaxZ;
  float aspect;

  // Light table
  DX9LIGHT *lights;
  D3DLIGHT9 *d3dLights;
  int numLights;

  // Kernel material of the kernel setters
  D3DMATERIAL9 material;

  I3DSTATECACHE cache;
};

extern DX9KERNELSTATE gDx9;
