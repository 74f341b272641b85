// The medals of the result screens: gold, silver and bronze discs with a
// raised star on both faces, hanging from a short ribbon, as MDL3 models
// ("Models/Props/Treasure/Medal<Metal>.MD3"), about 0.3 units across so a
// model view at 0.5 units shows them whole.
#pragma once

// Writes the three medals under outFolder: 0, or -1 after a message.
int DgMedalsWriteAll(const char *outFolder);
