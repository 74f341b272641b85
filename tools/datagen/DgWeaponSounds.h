// The shooting's sounds, synthesised: two shots, a reload and a chamber
// sound for each gun of "WeaponData.ini", the dry click, three cases falling
// on the ground, and the pickups' landing and collect sounds.
#pragma once

// Into outFolder's Sound/ and Sound/Weapons/: 0, or -1 after a message.
int DgWeaponSoundsWriteAll(const char *outFolder);
