// A farm wind pump for the start world: a lattice mast, a rotor of eight
// blades on the node "Rotor" (turning about its z axis) and a trough whose
// material "Water" carries a tiling ripple map to scroll.
#pragma once

// Writes Models/Props/WindPump.md3 and its map Models/Props/PumpWater.dds
// into outFolder: 0, or -1 after a message.
int DgWindPumpWriteAll(const char *outFolder);
