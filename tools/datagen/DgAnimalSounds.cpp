/*
 * Builds the animal sounds sample by sample as float waves, then scales and saves them.
 * DgAnimalSoundsWriteAll walks the species and sound numbers, and DgAnimalSound picks a recipe for
 * each: DgCry for voices, DgThud for falls. The shared body fall and running loops use fixed
 * recipes. The recipes need not agree on loudness, because DgPcm divides by the peak before
 * DgWriteWave saves. Seeds come from the stem and sound number or are constants, so a repeated run
 * draws the same noise.
 */
#include "tools/datagen/DgAnimalSounds.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "sampleio/sampleio.h"

const char *const gDgSoundNames[DGSOUND_SPECIES_COUNT] = {
    "Grunt", "CallA", "CallB", "DeathA", "DeathB", "CollapseA", "CollapseB",
};

namespace {

const float kTwoPi = 6.2831853f;

// Pitch as a fraction of the voice along the cry: from start through middle to end.
struct DGCONTOUR {
  float start, middle, end;
  // Two straight lines that meet at u = 0.5. For {1.0, 1.15, 0.9}, u = 0.25 gives 1.075 and u =
  // 0.75 gives 1.025.
  float At(float u) const { return u < 0.5f ? start + (middle - start) * u * 2 : middle + (end - middle) * (u - 0.5f) * 2; }
};

// A voiced cry: harmonics on a gliding pitch with vibrato, breath noise,
// a quick onset and a fading tail.
std::vector<float> DgCry(float hz, float seconds, DGCONTOUR contour, float breath, uint32_t seed) {
  const int count = static_cast<int>(seconds * DG_SOUND_RATE);
  std::vector<float> out(count);
  DGNOISE noise = {seed};
  float amplitude[7];
  for (int k = 1; k <= 6; ++k)
    amplitude[k] = 1 / std::pow(static_cast<float>(k), 1.2f);
  float phase = 0, hiss = 0;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / DG_SOUND_RATE, u = t / seconds;
    const float f = hz * contour.At(u) * (1 + 0.025f * std::sin(kTwoPi * 5.5f * t));
    // The phase is summed step by step because the pitch changes with every sample; computing
    // sin(2 pi f t) from the current pitch would bend the glide and the vibrato.
    phase += kTwoPi * f / DG_SOUND_RATE;
    // Taking off a whole turn changes no harmonic, since k is a whole number, and it keeps the
    // float small enough to stay precise.
    if (phase > kTwoPi)
      phase -= kTwoPi;
    float voice = 0;
    for (int k = 1; k <= 6; ++k)
      voice += std::sin(phase * k) * amplitude[k];
    // A one-pole low-pass filter takes the edge off the white noise. It also makes it quieter,
    // which the factor 3 in the mix offsets.
    hiss += 0.3f * (noise.Next() - hiss);
    // Rises over 30 ms, holds until 60 % of the cry and falls in a line to zero, so neither end
    // clicks. At u = 0.8 the factor is 0.2 / 0.4 = 0.5.
    const float envelope = std::fmin(1.0f, t / 0.03f) * (u < 0.6f ? 1.0f : (1 - u) / 0.4f);
    out[i] = envelope * ((1 - breath) * voice + breath * 3 * hiss);
  }
  return out;
}

// A body meeting the ground: low rumbling noise and a falling thump.
std::vector<float> DgThud(float seconds, float hz, float rustle, uint32_t seed) {
  const int count = static_cast<int>(seconds * DG_SOUND_RATE);
  std::vector<float> out(count);
  DGNOISE noise = {seed};
  float low = 0, phase = 0;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / DG_SOUND_RATE;
    low += 0.05f * (noise.Next() - low);
    // The pitch slides down to half of hz by the end of the sound.
    phase += kTwoPi * hz * (1 - 0.5f * t / seconds) / DG_SOUND_RATE;
    const float decay = std::exp(-t / 0.09f);
    // Draws from the same noise stream as the rumble, even when rustle is 0, so rustle does not
    // alter the rumble. It fades more slowly than the thump and is what remains at the end.
    const float scrape = rustle * noise.Next() * std::exp(-t / 0.25f) * 0.2f;
    out[i] = decay * (std::sin(phase) + 4 * low) + scrape;
  }
  return out;
}

// Four footfalls in one loop: sharp clops for hooves, soft pads for paws.
std::vector<float> DgSteps(bool hooves) {
  const int count = static_cast<int>(0.6f * DG_SOUND_RATE);
  std::vector<float> out(count, 0.0f);
  DGNOISE noise = {hooves ? 7u : 11u};
  for (int step = 0; step < 4; ++step) {
    // Steps start at 0.01, 0.16, 0.31 and 0.46 s. The next pass of the 0.6 s loop starts its first
    // step at 0.61 s, so the beat stays even across the seam.
    const int at = static_cast<int>((0.15f * step + 0.01f) * DG_SOUND_RATE);
    float low = 0;
    // An eighth of a second is shorter than the 0.15 s between steps, so footfalls do not overlap
    // and the last one ends before the loop does.
    for (int i = 0; at + i < count && i < DG_SOUND_RATE / 8; ++i) {
      const float t = static_cast<float>(i) / DG_SOUND_RATE;
      low += (hooves ? 0.4f : 0.08f) * (noise.Next() - low);
      const float click = hooves ? std::sin(kTwoPi * 420 * t) * std::exp(-t / 0.012f) : 0.0f;
      out[at + i] += std::exp(-t / (hooves ? 0.02f : 0.04f)) * (low + click);
    }
  }
  return out;
}

// Three wing beats in one loop: swells of soft, low-passed air.
std::vector<float> DgWingBeats() {
  const int count = static_cast<int>(0.6f * DG_SOUND_RATE);
  std::vector<float> out(count);
  DGNOISE noise = {13u};
  float air = 0;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / DG_SOUND_RATE;
    air += 0.15f * (noise.Next() - air);
    // Half a sine turn per 0.2 s, squared below, gives three swells that are zero at both ends of
    // the loop, so it repeats without a click.
    const float swell = std::sin(kTwoPi * t / 0.2f * 0.5f);
    out[i] = air * swell * swell;
  }
  return out;
}

// The byte cast keeps the seed the same whether char is signed or not; overflow simply wraps in 32
// bits.
uint32_t DgSeed(const DGANIMALKIND &kind, int sound) {
  uint32_t seed = static_cast<uint32_t>(sound) + 1;
  for (const char *c = kind.stem; *c; ++c)
    seed = seed * 131u + static_cast<uint8_t>(*c);
  return seed;
}

}  // namespace

std::vector<int16_t> DgPcm(const std::vector<float> &wave) {
  // Starts above zero so that a silent wave does not divide by zero.
  float peak = 1e-6f;
  for (float s : wave)
    peak = std::fmax(peak, std::fabs(s));
  std::vector<int16_t> pcm(wave.size());
  for (size_t i = 0; i < wave.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(wave[i] / peak * 0.8f * 32767));
  return pcm;
}

int DgWriteWave(const std::string &path, const std::vector<int16_t> &pcm) {
  std::error_code error;
  // The error is not examined here; if the folder is missing, the write below fails and reports
  // it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  SoundInfo info = {1, 16, DG_SOUND_RATE, static_cast<int32_t>(pcm.size()), 0, 0,
                    static_cast<int32_t>(pcm.size() * 2)};
  if (writeWaveFile(path.c_str(), &info, pcm.data()) == SAMPLEIO_OK)
    return 0;
  fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
  return -1;
}

std::vector<int16_t> DgAnimalSound(const DGANIMALKIND &kind, int sound) {
  const float hz = kind.voiceHz;
  const uint32_t seed = DgSeed(kind, sound);
  // Heavier animals land deeper.
  const float thump = 40 + 60 / (1 + kind.bodyLength * kind.bodyHeight);
  switch (sound) {
  case DGSOUND_GRUNT:
    return DgPcm(DgCry(hz * 0.5f, 0.35f, {1.0f, 1.0f, 0.8f}, 0.45f, seed));
  case DGSOUND_CALL_A:
    return DgPcm(DgCry(hz, 0.7f, {1.0f, 1.15f, 0.9f}, 0.08f, seed));
  case DGSOUND_CALL_B:
    return DgPcm(DgCry(hz * 0.85f, 0.9f, {1.1f, 0.95f, 0.8f}, 0.1f, seed));
  case DGSOUND_DEATH_A:
    return DgPcm(DgCry(hz * 0.9f, 1.0f, {1.1f, 0.8f, 0.5f}, 0.25f, seed));
  case DGSOUND_DEATH_B:
    return DgPcm(DgCry(hz * 0.8f, 1.2f, {1.0f, 0.9f, 0.6f}, 0.3f, seed));
  case DGSOUND_COLLAPSE_A:
    return DgPcm(DgThud(0.45f, thump, 0.0f, seed));
  // Takes the second collapse and any other number: longer, a tenth lower and with scraping.
  default:
    return DgPcm(DgThud(0.6f, thump * 0.9f, 1.0f, seed));
  }
}

int DgAnimalSoundsWriteAll(const char *folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::string base = folder;
  for (int k = 0; k < SPECIES_COUNT; ++k)
    for (int s = 0; s < DGSOUND_SPECIES_COUNT; ++s)
      if (DgWriteWave(base + gDgAnimalKinds[k].stem + gDgSoundNames[s] + ".wav",
                      DgAnimalSound(gDgAnimalKinds[k], s)) != 0)
        return -1;
  if (DgWriteWave(base + "BodyFall.wav", DgPcm(DgThud(0.5f, 55, 0.5f, 3))) != 0 ||
      DgWriteWave(base + "Hooves.wav", DgPcm(DgSteps(true))) != 0 ||
      DgWriteWave(base + "Paws.wav", DgPcm(DgSteps(false))) != 0 ||
      DgWriteWave(base + "Wings.wav", DgPcm(DgWingBeats())) != 0)
    return -1;
  return 0;
}
