/*
 * Builds the truck from plain boxes as a root node with two children, each node with its own
 * material, and writes the result as one model.
 */
#include "tools/datagen/DgVehicle.h"

#include <string>

#include "tools/datagen/DgModel.h"

int DgVehicleWriteAll(const char *outFolder) {
  DgModel m;
  const float olive[4] = {0.34f, 0.38f, 0.2f, 1}, frame[4] = {0.14f, 0.14f, 0.13f, 1},
              amber[4] = {1.0f, 0.62f, 0.12f, 1};
  int truck = m.AddNode("HuntTruck", -1, MDL3_VISIBLE);
  m.SetMaterial(truck, m.AddMaterial("Paint", olive));
  m.AddBox(truck, VECTOR3(-1.0f, -0.35f, 0.1f), VECTOR3(1.0f, -0.05f, 2.4f));  // bonnet
  m.AddBox(truck, VECTOR3(-0.35f, -0.05f, 0.6f), VECTOR3(0.35f, 0.0f, 2.2f));  // its raised middle
  int screen = m.AddNode("Windscreen", truck, MDL3_VISIBLE);
  m.SetMaterial(screen, m.AddMaterial("Frame", frame));
  m.AddBox(screen, VECTOR3(-1.0f, -0.05f, 0.0f), VECTOR3(-0.92f, 0.95f, 0.08f));
  m.AddBox(screen, VECTOR3(0.92f, -0.05f, 0.0f), VECTOR3(1.0f, 0.95f, 0.08f));
  m.AddBox(screen, VECTOR3(-1.0f, 0.95f, 0.0f), VECTOR3(1.0f, 1.03f, 0.08f));
  int beacon = m.AddNode("Beacon", truck, MDL3_VISIBLE);
  m.SetMaterial(beacon, m.AddMaterial("Beacon", amber));
  // The node sits at the middle of the lamp and the box is given around it, so turning the node
  // spins the lamp in place. The underside lies at 1.13 - 0.1 = 1.03, the top of the frame's upper
  // bar.
  m.PlaceNode(beacon, -0.96f, 1.13f, 0.04f);
  m.AddBox(beacon, VECTOR3(-0.12f, -0.1f, -0.04f), VECTOR3(0.12f, 0.1f, 0.04f));
  return m.Write(std::string(outFolder) + "/Models/Vehicles/HuntTruck.md3");
}
