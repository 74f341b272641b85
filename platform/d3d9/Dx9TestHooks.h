// Test hooks of the Direct3D 9 stand-in: always compiled, inert by default.
// GL never loses its context, so tests script what Direct3D would answer:
// a missing library, refused creation, reset or lock, lost / not-reset
// answers of the cooperative-level test, fewer depth formats or no hardware
// transform and lighting, and the recording back end instead of GL.
#pragma once

#include <deque>
#include <vector>

#include "platform/d3d9/Dx9Types.h"

class Dx9Device;
class Dx9RecordBackend;

struct Dx9TestHooks {
  bool libraryMissing = false;     // the library load fails
  bool recordBackend = false;      // new devices log calls instead of drawing
  bool noHardwareTnL = false;      // caps report no hardware transform and lighting
  bool noS3tc = false;             // GL uploads decode DXT levels on the CPU
  HRESULT createDeviceResult = D3D_OK;  // non-zero: CreateDevice refuses with it
  HRESULT resetResult = D3D_OK;         // non-zero: Reset refuses with it
  HRESULT lockResult = D3D_OK;          // non-zero: every resource Lock refuses with it
  // Answers of TestCooperativeLevel, taken one per call; empty answers D3D_OK.
  std::deque<HRESULT> cooperativeAnswers;
  // Depth-stencil formats the adapter accepts; empty means the built-in table.
  std::vector<uint32_t> depthFormats;
};

Dx9TestHooks &Dx9Hooks();
// Back to the inert defaults.
void Dx9HooksReset();
// The recording back end of a device made while recordBackend was on; null otherwise.
Dx9RecordBackend *Dx9HooksRecord(Dx9Device *device);
