// A plain tone on the sound device, the engine's beep: a sine of the asked
// pitch and length on a source of its own beside the voice pool, heard at
// the listener. The call returns at once while the tone sounds on; a new
// tone cuts the one still sounding. Nothing sounds while the sound layer is
// disabled (no device, or sound switched off).
//
// Window thread only.
#pragma once

enum {
  DS2TONE_MIN_HZ = 37,
  DS2TONE_MAX_HZ = 32767,
  DS2TONE_MAX_MS = 10000,  // longer tones are cut to this
  DS2TONE_RATE = 44100,    // samples a second, computed when the tone starts
};

// 0 when the tone sounds; -1 when the layer is disabled, the pitch is
// outside DS2TONE_MIN_HZ..DS2TONE_MAX_HZ or the length is not positive.
// Pitches the device cannot reproduce (above half its rate) sound as silence.
int Ds2PlayTone(int frequency, int milliseconds);
bool Ds2ToneIsPlaying();
// Lets go of the tone's source and buffer (the layer's shutdown does it).
void Ds2ReleaseTone();
