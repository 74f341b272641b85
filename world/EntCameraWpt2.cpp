/*
 * Links a camera path node to its siblings and draws the whole group for developers. Start links
 * first, fills in a zero transTime and refreshes last. DrawDev works on two levels: the outer call
 * sends the parent through its subtree, and the nested calls draw one marker and one line each.
 */
#include "world/EntCameraWpt2.h"

#include "world/CamView.h"
#include "world/DevOverlay.h"

const EntClassInfo ENTCAMERAWPT2::classInfo("ENTCAMERAWPT2", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTCAMERAWPT2::statics("CameraWpt2");
SHADER1 *ENTCAMERAWPT2::shader = nullptr;
int ENTCAMERAWPT2::drawNesting = 0;

static const uint32_t kMarkColor = 0x3F00FF00;
static const int kLineTriangles = 20;
static const float kLineHeight = 1.0f;

static void CameraWpt2Declare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddSeparator("Position:");
  db.AddVector3("pos", VAR2_OFFSET(ENTTYPICAL, position), VF_DEFAULT);
  db.AddFloat("fov", VAR2_OFFSET(ENTCAMERAWPT2, fovProperty), 0, VF_DEFAULT);
  db.AddSeparator("Rate:");
  db.AddCommand("Calculate transTime", CamWptCmdCalculateTransTime, VF_DEFAULT);
}

intptr_t EcCameraWpt2(EntNode *node, int kind, int a, void *p, int b) {
  DevOverlayHoldShader(&ENTCAMERAWPT2::shader, kind);
  return EntTypicalClassProc(&ENTCAMERAWPT2::statics, EntMake<ENTCAMERAWPT2>, CameraWpt2Declare, node, kind, a, p,
                             b);
}

int ENTCAMERAWPT2::Start() {
  ENTTYPICAL::Start();
  LinkSiblings();
  if (transTime == 0)
    transTime = 1.0f;
  Refresh();
  return 0;
}

int ENTCAMERAWPT2::GetCameraView(EntView *out) {
  out->perspective = 1;
  CamLookAtView(&out->view, &position, &targetPoint);
  out->fov = fov;
  out->eye = position;
  return 1;
}

int ENTCAMERAWPT2::DrawDev() {
  if (!(GetClassFlags() & ECF_DRAWDEV))
    return 1;
  // The counter is shared by the class. The outer call raises it to 1, so when DrawDevTree comes
  // back to this node and its siblings they take the drawing branch below; without it the calls
  // would recurse without end. A node without a parent draws nothing.
  if (drawNesting == 0) {
    ++drawNesting;
    if (ENTBASE *parent = GetParent())
      parent->DrawDevTree();
    --drawNesting;
    return 1;
  }
  DevOverlayBegin(shader);
  DrawMarker(kMarkColor);
  if (CAMWPTCOMMON *after = GetNext())
    DevDrawLineRibbon(position, after->position, kLineTriangles, kLineHeight);
  DevOverlayEnd(shader);
  return ENTTYPICAL::DrawDev();
}
