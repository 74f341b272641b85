// The fence texture: four weathered post looks side by side in the upper
// half (each column a post's sides, its cap inside the same column) and a
// split rail of two bars over clear gaps in v 0.52 to 0.99.
#pragma once

// Writes Textures/FenceRail.dds into outFolder: 0, or -1 after a message.
int DgFenceWriteAll(const char *outFolder);
