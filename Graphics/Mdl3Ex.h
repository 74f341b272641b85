// The static model resource: a shared MDL3 geometry named by its base file
// name plus what its ".ini" adds (point lights for flares, collision
// geometries for placed objects, attachment yaws), with flags for the
// "Attach..." nodes and hidden "Helpers..." nodes. All resources live in
// g_modelList (MANAGEDRES); creation may run on the model-loading worker
// and the window thread at once, and one lock makes find-or-create a single
// step, so one base name always gives one resource. Point lights become
// flares in the shared flare group (Mdl3ExShaders.h) as the model draws.
#pragma once

#include <cstdint>
#include <vector>

#include "Graphics/Mdl3.h"
#include "Src/ManagedRes.h"

class I3DMESH;

struct MDL3EXPTLIGHT {
  VECTOR3 pos;  // model space
  uint32_t color;
  float radius;  // flare size
  int32_t flashMask;
};
static_assert(sizeof(MDL3EXPTLIGHT) == 24, "point-light record");

struct MDL3EXGEOM {
  int32_t type;
  VECTOR3 scale;
  VECTOR3 offset;
};
static_assert(sizeof(MDL3EXGEOM) == 28, "collision-geometry record");

// The most point lights or geometries an ".ini" may ask for.
enum { MDL3EX_MAX_RECORDS = 1024 };

class MDL3EX : public MANAGEDRES {
public:
  // Finds the resource of path's base name (a reference added) or makes it
  // from path + ".md3" and path + ".ini". Null when neither file exists.
  static MDL3EX *Create(const char *path);
  // The same lookup; else a resource without geometry from the ".ini" at
  // path, or null when that file does not exist.
  static MDL3EX *CreateFromIni(const char *path);

  // Reads section "ModelInfo", the point lights "PointLights%04i", the
  // geometries "Geom%02i" and the yaw of each "Attach%02i" node. False (no
  // change) when the file cannot be read.
  bool ReadIni(const char *path);
  // isAttach and numAttach from the "Attach" prefix (case ignored).
  void MarkAttachNodes();
  // HIDDEN on "Helpers..." nodes (case ignored), cleared on every other.
  void HideHelperNodes();

  MDL3NODE *FindNode(const char *name) const;
  // The named node's translation row relative to its parent; (0, 0, 0)
  // without such a node.
  void GetNodePosition(const char *name, VECTOR3 *out) const;
  // The node's world matrix with the model placed by world, each node
  // applying its extra matrix (flag 2) and its matrix when NODETRANSFORM is
  // set. False when the node is not part of this geometry.
  bool GetNodeWorldMatrix(const MDL3NODE *node, const MATRIX4 *world, MATRIX4 *out) const;
  // The same placed by the current world transform.
  bool GetNodeWorldMatrix(const MDL3NODE *node, MATRIX4 *out) const;
  MDL3MTRL *GetMaterial(int i) const;  // null outside 0 .. numMaterials - 1
  int GetNumMaterials() const;
  int GetNumGeoms() const;  // collision geometries from the ".ini"
  // First node in pre-order whose name begins with prefix (case kept).
  MDL3NODE *FindNodeByPrefix(const char *prefix) const;
  // The world matrix of each attachment node in pre-order, placed by the
  // current world transform; out holds numAttach matrices. The count.
  int GetAttachMatrices(MATRIX4 *out) const;
  // Placed by the current world transform: the root box is in the frustum
  // and the mean view depth of its corners is within the draw distance (root
  // maxDist x LOD scale, capped at the far clip), that depth x LOD scale
  // not beyond the far clip.
  bool IsWithinDrawDistance() const;
  static void SetLodScale(float scale);  // Mdl3SetLodScale
  // n zeroed point lights in place of the ".ini"'s (1 to MDL3EX_MAX_RECORDS).
  void AllocPointLights(int n);
  // Every material's "Spec" and "Emit" maps: the diffuse map's name without
  // extension + "Spec.dds" / "Emit.dds" in path's folder; absent when missing.
  void LoadMaps(const char *path);
  // A new mesh holding copies of the geometry's device buffers; null
  // without them.
  I3DMESH *CreateMesh() const;
  // The bare geometry placed by matrix; nothing without geometry.
  void DrawPlain(const MATRIX4 *matrix) const;
  // With the current world transform: culled by the draw distance and the
  // root box, faded, each visible node's material drawn with its chosen
  // shader (Mdl3ExShade.h). HIDDEN nodes are skipped with their subtree.
  // Then, when drawLights is on, the flares for flashBits.
  void Draw() const;
  // DrawPlain, then the flares for bits with the world transform = matrix.
  void DrawWithLights(const MATRIX4 *matrix, int32_t bits) const;
  // A flare of each point light whose flashMask shares a bit with bits, at
  // its position under the current world transform, sized by its radius.
  void DrawPointLights(int32_t bits) const;

  // One use of the shared shaders each (Mdl3ExShaders.h); every resource
  // holds one, and the model-loading worker's owner takes one around it.
  static void InitShared();
  static void ReleaseShared();

  void SetFlashBits(int32_t bits) { flashBits = bits; }
  void SetDrawLights(int on) { drawLights = on; }
  void SetEmissive(int on) { emissive = on; }
  // Lets materials use the projected cloud or caustics texture (default on).
  static void SetProjectedTextures(int on);

  MDL3 *geometry = nullptr;  // null for a resource made from an ".ini" alone
  int32_t emissive = 1;
  std::vector<MDL3EXPTLIGHT> pointLights;
  int32_t numAttach = 0;
  std::vector<MDL3EXGEOM> geoms;
  int32_t numNodes = 0;  // from "ModelInfo"; nothing reads it
  int32_t flashBits = -1;
  int32_t drawLights = 1;

private:
  MDL3EX();
  ~MDL3EX() override;
  static MDL3EX *FindOrMake(const char *path, bool withGeometry);
  void ReleaseMaps();
  void DrawNode(const MDL3NODE *node, const MATRIX4 *parent) const;
  void DrawMesh(const MDL3NODE *node) const;
};
