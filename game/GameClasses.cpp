#include "game/GameClasses.h"

#include "game/EntTmb1Camera.h"

const ENTCLASSGLOBAL gGameClasses[] = {
    {EcTmb1Camera, "EcTmb1Camera"},
};
const int gGameClassCount = sizeof(gGameClasses) / sizeof(gGameClasses[0]);
