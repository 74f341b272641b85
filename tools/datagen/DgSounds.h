// The weather's and the birds' sounds, synthesised in code as 16-bit mono
// WAVE files at 22050 Hz: a thunder rumble, clap and crash, a rain loop
// and three bird calls.
#pragma once

#include <cstdint>
#include <vector>

enum { DG_SOUND_RATE = 22050 };

// The samples of one sound by file stem ("ThunderRumble", "ThunderClap",
// "ThunderCrash", "RainLoop", "BirdCall1" .. "BirdCall3"); empty for any
// other name.
std::vector<int16_t> DgSoundSamples(const char *stem);

// Writes "Sound/Weather/ThunderRumble.wav", "ThunderClap.wav",
// "ThunderCrash.wav", "RainLoop.wav" and "Sound/Birds/BirdCall1.wav" ..
// "BirdCall3.wav" into outFolder: 0, or -1 after a message.
int DgSoundsWriteAll(const char *outFolder);
