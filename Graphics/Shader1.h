// Shaders: a named, reference-counted material of up to 8 drawing passes,
// each a plain callback that sets the device states of one pass (reading the
// shader parameter slots, I3dShaderParams.h). Drawing code finds a shader
// once, then per draw fills the slots and runs BeginPass / draw / EndPass
// for each pass. A custom shader: construct, SetName, SetPass 0, 1, ... in
// order, Validate.
#pragma once

#include <cstdint>

#include "Src/ManagedRes.h"

typedef void (*SHADERPASSFN)();

class SHADER1 : public MANAGEDRES {
public:
  static constexpr int kMaxPasses = 8;

  // Linked at the head of the shader list, no passes.
  SHADER1();
  // The argument reduced to its base file name (no folder or extension),
  // found case-insensitively with a reference added for the caller.
  static SHADER1 *Find(const char *nameOrPath);
  // Stores the callback and makes index + 1 the pass count; -1 (nothing
  // changed) for an index outside 0-7.
  int SetPass(int index, SHADERPASSFN callback);
  int GetNumPasses() const { return numPasses; }
  // Runs the pass's callback; an index outside the passes does nothing.
  void BeginPass(int index);
  void EndPass(int index);
  bool Validate() const { return true; }

  int32_t numPasses;
  SHADERPASSFN passes[kMaxPasses];

protected:
  ~SHADER1() override;
};
