// Symbolic names of the Direct3D results the engine reports (the "D3D8 Error"
// box and the logs).
#pragma once

#include "platform/d3d9/Dx9Types.h"

// Name of a result code, "Unknown" for any code not in the table.
const char *Dx9ErrorName(HRESULT hr);
