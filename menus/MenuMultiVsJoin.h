// "MenuMultiVsJoin": the four-player join screen of the co-op, single and
// versus modes: one quadrant per pad; accept (21) starts disabled, back is
// 20. Window thread only.
#pragma once

#include "menus/MenuClass.h"
#include "menus/MenuJoinBase.h"

enum { VSJOIN_ACCEPT = 21, VSJOIN_BACK = 20 };

class MENUMULTIVSJOIN : public MENUJOINBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // builds the screen; 0

  static MENU3BASE *Open(ENTBASE *parent);
};

intptr_t EcMenuMultiVsJoin(EntNode *node, int kind, int a, void *p, int b);
