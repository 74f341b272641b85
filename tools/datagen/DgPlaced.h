// Content of the placed world objects: the spent-shell model thrown as a
// ballistic object, under the names the game reads it by.
#pragma once

// Writes Models/Weapons/Shell.md3 into outFolder: 0, or -1 after a message.
int DgPlacedWriteAll(const char *outFolder);
