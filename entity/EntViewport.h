// The viewport entity "Viewport": draws one subtree of the entity tree (its
// draw root) through one camera (any entity answering GetCameraView) into a
// rectangle of the screen, clearing it first when asked, and lays a black
// fade over it. It also moves the sound listener with the camera when asked.
//
// The rectangle is kept as float properties and used as whole pixels
// (rounded); width 0 means the whole visible drawing area. The draw root
// and the camera are bare addresses (scripts set them): one that no longer
// lives is treated as unset, and a draw root that holds the viewport itself
// is not drawn (it would draw itself without end); nor is a viewport met
// again inside its own drawing, at any depth. A camera that gives no
// view leaves the view and projection as they were.
#pragma once

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class SHADER1;

// Each viewport draws its tree every frame: a script may not make one while
// this many exist (its maker fails).
enum { VIEWPORT_LIVE_MAX = 8 };

class ENTVIEWPORT : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static SHADER1 *fadeShader;  // "ColorUnlit", one reference while declared
  ENTVIEWPORT();
  ~ENTVIEWPORT() override;
  static int CountLive();  // viewports that exist now

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // defaults, screen size; not in the instance list; 0
  int Start() override { return 0; }
  int Destroy() override;
  int Update(float dt) override;  // the fade; 0: children are not updated
  int Draw() override;
  int DrawDev() override;
  int DrawSelected() override;
  int DrawPost() override;

  void SetCamera(ENTBASE *entity) { camera = entity; }
  void ApplyView(bool allowClear);
  void DrawFade();
  ENTBASE *GetLiveCamera() const;
  ENTBASE *GetLiveDrawRoot() const;

  float x, y, width, height;
  float farClip;
  float color[3];
  bool clear;
  bool setEarPos;
  ENTBASE *drawRoot;
  ENTBASE *camera;
  float fadeRate;
  float fadeTarget;
  float fadeAlpha;

private:
  bool drawing = false;  // inside one of its own draw passes
};

intptr_t EcViewport(EntNode *node, int kind, int a, void *p, int b);
