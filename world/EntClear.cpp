/*
 * Clears the render target, depth and stencil during the draw pass, using a colour that starts
 * white and can be set through the property table.
 */
#include "world/EntClear.h"

#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"

const EntClassInfo ENTCLEAR::classInfo("ENTCLEAR", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTCLEAR::statics("Clear");

static void EntClearDeclare(VARDB2 *table) {
  table->AddSeparator("General:");
  table->AddColor3Rgb("color", VAR2_OFFSET(ENTCLEAR, color), 1, 1, 1, VF_DEFAULT);
}

intptr_t EcClear(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTCLEAR::statics, EntMake<ENTCLEAR>, EntClearDeclare, node, kind, a, p, b);
}

int ENTCLEAR::Init(EntNode *node) {
  ENTTYPICAL::Init(node);
  color[0] = color[1] = color[2] = 1;
  return 0;
}

int ENTCLEAR::Draw() {
  if (!(GetClassFlags() & ECF_DRAW))
    return 1;
  // The three clear values are set beforehand because I3dClear receives only the flags that choose
  // the buffers.
  I3dSetClearDepth(1.0f);
  I3dSetClearStencil(0);
  I3dSetClearColor(color[0], color[1], color[2]);
  I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL);
  return 1;
}
