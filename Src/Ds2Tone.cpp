/*
 * Plays one sine tone at a time through a single OpenAL source and buffer held in g_tone.
 * Ds2PlayTone creates both on first use, computes the whole tone in memory, uploads it and starts
 * it. Ds2ReleaseTone deletes them and zeroes g_tone, so a later call creates them afresh.
 */
#include "Src/Ds2Tone.h"

#include <AL/al.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Src/Ds2Device.h"

namespace {

const float kAmplitude = 0.3f;  // of full scale: a cue, not an alarm
const int kRampFrames = DS2TONE_RATE / 200;  // 5 ms in and out, so it starts and stops without a click

struct DS2TONE {
  ALuint source = 0;
  ALuint buffer = 0;
};

DS2TONE g_tone;

bool Ds2ToneMakeSource() {
  if (g_tone.source)
    return true;
  alGetError();
  alGenSources(1, &g_tone.source);
  alGenBuffers(1, &g_tone.buffer);
  if (alGetError() != AL_NO_ERROR) {
    // One of the two names may already exist here; Ds2ReleaseTone skips a name that is still 0.
    Ds2ReleaseTone();
    return false;
  }
  alSourcei(g_tone.source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(g_tone.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(g_tone.source, AL_GAIN, 1.0f);
  return true;
}

std::vector<int16_t> Ds2ToneSamples(int frequency, int milliseconds) {
  std::vector<int16_t> samples((size_t)((int64_t)DS2TONE_RATE * milliseconds / 1000));
  // From 22050 Hz up the zero-filled vector is returned as it is, since a sampled sine would alias
  // to a lower pitch.
  if (frequency * 2 >= DS2TONE_RATE)
    return samples;
  const size_t count = samples.size();
  const double step = 2.0 * M_PI * frequency / DS2TONE_RATE;
  for (size_t i = 0; i < count; ++i) {
    // Distance to the nearer end, so the first and last samples are 0. A 1 ms tone has 44 samples
    // and its ramp peaks at 21/220.
    const size_t edge = i < count - 1 - i ? i : count - 1 - i;
    const float ramp = edge < (size_t)kRampFrames ? (float)edge / kRampFrames : 1.0f;
    samples[i] = (int16_t)std::lround(32767.0f * kAmplitude * ramp * (float)std::sin(step * (double)i));
  }
  return samples;
}

}  // namespace

int Ds2PlayTone(int frequency, int milliseconds) {
  if (!Ds2IsEnabled() || frequency < DS2TONE_MIN_HZ || frequency > DS2TONE_MAX_HZ || milliseconds <= 0)
    return -1;
  if (milliseconds > DS2TONE_MAX_MS)
    milliseconds = DS2TONE_MAX_MS;
  if (!Ds2ToneMakeSource())
    return -1;
  const std::vector<int16_t> samples = Ds2ToneSamples(frequency, milliseconds);
  if (samples.empty())
    return -1;
  alSourceStop(g_tone.source);
  alSourcei(g_tone.source, AL_BUFFER, 0);  // a buffer in use cannot take new data
  // Clears older errors, so the result reflects only the upload and the start.
  alGetError();
  alBufferData(g_tone.buffer, AL_FORMAT_MONO16, samples.data(), (ALsizei)(samples.size() * sizeof samples[0]), DS2TONE_RATE);
  alSourcei(g_tone.source, AL_BUFFER, (ALint)g_tone.buffer);
  alSourcePlay(g_tone.source);
  return alGetError() == AL_NO_ERROR ? 0 : -1;
}

bool Ds2ToneIsPlaying() {
  if (!g_tone.source)
    return false;
  ALint state = AL_STOPPED;
  alGetSourcei(g_tone.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void Ds2ReleaseTone() {
  if (g_tone.source) {
    alSourceStop(g_tone.source);
    alDeleteSources(1, &g_tone.source);
  }
  if (g_tone.buffer)
    alDeleteBuffers(1, &g_tone.buffer);
  g_tone = DS2TONE();
}
