// The static model resource's drawing path with a shader per material.
#include "Graphics/EnvProjection.h"
#include "Graphics/I3dDraw.h"
#include "Graphics/I3dParticleGroup.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3ExShaders.h"
#include "Graphics/Mdl3Lod.h"
#include "Graphics/Mdl3Node.h"
#include "Graphics/Shader1.h"
#include "Src/Dx9KernelView.h"
#include "Src/MathMat4Inverse.h"

namespace {

// Measures from the matrix's translation row, the placed origin, not from the box centre. It stays
// squared, which is the form both distance tests here take.
float Mdl3ExEyeDistanceSq(const MATRIX4 *matrix) {
  VECTOR3 at(matrix->m[3][0], matrix->m[3][1], matrix->m[3][2]);
  return Vec3DistanceSq(&at, &gDx9.eyePosition);
}

// The fourth float is passed first, then the other three in order.
void Mdl3ExSetColour(int slot, const float *c) { I3dSetShaderColorF(slot, c[3], c[0], c[1], c[2]); }

}  // namespace

bool MDL3EX::GetNodeWorldMatrix(const MDL3NODE *node, MATRIX4 *out) const {
  MATRIX4 world;
  D3dGetWorldMatrix(&world);
  return GetNodeWorldMatrix(node, &world, out);
}

void MDL3EX::Draw() const {
  if (!geometry || !geometry->vertexBuffer)
    return;
  MATRIX4 world;
  D3dGetWorldMatrix(&world);
  float fade;
  // False means the model is not drawn at this distance, and the return skips its flares as well.
  if (!Mdl3ModelFade(geometry, Mdl3ExEyeDistanceSq(&world), D3dGetFarClip(), &fade))
    return;
  const MDL3NODE *root = &geometry->nodes[0];
  if (!D3dBoxVisible(&root->boundMin, &root->boundMax, nullptr))
    return;
  Mdl3SetFade(fade);
  I3dBindBuffers(geometry->vertexBuffer, geometry->indexBuffer);
  DrawNode(root, &world);
  // DrawNode leaves the world transform of the last drawn node set. The model's own is put back
  // because DrawPointLights reads the current one, and so does the caller's later work.
  I3dSetWorldTransform(&world);
  if (drawLights)
    DrawPointLights(flashBits);
}

void MDL3EX::DrawWithLights(const MATRIX4 *matrix, int32_t bits) const {
  DrawPlain(matrix);
  // Set again after the plain draw, since the flares are placed by the current world transform.
  I3dSetWorldTransform(matrix);
  DrawPointLights(bits);
}

void MDL3EX::DrawPointLights(int32_t bits) const {
  MATRIX4 world;
  D3dGetWorldMatrix(&world);
  I3DPARTICLEGROUP *flares = Mdl3ExGetFlares();
  for (const MDL3EXPTLIGHT &light : pointLights) {
    // A light with mask 0xAAAAAAAA is skipped for bits 1 and shown for bits 2. Bits of -1 show
    // every light whose mask is not zero.
    if (!(light.flashMask & bits))
      continue;
    VECTOR3 at;
    Mat4TransformPoint(&light.pos, &world, &at);
    I3DPARTICLEGROUP::AddParticle(flares, at.x, at.y, at.z, light.radius, light.color, 0, 0);
  }
}

// Matrices build up from parent to child on the way down. A node without VISIBLE draws nothing
// itself but still places its children.
void MDL3EX::DrawNode(const MDL3NODE *node, const MATRIX4 *parent) const {
  if (node->flags & MDL3_HIDDEN)
    return;
  MATRIX4 world;
  Mdl3NodeWorldMatrix(node, parent, &world);
  if (node->flags & MDL3_VISIBLE) {
    // Returning here drops the children too, even those whose own distance window would fit.
    if (!Mdl3NodeInDistanceWindow(node, Mdl3ExEyeDistanceSq(&world)))
      return;
    I3dSetWorldTransform(&world);
    DrawMesh(node);
  }
  for (const MDL3NODE *child = node->firstChild; child; child = child->nextSibling)
    DrawNode(child, &world);
}

void MDL3EX::DrawMesh(const MDL3NODE *node) const {
  if (node->numTris <= 0)
    return;
  const MDL3MTRL *m = node->material;
  MATRIX4 view, cameraToWorld;
  D3dGetViewMatrix(&view);
  Mat4InvertRigid(&view, &cameraToWorld);
  // With the translation cleared only the camera's rotation is left, which is what turning a
  // direction into world space needs.
  cameraToWorld.m[3][0] = cameraToWorld.m[3][1] = cameraToWorld.m[3][2] = 0;
  I3dSetShaderMatrix(0, &cameraToWorld);

  I3DTEXTURE2 *projected = EnvGetProjectedTexture();
  MDL3EXSCENE scene = {EnvGetReflectionMap(), emissive, projected != nullptr};
  MDL3EXSHADE shade = Mdl3ExChooseShader(m, &scene);
  SHADER1 *shader = shade == MDL3EXSHADE_OVERRIDE ? m->overrideShader : Mdl3ExGetShader(shade);
  // Replaces the camera rotation in slot 0. This choice is made only for a material with a texture
  // matrix, so m cannot be null here.
  if (shade == MDL3EXSHADE_DIFTEXTRANS)
    I3dSetShaderMatrix(0, m->texMatrix);
  if (!shader)
    return;

  // A node without a material shows plain white.
  static const float kWhite[4] = {1, 1, 1, 1}, kNone[4] = {0, 0, 0, 0};
  I3dSetShaderTexture(0, m ? m->diffuseTexture : nullptr);
  I3dSetShaderTexture(1, m ? m->specularTexture : nullptr);
  I3dSetShaderTexHandle(2, scene.envHandle);
  I3dSetShaderTexture(3, m ? m->emissionTexture : nullptr);
  I3dSetShaderTexture(4, projected);
  // The matrix is set only along with a texture; without one, slot 4 keeps its old matrix.
  if (projected)
    I3dSetShaderMatrix(4, EnvGetProjectedTexMatrix());
  Mdl3ExSetColour(0, m ? m->ambient : kWhite);
  // The raw colours: the model brightness and the fade belong to the plain
  // material path; a shader that wants them reads them itself.
  Mdl3ExSetColour(1, m ? m->diffuse : kWhite);
  Mdl3ExSetColour(2, m ? m->specular : kNone);
  Mdl3ExSetColour(3, m ? m->emissive : kNone);

  for (int pass = 0; pass < shader->GetNumPasses(); pass++) {
    shader->BeginPass(pass);
    // Follows BeginPass so that a cull mode set by the pass does not override it.
    if (m && m->doubleSided)
      I3dSetCullMode(D3DCULL_NONE);
    // The vertex range includes both ends, hence the + 1: indices 10 to 25 span 16 vertices.
    I3dDrawIndexedPrimitive(D3DPT_TRIANGLELIST, node->numTris, node->firstIdx, 0, node->minVertIdx,
                            node->maxVertIdx - node->minVertIdx + 1);
    shader->EndPass(pass);
  }
}
