// The menu screens' textures, drawn in code: navigation and score buttons
// (four state cells each, one cell height below the last), the drifting
// zebra-stripe pattern and the dialog frames around it, the menu
// background, locked icons, the loading animation (twelve 84 x 84 frames
// stacked in one texture) and the small medal strip. Frames and the
// background use the 854 x 480 top-left part of a 1024 x 512 texture.
#pragma once

struct IMAGE;

enum { DG_LOADING_FRAMES = 12, DG_LOADING_CELL = 84 };

// A dialog frame by its file stem ("Tmb1DialogFrameBigNoBkg", ...); null for
// another stem.
IMAGE *DgMakeDialogFrame(const char *stem);
IMAGE *DgMakeZebraPattern();
// The accept, back and arrow buttons, each in four state rows (normal,
// focused, pressed, disabled); the focused row is gold.
IMAGE *DgMakeNavigationButtons();
IMAGE *DgMakeLoadingAnim();

// Writes every menu texture under outFolder/Menu/: 0, or -1 after a message.
int DgMenusWriteAll(const char *outFolder);
