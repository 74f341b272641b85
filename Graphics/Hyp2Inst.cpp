/*
 * Animates and draws one instance of a skinned model. Bind has to succeed first, since the
 * animation and drawing methods use the Cal3D model without checking it. A draw goes through
 * BeginDraw, which culls, picks the path and opens Cal3D's renderer; then DrawSkinned or
 * DrawStatic sends the geometry, and the caller closes the renderer. The renderer's selected
 * submesh is hidden shared state: SetUpMaterial reads whichever one was selected last, so
 * selection must come right before it.
 */
#include "Graphics/Hyp2Inst.h"

#include <cmath>

#include <cal3d/bone.h>
#include <cal3d/coreskeleton.h>
#include <cal3d/model.h>
#include <cal3d/renderer.h>
#include <cal3d/skeleton.h>

#include "Graphics/CalCoreModelEx.h"
#include "Graphics/CalNewMixer.h"
#include "Graphics/Hyp2.h"
#include "Graphics/EnvProjection.h"
#include "Graphics/Hyp2Model.h"
#include "Graphics/I3dDraw.h"
#include "Graphics/I3dMesh.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/Shader1.h"
#include "Src/Dx9KernelView.h"
#include "Src/SlSys.h"

namespace {

// Shared by every instance: found with the first, released with the last,
// and looked up again while the static models have not made them yet.
struct HYP2SHADERS {
  // Counts instances that hold a Cal3D model, not objects constructed; one that was never bound
  // does not count.
  int instances;
  SHADER1 *dif;
  SHADER1 *clr;
  SHADER1 *difCloud;
} gHyp2Shaders;

// A slot that is still null is looked up again on every call, so a shader made later is picked up
// without binding again.
SHADER1 *Hyp2Shader(SHADER1 **slot, const char *name) {
  if (!*slot)
    *slot = SHADER1::Find(name);
  return *slot;
}

void Hyp2ReleaseShader(SHADER1 **slot) {
  if (*slot)
    (*slot)->Release();
  *slot = nullptr;
}

// Turns bytes into 0 to 1 floats and scales them: a byte of 255 with a scale of 0.5 gives 0.5, and
// 51 with a scale of 1 gives 0.2.
COLOR4F Hyp2Colour(const unsigned char *bytes, float rgbScale, float alphaScale) {
  COLOR4F colour;
  return colour.Set(bytes[0] / 255.0f * rgbScale, bytes[1] / 255.0f * rgbScale, bytes[2] / 255.0f * rgbScale,
                    bytes[3] / 255.0f * alphaScale);
}

}  // namespace

HYPMODEL2INST::~HYPMODEL2INST() {
  // Without a Cal3D model this instance never raised the shader count, so it must not lower it.
  if (!calModel)
    return;
  delete calModel;
  if (--gHyp2Shaders.instances == 0) {
    Hyp2ReleaseShader(&gHyp2Shaders.dif);
    Hyp2ReleaseShader(&gHyp2Shaders.clr);
    Hyp2ReleaseShader(&gHyp2Shaders.difCloud);
  }
}

HYPMODEL2INST *HYPMODEL2INST::Bind(HYPMODEL2 *boundModel) {
  // A refused model leaves an earlier binding as it was.
  if (!boundModel || !boundModel->GetCoreModel())
    return nullptr;
  // Binding again replaces the Cal3D model but does not count the instance twice; otherwise the
  // shaders would never be released.
  if (calModel)
    delete calModel;
  else if (gHyp2Shaders.instances++ == 0) {
    Hyp2Shader(&gHyp2Shaders.dif, "Dif");
    Hyp2Shader(&gHyp2Shaders.clr, "Clr");
    Hyp2Shader(&gHyp2Shaders.difCloud, "DifCloud");
  }
  model = boundModel;
  CalCoreModelEx *core = model->GetCoreModel();
  calModel = new CalModel(core);
  // Cal3D's own mixer is not deleted when another is set.
  delete calModel->getAbstractMixer();
  mixer = new CALNEWMIXER(calModel);
  calModel->setAbstractMixer(mixer);
  for (int i = 0; i < core->getCoreMeshCount(); ++i)
    calModel->attachMesh(i);
  calModel->setLodLevel(1.0f);
  // Runs one small step through the new mixer, so the skeleton has been updated once before
  // anything reads or draws it.
  calModel->update(0.01f);
  return this;
}

int HYPMODEL2INST::BlendCycle(int id, float weight, float delay) {
  mixer->blendCycle(id, weight, delay);
  return 0;
}

int HYPMODEL2INST::BlendCycleRandom(int id, float weight, float delay) {
  BlendCycle(id, weight, delay);
  // A step of 0 first gives a fresh mixer its duration; else the random
  // step would find a duration of 0 and leave the time at 0.
  SetAnimationTime(0.0f);
  SetAnimationTime(SlRandFloat(model->GetAnimationDuration(id)));
  return 0;
}

int HYPMODEL2INST::ClearCycle(int id, float delay) {
  mixer->clearCycle(id, delay);
  // Poses the skeleton again at once, without moving time on.
  SetAnimationTime(0.0f);
  return 0;
}

void HYPMODEL2INST::SetAnimationTime(float seconds) { calModel->update(seconds); }

int HYPMODEL2INST::ExecuteAction(int id, float delayIn, float delayOut) {
  mixer->executeAction(id, delayIn, delayOut);
  return 0;
}

int HYPMODEL2INST::ExecuteActionWeighted(int id, float delayIn, float delayOut, float weight) {
  mixer->executeAction(id, delayIn, delayOut, weight);
  return 0;
}

int HYPMODEL2INST::RemoveAction(int id) {
  mixer->removeAction(id);
  return 0;
}

void HYPMODEL2INST::SetBoneRotation(int bone, float angle, float x, float y, float z) {
  std::vector<CalBone *> &bones = calModel->getSkeleton()->getVectorBone();
  if (bone < 0 || bone >= (int)bones.size())
    return;
  // A rotation quaternion takes half the angle: pi/2 about (0, 0, 1) gives (0, 0, 0.707, 0.707).
  // The axis is not normalised here, so it must have length 1. The result replaces the bone's
  // rotation relative to its parent rather than adding to it.
  float s = std::sin(angle / 2);
  bones[bone]->setRotation(CalQuaternion(x * s, y * s, z * s, std::cos(angle / 2)));
  // Recomputes the absolute transforms of this bone and its children, which the new relative
  // rotation alone does not change.
  bones[bone]->calculateState();
}

int HYPMODEL2INST::GetBoneCount() const {
  return (int)model->GetCoreModel()->getCoreSkeleton()->getVectorCoreBone().size();
}

void HYPMODEL2INST::UpdateBoundingBox() { calModel->getBoundingBox(true); }

void HYPMODEL2INST::SetMeshIndex(int index) {
  if (index >= 0 && index < model->GetCoreModel()->getCoreMeshCount())
    meshIndex = index;
}

void HYPMODEL2INST::GetBounds(VECTOR3 *min, VECTOR3 *max) const {
  *min = model->GetLayout().boxMin;
  *max = model->GetLayout().boxMax;
}

void HYPMODEL2INST::GetBonePosition(int bone, VECTOR3 *out) const {
  std::vector<CalBone *> &bones = calModel->getSkeleton()->getVectorBone();
  if (bone < 0 || bone >= (int)bones.size()) {
    *out = VECTOR3(0.0f, 0.0f, 0.0f);
    return;
  }
  // Cal3D's z-up space as the drawing path's axis matrix turns it.
  const CalVector &position = bones[bone]->getTranslationAbsolute();
  *out = VECTOR3(position.x, position.z, position.y);
}

int HYPMODEL2INST::FindBone(const char *name) const { return model->FindBone(name); }

int HYPMODEL2INST::ChooseDrawPath(const MATRIX4 *worldViewProj) {
  // With row vectors the origin (0, 0, 0, 1) transforms to row 3 of the matrix, so its clip depth
  // is read without a multiplication. At the default distance of 6, a depth of 4.2 is close and
  // exactly 6 is not.
  bool close = worldViewProj->m[3][2] < nearDistance;
  // The capacity is 0 before Hyp2Init and after Hyp2Shutdown, so a model with vertices then takes
  // the static path.
  near = close && model->GetTotalVertices() <= Hyp2GetMaxVertices();
  return near ? HYP2DRAW_SKINNED : HYP2DRAW_STATIC;
}

// The caller's array needs room for HYP2_VERTEX_FLOATS floats per vertex. When the pose does not
// fit, the writer returns -1 before writing, and the renderer is still closed.
int HYPMODEL2INST::WriteSkinnedVertices(float *out, int maxVertices) {
  CalRenderer *renderer = calModel->getRenderer();
  if (!renderer->beginRendering())
    return -1;
  renderer->setNormalization(false);
  int written = Hyp2MeshWriteVertices(renderer, model->GetLayout().parts, out, maxVertices);
  renderer->endRendering();
  return written;
}

// Map 0's user data is the material's texture pointer; null, or no map at all, means a plain
// coloured submesh.
SHADER1 *HYPMODEL2INST::SetUpMaterial(CalRenderer *renderer) {
  I3DTEXTURE2 *texture =
      renderer->getMapCount() > 0 ? static_cast<I3DTEXTURE2 *>(renderer->getMapUserData(0)) : nullptr;
  SHADER1 *shader;
  if (texture) {
    I3DTEXTURE2 *projected = EnvGetProjectedTexture();
    // Texture and matrix 4 are set only here, together with the one shader that is chosen for a
    // projected texture.
    if (projected) {
      shader = Hyp2Shader(&gHyp2Shaders.difCloud, "DifCloud");
      I3dSetShaderTexture(4, projected);
      I3dSetShaderMatrix(4, EnvGetProjectedTexMatrix());
    } else {
      shader = Hyp2Shader(&gHyp2Shaders.dif, "Dif");
    }
    // The override replaces a texture but does not add one: a submesh without its own texture
    // stays on "Clr".
    I3dSetShaderTexture(0, textureOverride ? textureOverride : texture);
  } else {
    shader = Hyp2Shader(&gHyp2Shaders.clr, "Clr");
  }
  unsigned char bytes[4];
  renderer->getAmbientColor(bytes);
  // The opacity in alphaScale goes into all three material colours, while specular takes its own
  // brightness scale instead of colourScale.
  COLOR4F colour = Hyp2Colour(bytes, colourScale, alphaScale);
  I3dSetShaderColor(0, &colour);
  renderer->getDiffuseColor(bytes);
  colour = Hyp2Colour(bytes, colourScale, alphaScale);
  I3dSetShaderColor(1, &colour);
  renderer->getSpecularColor(bytes);
  colour = Hyp2Colour(bytes, specularScale, alphaScale);
  I3dSetShaderColor(2, &colour);
  colour.Set(0.0f, 0.0f, 0.0f, 0.0f);
  I3dSetShaderColor(3, &colour);
  return shader;
}

// The current pose of every submesh into the shared buffer, bound with the
// static mesh's indices; false when the buffer is missing or too small.
bool HYPMODEL2INST::FillSharedBuffer(CalRenderer *renderer) {
  I3DVERTEXBUFFER *buffer = Hyp2GetSharedBuffer();
  const HYP2MESH &layout = model->GetLayout();
  // The buffer can be null between a free and the next create around a device reset, so it is
  // tested before the lock.
  if (!buffer || !buffer->Lock(layout.totalVertices))
    return false;
  // The limit passed is the layout's own total, so the writer's size check cannot fail and the
  // result needs no test.
  Hyp2MeshWriteVertices(renderer, layout.parts, reinterpret_cast<float *>(buffer->GetData()),
                        layout.totalVertices);
  buffer->Unlock();
  // The static mesh's indices fit because both vertex sets follow the same part list, with each
  // submesh starting at the same firstVertex.
  I3dBindBuffers(buffer, model->GetIndexBuffer());
  return true;
}

// faceCount triangles from firstIndex of the bound buffers, once per pass.
void HYPMODEL2INST::DrawBoundPasses(SHADER1 *shader, int faceCount, int firstIndex) {
  // A missing shader gives no passes, so the part is skipped without an error.
  for (int pass = 0; shader && pass < shader->GetNumPasses(); ++pass) {
    shader->BeginPass(pass);
    I3dSetMaterialPower(10.0f);
    // The indices already include each part's first vertex, so the vertex count given is the whole
    // model's, not the part's.
    I3dDrawIndexedPrimitive(D3DPT_TRIANGLELIST, faceCount, firstIndex, 0, 0, model->GetLayout().totalVertices);
    shader->EndPass(pass);
  }
}

// Every submesh from the shared buffer, with the static mesh's indices.
bool HYPMODEL2INST::DrawSkinned(CalRenderer *renderer) {
  // All poses are written before the first draw, because writing moves the renderer's selection;
  // the loop then selects each part again for its material.
  if (!FillSharedBuffer(renderer))
    return false;
  for (const HYP2PART &part : model->GetLayout().parts)
    if (renderer->selectMeshSubmesh(part.mesh, part.submesh))
      DrawBoundPasses(SetUpMaterial(renderer), part.faceCount, part.firstIndex);
  return true;
}

// The rest pose: the whole static mesh in one draw per pass, with mesh 0's
// material (far away one draw matters more than each part's own look).
void HYPMODEL2INST::DrawStatic(CalRenderer *renderer) {
  if (!renderer->selectMeshSubmesh(0, 0))
    return;
  // Not null here: BeginDraw turns the draw away when there is no static mesh.
  I3DMESH *mesh = model->GetStaticMesh();
  SHADER1 *shader = SetUpMaterial(renderer);
  for (int pass = 0; shader && pass < shader->GetNumPasses(); ++pass) {
    shader->BeginPass(pass);
    mesh->Draw();
    shader->EndPass(pass);
  }
}

void HYPMODEL2INST::SetUpSkeletonOverlay() {
  I3dSetLighting(0);
  I3dSetCullMode(D3DCULL_NONE);
  I3dSetZEnable(1);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  I3dSetZWriteEnable(1);
  I3dSetAlphaBlendEnable(0);
  I3dSetTextureFactor(0xFF00FF00);
  // SELECTARG1 passes the texture factor through alone, so neither textures nor vertex colours
  // affect the result.
  I3dSetColorOp(0, D3DTOP_SELECTARG1);
  I3dSetColorArg1(0, D3DTA_TFACTOR);
  I3dSetAlphaOp(0, D3DTOP_SELECTARG1);
  I3dSetAlphaArg1(0, D3DTA_TFACTOR);
  // Disabling stage 1 ends the stage chain, so states left on later stages have no effect.
  I3dSetColorOp(1, D3DTOP_DISABLE);
}

// Visible (the frustum test), the path chosen, Cal3D's renderer begun on
// material set 0 and a static mesh to draw from; else the result to return.
int HYPMODEL2INST::BeginDraw(CalRenderer **renderer, int *path) {
  const HYP2MESH &layout = model->GetLayout();
  float box[6] = {layout.boxMin.x, layout.boxMin.y, layout.boxMin.z,
                  layout.boxMax.x, layout.boxMax.y, layout.boxMax.z};
  // Tested before the renderer is opened, so this early return has nothing to close. It relies on
  // the world transform the caller has set.
  if (!D3dBoxVisibleV(box, nullptr)) {
    visible = 0;
    return HYP2DRAW_HIDDEN;
  }
  visible = 1;
  *path = ChooseDrawPath(&gDx9.worldViewProjection);
  calModel->setMaterialSet(0);
  *renderer = calModel->getRenderer();
  if (!(*renderer)->beginRendering())
    return HYP2DRAW_NO_RENDER;
  // From beginRendering on, every way out needs an endRendering; here it is done before returning,
  // but on -1 the renderer stays open and the caller must close it.
  if (!model->GetStaticMesh()) {  // the device made no static mesh: nothing to draw from
    (*renderer)->endRendering();
    return HYP2DRAW_NO_RENDER;
  }
  (*renderer)->setNormalization(false);
  // Negative because HYP2DRAW_HIDDEN is 0; callers test for >= 0 to stop.
  return -1;
}

int HYPMODEL2INST::Draw() {
  CalRenderer *renderer = nullptr;
  int path = HYP2DRAW_STATIC;
  int early = BeginDraw(&renderer, &path);
  if (early >= 0)
    return early;
  // DrawSkinned fails only before its first draw call, so falling back to the static mesh cannot
  // draw the model twice.
  if (path == HYP2DRAW_SKINNED && !DrawSkinned(renderer)) {
    near = 0;
    path = HYP2DRAW_STATIC;
  }
  if (path == HYP2DRAW_STATIC)
    DrawStatic(renderer);
  renderer->endRendering();
  return path;
}

int HYPMODEL2INST::DrawFirstMaterial() {
  CalRenderer *renderer = nullptr;
  int path = HYP2DRAW_STATIC;
  int early = BeginDraw(&renderer, &path);
  if (early >= 0)
    return early;
  // Submesh 0 is tested before the buffer is filled, so no vertices are written when there is no
  // material to draw with.
  if (path == HYP2DRAW_SKINNED && renderer->selectMeshSubmesh(0, 0) && FillSharedBuffer(renderer)) {
    renderer->selectMeshSubmesh(0, 0);  // writing the vertices selected the others
    // The parts' indices lie one after another from 0, so a single call per pass covers every
    // submesh.
    DrawBoundPasses(SetUpMaterial(renderer), model->GetLayout().totalFaces, 0);
  } else {
    near = 0;
    path = HYP2DRAW_STATIC;
    DrawStatic(renderer);
  }
  renderer->endRendering();
  return path;
}
