/*
 * Draws ribbons, arrows and spheres over the scene under shared render states. Callers put the
 * helpers between DevOverlayBegin and DevOverlayEnd. The arrow and sphere helpers leave their own
 * world transform set and the ribbons set none, so world-space ribbons belong before the markers
 * or need identity set again. The end call restores depth test and depth writing but leaves
 * blending, fog, lighting and culling as the overlay set them.
 */
#include "world/DevOverlay.h"

#include "Graphics/D3dPrimitives.h"
#include "Graphics/I3dDraw.h"
#include "Graphics/I3dQuads.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Graphics/Shader1.h"
#include "Src/MathMat4.h"
#include "entity/EntNode.h"

void DevOverlayHoldShader(SHADER1 **slot, int kind) {
  // The slot test keeps a repeated declare from searching again, which matches the single Release
  // below.
  if (kind == ECM_DECLARE && !*slot) {
    *slot = SHADER1::Find("ColorUnlit");
  } else if (kind == ECM_RELEASE && *slot) {
    (*slot)->Release();
    *slot = nullptr;
  }
}

void DevOverlayBegin(SHADER1 *shader) {
  if (shader)
    shader->BeginPass(0);
  I3dSetFogEnable(0);
  I3dSetLighting(0);
  I3dSetSpecularEnable(0);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  I3dSetZEnable(0);
  I3dSetZWriteEnable(0);
  I3dSetCullMode(D3DCULL_NONE);
  I3dDisableStage(1);
  MATRIX4 identity;
  Mat4Identity(&identity);
  I3dSetWorldTransform(&identity);
}

void DevOverlayEnd(SHADER1 *shader) {
  I3dSetZEnable(1);
  I3dSetZWriteEnable(1);
  if (shader)
    shader->EndPass(0);
}

void DevOverlayColor(uint32_t argb) {
  // Set both ways because DevOverlayBegin also accepts a null shader.
  I3dSetShaderColorArgb(0, argb);
  I3dSetTextureFactor(argb);
}

void DevDrawArrows(const MATRIX4 *camera, float length) {
  for (int turn = 0; turn < 2; ++turn) {
    // The arrow mesh is centred on its own z axis: shift its tail to the origin.
    MATRIX4 world;
    Mat4Identity(&world);
    world.m[3][2] = 0.5f;
    Mat4RotateZ(&world, turn * 1.5707963f);
    MATRIX4 scale;
    Mat4Identity(&scale);
    scale.m[0][0] = 2;
    scale.m[1][1] = 2;
    scale.m[2][2] = length;
    // The left factor applies first: shift and turn, then scale, then camera pose. Scaling after
    // the shift keeps the tail at the camera; at length 10 the centre moves from 0.5 to 5.
    Mat4Multiply(&world, &scale, &world);
    Mat4Multiply(&world, camera, &world);
    I3dSetWorldTransform(&world);
    D3dDrawArrow();
  }
}

void DevDrawSphereAt(const VECTOR3 &point) {
  MATRIX4 world;
  Mat4ScaleTranslate(&world, 1, &point);
  I3dSetWorldTransform(&world);
  D3dDrawSphere();
}

void DevDrawRibbon(const VECTOR3 *points, int count, float height) {
  I3DVERTEXBUFFER *vertices = I3dGetDynamicVertexBuffer();
  const int triangles = count - 1;
  // Five points make 4 triangles and lock 12 vertices; fewer than two points draw nothing.
  if (!vertices || triangles < 1 || !vertices->Lock(3 * triangles))
    return;
  for (int k = 1; k < count; ++k) {
    const VECTOR3 &p = points[k], &q = points[k - 1];
    vertices->SetPosition(p.x, p.y, p.z);
    vertices->NextVertex();
    vertices->SetPosition(q.x, q.y, q.z);
    vertices->NextVertex();
    vertices->SetPosition(q.x, q.y + height, q.z);
    vertices->NextVertex();
  }
  vertices->Unlock();
  I3dBindBuffers(vertices, nullptr);
  I3dDrawPrimitive(D3DPT_TRIANGLELIST, triangles, 0);
}

void DevDrawLineRibbon(const VECTOR3 &a, const VECTOR3 &b, int segments, float height) {
  VECTOR3 points[DEV_RIBBON_MAX_SEGMENTS + 1];
  // The clamp keeps segments + 1 points within the array. With 0 segments a single point results,
  // which DevDrawRibbon drops.
  if (segments > DEV_RIBBON_MAX_SEGMENTS)
    segments = DEV_RIBBON_MAX_SEGMENTS;
  for (int k = 0; k <= segments; ++k) {
    float t = static_cast<float>(k) / static_cast<float>(segments);
    points[k].Set(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  }
  DevDrawRibbon(points, segments + 1, height);
}
