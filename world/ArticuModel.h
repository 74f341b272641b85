// The articulated model "ArticuModel": a static object with moving parts.
// Up to two named nodes of its model spin continuously about one of their
// axes (fans, wheels, radar dishes) and one named material scrolls its
// texture (flowing water, moving belts). The turn is attached to the shared
// model only while this object draws, so objects sharing a model each turn
// it by their own angles. Its draw ignores ECF_DRAW and EF_VISIBLE and the
// model's light settings, as it always has. Window thread only.
#pragma once

#include "world/StaticObject.h"

struct MDL3NODE;
struct MDL3MTRL;

enum { ARTICU_NODES = 4, ARTICU_MATERIALS = 2 };

struct ARTICUNODE {
  MDL3NODE *node;  // bound at Start, or null
  char name[32];
  int32_t axis;  // 0 x, 1 y, else z
  float rate;    // radians per second
  float angle;   // accumulated, unwrapped
};

struct ARTICUMTRL {
  MDL3MTRL *material;  // bound at Start, or null
  char name[32];
  float uRate, vRate;  // texture units per second
  float uOffset, vOffset;
};

class ARTICUMODEL : public STATICOBJECT {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // rates and names empty; 0
  int Start() override;              // the model, then binds the parts by name; 0
  int Update(float dt) override;     // turns and scrolls; 1
  int Draw() override;               // 1

  int32_t nodeCount;  // always ARTICU_NODES
  ARTICUNODE nodes[ARTICU_NODES];
  ARTICUMTRL materials[ARTICU_MATERIALS];
};

// The identity turned by angle about axis 0 (x), 1 (y) or any other (z).
MATRIX4 *ArticuModelTurn(int axis, float angle, MATRIX4 *out);
// The texture matrix of material slot i, shared by the class.
const MATRIX4 *ArticuModelTexMatrix(int slot);

intptr_t EcArticuModel(EntNode *node, int kind, int a, void *p, int b);
