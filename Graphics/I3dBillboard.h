// Camera-facing billboard corners, derived from the view on every view change.
#pragma once

void I3dUpdateBillboardAxes();
