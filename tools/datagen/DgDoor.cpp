/*
 * Builds the door and its hut from boxes and flat cards in one shared frame, and computes the two
 * sounds sample by sample. Both models take the opening's size from kDoorWidth and kDoorHeight, so
 * a change there moves door and doorway together. The files are written one after another; the
 * first failure ends the run and leaves the earlier ones in place.
 */
#include "tools/datagen/DgDoor.h"

#include <cmath>
#include <string>
#include <vector>

#include "tools/datagen/DgAnimalSounds.h"
#include "tools/datagen/DgModel.h"

namespace {

const float kDoorWidth = 1.1f, kDoorHeight = 2.1f;

// Planks from the hinge (x 0) to the latch side, a Z brace on the inside
// (-z) and an iron latch on the outside (+z).
int DgWriteDoor(const std::string &path) {
  DgModel m;
  const float plank[4] = {0.45f, 0.32f, 0.2f, 1}, brace[4] = {0.36f, 0.25f, 0.15f, 1},
              iron[4] = {0.15f, 0.15f, 0.16f, 1};
  int root = m.AddNode("Door", -1);
  m.SetMaterial(root, m.AddMaterial("Plank", plank));
  // Each plank is a fifth of the width less a 0.01 gap: plank 1 runs from x 0.22 to 0.43. Odd
  // planks end 0.02 lower, which makes the top edge uneven.
  for (int i = 0; i < 5; ++i) {
    const float x0 = kDoorWidth * float(i) / 5, x1 = kDoorWidth * float(i + 1) / 5 - 0.01f;
    m.AddBox(root, VECTOR3(x0, 0, -0.03f), VECTOR3(x1, kDoorHeight - 0.02f * float(i % 2), 0.03f));
  }
  int braces = m.AddNode("Brace", root);
  m.SetMaterial(braces, m.AddMaterial("Brace", brace));
  for (float y : {0.3f, 1.7f})
    m.AddBox(braces, VECTOR3(0.05f, y, -0.07f), VECTOR3(kDoorWidth - 0.05f, y + 0.14f, -0.03f));
  int latch = m.AddNode("Latch", root);
  m.SetMaterial(latch, m.AddMaterial("Iron", iron));
  m.AddBox(latch, VECTOR3(kDoorWidth - 0.2f, 1.0f, 0.03f), VECTOR3(kDoorWidth - 0.08f, 1.06f, 0.06f));
  return m.Write(path);
}

// A plank hut 3.2 wide and 3 deep behind the doorway (-z), its front wall
// in the door's plane, a low gable roof.
int DgWriteArmory(const std::string &path) {
  DgModel m;
  const float wall[4] = {0.55f, 0.43f, 0.3f, 1}, roof[4] = {0.3f, 0.24f, 0.2f, 1};
  // The ridge runs at x 0.6, the middle of left and right. That 0.6 is written out in the cards
  // below, so it must follow if either wall moves.
  const float left = -1.0f, right = 2.2f, back = -3.0f, t = 0.12f, eaves = 2.6f, ridge = 3.4f;
  int root = m.AddNode("Armory", -1);
  m.SetMaterial(root, m.AddMaterial("Wall", wall));
  m.AddBox(root, VECTOR3(left, 0, -t), VECTOR3(-0.02f, eaves, 0));                       // front, left
  m.AddBox(root, VECTOR3(kDoorWidth + 0.02f, 0, -t), VECTOR3(right, eaves, 0));          // front, right
  m.AddBox(root, VECTOR3(-0.02f, kDoorHeight + 0.02f, -t), VECTOR3(kDoorWidth + 0.02f, eaves, 0));  // lintel
  m.AddBox(root, VECTOR3(left, 0, back), VECTOR3(right, eaves, back + t));               // back
  m.AddBox(root, VECTOR3(left, 0, back), VECTOR3(left + t, eaves, 0));                   // sides
  m.AddBox(root, VECTOR3(right - t, 0, back), VECTOR3(right, eaves, 0));
  // The last corner repeats the third, which folds the four-cornered card into a triangle.
  for (float z : {0.0f, back})  // gable ends
    m.AddCard(root, VECTOR3(left, eaves, z), VECTOR3(0.6f, ridge, z), VECTOR3(right, eaves, z),
              VECTOR3(right, eaves, z));
  int top = m.AddNode("Roof", root);
  m.SetMaterial(top, m.AddMaterial("Roof", roof));
  // The roof falls 0.8 over 1.6, a slope of 0.5, so 0.3 of overhang lowers the edge by 0.15.
  // Changing one without the other lifts the roof off the gables or sinks it into them.
  const float o = 0.3f;  // overhang
  m.AddCard(top, VECTOR3(left - o, eaves - 0.15f, back - o), VECTOR3(0.6f, ridge, back - o),
            VECTOR3(0.6f, ridge, o), VECTOR3(left - o, eaves - 0.15f, o));
  m.AddCard(top, VECTOR3(0.6f, ridge, back - o), VECTOR3(right + o, eaves - 0.15f, back - o),
            VECTOR3(right + o, eaves - 0.15f, o), VECTOR3(0.6f, ridge, o));
  return m.Write(path);
}

// A rising, wavering squeak over a little wood noise.
std::vector<float> DgCreak() {
  DGNOISE noise{0x0c4ea5u};
  std::vector<float> out(size_t(0.6f * DG_SOUND_RATE));
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / DG_SOUND_RATE;
    const float f = 380 + 260 * t + 40 * std::sin(6.2831853f * 7 * t);
    // The phase is summed step by step because the pitch changes; sin(2 pi f t) with a varying f
    // would bend the pitch wrongly. The centre rises from 380 to 536 Hz over the 0.6 s.
    phase += 6.2831853f * f / DG_SOUND_RATE;
    // Half a sine wave, zero at both ends, so the sound starts and stops without a click.
    const float envelope = std::sin(3.14159265f * t / 0.6f);
    const float squeak = std::sin(phase) + 0.4f * std::sin(2 * phase) + 0.2f * std::sin(3 * phase);
    out[i] = envelope * (0.6f * squeak + 0.15f * noise.Next());
  }
  return out;
}

// A dull knock: a low falling tone and a short burst of noise, damped.
std::vector<float> DgThud() {
  DGNOISE noise{0x7a0du};
  std::vector<float> out(size_t(0.35f * DG_SOUND_RATE));
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / DG_SOUND_RATE;
    phase += 6.2831853f * (110 - 60 * t) / DG_SOUND_RATE;
    // The noise dies much faster than the tone: after 0.05 s its factor exp(-3) is about 0.05, the
    // tone's exp(-0.7) still about 0.5.
    out[i] = std::exp(-t * 14) * std::sin(phase) + std::exp(-t * 60) * 0.5f * noise.Next();
  }
  return out;
}

}  // namespace

int DgDoorWriteAll(const char *outFolder) {
  const std::string out(outFolder);
  if (DgWriteDoor(out + "/Models/Props/ArmoryDoor.md3") != 0 || DgWriteArmory(out + "/Models/Props/Armory.md3") != 0)
    return -1;
  if (DgWriteWave(out + "/Sound/Props/DoorCreak.wav", DgPcm(DgCreak())) != 0)
    return -1;
  return DgWriteWave(out + "/Sound/Props/DoorThud.wav", DgPcm(DgThud()));
}
