// The trophies "Achievements.ini" and the lodge world name
// (Models/Trophies/): a round badge with an emblem for each career
// achievement; a mounted head for each species in its own colours, with its
// horns, ears, mane or trunk; the two birds whole, in flight, once centred
// for the achievement notice ("<stem>Trophy") and once hanging 2.3 below a
// ceiling hook for the lodge ("<stem>Hanging"); and a treasure for each
// stage, its material telling the tournament (carved wood, ivory, bronze,
// gold, jade) and its shape the stage (mask, horn, idol, pot, drum, shield,
// spearhead), e.g. "JadeDrum". Badges and heads face +z from a wall plate
// at z 0; treasures stand on their foot at the origin, within 0.4 cubed.
#pragma once

// Writes the files into outFolder: 0, or -1 after a message.
int DgTrophiesWriteAll(const char *outFolder);
