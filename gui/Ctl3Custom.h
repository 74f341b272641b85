// The custom control "Custom": hands its update and draw to callbacks the
// program sets; without them it does nothing (and returns 1).
#pragma once

#include "gui/Ctl3Class.h"

typedef int (*CTL3UPDATEFN)(void *user, float dt);
typedef int (*CTL3DRAWFN)(void *user);

class CTL3CUSTOM : public CTL3BASE {
public:
  CTL3_LEAF_SLOTS()

  int Init(EntNode *node) override;
  int Update(float dt) override;  // the callback's result, else 1
  int Draw() override;            // the callback's result when visible, else 1

  CTL3CUSTOM *SetCallbacks(CTL3UPDATEFN update, CTL3DRAWFN draw, void *user);

  CTL3UPDATEFN updateCallback;
  CTL3DRAWFN drawCallback;
  void *userData;
};

intptr_t EcCustom(EntNode *node, int kind, int a, void *p, int b);
