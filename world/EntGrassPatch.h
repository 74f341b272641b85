// The grass patch "GrassPatch": up to 12 grass types (a to l) sharing one
// texture, grown into one "GrassMesh" entity per square block under the
// entity named "Last" (none without it). Positions come from the compiled
// position file `posFile` ("<name>.fol", GrassRecord.h) when it can be
// read, else straight from the types' grass maps (1024 x 1024; only types
// a to h). "Compile" writes the position file from the maps; "Reload"
// drops this patch's meshes and grows them again.
#pragma once

#include <cstdint>

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"
#include "world/GrassGrow.h"

class I3DTEXTURE2;

class ENTGRASSPATCH : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;
  int Start() override;    // typical Start, then Refresh; 0
  int Refresh() override;  // the first call only: block size, Reload; 1
  int TestCollision(EntCollisionQuery *) override { return 1; }
  int Destroy() override;  // the meshes it made stay until the world goes

  void Reload();
  // The position file "<name>.fol" from the maps, replaced whole: 0, or -1
  // when no map can be read or the file cannot be written (outside the
  // developer editor the data folder is never written); records beyond the
  // buffer are left out with a log line.
  int Compile();
  // Destroys every grass mesh of this patch under the tree's root.
  void DestroyMeshes();
  // The entity named "Last", found from the root once per world.
  ENTBASE *FindLast();
  static int ResetClass();

  char textureFile[260];
  char posFile[260];
  float scale;
  int32_t blockSize;
  float visDist;
  float worldSizeMeters;
  GRASSTYPE types[GRASS_TYPES];

  I3DTEXTURE2 *texture;
  float aspect;
  float blockWorld;  // blockSize x scale, from Refresh
  uint8_t started;
  int32_t numRecords;

private:
  void LoadTexture();
  void GrowFromMaps();
  void AddMesh(I3DMESH *mesh, ENTBASE *last);
  GRASSGROW Grower() const;
};

intptr_t EcGrassPatch(EntNode *node, int kind, int a, void *p, int b);
