// The waypoint path "WptPath": up to ten waypoint entities, named in walking
// order by wpt0 .. wpt9, that animals walk from one to the next. Start
// resolves the names from the root and may drop the waypoints onto the
// terrain. The names must fill the slots from wpt0 without a gap and each
// must be found: a path with a gap (an empty or unknown name followed by a
// named slot) is refused with a log line and has no waypoints, so the count
// always covers the indices 0 .. count - 1.
#pragma once

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class SHADER1;

enum { WPTPATH_SLOTS = 10 };

class ENTWPTPATH : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static SHADER1 *shader;  // "ColorUnlit", one reference while declared

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // defaults, no waypoints; 0
  int Start() override;              // typical Start, then Refresh; 0
  int Refresh() override;            // Resolve; 0
  int Draw() override;               // DrawDev while alwaysDrawDev; 1
  int DrawDev() override;            // waypoints and the lines between them; 1

  // Finds the named waypoints (see the top of this file), then snaps them.
  void Resolve();
  // The waypoint in slot index (0-9), or null (outside, empty, destroyed).
  ENTBASE *GetWaypoint(int index) const;
  int GetCount() const { return count; }

  uint8_t alwaysDrawDev;
  uint8_t snapToTerrain;
  char wptName[WPTPATH_SLOTS][ENT_NAME_MAX + 1];
  uint32_t visColor;
  int32_t count;
  ENTBASE *waypoints[WPTPATH_SLOTS];
};

intptr_t EcWptPath(EntNode *node, int kind, int a, void *p, int b);
