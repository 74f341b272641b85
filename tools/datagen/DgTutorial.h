// The manual's five tutorial slides, drawn in code as wordless diagrams on a
// dark panel: aiming and shooting with the mouse, zooming through the scope
// and reloading, hunter vision picking out hidden animals, a kill chain
// raising the score, and the stage medals. Each is the 601 x 400 top-left
// part of a 1024 x 512 texture.
#pragma once

// Writes them under outFolder/Menu/Tutorial/: 0, or -1 after a message.
int DgTutorialWriteAll(const char *outFolder);
