// The table "CameraFollower": the yaw, pitch and roll offsets of a follower
// camera (class "CameraFollower"), in degrees with a smooth time. Any other
// entity, or none, raises a Lua error.
#pragma once

void ScriptOpenCameraFollower();  // on the manager's state (ScriptMgrGet)
