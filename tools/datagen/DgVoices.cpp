/*
 * Synthesises cues as float samples, converts them with DgPcm and writes each as a wave file. One
 * generator mixes decaying notes into a growing buffer; the other returns a gliding, noisy tone. A
 * row number picks the figure and its pitch, and the same number indexes the stem table for the
 * file name, so the table's order must match the row constants.
 */
#include "tools/datagen/DgVoices.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "game/VoiceLines.h"
#include "tools/datagen/DgAnimalSounds.h"

#define DG_VOICE_STEM(constant, stem) stem,
static const char *const kStems[] = {VOX_VOICE_ROWS(DG_VOICE_STEM)};
#undef DG_VOICE_STEM

namespace {

const float kTwoPi = 6.2831853f;

// A sung note: a few harmonics under an attack and a release.
void DgNote(std::vector<float> &out, float start, float seconds, float hz, float level) {
  const int first = static_cast<int>(start * DG_SOUND_RATE);
  const int count = static_cast<int>(seconds * DG_SOUND_RATE);
  // The buffer grows only when a note runs past its end, and samples are added to it, so notes may
  // overlap: the second female note starts at 0.22 s, before the first ends at 0.25 s.
  if (out.size() < static_cast<size_t>(first + count))
    out.resize(first + count, 0.0f);
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / DG_SOUND_RATE;
    // The 10 ms rise keeps the start from clicking. The decay is scaled to the length, so a note
    // of any length ends near e^-3, about 5% of its level.
    const float envelope = std::fmin(1.0f, t / 0.01f) * std::exp(-3.0f * t / seconds);
    float wave = 0;
    for (int k = 1; k <= 4; ++k)
      wave += std::sin(kTwoPi * hz * k * t) / static_cast<float>(k * k);
    out[first + i] += level * envelope * wave;
  }
}

// A gliding buzz: screams rise and fall, grunts sag.
std::vector<float> DgGlide(float fromHz, float toHz, float seconds, float rough, uint32_t seed) {
  const int count = static_cast<int>(seconds * DG_SOUND_RATE);
  std::vector<float> out(count);
  uint32_t state = seed;
  float phase = 0, hiss = 0;
  for (int i = 0; i < count; ++i) {
    const float u = static_cast<float>(i) / count;
    // Phase is summed sample by sample because the pitch changes; pitch times time would make the
    // glide go twice as far.
    phase += kTwoPi * (fromHz + (toHz - fromHz) * u) / DG_SOUND_RATE;
    state = state * 1664525u + 1013904223u;
    // The top 24 bits of the state, divided by 2^23 and less 1, give noise in -1..1, which the 0.4
    // step smooths.
    hiss += 0.4f * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f - hiss);
    const float envelope = std::fmin(1.0f, u / 0.05f) * (1 - u);
    out[i] = envelope * ((1 - rough) * std::sin(phase) + rough * (std::sin(3 * phase) + 2 * hiss));
  }
  return out;
}

}  // namespace

// The range tests rely on the order of the row constants, and a row that no test claims falls
// through to praise.
std::vector<int16_t> DgVoiceCue(int row) {
  // Row 9 gives 9 % 7 = 2, a step of about 1.17.
  const float step = 1.0f + static_cast<float>(row % 7) / 12.0f;  // rows of a kind differ in key
  std::vector<float> out;
  if (row >= VOX_SCREAM_A && row <= VOX_SCREAM_G)
    return DgPcm(DgGlide(500 * step, 300 * step, 0.6f, 0.6f, row));
  if (row >= VOX_WOUNDED_GRUNT_A && row <= VOX_WOUNDED_GRUNT_F)
    return DgPcm(DgGlide(160 * step, 110 * step, 0.35f, 0.5f, row));
  if (row >= VOX_DO_NOT_SHOOT_COWS) {  // the female lines: a falling minor third, twice
    DgNote(out, 0.0f, 0.25f, 440 * step, 1);
    DgNote(out, 0.22f, 0.4f, 370 * step, 1);
    return DgPcm(out);
  }
  if (row == VOX_THIRTY_SECONDS_LEFT || row == VOX_THIRTY_SECONDS_REMAIN || row == VOX_TEN_SECONDS_LEFT ||
      row == VOX_TEN_SECONDS_REMAIN || row == VOX_FIVE_SECONDS_LEFT || row == VOX_FIVE_SECONDS_REMAIN) {
    for (int beep = 0; beep < 3; ++beep)
      DgNote(out, 0.18f * beep, 0.15f, 880 * step, 1);
    return DgPcm(out);
  }
  // Praise: a rising figure, longer for the bigger feats.
  const int notes = row == VOX_EXTREME_CHAIN || row == VOX_EXTREME_LONG_SHOT ? 4 : 3;
  const float ratios[] = {1.0f, 1.25f, 1.5f, 2.0f};
  for (int n = 0; n < notes; ++n)
    DgNote(out, 0.11f * n, 0.3f, 523 * step * ratios[n], 1);
  return DgPcm(out);
}

int DgVoicesWriteAll(const char *out) {
  const std::string base = std::string(out) + "/";
  std::error_code error;
  for (const char *folder : {"Sound/Voice", "Sound/UI"})
    std::filesystem::create_directories(base + folder, error);
  for (int row = 0; row < VOX_MUSIC_FIRST; ++row)
    if (DgWriteWave(base + "Sound/Voice/Tmb1" + kStems[row] + ".wav", DgVoiceCue(row)) != 0)
      return -1;
  std::vector<float> loop;
  for (int pulse = 0; pulse < 4; ++pulse)  // a heartbeat under a drone, seamless over 2 s
    DgNote(loop, 0.5f * pulse, 0.5f, 55, 1);
  // The drone goes in last because the notes set the loop's length; 110 Hz over 2 s is 220 whole
  // cycles, so it meets its own start in phase.
  for (size_t i = 0; i < loop.size(); ++i)
    loop[i] += 0.3f * std::sin(kTwoPi * 110 * static_cast<float>(i) / DG_SOUND_RATE);
  std::vector<float> chime, tick;
  for (int n = 0; n < 4; ++n)
    DgNote(chime, 0.08f * n, 0.5f, 660 * (1 + 0.25f * n), 1);
  DgNote(tick, 0, 0.08f, 1320, 1);
  if (DgWriteWave(base + "Sound/fever_loop.wav", DgPcm(loop)) != 0 ||
      DgWriteWave(base + "Sound/UI/HunterVisionAvail.wav", DgPcm(chime)) != 0 ||
      DgWriteWave(base + "Sound/Qvr1NotifyNegative3.wav", DgPcm(tick)) != 0)
    return -1;
  return 0;
}
