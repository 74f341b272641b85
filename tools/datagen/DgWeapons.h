// Content of the shooting: the first-person guns of "WeaponData.ini" (each
// with its "Muzzle", "EjectionPort" and "AttachScope" nodes), the muzzle
// flash, the spent cases of three calibres, the brass scope, the coins and
// the treasure chest, under the names the game reads them by.
#pragma once

// Writes the models (Models/Weapons/, Models/Weapons/Ammo/, Models/Gear/,
// Models/Effects/, Models/Props/) and their textures into outFolder: 0, or
// -1 after a message.
int DgWeaponsWriteAll(const char *outFolder);
