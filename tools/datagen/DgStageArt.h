// The pictures of the tournament and stage choice, drawn in code: the medal
// sheet "Menu/Tmb1MenuMedals.dds" (64 x 512, rows of 64: bronze, silver,
// gold, a padlock, an empty ring), one icon per tournament
// "Menu/TMB1Tournament<t>Icon.dds" (256 x 128), one preview per stage
// "Maps/Stage<t>-<s>/preview.dds" (a 350 x 200 landscape in the top-left of
// a 512 x 256 texture) and the preview of a stage without one,
// "Menu/Tmb1PreviewDefault.dds". Each tournament has its own landscape
// (savanna, river delta, highlands, desert pan, great rift); the stages of
// one vary in their hills, sun and trees by a seed.
#pragma once

// Writes them under outFolder: 0, or -1 after a message.
int DgStageArtWriteAll(const char *outFolder);
