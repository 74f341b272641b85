/*
 * Publishes the terrain class procedure in a table with its count.
 */
#include "world/Terrain2Classes.h"

#include "world/EntTerrain2.h"

const ENTCLASSGLOBAL gTerrain2Classes[] = {
    {EcTerrain2, "EcTerrain2"},
};
const int gTerrain2ClassCount = sizeof(gTerrain2Classes) / sizeof(gTerrain2Classes[0]);
