// The device copies of a static model's vertices (position, normal, one
// texture pair) and indices. Made at load, also on the model-loading worker
// (buffers are memory until first drawn); without a device the model keeps
// only its CPU arrays.
#pragma once

#include "Graphics/Mdl3.h"

// 0, or -1 when the device has no buffers for the model (both left null).
int Mdl3CreateBuffers(MDL3 *model);
void Mdl3ReleaseBuffers(MDL3 *model);
