// The path visualiser "PathVis": small arrow markers laid at a fixed spacing
// along the chain of its own children (in tree order, closed back to the
// first with autoComplete), on the terrain with agl, merged into one mesh at
// Start (and by the "Start" command), and drawn in a colour that pulses
// between color1 and color2. Moving the children later changes nothing
// until the next Start. A pair's marker count is capped by clamping its
// length to 2000; spacings below 0.1 count as 0.1.
#pragma once

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class I3DMESH;
class SHADER1;

class PATHVIS : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static SHADER1 *shader;  // the class's own one-pass shader while declared

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // 0
  int Start() override;              // typical Start, then Refresh; 0
  int Destroy() override;
  int Update(float dt) override;     // the pulse clock; 1
  int Draw() override;               // while EF_VISIBLE; 1
  int Refresh() override;            // rebuilds the markers; 0

  // The colour at the current clock (byte channels, truncated).
  uint32_t PulseColor() const;
  int GetMarkerCount() const { return markers; }

  float spacing;
  VECTOR3 mScale;
  float yOffset;
  uint8_t aglMarkers;
  uint8_t autoComplete;
  uint8_t randomHeading;
  float visFactor;
  uint32_t color1;
  uint32_t color2;
  float pulseRate;

  float clock;
  I3DMESH *mesh;
  int32_t markers;  // copies of the marker written into the mesh
};

intptr_t EcPathVis(EntNode *node, int kind, int a, void *p, int b);
