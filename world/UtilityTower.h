// The utility tower "UtilityTower": a static object for power-line pylons.
// Each tower names the next tower of its line, and a wire is strung between
// the two towers' matching attachment nodes ("Attach00" .. "Attach09"): a
// thin vertical ribbon of one colour that fades out between depths 50 and
// 150 from the camera. Changing a tower rebuilds the wires on both sides of
// it. Window thread only.
#pragma once

#include <cstdint>

#include "world/StaticObject.h"

class I3DMESH;
class SHADER1;

enum { TOWER_ATTACH_NODES = 10 };

class ENTUTILITYTOWER : public STATICOBJECT {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static SHADER1 *shader;  // "ColorLit2Side"
  static constexpr float kFadeNear = 50, kFadeFar = 150;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // 0
  int Start() override;              // the StaticObject Start, which builds the wires; 1
  int Destroy() override;            // lets go of the next tower's link back
  int Draw() override;               // the model, then the wires within 150; 1
  int DrawAlt() override;            // the model only
  int Refresh() override;            // matrix, this tower's wires and the previous one's; 1

  // Attachment point i in world space; false without the model or the node.
  bool AttachPoint(int i, VECTOR3 *out) const;
  // wireColor with its alpha faded for a tower at view depth z.
  uint32_t WireColorAt(float z) const;
  int WireCount() const { return wireCount; }

  char nextEntName[32];
  float wireThickness;
  uint32_t wireColor;  // ARGB

  ENTUTILITYTOWER *next, *previous;
  I3DMESH *wires;
  int32_t wireCount;

private:
  void BuildWires();
  void DropWires();
};

intptr_t EcUtilityTower(EntNode *node, int kind, int a, void *p, int b);
