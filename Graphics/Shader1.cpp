/*
 * Holds a table of pass callbacks in a named, listed resource and runs them by index.
 */
#include "Graphics/Shader1.h"

#include "Src/SlFile.h"
#include "Src/SlSys.h"

SHADER1::SHADER1() : numPasses(0), passes() { Link(&g_shaderList); }

SHADER1::~SHADER1() = default;

SHADER1 *SHADER1::Find(const char *nameOrPath) {
  char base[SL_MAX_PATH];
  SlGetBaseName(nameOrPath ? nameOrPath : "", base);
  return static_cast<SHADER1 *>(MANAGEDRES::FindAddRef(base, &g_shaderList));
}

int SHADER1::SetPass(int index, SHADERPASSFN callback) {
  if (index < 0 || index >= kMaxPasses)
    return -1;
  passes[index] = callback;
  // The latest index sets the count, even downwards: pass 1 followed by pass 0 leaves a count of
  // 1.
  numPasses = index + 1;
  return numPasses;
}

void SHADER1::BeginPass(int index) {
  // A slot skipped by SetPass is null, hence the last test.
  if (index >= 0 && index < numPasses && passes[index])
    passes[index]();
}

void SHADER1::EndPass(int) {}
