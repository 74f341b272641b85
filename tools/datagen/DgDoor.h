// The door of the start world's armory and the hut it hangs in: a plank
// door built closed at yaw 0 with its hinge at the origin (the door swings
// about it), the hut with its doorway at x 0..1.1 of the same frame, and
// the door's creak (opening) and thud (closing).
#pragma once

// Writes Models/Props/ArmoryDoor.md3, Models/Props/Armory.md3,
// Sound/Props/DoorCreak.wav and Sound/Props/DoorThud.wav into outFolder:
// 0, or -1 after a message.
int DgDoorWriteAll(const char *outFolder);
