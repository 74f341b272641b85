/*
 * Synthesises the gun and pickup sounds in float buffers and writes them as wave files through
 * DgPcm and DgWriteWave. Each sound starts as a buffer of fixed length, which the generators fill
 * by summing decaying sines and seeded noise. The gun table supplies the weight, loading style and
 * action timing, while a running seed gives successive gun sounds different noise yet the same
 * result on every run.
 */
#include "tools/datagen/DgWeaponSounds.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/DgAnimalSounds.h"

namespace {

const float kTwoPi = 6.2831853f;

std::vector<float> DgSilence(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * DG_SOUND_RATE)); }

// A metallic click at time at: a short noise burst ringing at hz.
void DgAddClick(std::vector<float> &out, float at, float hz, float gain, uint32_t seed) {
  // Mixes into the buffer without lengthening it: whatever would fall past the end is dropped, so
  // the caller must leave room. The click stops after 50 ms, when the 9 ms ring has sunk to about
  // 0.4%.
  DGNOISE noise = {seed};
  const size_t start = static_cast<size_t>(at * DG_SOUND_RATE);
  for (size_t i = 0; i < static_cast<size_t>(0.05f * DG_SOUND_RATE) && start + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / DG_SOUND_RATE;
    const float ring = std::sin(kTwoPi * hz * t) * std::exp(-t / 0.009f);
    const float burst = noise.Next() * std::exp(-t / 0.002f);
    out[start + i] += gain * (0.7f * ring + 0.5f * burst);
  }
}

// A gunshot: a crack of noise, a falling low thump and a long dark tail.
// weight 0..1 from a pistol to a heavy rifle.
std::vector<float> DgShot(float weight, uint32_t seed) {
  // Weight stretches the sound from 0.45 s to 0.9 s and the tail's decay from 0.06 to 0.22 s.
  const float seconds = 0.45f + 0.45f * weight;
  std::vector<float> out = DgSilence(seconds);
  DGNOISE noise = {seed};
  float dark = 0, darker = 0, phase = 0;
  const float tail = 0.06f + 0.16f * weight;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / DG_SOUND_RATE;
    const float n = noise.Next();
    // Two smoothing filters in a row: the first follows the noise more slowly as weight rises
    // (0.35 down to 0.15), making heavy guns duller, and the second keeps only a rumble for the
    // boom.
    dark += (0.35f - 0.2f * weight) * (n - dark);
    darker += 0.05f * (dark - darker);
    // The thump falls towards 40 Hz from 150 Hz at weight 0, or from 100 Hz at weight 1. Its phase
    // is accumulated so that the sweep stays smooth.
    const float hz = 40 + (110 - 50 * weight) * std::exp(-t / 0.05f);
    phase += kTwoPi * hz / DG_SOUND_RATE;
    const float crack = n * std::exp(-t / 0.004f);
    const float body = dark * std::exp(-t / tail);
    const float boom = (std::sin(phase) + 0.6f * darker * 8) * std::exp(-t / (0.08f + 0.12f * weight));
    out[i] = 0.8f * crack + body + (0.5f + 0.5f * weight) * boom;
  }
  return out;
}

// A reload: a clip out and in, or (one by one) a single cartridge pushed home.
std::vector<float> DgReload(bool oneByOne, uint32_t seed) {
  // The lengths leave room for the last click: 0.16 + 0.05 = 0.21 s of 0.35, or 0.82 + 0.05 = 0.87
  // s of 1.1. Each click has its own seed, so their noise differs.
  std::vector<float> out = DgSilence(oneByOne ? 0.35f : 1.1f);
  if (oneByOne) {
    DgAddClick(out, 0.02f, 2300, 0.6f, seed);
    DgAddClick(out, 0.16f, 3100, 1.0f, seed + 1);
  } else {
    DgAddClick(out, 0.05f, 1800, 0.8f, seed);
    DgAddClick(out, 0.12f, 2600, 0.5f, seed + 1);
    DgAddClick(out, 0.75f, 2100, 1.0f, seed + 2);
    DgAddClick(out, 0.82f, 3300, 0.7f, seed + 3);
  }
  return out;
}

// Working the action: back and forward.
std::vector<float> DgChamber(float spacing, uint32_t seed) {
  // The second click ends at spacing + 0.07 s, so the added 0.15 s holds it whatever the spacing.
  std::vector<float> out = DgSilence(spacing + 0.15f);
  DgAddClick(out, 0.02f, 1500, 0.9f, seed);
  DgAddClick(out, 0.02f + spacing, 2400, 1.0f, seed + 1);
  return out;
}

// A case tinkling on hard ground: bright partials, bouncing a few times.
std::vector<float> DgShellFall(float hz, uint32_t seed) {
  std::vector<float> out = DgSilence(0.6f);
  // The gaps shrink (0.16, 0.11, 0.07 s) as do the gains (1, 1/3, 1/5, 1/7), like a case losing
  // height. Each bounce rings on to the end of the buffer under the later ones, hence the adding
  // below.
  const float bounces[] = {0.0f, 0.16f, 0.27f, 0.34f};
  for (int b = 0; b < 4; ++b) {
    const size_t start = static_cast<size_t>(bounces[b] * DG_SOUND_RATE);
    const float gain = 1.0f / static_cast<float>(1 + 2 * b);
    DGNOISE noise = {seed + static_cast<uint32_t>(b)};
    for (size_t i = 0; start + i < out.size(); ++i) {
      const float t = static_cast<float>(i) / DG_SOUND_RATE;
      // The partials are not whole multiples of hz, which makes the ring sound like struck metal
      // and not like a musical note.
      const float ring = std::sin(kTwoPi * hz * t) + 0.6f * std::sin(kTwoPi * hz * 2.76f * t) +
                         0.3f * std::sin(kTwoPi * hz * 5.4f * t);
      out[start + i] += gain * (ring * std::exp(-t / 0.05f) + 0.3f * noise.Next() * std::exp(-t / 0.003f));
    }
  }
  return out;
}

// A soft landing: a short falling pluck.
std::vector<float> DgLanded() {
  std::vector<float> out = DgSilence(0.25f);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / DG_SOUND_RATE;
    // The pitch drops from 720 Hz towards 320 Hz, most of the way within the first 0.1 s.
    phase += kTwoPi * (320 + 400 * std::exp(-t / 0.03f)) / DG_SOUND_RATE;
    out[i] = std::sin(phase) * std::min(1.0f, t / 0.004f) * std::exp(-t / 0.05f);
  }
  return out;
}

// The collect chime: two bell tones, the second a fourth above.
std::vector<float> DgChime() {
  std::vector<float> out = DgSilence(0.7f);
  const float notes[2][2] = {{0.0f, 1318.5f}, {0.09f, 1760.0f}};
  for (const auto &note : notes) {
    const size_t start = static_cast<size_t>(note[0] * DG_SOUND_RATE);
    for (size_t i = 0; start + i < out.size(); ++i) {
      const float t = static_cast<float>(i) / DG_SOUND_RATE, hz = note[1];
      // The upper partials sit slightly off 2 and 3 times the pitch, so the tone shimmers; the
      // third dies away sooner, leaving a softer ring.
      const float bell = std::sin(kTwoPi * hz * t) + 0.4f * std::sin(kTwoPi * hz * 2.01f * t) +
                         0.2f * std::sin(kTwoPi * hz * 3.02f * t) * std::exp(-t / 0.05f);
      out[start + i] += bell * std::min(1.0f, t / 0.002f) * std::exp(-t / 0.18f);
    }
  }
  return out;
}

// The sound sets of the guns in "WeaponData.ini", by file stem.
struct DGGUNSOUNDS {
  const char *stem;
  float weight;         // of the shot
  bool oneByOne;        // cartridges loaded singly
  float chamberSpacing; // seconds between the two clicks of the action
};

// Each row uses four seeds in turn, RifleLight 9001 to 9004 and Carbine 9005 to 9008, so inserting
// or moving a row changes the noise of the guns after it; a row added at the end leaves the others
// as they were.
const DGGUNSOUNDS kGunSounds[] = {
    {"RifleLight", 0.55f, false, 0.3f}, {"Carbine", 0.4f, true, 0.18f}, {"RifleHeavy", 0.85f, false, 0.35f},
    {"Pistol", 0.1f, false, 0.08f},     {"DoubleRifle", 1.0f, true, 0.25f}, {"Revolver", 0.3f, true, 0.12f},
    {"Shotgun", 0.95f, true, 0.22f},    {"BreakShotgun", 0.95f, false, 0.1f},
};

}  // namespace

int DgWeaponSoundsWriteAll(const char *outFolder) {
  const std::string weapons = std::string(outFolder) + "/Sound/Weapons/";
  uint32_t seed = 9001;
  for (const DGGUNSOUNDS &gun : kGunSounds) {
    const std::string base = weapons + gun.stem;
    // The second shot's weight is drawn slightly towards 0.5, which keeps it within 0..1: 1.0
    // becomes 0.96 and 0.1 becomes 0.132. The || chain runs left to right, which fixes the order
    // of the seeds, and stops at the first failed write.
    if (DgWriteWave(base + "ShotA.wav", DgPcm(DgShot(gun.weight, seed++))) != 0 ||
        DgWriteWave(base + "ShotB.wav", DgPcm(DgShot(gun.weight * 0.92f + 0.04f, seed++))) != 0 ||
        DgWriteWave(base + "Reload.wav", DgPcm(DgReload(gun.oneByOne, seed++))) != 0 ||
        DgWriteWave(base + "Chamber.wav", DgPcm(DgChamber(gun.chamberSpacing, seed++))) != 0)
      return -1;
  }
  std::vector<float> dry = DgSilence(0.12f);
  // These last sounds use fixed seeds of their own, so changes to the gun table leave them alone.
  DgAddClick(dry, 0.005f, 2900, 1.0f, 77);
  if (DgWriteWave(weapons + "GunDry1.wav", DgPcm(dry)) != 0 ||
      DgWriteWave(weapons + "ShellFall1.wav", DgPcm(DgShellFall(3100, 11))) != 0 ||
      DgWriteWave(weapons + "ShellFall2.wav", DgPcm(DgShellFall(3700, 23))) != 0 ||
      DgWriteWave(weapons + "ShellFall3.wav", DgPcm(DgShellFall(4300, 37))) != 0)
    return -1;
  const std::string sound = std::string(outFolder) + "/Sound/";
  if (DgWriteWave(sound + "Qvr1LandedFish.wav", DgPcm(DgLanded())) != 0 ||
      DgWriteWave(sound + "413226_FOLEYBANK__ca edit.wav", DgPcm(DgChime())) != 0)
    return -1;
  return 0;
}
