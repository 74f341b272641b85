#include "game/GameClasses.h"

#include "game/Bird.h"
#include "game/EntAnimal1.h"
#include "game/EntTmb1Camera.h"

const ENTCLASSGLOBAL gGameClasses[] = {
    {EcTmb1Camera, "EcTmb1Camera"},
    {EcAnimal1, "EcAnimal1"},
    {EcBird, "EcBird"},
};
const int gGameClassCount = sizeof(gGameClasses) / sizeof(gGameClasses[0]);
