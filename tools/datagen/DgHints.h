// The loading screen's hint pictures "Textures/Hints/Hint01.tga" to
// "Hint07.tga" (512 x 256, as the screen draws them), one per hint the
// stage records give, painted as pictograms on a parchment card: 1 shoot
// the male, not the female; 2 head and heart; 3 a kill chain; 4 the hunter
// vision meter; 5 falling coins; 6 reload before the charge; 7 a long shot.
#pragma once

struct IMAGE;

enum { DG_HINTS = 7, DG_HINT_WIDTH = 512, DG_HINT_HEIGHT = 256 };

// Hint 1 .. DG_HINTS (owning A8R8G8B8 image; null without memory or for
// another number).
IMAGE *DgMakeHint(int number);

// Writes the seven pictures into outFolder: 0, or -1 after a message.
int DgHintsWriteAll(const char *outFolder);
