// The menu root "MenuRoot": the one entity above everything drawn in screen
// space. Its children, in order: "Menu Viewport", "Blips" (score blips),
// "Menus" (every menu), the developer overlay "MenuDebug" and "Cursors".
// Each frame it sets the 2-D menu projection its descendants draw and lay
// out in (the back buffer's width x the wide scale by its height, origin
// top left; or a fixed width x height), switches fog off, and routes input:
// while a capture child is set (a modal notice), every event goes to that
// child's subtree alone and is then spent, so nothing after the menu tree
// acts on it; otherwise the back key goes to the back control of the
// screen taking input (MenuTakeBackKey). Window thread only.
#pragma once

#include "entity/EntTypical.h"

class ENTMENUROOT : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  static const char *ClassName() { return "MenuRoot"; }

  int Init(EntNode *node) override;  // back-buffer size, no capture, EF_HIGHLIGHT; 0
  int Start() override { return 0; }
  int Destroy() override;  // 0
  int Draw() override;     // fog off and the projection while ECF_DRAW; 1
  int DrawDev() override;  // the projection; 1
  int OnInput(SLEVENT *ev) override;  // 0 with a capture child or a back key taken, else 1
  int OnEntityRemoved(ENTBASE *gone) override;  // a capture child that goes is dropped

  void SetCapture(ENTBASE *entity) { captureChild = entity; }  // null clears it
  ENTBASE *GetCapture() const { return captureChild; }
  void SetWidth(int w) { width = w; }
  void SetHeight(int h) { height = h; }
  // World and view identity, the orthographic menu projection.
  void ApplyProjection() const;

  ENTBASE *captureChild;
  int32_t width;   // 0: follow the back buffer
  int32_t height;  // read only while width is not 0
};

intptr_t EcMenuRoot(EntNode *node, int kind, int a, void *p, int b);

// The menu root of anyEntity's tree (the entity "MenuRoot"); null when
// there is none of this class.
ENTMENUROOT *MenuRootFind(ENTBASE *anyEntity);
// A notice going away: the capture is dropped when holder has it.
void MenuRootDropCapture(ENTBASE *holder);
