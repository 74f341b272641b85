// "WaypointGeneric": a named point in the world that doors and scripts find
// by name (ENTBASE::FindName) and read the position of. Its world box is a
// unit cube about the point, set at Start and Refresh; it shows itself only
// in the developer pass, as a translucent green sphere.
#pragma once

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class SHADER1;

class ENTWAYPOINTGENERIC : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static SHADER1 *shader;  // "ColorUnlit", one reference while declared

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // unit local box; 0
  int Start() override;              // typical Start, then Refresh; 0
  int Refresh() override;            // world box about the position; 0
  int DrawDev() override;            // 1
};

intptr_t EcWaypointGeneric(EntNode *node, int kind, int a, void *p, int b);
