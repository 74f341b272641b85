// The sky's and the weather's textures, drawn in code: the sun disc and its
// glare, the two lens-flare sprites and the flare's glow, a tiling cloud
// layer, a rain streak and the splash ripple and wake.
#pragma once

// Writes into outFolder "SunDisc.dds", "Glare.dds", "Lens Flare 1.dds",
// "Lens Flare 2.dds", "SunGlare.dds", "SplashRipple.dds", "SplashWake.dds",
// "Textures/SkyClouds.dds" and "Textures/RainDrop.dds": 0, or -1 after a
// message.
int DgSkyWriteAll(const char *outFolder);
