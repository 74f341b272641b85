// Helpers for the sampleio tests: building RIFF and IFF files byte by byte,
// reading sounds back, and running the independent sound tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sampleio/sampleio.h"

using Bytes = std::string;

Bytes Be16(uint16_t v);
Bytes Be32(uint32_t v);
Bytes Le16(uint16_t v);
Bytes Le32(uint32_t v);
// A chunk with its size and, after an odd body, a zero pad byte.
Bytes ChunkBe(const char *id, const Bytes &body);
Bytes ChunkLe(const char *id, const Bytes &body);
// A chunk as an older writer made it: no pad byte after an odd body.
Bytes ChunkBeUnpadded(const char *id, const Bytes &body);
// "FORM"/"RIFF" + size + type + chunks.
Bytes FormAiff(const Bytes &chunks, const char *type = "AIFF");
Bytes RiffWave(const Bytes &chunks);

// COMM body with the rate as its ten encoded bytes.
Bytes CommBody(uint16_t channels, uint32_t frames, uint16_t bits, const Bytes &rate80);
// The normalised encoding of 44100 Hz.
Bytes Rate44100();
Bytes SsndBody(const Bytes &samples, uint32_t offset = 0);
// INST body with the given sustain loop (mode, begin id, end id).
Bytes InstBody(uint16_t mode, uint16_t beginId, uint16_t endId);
// MARK body; every marker is named "m".
struct TestMarker {
  uint16_t id;
  uint32_t position;
};
Bytes MarkBody(const std::vector<TestMarker> &markers);
// fmt body of a PCM WAVE file.
Bytes FmtBody(uint16_t channels, uint32_t rate, uint16_t bits);

// Deterministic sample bytes.
Bytes TestSamples(size_t n, unsigned seed = 1);

bool SameRecord(const SoundInfo &a, const SoundInfo &b);
// A record filled with a marker pattern, to prove a failing call left it alone.
SoundInfo PoisonedRecord();

// getSoundSamples into a buffer of exactly the size getSoundInfo reported.
// Returns the result of the first failing call, else 0.
int ReadWholeSound(const std::string &path, SoundInfo *info, Bytes *samples);

// Runs a shell command; its standard output and error go to *output.
// Returns the exit status.
int RunTool(const std::string &command, std::string *output);
// "'path'" quoted for the shell.
std::string Quoted(const std::string &path);
