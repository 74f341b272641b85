// "MenuMultiCoopJoin": the two-player join screen with the wider layout,
// made by class name only (scripts); accept 10, back 11. The d-pad steps a
// player's weapon in every state here. Window thread only.
#pragma once

#include "menus/MenuClass.h"
#include "menus/MenuJoinBase.h"

enum { COOPJOIN_ACCEPT = 10, COOPJOIN_BACK = 11 };

class MENUMULTICOOPJOIN : public MENUJOINBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // builds the screen; 0

  static MENU3BASE *Open(ENTBASE *parent);
};

intptr_t EcMenuMultiCoopJoin(EntNode *node, int kind, int a, void *p, int b);
