#include "world/WorldClasses.h"

#include "world/EntEnvironment.h"

const ENTCLASSGLOBAL gWorldClasses[] = {
    {EcEnvironment, "EcEnvironment"},
};
const int gWorldClassCount = sizeof(gWorldClasses) / sizeof(gWorldClasses[0]);
