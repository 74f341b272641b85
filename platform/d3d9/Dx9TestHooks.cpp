/*
 * Keeps one process-wide set of test hooks, built on first use, which a reset overwrites with
 * fresh defaults.
 */
#include "platform/d3d9/Dx9TestHooks.h"

#include "platform/d3d9/Dx9Device.h"
#include "platform/d3d9/Dx9RecordBackend.h"

Dx9TestHooks &Dx9Hooks() {
  static Dx9TestHooks hooks;
  return hooks;
}

void Dx9HooksReset() { Dx9Hooks() = Dx9TestHooks(); }

Dx9RecordBackend *Dx9HooksRecord(Dx9Device *device) {
  return device ? dynamic_cast<Dx9RecordBackend *>(device->GetBackend()) : nullptr;
}
