// The hunting lodge's content: the hall and the armory with their
// furniture (Models/Lodge/), the trophies that "Achievements.ini" names
// (Models/Trophies/), the turning models of the gear "AccessoryData.ini"
// names (Models/Gear/), and the shop thumbnails of every weapon and
// accessory (Textures/Shop/, DDS tiles cut to the menus' and the
// icon bar's slots). Models are built closed and
// facing +z, a wall piece with its back at z 0, so the lodge world only
// places and turns them.
#pragma once

// Writes the files into outFolder: 0, or -1 after a message.
int DgLodgeWriteAll(const char *outFolder);
