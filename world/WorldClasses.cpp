#include "world/WorldClasses.h"

#include "world/EntEnvironment.h"
#include "world/EntMusic.h"
#include "world/EntSound.h"
#include "world/EntTerrain2.h"

const ENTCLASSGLOBAL gWorldClasses[] = {
    {EcEnvironment, "EcEnvironment"},
    {EcTerrain2, "EcTerrain2"},
    {EcMusic, "EcMusic"},
    {EcSound, "EcSound"},
};
const int gWorldClassCount = sizeof(gWorldClasses) / sizeof(gWorldClasses[0]);
