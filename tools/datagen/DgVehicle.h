// The hunters' vehicle as the camera follower draws it in front of the
// rail camera: the bonnet, the windscreen frame and a turning amber beacon
// (node "Beacon", spun about y by the follower), in the vehicle's frame
// (x right, y up, z forward; the windscreen at z = 0).
#pragma once

// Writes Models/Vehicles/HuntTruck.md3 into outFolder: 0, or -1 after a message.
int DgVehicleWriteAll(const char *outFolder);
