// Content of the water plane: two tiling frame sets of ripples (the sets
// cycle, so the last frame leads back into the first) and the fader texture
// whose alpha varies the surface's transparency; and a sheet of mist over
// it (tiling wisps and a mask that fades them out towards the rim).
#pragma once

// Writes Textures/Water/Ripple000..007.dds, Textures/Water/Glint000..007.dds
// Qvr1WaterFader.dds, Textures/Mist.dds and Textures/MistMask.dds into
// outFolder: 0, or -1 after a message.
int DgWaterWriteAll(const char *outFolder);
