// The developer screen "DevControls": a plain node whose Start builds one of
// each control class as its children (with the shipped fonts and control
// textures), so the controls can be seen and tried with mouse and keys. It
// stands in for the menu framework's screens; the game loads it under
// "Menus" from "DevControls.ini" when Config.ini's developer switch is on.
#pragma once

#include "entity/EntClassModule.h"

class ENTDEVCONTROLS : public ENTBASE {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)

  int Start() override;  // builds the controls once; 0

  bool built = false;
};

intptr_t EcDevControls(EntNode *node, int kind, int a, void *p, int b);
