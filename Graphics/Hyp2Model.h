// HYPMODEL2: a named, shared skinned-model definition read from its ".ini"
// (Hyp2Ini.h): the Cal3D core model with the texture of each material's first
// map, the rest-pose geometry of all its meshes and submeshes (Hyp2Mesh.h)
// as a static mesh, the distances and scale its users read and up to 16 hit
// zones. Instances (Hyp2Inst.h) hold a plain pointer to their
// model: a model must outlive them. Window thread only.
#pragma once

#include <cstdint>

#include "Graphics/Hyp2Ini.h"
#include "Graphics/Hyp2Mesh.h"
#include "Src/ManagedRes.h"

class CalCoreModelEx;
class HYPMODEL2INST;
class I3DINDEXBUFFER;
class I3DMESH;
class I3DTEXTURE2;

// A hit zone: a sphere in the space of a bone (-1 when the name was unknown).
struct HYP2ZONE {
  int32_t bone;
  float x, y, z;
  float radius;
};
static_assert(sizeof(HYP2ZONE) == 20, "hit zones keep their 20-byte records");

class HYPMODEL2 : public MANAGEDRES {
public:
  // The model of that base name with a reference added, or a new one the
  // caller owns one reference of; null when the ".ini" cannot be read, the
  // skeleton does not load or the geometry does not fit 16-bit indices.
  // Missing meshes, animations and materials leave gaps: later ids shift.
  static HYPMODEL2 *Create(const char *path, const char *dataPath);
  static int IsLoaded(const char *path);
  ~HYPMODEL2() override;

  HYPMODEL2INST *CreateInstance();
  // Seconds, 0 when there is no such animation.
  float GetAnimationDuration(int id);
  // The core bone id, -1 when not found.
  int FindBone(const char *name);
  // The hit zones read from the ".ini": zone i, null outside 0 .. count - 1.
  // A zone's offset is added to its bone's position as GetBonePosition
  // gives it (engine axes); its bone is -1 when the skeleton lacks the name.
  int GetZoneCount() const { return numZones; }
  const HYP2ZONE *GetZone(int i) const { return i >= 0 && i < numZones ? &zones[i] : nullptr; }

  CalCoreModelEx *GetCoreModel() const { return coreModel; }
  int32_t GetTotalVertices() const { return totalVertices; }
  int32_t GetTotalFaces() const { return totalFaces; }
  float GetScale() const { return scale; }
  // Where each submesh lies in the vertex and index layout, and the box.
  const HYP2MESH &GetLayout() const { return layout; }
  // The rest pose on the device; null without a device or without meshes.
  I3DMESH *GetStaticMesh() const { return staticMesh; }
  I3DINDEXBUFFER *GetIndexBuffer() const;
  // Material i's texture (map 0), null without one or outside the materials.
  I3DTEXTURE2 *GetMaterialTexture(int i) const;
  // Gives material i's texture back and leaves the material without one.
  void ReleaseMaterialTexture(int i);
  // Material i shows texture (a reference taken) in place of its own,
  // which is given back; nothing for a material without maps.
  void ReplaceMaterialTexture(int i, I3DTEXTURE2 *texture);

  I3DMESH *staticMesh = nullptr;
  float farCull = 160.0f;
  float farCullAnim = 0.0f;
  CalCoreModelEx *coreModel = nullptr;
  int32_t totalFaces = 0;
  int32_t totalVertices = 0;
  float scale = 0.0f;
  int32_t numZones = 0;
  HYP2ZONE zones[HYP2_ZONES_MAX] = {};
  HYP2MESH layout;

private:
  HYPMODEL2(CalCoreModelEx *core, float modelScale, float cull, float cullAnim);
};
