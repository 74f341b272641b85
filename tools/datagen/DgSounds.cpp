/*
 * Synthesises seven short sounds from seeded noise and sine waves and writes each as a WAVE file.
 * DgSoundsWriteAll walks kSounds and asks DgSoundSamples for each stem; that picks a generator
 * with its fixed length, seed or pitches, and DgPcm turns the float result into 16-bit samples.
 * Since DgPcm rescales at the end, the generators' gains matter only relative to each other within
 * one sound.
 */
#include "tools/datagen/DgSounds.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "sampleio/sampleio.h"

namespace {

const float kTwoPi = 6.2831853f;

// A seeded noise source: the same seed, the same sound on every run.
class DGNOISE {
public:
  explicit DGNOISE(uint32_t seed) : state_(seed) {}
  float White() {  // -1..1
    state_ = state_ * 1664525u + 1013904223u;
    // Only the top 24 bits are used: the low bits of such a generator repeat soonest, and a float
    // holds 24 bits exactly. The result runs from -1 to just below 1.
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1;
  }

private:
  uint32_t state_;
};

// A one-pole low pass: a larger k keeps more of the high end.
struct DGLOWPASS {
  float k, y = 0;
  float Step(float x) { return y += k * (x - y); }
};

int DgFrames(float seconds) { return static_cast<int>(seconds * DG_SOUND_RATE); }
float DgTime(int i) { return static_cast<float>(i) / DG_SOUND_RATE; }

std::vector<float> DgRumble(float seconds, uint32_t seed) {
  DGNOISE noise(seed);
  DGLOWPASS a{0.02f}, b{0.03f};
  std::vector<float> out(DgFrames(seconds));
  for (size_t i = 0; i < out.size(); ++i) {
    float t = DgTime(static_cast<int>(i));
    // The first factor is 0 at t = 0, so the sound starts without a click; the sine wobbles the
    // level between half and full.
    float swell = (1 - std::exp(-t * 4)) * std::exp(-t * 0.9f) * (0.75f + 0.25f * std::sin(t * 5.3f));
    out[i] = b.Step(a.Step(noise.White())) * 9 * swell;
  }
  return out;
}

std::vector<float> DgClap(float seconds, uint32_t seed) {
  DGNOISE noise(seed);
  DGLOWPASS body{0.08f};
  std::vector<float> out(DgFrames(seconds));
  for (size_t i = 0; i < out.size(); ++i) {
    float t = DgTime(static_cast<int>(i)), n = noise.White();
    // One noise value feeds both parts: the raw crack is down to about 1% after 0.1 s, while the
    // filtered body still holds 70%.
    out[i] = n * std::exp(-t * 45) * 0.9f + body.Step(n) * 3 * std::exp(-t * 3.5f);
  }
  return out;
}

// Crackles scattered over the first half second, then a rolling tail.
std::vector<float> DgCrash(float seconds, uint32_t seed) {
  DGNOISE noise(seed), when(seed + 1);
  std::vector<float> out = DgRumble(seconds, seed + 2);
  for (int burst = 0; burst < 7; ++burst) {
    int start = DgFrames(0.3f * (when.White() + 1));
    DGLOWPASS crack{0.3f};
    for (int i = start; i < static_cast<int>(out.size()); ++i) {
      float t = DgTime(i - start);
      out[static_cast<size_t>(i)] += crack.Step(noise.White()) * 1.2f * std::exp(-t * 18);
    }
  }
  return out;
}

// Hiss with scattered drops; its end is blended into its start so it loops.
std::vector<float> DgRain(float seconds, uint32_t seed) {
  DGNOISE noise(seed);
  DGLOWPASS shade{0.5f};
  const int overlap = DgFrames(0.5f), n = DgFrames(seconds);
  std::vector<float> raw(static_cast<size_t>(n + overlap), 0);
  float last = 0, drop = 0;
  for (float &s : raw) {
    float w = noise.White();
    float hiss = shade.Step(w - last);
    last = w;
    // True for about 0.075% of samples, some 16 drops a second; each then halves in about 6 ms.
    if (noise.White() > 0.9985f)
      drop = 0.5f;
    drop *= 0.995f;
    s = hiss * 0.18f + drop * noise.White();
  }
  std::vector<float> out(raw.begin(), raw.begin() + n);
  for (int i = 0; i < overlap; ++i) {
    float fade = static_cast<float>(i) / overlap;
    // At i = 0 this is raw[n], the sample that follows the last one kept, so the wrap from end to
    // start has no jump. The sound must last at least the 0.5 s overlap, or i runs past out.
    out[static_cast<size_t>(i)] = out[static_cast<size_t>(i)] * fade + raw[static_cast<size_t>(n + i)] * (1 - fade);
  }
  return out;
}

// Whistled notes: each from f0 to f1 Hz over its share of the call.
std::vector<float> DgCall(float seconds, int notes, float f0, float f1, float vibrato) {
  std::vector<float> out(DgFrames(seconds));
  const int per = static_cast<int>(out.size()) / notes;
  for (int note = 0; note < notes; ++note) {
    float phase = 0;
    // The last quarter of each share stays silent and parts the notes: 0.4 s in 2 notes is 4410
    // samples each, 3307 of them sounding.
    const int sound = per * 3 / 4;
    for (int i = 0; i < sound; ++i) {
      float x = static_cast<float>(i) / sound;
      float f = f0 + (f1 - f0) * x + vibrato * std::sin(kTwoPi * 28 * DgTime(i));
      // Summing the phase step by step keeps the wave unbroken while f glides.
      phase += kTwoPi * f / DG_SOUND_RATE;
      float envelope = std::sin(3.1415927f * x);
      out[static_cast<size_t>(note * per + i)] = 0.6f * envelope * envelope * std::sin(phase);
    }
  }
  return out;
}

// 16-bit samples scaled so the loudest reaches peak (0..1) of full scale.
std::vector<int16_t> DgPcm(const std::vector<float> &v, float peak) {
  float loudest = 0;
  for (float s : v)
    loudest = std::fmax(loudest, std::fabs(s));
  // Silence gets gain 0 instead of a division by zero. A peak above 1 would overflow int16_t; 0.8
  // puts the loudest sample at 26214.
  const float gain = loudest > 0 ? peak * 32767 / loudest : 0;
  std::vector<int16_t> out(v.size());
  for (size_t i = 0; i < v.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(v[i] * gain));
  return out;
}

struct DGSOUND {
  const char *folder, *stem;
};
// Each stem needs a branch in DgSoundSamples, which returns no samples for a name it does not
// know.
const DGSOUND kSounds[] = {
    {"Sound/Weather", "ThunderRumble"}, {"Sound/Weather", "ThunderClap"}, {"Sound/Weather", "ThunderCrash"},
    {"Sound/Weather", "RainLoop"},      {"Sound/Birds", "BirdCall1"},     {"Sound/Birds", "BirdCall2"},
    {"Sound/Birds", "BirdCall3"},
};

}  // namespace

std::vector<int16_t> DgSoundSamples(const char *stem) {
  const std::string s(stem);
  if (s == "ThunderRumble")
    return DgPcm(DgRumble(3.5f, 11), 0.8f);
  if (s == "ThunderClap")
    return DgPcm(DgClap(1.6f, 12), 0.9f);
  if (s == "ThunderCrash")
    return DgPcm(DgCrash(2.5f, 13), 0.9f);
  if (s == "RainLoop")
    return DgPcm(DgRain(4, 14), 0.5f);
  if (s == "BirdCall1")
    return DgPcm(DgCall(0.4f, 2, 2600, 3900, 0), 0.6f);
  if (s == "BirdCall2")
    return DgPcm(DgCall(0.6f, 3, 3300, 3100, 120), 0.6f);
  if (s == "BirdCall3")
    return DgPcm(DgCall(0.8f, 1, 2900, 1800, 60), 0.6f);
  return {};
}

int DgSoundsWriteAll(const char *outFolder) {
  for (const DGSOUND &sound : kSounds) {
    std::string folder = std::string(outFolder) + "/" + sound.folder;
    std::string path = folder + "/" + sound.stem + ".wav";
    std::vector<int16_t> samples = DgSoundSamples(sound.stem);
    SoundInfo info;
    memset(&info, 0, sizeof info);
    info.channels = 1;
    info.bitsPerSample = 16;
    info.sampleRate = DG_SOUND_RATE;
    info.numFrames = static_cast<int32_t>(samples.size());
    info.dataSize = info.numFrames * 2;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A folder that already exists is no error; the first failure ends the run and leaves the
    // earlier files in place.
    if (error || writeWaveFile(path.c_str(), &info, samples.data()) != SAMPLEIO_OK) {
      fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
      return -1;
    }
  }
  return 0;
}
