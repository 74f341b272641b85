/*
 * Registers a camera path node with the class system, resolves its links when it starts and draws
 * its chain for developers. EcCameraWaypoint deals with the shared shader, then hands the factory
 * and property table to the typical class procedure. Init clears the links and Start fills them,
 * from siblings or by name. DrawDev and DrawPath then follow the resulting pointers from node to
 * node, so a name changed later has no effect on the links until Start runs again.
 */
#include "world/EntCameraWaypoint.h"

#include <cstring>

#include "Src/MathSpline.h"
#include "entity/EntLive.h"
#include "world/CamView.h"
#include "world/DevOverlay.h"

const EntClassInfo ENTCAMERAWAYPOINT::classInfo("ENTCAMERAWAYPOINT", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTCAMERAWAYPOINT::statics("CameraWaypoint");
SHADER1 *ENTCAMERAWAYPOINT::shader = nullptr;

static const char *const kLinkKeys[CAMWPT_LINKS] = {"linkName.0", "linkName.1", "linkName.2",
                                                    "linkName.3", "linkName.4", "linkName.5"};
static const uint32_t kOwnColor = 0xAF60FF60, kChainColor = 0x4F107F10, kPathColor = 0xAFFF4040;
static const int kPathTriangles = 10;
static const float kPathHeight = 1.0f;
static const int kMaxChain = 4096;  // a chain that never comes back is cut here

static void CameraWaypointDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3("pos", VAR2_OFFSET(ENTTYPICAL, position), VF_DEFAULT);
  db.AddSeparator("Target:");
  db.AddFloat("fov", VAR2_OFFSET(ENTCAMERAWAYPOINT, fov), 1.0471799f, VF_DEFAULT);
  db.AddAngle("pitch", VAR2_OFFSET(ENTCAMERAWAYPOINT, pitch), 0, VF_DEFAULT);
  db.AddAngle("yaw", VAR2_OFFSET(ENTCAMERAWAYPOINT, yaw), 0, VF_DEFAULT);
  db.AddFloat("targetDist", VAR2_OFFSET(ENTCAMERAWAYPOINT, targetDist), 20, VF_DEFAULT);
  db.AddSeparator("Rate:");
  db.AddFloat("speed", VAR2_OFFSET(ENTCAMERAWAYPOINT, speed), 0, VF_DEFAULT);
  db.AddFloat("transTime", VAR2_OFFSET(ENTCAMERAWAYPOINT, transTime), 10, VF_DEFAULT);
  db.AddInt("gameEvent", VAR2_OFFSET(ENTCAMERAWAYPOINT, gameEvent), 0, VF_DEFAULT);
  db.AddBool("useMyData", VAR2_OFFSET(ENTCAMERAWAYPOINT, useMyData), false, VF_DEFAULT);
  db.AddCommand("Calculate transTime", CamWptCmdCalculateTransTime, VF_DEFAULT);
  db.AddSeparator("Links:");
  db.AddBool("autoLink", VAR2_OFFSET(ENTCAMERAWAYPOINT, autoLink), true, VF_DEFAULT);
  db.AddString("next", VAR2_OFFSET(ENTCAMERAWAYPOINT, nextName), ENT_NAME_MAX + 1, VF_DEFAULT);
  db.AddString("prev", VAR2_OFFSET(ENTCAMERAWAYPOINT, prevName), ENT_NAME_MAX + 1, VF_DEFAULT);
  // The link names form one block, so entry i begins i * (ENT_NAME_MAX + 1) bytes after linkName.
  // This stride must stay equal to the size of one row of the array.
  for (int i = 0; i < CAMWPT_LINKS; ++i)
    db.AddString(kLinkKeys[i], VAR2_OFFSET(ENTCAMERAWAYPOINT, linkName) + i * (ENT_NAME_MAX + 1),
                 ENT_NAME_MAX + 1, VF_DEFAULT);
}

intptr_t EcCameraWaypoint(EntNode *node, int kind, int a, void *p, int b) {
  DevOverlayHoldShader(&ENTCAMERAWAYPOINT::shader, kind);
  return EntTypicalClassProc(&ENTCAMERAWAYPOINT::statics, EntMake<ENTCAMERAWAYPOINT>, CameraWaypointDeclare, node,
                             kind, a, p, b);
}

int ENTCAMERAWAYPOINT::Init(EntNode *node) {
  CAMWPTCOMMON::Init(node);
  autoLink = 1;
  useMyData = 0;
  gameEvent = 0;
  nextName[0] = prevName[0] = 0;
  memset(linkName, 0, sizeof(linkName));
  memset(links, 0, sizeof(links));
  return 0;
}

int ENTCAMERAWAYPOINT::Start() {
  ENTTYPICAL::Start();
  // With autoLink on, nextName and prevName are not consulted here, even when they are filled in.
  if (autoLink) {
    LinkSiblings();
  } else {
    next = FindNode(nextName, "next");
    prev = FindNode(prevName, "prev");
  }
  ENTBASE *root = GetRoot();
  // The six named links are searched from the root, whatever autoLink says. An empty name, or a
  // node without a root, gives a null link.
  for (int i = 0; i < CAMWPT_LINKS; ++i)
    links[i] = linkName[i][0] && root ? root->FindName(linkName[i]) : nullptr;
  // Only an exact zero is replaced; other values stay as loaded. Refresh comes last so that it
  // works with the final links and time.
  if (transTime == 0)
    transTime = 1.0f;
  Refresh();
  return 0;
}

// The index is checked before the array is read, and the stored pointer goes through EntLiveFind
// because the linked entity may have been destroyed since Start.
ENTBASE *ENTCAMERAWAYPOINT::GetLink(int index) const {
  return index >= 0 && index < CAMWPT_LINKS ? EntLiveFind(links[index]) : nullptr;
}

int ENTCAMERAWAYPOINT::GetCameraView(EntView *out) {
  out->perspective = 1;
  CamLookAtView(&out->view, &position, &targetPoint);
  out->fov = fov;
  out->eye = position;
  CamHandViewToPicking(&out->view, fov);
  return 1;
}

int ENTCAMERAWAYPOINT::DrawDev() {
  if (!(GetClassFlags() & ECF_DRAWDEV))
    return 1;
  DevOverlayBegin(shader);
  // Named links can lead into a loop that leaves this node out: with A to B to C to B, a walk from
  // A never meets A again, and only kMaxChain ends it.
  if (CAMWPTCOMMON *node = GetNext()) {
    DrawMarker(kOwnColor);
    for (int n = 0; node && node != this && n < kMaxChain; node = node->GetNext(), ++n)
      static_cast<ENTCAMERAWAYPOINT *>(node)->DrawMarker(kChainColor);
  }
  DrawPath();
  DevOverlayEnd(shader);
  return ENTTYPICAL::DrawDev();
}

// Every segment from this node on, each as a ribbon along its curve, until
// the one that ends here; only on a chain with a previous node and two ahead.
void ENTCAMERAWAYPOINT::DrawPath() {
  // A Catmull-Rom piece runs between its two middle points and takes its bend from the outer two,
  // hence four nodes and the need for a previous node and two ahead.
  CAMWPTCOMMON *nodes[4];
  if (!GetPrev() || !GetNext() || !GetNext()->GetNext())
    return;
  DevOverlayColor(kPathColor);
  CAMWPTCOMMON *node = this;
  for (int n = 0; n < kMaxChain && node->GetSegmentNodes(nodes); ++n) {
    // Ten steps need eleven points. k = 0 falls on nodes[1] and k = 10 on nodes[2], so
    // neighbouring ribbons meet exactly at the node.
    VECTOR3 points[kPathTriangles + 1];
    for (int k = 0; k <= kPathTriangles; ++k)
      Vec3CatmullRom(&points[k], &nodes[0]->position, &nodes[1]->position, &nodes[2]->position,
                     &nodes[3]->position, static_cast<float>(k) / kPathTriangles);
    DevDrawRibbon(points, kPathTriangles + 1, kPathHeight);
    // The end of this piece starts the next one. In a closed chain A, B, C drawn from A, the
    // pieces end at B, C and A, and the third ends the loop.
    node = nodes[2];
    if (node == this)
      break;
  }
}
