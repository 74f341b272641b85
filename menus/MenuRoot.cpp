/*
 * Sets up the flat projection for menu drawing and sends input either to one captured entity or to
 * the back-key handler. Draw and DrawDev share ApplyProjection, which reads width and height on
 * each call, so a changed size counts from the next draw. The capture is a borrowed pointer:
 * MenuRootDropCapture and OnEntityRemoved clear it when its holder goes.
 */
#include "menus/MenuRoot.h"

#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Src/Dx9KernelState.h"
#include "Src/I3dWideScale.h"
#include "Src/MathMat4.h"
#include "Src/SlEvent.h"
#include "menus/Menu3Base.h"

const EntClassInfo ENTMENUROOT::classInfo("ENTMENUROOT", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTMENUROOT::statics("MenuRoot");

static void MenuRootDeclare(VARDB2 *db) {
  db->AddSeparator("General:");
  db->AddString("name", VAR2_OFFSET(ENTBASE, name), ENT_NAME_MAX, VF_DEFAULT);
  db->AddInt("width", VAR2_OFFSET(ENTMENUROOT, width), 0, VF_DEFAULT);
  db->AddInt("height", VAR2_OFFSET(ENTMENUROOT, height), 0, VF_DEFAULT);
}

intptr_t EcMenuRoot(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTMENUROOT::statics, EntMake<ENTMENUROOT>, MenuRootDeclare, node, kind, a, p, b);
}

ENTMENUROOT *MenuRootFind(ENTBASE *anyEntity) {
  ENTBASE *root = anyEntity ? anyEntity->GetRoot() : nullptr;
  return EntFindNamed<ENTMENUROOT>(root, "MenuRoot");
}

void MenuRootDropCapture(ENTBASE *holder) {
  ENTMENUROOT *root = MenuRootFind(holder);
  // A holder that closes late must not clear a capture that another entity has taken since.
  if (root && root->GetCapture() == holder)
    root->SetCapture(nullptr);
}

int ENTMENUROOT::Init(EntNode *) {
  // While width is not 0, ApplyProjection uses these stored sizes, without the wide scale.
  width = gDx9.screenWidth;
  height = gDx9.screenHeight;
  captureChild = nullptr;
  SetFlag(EF_HIGHLIGHT);
  return 0;
}

int ENTMENUROOT::Destroy() {
  // The node is reached through a member, so it must be marked before the delete.
  EntNodeMarkDead(node);
  delete this;
  return 0;
}

void ENTMENUROOT::ApplyProjection() const {
  MATRIX4 m;
  Mat4Identity(&m);
  I3dSetWorldTransform(&m);
  I3dSetViewTransform(&m);
  // With width 0, a 1280-wide screen at wide scale 0.75 would give 960 units across.
  if (width != 0)
    I3dOrthoMatrix(&m, static_cast<float>(width), static_cast<float>(height), 0, 200);
  else
    I3dOrthoMatrix(&m, static_cast<float>(gDx9.screenWidth) * I3dGetWideScale(),
                   static_cast<float>(gDx9.screenHeight), 0, 200);
  I3dSetProjectionTransform(&m, 1);
}

int ENTMENUROOT::Draw() {
  if (GetClassFlags() & ECF_DRAW) {
    I3dSetFogEnable(0);
    ApplyProjection();
  }
  return 1;
}

int ENTMENUROOT::DrawDev() {
  ApplyProjection();
  return 1;
}

int ENTMENUROOT::OnInput(SLEVENT *ev) {
  if (!captureChild)
    return MenuTakeBackKey(this, ev) ? 0 : 1;
  // The child may close and clear captureChild during this call, so only ev is touched afterwards;
  // the child's result is ignored.
  captureChild->OnInputTree(ev);
  ev->type = SL_SPENT;
  return 0;
}

int ENTMENUROOT::OnEntityRemoved(ENTBASE *gone) {
  if (gone == captureChild)
    captureChild = nullptr;
  return 1;
}
