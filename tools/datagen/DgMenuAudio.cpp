#include "tools/datagen/DgMenuAudio.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "sampleio/sampleio.h"
#include "tools/datagen/DgFile.h"
#include "tools/datagen/DgOgg.h"

namespace {

struct DGSONG {
  const char *file;
  float root;   // Hz of the figure's first degree
  float beats;  // per second
  int figure[16];  // pentatonic degrees per eighth beat, -1 rests
};

const DGSONG kSongs[] = {
    {"Path The.ogg", 220.0f, 1.6f, {0, 2, 4, -1, 5, 4, 2, -1, 0, 2, 3, 4, -1, 2, 1, -1}},
    {"Gazelle.ogg", 196.0f, 1.4f, {4, -1, 3, 2, -1, 0, 1, -1, 2, -1, 4, 5, -1, 4, 2, -1}},
    {"Verdure.ogg", 246.9f, 1.8f, {0, 4, 2, 4, 5, 4, 2, 1, 0, 4, 2, 4, 6, 5, 4, -1}},
    {"Dim Horizon.ogg", 174.6f, 1.2f, {0, -1, 2, -1, 1, -1, 0, -1, 3, -1, 2, -1, 1, -1, -1, -1}},
    {"Afterlife.ogg", 207.7f, 1.3f, {5, 4, -1, 2, 4, -1, 1, 2, -1, 0, -1, 2, 1, -1, 0, -1}},
};

// Major pentatonic steps in semitones, continuing into the next octave.
float DgDegreeHz(float root, int degree) {
  static const int kSteps[5] = {0, 2, 4, 7, 9};
  const int semis = kSteps[degree % 5] + 12 * (degree / 5);
  return root * std::pow(2.0f, semis / 12.0f);
}

}  // namespace

std::vector<float> DgMusicSamples(const char *fileName) {
  for (const DGSONG &song : kSongs) {
    if (strcmp(song.file, fileName) != 0)
      continue;
    const int step = static_cast<int>(DG_MUSIC_RATE / (song.beats * 2));  // one eighth beat
    const int length = step * 16 * 2;                                       // the figure twice
    std::vector<float> out(static_cast<size_t>(length), 0.0f);
    for (int n = 0; n < 32; ++n) {
      const int degree = song.figure[n % 16];
      if (degree < 0)
        continue;
      const float hz = DgDegreeHz(song.root, degree + (n >= 16 && n % 4 == 0 ? 5 : 0));
      for (int i = 0; i < step * 3 && n * step + i < length; ++i) {
        const float t = static_cast<float>(i) / DG_MUSIC_RATE;
        const float pluck = std::exp(-5.0f * t) * (std::sin(6.2831853f * hz * t) + 0.3f * std::sin(12.566371f * hz * t));
        out[static_cast<size_t>(n * step + i)] += 0.35f * pluck;
      }
    }
    // A drone on the root an octave down, faded in and out over the loop.
    for (int i = 0; i < length; ++i) {
      const float t = static_cast<float>(i) / DG_MUSIC_RATE, x = static_cast<float>(i) / length;
      out[static_cast<size_t>(i)] += 0.15f * std::sin(3.1415927f * x) * std::sin(3.1415927f * song.root * t);
    }
    for (int i = 0; i < 256 && i < length; ++i) {  // no click at the seam
      out[static_cast<size_t>(i)] *= i / 256.0f;
      out[static_cast<size_t>(length - 1 - i)] *= i / 256.0f;
    }
    return out;
  }
  return {};
}

std::vector<float> DgMenuClick(const char *stem) {
  static const struct {
    const char *stem;
    float hz, seconds, decay;
  } kClicks[] = {{"MenuHover", 1800, 0.04f, 90}, {"MenuPress", 900, 0.07f, 60},
                 {"MenuRelease", 1300, 0.05f, 80}, {"TickerTextBlip", 2400, 0.03f, 120}};
  for (const auto &click : kClicks) {
    if (strcmp(click.stem, stem) != 0)
      continue;
    std::vector<float> out(static_cast<size_t>(click.seconds * DG_MENU_SOUND_RATE));
    for (size_t i = 0; i < out.size(); ++i) {
      const float t = static_cast<float>(i) / DG_MENU_SOUND_RATE;
      out[i] = std::exp(-click.decay * t) * std::sin(6.2831853f * click.hz * t);
    }
    return out;
  }
  return {};
}

int DgMenuAudioWriteAll(const char *outFolder) {
  for (const char *stem : {"MenuHover", "MenuPress", "MenuRelease", "TickerTextBlip"}) {
    const std::vector<float> wave = DgMenuClick(stem);
    std::vector<int16_t> pcm(wave.size());
    for (size_t i = 0; i < wave.size(); ++i)
      pcm[i] = static_cast<int16_t>(std::lround(wave[i] * 0.6f * 32767));
    SoundInfo info;
    memset(&info, 0, sizeof info);
    info.channels = 1;
    info.bitsPerSample = 16;
    info.sampleRate = DG_MENU_SOUND_RATE;
    info.numFrames = static_cast<int32_t>(pcm.size());
    info.dataSize = info.numFrames * 2;
    const std::string path = std::string(outFolder) + "/Sound/" + stem + ".wav";
    std::error_code error;
    std::filesystem::create_directories(std::string(outFolder) + "/Sound", error);
    if (error || writeWaveFile(path.c_str(), &info, pcm.data()) != SAMPLEIO_OK) {
      fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
      return -1;
    }
  }
  int serial = 1;
  for (const DGSONG &song : kSongs) {
    const std::vector<float> samples = DgMusicSamples(song.file);
    const std::string ogg =
        DgOggEncode(samples.data(), static_cast<int>(samples.size()), 1, DG_MUSIC_RATE, 0.3f, serial++);
    const std::string path = std::string(outFolder) + "/Music/" + song.file;
    if (ogg.empty()) {
      fprintf(stderr, "datagen: cannot encode %s\n", path.c_str());
      return -1;
    }
    if (DgFileWrite(path.c_str(), ogg.data(), ogg.size()) != 0)
      return -1;
  }
  return 0;
}
