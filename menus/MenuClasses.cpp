#include "menus/MenuClasses.h"

#include "menus/MenuDebug.h"
#include "menus/MenuRoot.h"

const ENTCLASSGLOBAL gMenuClasses[] = {
    {EcMenuDebug, "EcMenuDebug"},
    {EcMenuRoot, "EcMenuRoot"},
    {nullptr, nullptr},
};
const int gMenuClassCount = sizeof(gMenuClasses) / sizeof(gMenuClasses[0]) - 1;
