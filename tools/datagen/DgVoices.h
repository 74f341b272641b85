// The game's sounds, synthesised: a short cue for each spoken line of the
// voice table (no speech: a tone figure per kind of line, told apart by pitch),
// the hunter-vision loop, the meter-full chime and the stage timer's tick.
// WAVE files of 16-bit mono samples through sampleio.
#pragma once

#include <cstdint>
#include <vector>

// The cue of one voice row.
std::vector<int16_t> DgVoiceCue(int row);

// Into the data folder out: "Sound\Voice\Tmb1<stem>.wav"
// of each voice row, "Sound\fever_loop.wav", "Sound\UI\HunterVisionAvail.wav"
// and "Sound\Qvr1NotifyNegative3.wav". 0, or -1 after a message.
int DgVoicesWriteAll(const char *out);
