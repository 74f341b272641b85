// The start world's power-line pylon: a steel mast with two cross arms,
// the wires' attachment nodes "Attach00" .. "Attach03" at the arm tips.
#pragma once

// Writes Models/Props/Pylon.md3 into outFolder: 0, or -1 after a message.
int DgTowerWriteAll(const char *outFolder);
