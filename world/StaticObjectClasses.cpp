/*
 * Publishes the static object class procedure in a table with its count.
 */
#include "world/StaticObjectClasses.h"

#include "world/StaticObject.h"

const ENTCLASSGLOBAL gStaticObjectClasses[] = {
    {EcStaticObject, "EcStaticObject"},
};
const int gStaticObjectClassCount = sizeof(gStaticObjectClasses) / sizeof(gStaticObjectClasses[0]);
