// HYPMODEL2INST: one animated instance of a skinned model, with its own
// Cal3D model driven by a CALNEWMIXER. Near the camera it is skinned on the
// CPU into the shared vertex buffer (Hyp2.h) in its model's vertex layout;
// far away, or when its model has more vertices than that buffer holds, it
// is drawn in the rest pose: the whole static mesh once per pass with mesh
// 0's material. Near, every submesh is drawn with its own material. Both go
// through the shaders "Dif" (textured), "DifCloud" (textured, while the
// environment projects a texture) and "Clr" (plain); while one is missing
// its submeshes are not drawn.
#pragma once

#include <cstdint>

#include "Src/MathMat4.h"

class CALNEWMIXER;
class CalModel;
class CalRenderer;
class HYPMODEL2;
class I3DTEXTURE2;
class SHADER1;

enum {
  HYP2DRAW_HIDDEN = 0,
  HYP2DRAW_SKINNED = 2,
  HYP2DRAW_STATIC = 3,
  HYP2DRAW_NO_RENDER = 4,
};

class HYPMODEL2INST {
public:
  HYPMODEL2INST() = default;
  ~HYPMODEL2INST();
  HYPMODEL2INST(const HYPMODEL2INST &) = delete;
  HYPMODEL2INST &operator=(const HYPMODEL2INST &) = delete;

  // This instance on a fresh Cal3D model of every core mesh, or null when
  // the model has no core model.
  HYPMODEL2INST *Bind(HYPMODEL2 *model);

  // These return 0; mixer errors stay in Cal3D's last-error record.
  int BlendCycle(int id, float weight, float delay);
  // As BlendCycle, then a random step into the animation so that several
  // instances do not move in step.
  int BlendCycleRandom(int id, float weight, float delay);
  int ClearCycle(int id, float delay);
  // One-off actions: the mixer plays cycles only and answers without acting.
  int ExecuteAction(int id, float delayIn, float delayOut);
  int ExecuteActionWeighted(int id, float delayIn, float delayOut, float weight);
  int RemoveAction(int id);
  // Turns the bone by angle (radians) about the axis, then recalculates its
  // state; nothing for an unknown bone. The next animation update poses it again.
  void SetBoneRotation(int bone, float angle, float x, float y, float z);
  int GetBoneCount() const;
  // Cal3D's box of the current pose.
  void UpdateBoundingBox();
  // Ignored unless 0 <= index < the model's core mesh count.
  void SetMeshIndex(int index);
  // Advances the animation by seconds; 0 re-poses without advancing.
  void SetAnimationTime(float seconds);

  // The rest-pose box of the model (model space).
  void GetBounds(VECTOR3 *min, VECTOR3 *max) const;
  // The bone's position in the model's space as it is drawn: Cal3D's
  // absolute position under the axis matrix (Hyp2.h), that is (x, z, y).
  // Times the entity matrix it lands on the drawn bone. The origin for an
  // unknown bone.
  void GetBonePosition(int bone, VECTOR3 *out) const;
  int FindBone(const char *name) const;
  // Multiplies the materials' alpha (1 opaque, 0 invisible).
  void SetOpacity(float opacity) { alphaScale = opacity; }
  // Within this clip depth the instance draws skinned, beyond it static.
  void SetNearDistance(float distance) { nearDistance = distance; }

  // The caller has set the world transform. HYP2DRAW_HIDDEN when the model's
  // box is outside the frustum, HYP2DRAW_NO_RENDER when Cal3D cannot begin
  // rendering (no meshes), else the path drawn.
  int Draw();
  // As Draw, but the whole model in one draw per pass with the first
  // submesh's material: skinned near, the static mesh far.
  int DrawFirstMaterial();
  // Render states for drawing bones over a model: lighting off, no culling,
  // depth test less-or-equal with writes, no blending, and stage 0 colour
  // and alpha from the texture factor, opaque green.
  static void SetUpSkeletonOverlay();

  // Skinned when the clip depth of the model's origin (the z translation of
  // the world-view-projection matrix) is below nearDistance and the model
  // fits the skinned path's capacity, else static. Sets near.
  int ChooseDrawPath(const MATRIX4 *worldViewProj);
  // The current pose in the model's vertex layout: the vertex count, or -1
  // when more than maxVertices or Cal3D cannot begin rendering.
  int WriteSkinnedVertices(float *out, int maxVertices);

  CALNEWMIXER *GetMixer() const { return mixer; }

  HYPMODEL2 *model = nullptr;
  CalModel *calModel = nullptr;
  uint8_t near = 0;     // 1: the last draw was skinned
  uint8_t visible = 0;  // 1: the last draw passed the frustum test
  float alphaScale = 1.0f;
  float colourScale = 1.0f;
  float specularScale = 0.5f;
  int32_t meshIndex = 0;
  I3DTEXTURE2 *textureOverride = nullptr;  // replaces the material textures when set
  float nearDistance = 6.0f;

private:
  // Fills the shader slots for the selected submesh: its shader, or null.
  SHADER1 *SetUpMaterial(CalRenderer *renderer);
  int BeginDraw(CalRenderer **renderer, int *path);  // -1 to go on drawing, else the result
  bool FillSharedBuffer(CalRenderer *renderer);
  void DrawBoundPasses(SHADER1 *shader, int faceCount, int firstIndex);
  bool DrawSkinned(CalRenderer *renderer);
  void DrawStatic(CalRenderer *renderer);

  CALNEWMIXER *mixer = nullptr;  // owned by calModel
};
