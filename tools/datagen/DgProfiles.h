// The profile screens' pictures, drawn in code: the hunter's portrait on
// the profile summary (a hatted hunter's head and shoulders against a dusk
// sky, 128 x 256).
#pragma once

// Writes them under outFolder/Menu/: 0, or -1 after a message.
int DgProfilesWriteAll(const char *outFolder);
