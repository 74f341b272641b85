// Ogg Vorbis streams encoded with libvorbisenc at a variable bit rate, for
// the generated music and the sound tests' fixtures. The same inputs give
// the same bytes.
#pragma once

#include <string>

// A stream of frames x channels samples (interleaved, -1..1) at rate,
// quality -0.1..1 as libvorbisenc takes it, its pages marked with serial
// (links chained one after another need serials of their own). No frames
// give a stream of headers alone. Empty when the encoder refuses the format.
std::string DgOggEncode(const float *samples, int frames, int channels, int rate, float quality, int serial);
