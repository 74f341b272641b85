// The script table "Camera": stage scripts steer the rail camera (argument
// 1, a "Tmb1Camera" as light user data; anything else raises the Lua error
// "Entity is not a rail camera."). Angles are degrees times 0.017453, the
// pan negated on the way in (the view negates it again); smooth times in
// seconds; no function returns a result. Opened by the rules entity's Init.
#pragma once

class SCRIPTMGR;

void ScriptOpenCamera(SCRIPTMGR *manager);
