/*
 * Gives placed entities their default behaviour: box collision and picking, heights above the
 * terrain, ini loading and saving, a camera view and developer drawing. The position, the matrix
 * and the two boxes are separate fields, and a setter here changes its own field without updating
 * the others. All instances share one terrain pointer, which FindTerrain fills by name and
 * GetTerrain checks before handing out. EntTypicalClassProc answers the class-wide messages and
 * passes the rest to EntClassProcCommon.
 */
#include "entity/EntTypical.h"

#include <cstring>

#include "Graphics/CxbFont.h"
#include "Graphics/I3dDraw.h"
#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dQuads.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Src/Dx9KernelView.h"
#include "Src/I3dViewport.h"
#include "Src/I3dWideScale.h"
#include "Src/MathBox3Hit.h"
#include "Src/MathMat4Inverse.h"
#include "Src/SlDataPath.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "entity/EntLive.h"
#include "entity/EntRayPick.h"
#include "entity/EntWorldFile.h"
#include "entity/VarDb2.h"

const EntClassInfo ENTTYPICAL::classInfo("ENTTYPICAL", &ENTBASE::classInfo);
ENTBASE *ENTTYPICAL::terrain = nullptr;

static ENTTERRAINHEIGHTFN gTerrainHeightFn = nullptr;

void EntSetTerrainHeightFn(ENTTERRAINHEIGHTFN fn) { gTerrainHeightFn = fn; }

// Returns 0 whether or not a height was found; the result is in out, which is cleared first so
// that a missing terrain or height function reads as ground at 0.
int EntTerrainGetHeight(ENTBASE *terrainEntity, const VECTOR3 *pos, float *out) {
  *out = 0;
  if (gTerrainHeightFn && terrainEntity)
    gTerrainHeightFn(terrainEntity, pos, out);
  return 0;
}

ENTTYPICAL::ENTTYPICAL()
    : position(0, 0, 0), agl(0), aglOffset(0), readOnly(0), userValue(-1), padIndex(-1),
      userValue2(0), collisionCats(0), collideMask(0), playerControl(0) {
  Mat4Identity(&matrix);
  VECTOR3 zero(0, 0, 0), tenth(0.1f, 0.1f, 0.1f);
  Box3Set(&localBox, &zero, &tenth);
  Box3Set(&worldBox, &zero, &tenth);
}

float ENTTYPICAL::DistanceToEntity(const ENTBASE *other) const {
  const VECTOR3 *there = other ? other->GetPos() : nullptr;
  VECTOR3 origin(0, 0, 0);  // an entity without a position stands at the origin
  return Vec3Distance(&position, there ? there : &origin);
}

int ENTTYPICAL::Start() {
  FindTerrain();
  Box3FromSize(&localBox, 1, 1, 1);
  return 0;
}

int ENTTYPICAL::DrawDev() {
  if (GetClassFlags() & ECF_DRAWDEV) {
    DrawLabel(name);
    DrawWorldBox(0xFF00FF00);
    DrawLocalBox(0xFF00FF00);
  }
  return 1;
}

int ENTTYPICAL::DrawWorldBox(uint32_t argb) {
  // The world box is already in world space, so no matrix is passed; DrawLocalBox passes the
  // entity's matrix to place its box.
  EntDrawWireBox(&worldBox.min.x, nullptr, argb);
  return 1;
}

int ENTTYPICAL::DrawLocalBox(uint32_t argb) {
  EntDrawWireBox(&localBox.min.x, &matrix.m[0][0], argb);
  return 1;
}

void ENTTYPICAL::CopyMatrix(float *out) const { memcpy(out, &matrix, sizeof(matrix)); }
void ENTTYPICAL::SetMatrix(const float *m) { memcpy(&matrix, m, sizeof(matrix)); }

int ENTTYPICAL::GetWorldBox(float *out) const {
  memcpy(out, &worldBox, sizeof(worldBox));
  return 1;
}

int ENTTYPICAL::GetLocalBox(float *out) const {
  memcpy(out, &localBox, sizeof(localBox));
  return 1;
}

int ENTTYPICAL::SetWorldBox(const float *box) {
  memcpy(&worldBox, box, sizeof(worldBox));
  return 1;
}

int ENTTYPICAL::QueryMatrix(float *out) const {
  CopyMatrix(out);
  return 1;
}

int ENTTYPICAL::TestCollision(EntCollisionQuery *q) {
  if (q->querier == this)
    return 0;
  // A kind other than segment or box leaves this at 0 and so reports no hit.
  int hit = 0;
  if (q->kind == ENT_QUERY_SEGMENT) {
    SEG3 seg;
    Seg3Set(&seg, &q->start, &q->end);
    hit = Box3HitSegment(&worldBox, &seg);
  } else if (q->kind == ENT_QUERY_BOX) {
    BOX3 box;
    Box3Set(&box, &q->boxMin, &q->boxMax);
    hit = Box3Overlaps(&box, &worldBox);
  }
  if (!hit)
    return 0;
  q->hit = this;
  return 1;
}

int ENTTYPICAL::GetContact(EntCollisionQuery *q) {
  // This base version supplies no normal; it clears the hit that TestCollision recorded.
  q->hit = nullptr;
  return 1;
}

// The flag is tested first, so a class that is not selectable never runs its RayTest from here.
bool ENTTYPICAL::PickRay(EntRayQuery *q) { return (GetClassFlags() & ECF_SELECTABLE) && EntRayPickTest(this, q); }

bool ENTTYPICAL::RayTest(const VECTOR3 *origin, const VECTOR3 *direction, float *distance) {
  return RayHitsWorldBox(origin, direction, 100000, distance);
}

// The box decides whether there is a hit, but the distance is measured to the entity's position. A
// box from z 5 to 15 around position z 10, hit from the origin along z, gives 10 and not 5, so
// picks rank entities by position.
bool ENTTYPICAL::RayHitsWorldBox(const VECTOR3 *origin, const VECTOR3 *direction, float reach,
                                 float *distance) const {
  RAY3 ray;
  Ray3Set(&ray, origin, direction);
  if (!Box3HitRay(&worldBox, &ray, 0, reach))
    return false;
  *distance = Vec3Distance(&position, origin);
  return true;
}

int ENTTYPICAL::LoadIni(const char *file, int *status) {
  if (IsReadOnly()) {
    *status = -1;
    // The result is 1 here too, so a caller must look at status to learn that nothing was loaded.
    return 1;
  }
  if (varDb)
    varDb->LoadIni(this, file, name);
  *status = 0;
  // With agl set, the y just loaded is a height above the ground; SnapToTerrain later turns it
  // into an absolute y.
  if (agl)
    aglOffset = position.y;
  return 1;
}

int ENTTYPICAL::SaveIni(const char *file) {
  float absoluteY = position.y;
  // The database reads the fields of this entity, so the height above ground is put in position.y
  // for the write and the absolute value is restored after it. With ground at 30 and an offset of
  // 2, y goes 32, 2, 32.
  if (agl)
    position.y = aglOffset;
  if (varDb)
    varDb->SaveIni(this, file, name);
  position.y = absoluteY;
  return 1;
}

int ENTTYPICAL::GetCameraView(EntView *out) {
  // A view matrix is the inverse of the camera's world matrix. The rigid inverse holds only for
  // rotation and translation, so a scaled matrix would give a wrong view.
  Mat4InvertRigid(&matrix, &out->view);
  out->eye = position;
  out->perspective = 1;
  // In radians, 60 degrees.
  out->fov = 1.0471799f;
  return 1;
}

void ENTTYPICAL::ScalePos(const VECTOR3 *factors) { Vec3MulEach(&position, factors); }

void ENTTYPICAL::SetPosAglXYZ(float x, float height, float z) {
  // The position is set before the terrain is asked, because the height is looked up at that
  // position. A height of 2 over ground at 30 ends as y 32; without a terrain y stays 2.
  position.Set(x, height, z);
  aglOffset = height;
  if (ENTBASE *ground = GetTerrain()) {
    float height = 0;
    EntTerrainGetHeight(ground, &position, &height);
    position.y += height;
  }
}

void ENTTYPICAL::SetPosAgl(const VECTOR3 *posWithHeight) {
  SetPosAglXYZ(posWithHeight->x, posWithHeight->y, posWithHeight->z);
}

// The reverse of SetPosAgl: y 32 over ground at 30 comes out as 2, and without a terrain y is
// copied unchanged.
void ENTTYPICAL::CopyPosAgl(VECTOR3 *out) {
  *out = position;
  if (ENTBASE *ground = GetTerrain()) {
    float height = 0;
    EntTerrainGetHeight(ground, &position, &height);
    out->y -= height;
  }
}

void ENTTYPICAL::SetOrientation(const float *m) {
  memcpy(&matrix, m, sizeof(matrix));
  // Row 3 holds the translation, so only the rotation part is taken over; position is not touched.
  matrix.m[3][0] = matrix.m[3][1] = matrix.m[3][2] = 0;
  matrix.m[3][3] = 1;
}

float *ENTTYPICAL::GetOrientation(float *out) {
  CopyMatrix(out);
  // Elements 12 to 15 are row 3 of the matrix in flat order, cleared in the copy only.
  out[12] = out[13] = out[14] = 0;
  out[15] = 1;
  return out;
}

ENTBASE *ENTTYPICAL::GetTerrain() {
  if (terrain && !EntLiveFind(terrain))
    terrain = nullptr;  // destroyed before the next class reset
  return terrain;
}

void ENTTYPICAL::FindTerrain() {
  // The tree is searched only when no live terrain is known; a failed search leaves null, so the
  // next call searches again.
  if (!GetTerrain())
    terrain = GetRoot()->FindName("Terrain");
}

void ENTTYPICAL::SnapToTerrain() {
  if (!agl)
    return;
  FindTerrain();
  ENTBASE *ground = GetTerrain();
  if (!ground)
    return;
  float height = 0;
  EntTerrainGetHeight(ground, &position, &height);
  // Built from the stored offset and not from the current y, so repeated calls do not add up.
  position.y = height + aglOffset;
}

void ENTTYPICAL::DrawLabel(const char *text) {
  char16_t wide[2048];
  int n = 0;
  // The cast keeps bytes above 127 positive: 0xE9 becomes 233 and not 0xFFE9. Text beyond 2047
  // characters is cut, which leaves room for the terminator.
  for (; text[n] && n < 2047; ++n)
    wide[n] = static_cast<unsigned char>(text[n]);
  wide[n] = 0;
  DrawLabelW(wide);
}

void ENTTYPICAL::DrawLabelW(const char16_t *text) {
  MATRIX4 identity;
  I3dSetWorldTransform(Mat4Identity(&identity));
  VECTOR3 p;
  D3dTransformToView(&position, &p);
  CXBFont *font = CXBFont::GetDefault();
  // This return comes before the view and projection are replaced, so it has nothing to put back.
  if (!font || p.z < 1)
    return;
  MATRIX4 view, projection, ortho;
  D3dGetViewMatrix(&view);
  D3dGetProjectionMatrix(&projection);
  uint32_t projectionWord = gDx9.projectionWord;
  I3dSetViewTransform(&identity);
  I3dOrthoMatrix(&ortho, gDx9.screenWidth * I3dGetWideScale(), static_cast<float>(gDx9.screenHeight),
                 0, 200);
  I3dSetProjectionTransform(&ortho, projectionWord);
  int vx, vy, w, h;
  float zMin, zMax;
  I3dGetViewport(&vx, &vy, &w, &h, &zMin, &zMax);
  // Maps -1..1 to pixels with y turned over: in an 800 by 600 viewport, x 0 gives 400 and y 1
  // gives 0, the top.
  font->DrawTextColor((1 + p.x) * w / 2, (1 - p.y) * h / 2, 0xFF00FF00, text);
  font->SetHAlign(1);
  // Puts back the scene's own matrices, or whatever is drawn next would use the label's flat
  // projection.
  I3dSetViewTransform(&view);
  I3dSetProjectionTransform(&projection, projectionWord);
}

int ENTTYPICAL::SetDataPath(const char *dataPath) {
  gDp.SetPath(dataPath);
  // A line for every class at every start: the debug log's, not the console's.
  SlLog(SLLOG_INFO, "ENTTYPICAL::gDp.SetPath(%s)\n", gDp.GetFolder());
  return 0;
}

// The terrain and the world-file paths live until the next world.
int ENTTYPICAL::ResetClass() {
  terrain = nullptr;
  return EntPathReset();
}

int ENTTYPICAL::ReleaseClass() { return 0; }

void EntDrawWireBox(const float *box, const float *matrix, uint32_t argb) {
  // Pairs of corner numbers for the 12 edges. Bit 0 of a number picks the maximum x, bit 1 the
  // maximum y and bit 2 the maximum z, so corner 5 is max x, min y, max z, and the two ends of an
  // edge differ in one bit.
  static const uint16_t kEdges[24] = {0, 1, 1, 3, 3, 2, 2, 0, 4, 5, 5, 7,
                                      7, 6, 6, 4, 0, 4, 1, 5, 2, 6, 3, 7};
  I3DVERTEXBUFFER *vertices = I3dGetDynamicVertexBuffer();
  I3DINDEXBUFFER *indices = I3dGetDynamicIndexBuffer();
  if (!vertices || !indices || !vertices->Lock(8))
    return;
  for (int i = 0; i < 8; ++i) {
    // The box is six floats, the minimum x, y, z followed by the maximum x, y, z.
    vertices->SetPosition(box[(i & 1) ? 3 : 0], box[(i & 2) ? 4 : 1], box[(i & 4) ? 5 : 2]);
    vertices->NextVertex();
  }
  vertices->Unlock();
  uint16_t *out = indices->Lock(24);
  if (!out)
    return;
  memcpy(out, kEdges, sizeof(kEdges));
  indices->Unlock();

  MATRIX4 world;
  if (matrix)
    memcpy(&world, matrix, sizeof(world));
  else
    Mat4Identity(&world);
  I3dSetWorldTransform(&world);
  // Fog is the one state put back after the draw, and only if its cached value is known; the other
  // states set below stay as they are for the code that draws next.
  uint32_t fog = gDx9.cache.fogEnable;
  I3dSetFogEnable(0);
  I3dSetLighting(0);
  I3dSetAlphaBlendEnable(1);
  I3dSetZEnable(1);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  I3dSetZWriteEnable(1);
  I3dSetCullMode(D3DCULL_NONE);
  I3dSetTextureFactor(argb);
  // The colour comes from the texture factor alone, so the vertices need nothing but positions.
  I3dSetStageOp(0, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT);
  I3dDisableStage(1);
  I3dBindBuffers(vertices, indices);
  I3dDrawIndexedPrimitive(D3DPT_LINELIST, 12, 0, 0, 0, 8);
  if (fog != I3D_UNSET)
    I3dSetFogEnable(fog);
}

intptr_t EntTypicalClassProc(ENTCLASSSTATICS *statics, ENTMAKEFN make, ENTDECLAREFN declare,
                             EntNode *node, int kind, int a, void *p, int b) {
  switch (kind) {
  case ECM_DECLARE:
    // For this message p carries the data path.
    ENTTYPICAL::SetDataPath(static_cast<const char *>(p));
    statics->varDb.SetName(statics->name);
    declare(&statics->varDb);
    return 0;
  case ECM_RESET:
    // Clears state shared by all classes built on ENTTYPICAL, so each class that receives the
    // message clears it again.
    return ENTTYPICAL::ResetClass();
  case ECM_RELEASE:
    return ENTTYPICAL::ReleaseClass();
  default:
    return EntClassProcCommon(statics, make, node, kind, a, p, b);
  }
}
