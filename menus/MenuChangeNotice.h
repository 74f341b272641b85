// The two fixed in-hunt notices a stage script pushes over the in-hunt
// screen: "MenuAccessoryChange" (strings 12 and 30) and "MenuScopeChange"
// (strings 208 and 31). Player control goes off; OK, Esc or pad start pops
// the notice (the script switches control back on).
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class MENUCHANGENOTICE : public TMB1MENUBASE {
public:
  static const EntClassInfo classInfo;
  const EntClassInfo *GetClassInfo() const override { return &classInfo; }

  int OnInput(SLEVENT *ev) override;

protected:
  void Build(int titleId, int bodyId);
};

class MENUACCESSORYCHANGE : public MENUCHANGENOTICE {
public:
  MENU_LEAF_SLOTS()
  int Init(EntNode *node) override;
};

class MENUSCOPECHANGE : public MENUCHANGENOTICE {
public:
  MENU_LEAF_SLOTS()
  int Init(EntNode *node) override;
};

intptr_t EcMenuAccessoryChange(EntNode *node, int kind, int a, void *p, int b);
intptr_t EcMenuScopeChange(EntNode *node, int kind, int a, void *p, int b);
