// Horizontal scale of the 2D layouts: 1.3328125 (853 / 640) in wide-screen
// mode, else 1. Nothing switches wide-screen mode on, so it is always 1.
#pragma once

float I3dGetWideScale();
