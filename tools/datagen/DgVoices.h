// The rules' sounds, synthesised: a short cue for each spoken line the hunt
// plays (no speech: a tone figure per kind of line, told apart by pitch),
// the hunter-vision loop, the meter-full chime and the stage timer's tick.
// WAVE files of 16-bit mono samples through sampleio.
#pragma once

#include <cstdint>
#include <vector>

// The voice rows the hunt speaks, in row order; -1 ends the list.
extern const int gDgHuntVoiceRows[];

std::vector<int16_t> DgVoiceCue(int row);

// Into the data folder out: "Sound\Voice\Tmb1<stem>.wav"
// of each hunt row, "Sound\fever_loop.wav", "Sound\UI\HunterVisionAvail.wav"
// and "Sound\Qvr1NotifyNegative3.wav". 0, or -1 after a message.
int DgVoicesWriteAll(const char *out);
