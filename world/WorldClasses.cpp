/*
 * Gathers the entity classes' Ec functions into one constant table, each beside its name as text,
 * with the row count next to it. The table has no end marker, so code that walks it must stop at
 * gWorldClassCount. Each function comes from a class header included above, so a new class needs
 * both its include and its row.
 */
#include "world/WorldClasses.h"

#include "world/BallisticObject.h"
#include "world/EntCamOrbit.h"
#include "world/EntCameraFixed.h"
#include "world/EntCameraLookAt.h"
#include "world/EntCameraRts1.h"
#include "world/EntCameraWaypoint.h"
#include "world/EntCameraWpt2.h"
#include "world/EntClear.h"
#include "world/EntEnvironment.h"
#include "world/EntLight.h"
#include "world/EntMusic.h"
#include "world/EntObserver2.h"
#include "world/EntOrthoCamera.h"
#include "world/EntPathVis.h"
#include "world/EntSkyBox3.h"
#include "world/EntSkyDome.h"
#include "world/EntSound.h"
#include "world/EntTerrain2.h"
#include "world/EntTimeOfDay.h"
#include "world/EntWaypointGeneric.h"
#include "world/EntWptPath.h"
#include "world/ParticleSpray.h"
#include "world/StaticObject.h"
#include "world/StaticObjectDefer.h"

// The text is a literal of its own: renaming a function leaves its string as it was, and the
// compiler does not compare the two.
const ENTCLASSGLOBAL gWorldClasses[] = {
    {EcEnvironment, "EcEnvironment"},
    {EcTerrain2, "EcTerrain2"},
    {EcMusic, "EcMusic"},
    {EcSound, "EcSound"},
    {EcCamOrbit, "EcCamOrbit"},
    {EcCameraFixed, "EcCameraFixed"},
    {EcOrthoCamera, "EcOrthoCamera"},
    {EcStaticObject, "EcStaticObject"},
    {EcTimeOfDay, "EcTimeOfDay"},
    {EcSkyDome, "EcSkyDome"},
    {EcSkyBox3, "EcSkyBox3"},
    {EcLight, "EcLight"},
    {EcLight2, "EcLight2"},
    {EcWptPath, "EcWptPath"},
    {EcPathVis, "EcPathVis"},
    {EcClear, "EcClear"},
    {EcWaypointGeneric, "EcWaypointGeneric"},
    {EcBallisticObject, "EcBallisticObject"},
    {EcParticleSpray, "EcParticleSpray"},
    {EcStaticObjectDefer, "EcStaticObjectDefer"},
    {EcCameraWaypoint, "EcCameraWaypoint"},
    {EcCameraWpt2, "EcCameraWpt2"},
    {EcCameraLookAt, "EcCameraLookAt"},
    {EcObserver2, "EcObserver2"},
    {EcCameraRts1, "EcCameraRts1"},
};
// Follows the table by itself: the 25 rows now there give 25. It has to stay below the table,
// where the array's full size is known.
const int gWorldClassCount = sizeof(gWorldClasses) / sizeof(gWorldClasses[0]);
