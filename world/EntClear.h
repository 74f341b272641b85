// "Clear": clears colour, depth and stencil when the draw pass reaches it,
// so that placed first in a drawn subtree it gives the scene its background
// colour and fresh depth and stencil buffers; its children draw after it.
// Gated by the class flag ECF_DRAW only.
#pragma once

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class ENTCLEAR : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // white; 0
  int Draw() override;               // 1

  float color[3];  // red, green, blue, 0..1
};

intptr_t EcClear(EntNode *node, int kind, int a, void *p, int b);
