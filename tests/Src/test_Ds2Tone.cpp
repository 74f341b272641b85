// The beep's tone on the open sound layer (OpenAL's null output): which
// requests sound, and that the layer's shutdown takes the tone with it.
#include <gtest/gtest.h>

#include "Ds2TestAudio.h"
#include "Src/Ds2Device.h"
#include "Src/Ds2Tone.h"

namespace {

class Ds2ToneTest : public Ds2Fixture {};

TEST_F(Ds2ToneTest, RequestsOutsideTheRangeAreRefused) {
  struct Case {
    int frequency, milliseconds, result;
  } cases[] = {
      {440, 100, 0},     {36, 100, -1},   {37, 100, 0},   {32767, 100, 0},
      {32768, 100, -1},  {440, 0, -1},    {440, -5, -1},  {-440, 100, -1},
      {440, 60000, 0},  // cut to the longest tone, not refused
  };
  for (const Case &c : cases)
    EXPECT_EQ(Ds2PlayTone(c.frequency, c.milliseconds), c.result) << c.frequency << " Hz, " << c.milliseconds << " ms";
  EXPECT_TRUE(Ds2ToneIsPlaying()) << "the long one";
}

TEST_F(Ds2ToneTest, ANewToneCutsTheOneSoundingAndShutdownEndsIt) {
  ASSERT_EQ(Ds2PlayTone(440, 5000), 0);
  ASSERT_EQ(Ds2PlayTone(880, 5000), 0);
  EXPECT_TRUE(Ds2ToneIsPlaying());
  Ds2Shutdown();
  EXPECT_FALSE(Ds2ToneIsPlaying());
  EXPECT_EQ(Ds2PlayTone(440, 100), -1);
}

}  // namespace
