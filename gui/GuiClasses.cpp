#include "gui/GuiClasses.h"

// The control base registers nothing itself; leaf classes add their rows
// before the end marker.
const ENTCLASSGLOBAL gGuiClasses[] = {
    {nullptr, nullptr},
};
const int gGuiClassCount = sizeof(gGuiClasses) / sizeof(gGuiClasses[0]) - 1;
