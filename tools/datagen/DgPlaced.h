// Content of the placed world objects, under the names the game and the
// shipped worlds read them by: the spent-shell model thrown as a ballistic
// object, and the camp of the start world (a fire the smoke rises from and
// a tent loaded in the background), the water's textures (DgWater.h),
// the fence texture (DgFence.h), the armory with its door (DgDoor.h), the
// power-line pylon (DgTower.h) and the wind pump (DgWindPump.h).
#pragma once

// Writes Models/Weapons/Shell.md3, Models/Props/CampFire.md3 and
// Models/Props/Tent.md3, the water and the fence textures, the armory, the
// pylon and the wind pump into outFolder: 0, or -1 after a message.
int DgPlacedWriteAll(const char *outFolder);
