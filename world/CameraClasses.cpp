/*
 * Lists the camera class procedures with their global names; the count follows the array when rows
 * are added.
 */
#include "world/CameraClasses.h"

#include "world/EntCamOrbit.h"
#include "world/EntCameraFixed.h"
#include "world/EntOrthoCamera.h"

const ENTCLASSGLOBAL gWorldCameraClasses[] = {
    {EcCamOrbit, "EcCamOrbit"},
    {EcCameraFixed, "EcCameraFixed"},
    {EcOrthoCamera, "EcOrthoCamera"},
};
const int gWorldCameraClassCount = sizeof(gWorldCameraClasses) / sizeof(gWorldCameraClasses[0]);
