// Exact bytes of the files the writers make, spelled out field by field.
#include <gtest/gtest.h>

#include "SampleioTestKit.h"
#include "support/TestSupport.h"

// 3 stereo frames at 44100 Hz, looped from frame 1 to frame 3.
TEST(SampleioGolden, LoopedStereo16BitAiff) {
  const unsigned char samples[] = {0x02, 0x01, 0xFE, 0xFF, 0xFF, 0x7F, 0x00, 0x80, 0x34, 0x12, 0xFF, 0x00};
  const unsigned char expected[] = {
      'F', 'O', 'R', 'M', 0, 0, 0, 128, 'A', 'I', 'F', 'F',
      'C', 'O', 'M', 'M', 0, 0, 0, 18,
      0, 2, 0, 0, 0, 3, 0, 16,                          // channels, frames, bits
      0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0,         // 44100 as a normalised extended
      'S', 'S', 'N', 'D', 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0,
      0x01, 0x02, 0xFF, 0xFE, 0x7F, 0xFF, 0x80, 0x00, 0x12, 0x34, 0x00, 0xFF,
      'I', 'N', 'S', 'T', 0, 0, 0, 20,
      64, 0, 0, 127, 0, 127, 0, 0,                      // notes, velocities, gain
      0, 1, 0, 1, 0, 2,                                 // sustain: forward, markers 1 to 2
      0, 0, 0, 0, 0, 0,                                 // release: none
      'M', 'A', 'R', 'K', 0, 0, 0, 34, 0, 2,
      0, 1, 0, 0, 0, 1, 8, 'b', 'e', 'g', ' ', 'l', 'o', 'o', 'p', 0,
      0, 2, 0, 0, 0, 3, 8, 'e', 'n', 'd', ' ', 'l', 'o', 'o', 'p', 0};
  SoundInfo info{2, 16, 44100, 3, 1, 3, 12};
  TmbTempDir dir;
  std::string path = dir.File("golden.aiff");
  ASSERT_EQ(writeAiffFile(path.c_str(), &info, samples), SAMPLEIO_OK);
  EXPECT_EQ(TmbReadFile(path), Bytes((const char *)expected, sizeof expected));
}

// 3 mono 8-bit frames: signed in memory, unsigned in the file, then a pad byte.
TEST(SampleioGolden, OddFrame8BitWave) {
  const signed char samples[] = {0, -128, 127};
  const unsigned char expected[] = {
      'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E',
      'f', 'm', 't', ' ', 16, 0, 0, 0,
      1, 0, 1, 0, 0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0, 1, 0, 8, 0,
      'd', 'a', 't', 'a', 3, 0, 0, 0,
      0x80, 0x00, 0xFF, 0};
  SoundInfo info{1, 8, 11025, 3, 0, 0, 3};
  TmbTempDir dir;
  std::string path = dir.File("golden.wav");
  ASSERT_EQ(writeWaveFile(path.c_str(), &info, samples), SAMPLEIO_OK);
  EXPECT_EQ(TmbReadFile(path), Bytes((const char *)expected, sizeof expected));
}
