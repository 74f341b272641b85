/*
 * Turns the stored slot names into entity pointers and draws the resulting route. Start and
 * Refresh both lead to Resolve, which rebuilds the pointers and the count from nothing, so a
 * changed name counts from the next Refresh. Readers go through GetWaypoint, because a waypoint
 * can be destroyed after Resolve has stored it.
 */
#include "world/EntWptPath.h"

#include <cstring>

#include "Graphics/Shader1.h"
#include "Src/SlLog.h"
#include "entity/EntLive.h"
#include "world/DevOverlay.h"

const EntClassInfo ENTWPTPATH::classInfo("ENTWPTPATH", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTWPTPATH::statics("WptPath");
SHADER1 *ENTWPTPATH::shader = nullptr;

static const char *const kSlotKeys[WPTPATH_SLOTS] = {"wpt0", "wpt1", "wpt2", "wpt3", "wpt4",
                                                     "wpt5", "wpt6", "wpt7", "wpt8", "wpt9"};
static const float kSnapHeight = 1.0f;
static const float kLineHeight = 2.0f;
static const int kLineSegments = 10;
static const uint32_t kWaypointColor = 0x4F40FF40;

static void WptPathDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddBool("alwaysDrawDev", VAR2_OFFSET(ENTWPTPATH, alwaysDrawDev), false, VF_DEFAULT);
  db.AddBool("snapToTerrain", VAR2_OFFSET(ENTWPTPATH, snapToTerrain), false, VF_DEFAULT);
  // The names are rows of one array, so slot i lies i * (ENT_NAME_MAX + 1) bytes after the first;
  // the step must match the row size of wptName.
  for (int i = 0; i < WPTPATH_SLOTS; ++i)
    db.AddString(kSlotKeys[i], VAR2_OFFSET(ENTWPTPATH, wptName) + i * (ENT_NAME_MAX + 1), ENT_NAME_MAX + 1,
                 VF_DEFAULT);
  db.AddColor4bDefault("visColor", VAR2_OFFSET(ENTWPTPATH, visColor), 0xFFFFFFFF, VF_DEFAULT);
}

intptr_t EcWptPath(EntNode *node, int kind, int a, void *p, int b) {
  DevOverlayHoldShader(&ENTWPTPATH::shader, kind);
  return EntTypicalClassProc(&ENTWPTPATH::statics, EntMake<ENTWPTPATH>, WptPathDeclare, node, kind, a, p, b);
}

int ENTWPTPATH::Init(EntNode *n) {
  ENTTYPICAL::Init(n);
  if (varDb)
    varDb->ResetDefaults(this);
  // These two are not declared variables, so ResetDefaults does not touch them; cleared here, the
  // path is empty until Start resolves it.
  count = 0;
  memset(waypoints, 0, sizeof(waypoints));
  return 0;
}

int ENTWPTPATH::Start() {
  ENTTYPICAL::Start();
  Refresh();
  return 0;
}

int ENTWPTPATH::Refresh() {
  Resolve();
  return 0;
}

void ENTWPTPATH::Resolve() {
  memset(waypoints, 0, sizeof(waypoints));
  count = 0;
  ENTBASE *root = GetRoot();
  int firstMissing = -1;
  for (int i = 0; i < WPTPATH_SLOTS; ++i) {
    ENTBASE *found = wptName[i][0] && root ? root->FindName(wptName[i]) : nullptr;
    if (wptName[i][0] && !found)
      SlLog(SLLOG_LOAD, "(WARN) WptPath %s: no waypoint named %s\n", name, wptName[i]);
    if (!found) {
      // A gap alone is no error, as unused slots at the end are normal: wpt0 to wpt2 found and the
      // rest empty gives count 3. With wpt0 and wpt2 found but not wpt1, reaching wpt2 empties the
      // path.
      if (firstMissing < 0)
        firstMissing = i;
      continue;
    }
    if (firstMissing >= 0) {
      SlLog(SLLOG_LOAD, "(WARN) WptPath %s: %s has no waypoint before %s; the path is refused\n", name,
            kSlotKeys[firstMissing], kSlotKeys[i]);
      memset(waypoints, 0, sizeof(waypoints));
      count = 0;
      return;
    }
    waypoints[i] = found;
    ++count;
  }
  ENTBASE *terrain = GetTerrain();
  if (!snapToTerrain || !terrain)
    return;
  // Moves the waypoint entities themselves, so another path that shares one sees the new height
  // too. Ground at 12 puts the waypoint at 13.
  for (int i = 0; i < count; ++i) {
    VECTOR3 pos(0, 0, 0);
    waypoints[i]->CopyPos(&pos);
    EntTerrainGetHeight(terrain, &pos, &pos.y);
    pos.y += kSnapHeight;
    waypoints[i]->SetPos(&pos);
  }
}

ENTBASE *ENTWPTPATH::GetWaypoint(int index) const {
  if (index < 0 || index >= WPTPATH_SLOTS)
    return nullptr;
  // Waypoints are only compared until the tree still holds them.
  return EntLiveFind(waypoints[index]);
}

int ENTWPTPATH::Draw() {
  if (alwaysDrawDev)
    DrawDev();
  return 1;
}

int ENTWPTPATH::DrawDev() {
  DevOverlayBegin(shader);
  DevOverlayColor(kWaypointColor);
  for (int i = 0; i < count; ++i)
    if (ENTBASE *waypoint = GetWaypoint(i))
      waypoint->DrawDev();
  DevOverlayEnd(shader);
  DevOverlayBegin(shader);  // the waypoints' overlays leave their own states
  DevOverlayColor(visColor);
  // The count of waypoints gives one line fewer; a destroyed waypoint drops the lines that touch
  // it, and its neighbours are not joined.
  for (int i = 0; i + 1 < count; ++i) {
    ENTBASE *from = GetWaypoint(i), *to = GetWaypoint(i + 1);
    if (!from || !to)
      continue;
    VECTOR3 a(0, 0, 0), b(0, 0, 0);
    from->CopyPos(&a);
    to->CopyPos(&b);
    DevDrawLineRibbon(a, b, kLineSegments, kLineHeight);
  }
  DevOverlayEnd(shader);
  return 1;
}
