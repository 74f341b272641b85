/*
 * Keeps one copy of the shell's service table and tests each pointer before calling it, so a
 * partly filled table works too.
 */
#include "world/CamHost.h"

static CAMHOST gCamHost = {};

void CamSetHost(const CAMHOST *host) { gCamHost = host ? *host : CAMHOST{}; }

float CamRealDelta(float fallback) { return gCamHost.realDelta ? gCamHost.realDelta() : fallback; }

float CamGameDelta(float fallback) { return gCamHost.gameDelta ? gCamHost.gameDelta() : fallback; }

void CamCaptureMouse(bool on) {
  if (gCamHost.captureMouse)
    gCamHost.captureMouse(on);
}

void CamSetPointerShape(int shape) {
  if (gCamHost.setPointerShape)
    gCamHost.setPointerShape(shape);
}
