#include "world/WorldClasses.h"

#include "world/EntEnvironment.h"
#include "world/EntTerrain2.h"

const ENTCLASSGLOBAL gWorldClasses[] = {
    {EcEnvironment, "EcEnvironment"},
    {EcTerrain2, "EcTerrain2"},
};
const int gWorldClassCount = sizeof(gWorldClasses) / sizeof(gWorldClasses[0]);
