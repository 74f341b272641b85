// ENTTYPICAL: the base of every entity with a place in the world. Adds a
// position (optionally a height above the terrain), an orientation matrix,
// a local and a world box, collision categories, a read-only switch and
// user values, and gives the ENTBASE operations on them their bodies. Never
// registered itself: the world classes derive it and use its class services
// (the data path gDp, the cached entity named "Terrain").
//
// Terrain-relative positions: while agl is set, position.y is absolute and
// aglOffset is the height above the ground; world files hold the height.
// Without a terrain the conversions leave y as it is.
#pragma once

#include <cstdint>

#include "Src/MathBox3.h"
#include "entity/EntBase.h"
#include "entity/EntClassModule.h"

class ENTTYPICAL : public ENTBASE {
public:
  static const EntClassInfo classInfo;

  ENTTYPICAL();

  const EntClassInfo *GetClassInfo() const override { return &classInfo; }
  int Start() override;  // FindTerrain, local box 1 x 1 x 1 about the origin; 0
  int Draw() override { return 1; }
  int DrawDev() override;  // label and boxes when the class flags hold ECF_DRAWDEV
  int DrawWorldBox(uint32_t argb) override;
  int DrawLocalBox(uint32_t argb) override;
  void SetPos(const VECTOR3 *pos) override { position = *pos; }
  const VECTOR3 *GetPos() const override { return &position; }
  void CopyPos(VECTOR3 *out) const override { *out = position; }
  void SetYaw(float) override {}
  float GetYaw() const override { return 0; }
  float *GetMatrix() override { return &matrix.m[0][0]; }
  void CopyMatrix(float *out) const override;
  void SetMatrix(const float *m) override;
  int GetWorldBox(float *out) const override;
  int GetLocalBox(float *out) const override;
  float *GetWorldBoxRef() override { return &worldBox.min.x; }
  int SetWorldBox(const float *box) override;
  int QueryMatrix(float *out) const override;
  int GetUserValue2() const override { return userValue2; }
  void GetVelocity(VECTOR3 *out) const override { out->Set(0, 0, 0); }
  int TestCollision(EntCollisionQuery *q) override;
  uint32_t GetCollisionCats() const override { return collisionCats; }
  uint32_t GetCollideMask() const override { return collideMask; }
  int GetContact(EntCollisionQuery *q) override;
  bool PickRay(EntRayQuery *q) override;
  // Against the world box within 0 to 100000; distance is from position to
  // the ray origin, not to the hit point.
  bool RayTest(const VECTOR3 *origin, const VECTOR3 *direction, float *distance) override;
  int IsReadOnly() const override { return readOnly; }
  int LoadIni(const char *file, int *status) override;  // status -1 when read-only; 1
  int SaveIni(const char *file) override;               // y as aglOffset while agl; 1
  int SetParamFloat(const char *, float) override { return 1; }
  int GetParamFloat(const char *, float *) override { return 1; }
  int SetParam97(const char *, int) override { return 1; }
  int SetParam99(const char *, int) override { return 1; }
  int GetParam100(const char *, int *) override { return 1; }
  int GetParam102(const char *, int *) override { return 1; }
  void SetUserValue(int value) override { userValue = value; }
  int GetUserValue() const override { return userValue; }
  // View from the rigid inverse of matrix, eye at position, 60 degrees.
  int GetCameraView(EntView *out) override;
  void ScalePos(const VECTOR3 *factors) override;

  virtual void SetPosXYZ(float x, float y, float z) { position.Set(x, y, z); }
  // position = (x, height, z), aglOffset = height; plus the ground height
  // when a terrain is cached.
  virtual void SetPosAglXYZ(float x, float height, float z);
  virtual void SetPosAgl(const VECTOR3 *posWithHeight);
  virtual void CopyPosAgl(VECTOR3 *out);
  virtual void SetPitch(float) {}
  virtual float GetPitch() { return 0; }
  virtual void SetOrientation(const float *m);  // translation dropped
  virtual float *GetOrientation(float *out);    // without translation; out
  // Stores the flag; the player classes answer it with their own control.
  virtual void EnablePlayerControl(bool on) { playerControl = on ? 1 : 0; }
  virtual void SetClassFlags(int classFlags) = 0;

  void SetPad(int pad) { padIndex = pad; }  // 0-3, -1 for none
  int GetPad() const { return padIndex; }
  bool IsPlayerControlled() const { return playerControl != 0; }
  // The ray against the world box within 0 to reach; on a hit, distance is
  // from position to the ray origin.
  bool RayHitsWorldBox(const VECTOR3 *origin, const VECTOR3 *direction, float reach, float *distance) const;
  // Distance between this entity's position and other's (its GetPos).
  float DistanceToEntity(const ENTBASE *other) const;

  void FindTerrain();
  void SnapToTerrain();  // while agl: y = ground + aglOffset
  void DrawLabel(const char *text);
  void DrawLabelW(const char16_t *text);

  // Class services
  // gDp.SetPath(dataPath), reported on the debugger output; 0.
  static int SetDataPath(const char *dataPath);
  static int ResetClass();    // forgets the cached terrain and per-world state; 1
  static int ReleaseClass();  // 0
  // The cached terrain; null when none, or when it has been destroyed since.
  static ENTBASE *GetTerrain();

  VECTOR3 position;
  uint8_t agl;
  float aglOffset;
  MATRIX4 matrix;
  int32_t readOnly;
  BOX3 localBox;
  BOX3 worldBox;
  int32_t userValue;
  int32_t padIndex;  // the pad that drives this entity, -1 for none
  int32_t userValue2;
  uint32_t collisionCats;
  uint32_t collideMask;
  uint8_t playerControl;  // set while a player may drive the entity

private:
  static ENTBASE *terrain;
};

// Ground height of the terrain entity at pos's x and z (y unused) into out;
// 0. The terrain entity's module installs its query; until then the height
// is 0.
typedef int (*ENTTERRAINHEIGHTFN)(ENTBASE *terrain, const VECTOR3 *pos, float *out);
void EntSetTerrainHeightFn(ENTTERRAINHEIGHTFN fn);  // null: height 0
int EntTerrainGetHeight(ENTBASE *terrain, const VECTOR3 *pos, float *out);

// The 12 edges of box (6 floats) under matrix (identity when null) as a
// line list in argb through the shared dynamic buffers (nothing without
// them); the fog state is kept, the other states it needs are left set.
void EntDrawWireBox(const float *box, const float *matrix, uint32_t argb);

// The class procedure placed classes share: declare (the placed classes' data
// path, the table named after the class, then the class's own keys), reset
// and release of the placed class services, everything else to the common
// procedure.
typedef void (*ENTDECLAREFN)(VARDB2 *db);
intptr_t EntTypicalClassProc(ENTCLASSSTATICS *statics, ENTMAKEFN make, ENTDECLAREFN declare,
                             EntNode *node, int kind, int a, void *p, int b);
