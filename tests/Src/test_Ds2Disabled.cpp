/*
 * Checks that the sound layer stays harmless when it fails to start. ALUT is taken first so that
 * Ds2Init fails, then loading, playing, emitters and streams are called in turn, and each must
 * give null, zero or an idle state instead of touching a device.
 */
#include <gtest/gtest.h>

#include <AL/alut.h>

#include "Ds2TestAudio.h"
#include "Src/Ds2Device.h"
#include "Src/Ds2Emitter.h"
#include "Src/Ds2Sample.h"
#include "Src/Ds2Stream.h"
#include "Src/Ds2Voice.h"

namespace {

// With ALUT already taken the layer cannot start: it must say so, make no
// voices, and let every call through harmlessly.
TEST(Ds2Disabled, EveryCallIsSafeWhenTheLayerCannotStart) {
  // ALUT refuses a second initialisation, which is what makes Ds2Init return -1. The alutExit
  // below ends the test's own session.
  ASSERT_TRUE(alutInitWithoutContext(nullptr, nullptr));
  EXPECT_EQ(Ds2Init("", 32), -1);
  alutExit();
  EXPECT_FALSE(Ds2IsEnabled());
  EXPECT_EQ(Ds2GetNumVoices(), 0);
  EXPECT_EQ(Ds2GetVoices(), nullptr);

  TmbTempDir dir;
  ASSERT_TRUE(TmbWriteFile(dir.File("a.wav"), Ds2TestWav(1, 16, 44100, 10)));
  ASSERT_TRUE(TmbWriteFile(dir.File("m.ogg"), Ds2TestOgg(2, 44100, 4410, 441.0f)));
  EXPECT_EQ(Ds2LoadSample(dir.File("a.wav").c_str()), nullptr);
  EXPECT_EQ(g_sampleList, nullptr);

  // Made directly because loading gives null here, so the play calls get a real sample and can't
  // return null merely for lack of one.
  DS2SAMPLE *s = new DS2SAMPLE;
  const VECTOR3 at(0.0f, 0.0f, 0.0f);
  EXPECT_EQ(Ds2Play2d(0, s, 1, 1.0f, 0, 1.0f), nullptr);
  EXPECT_EQ(Ds2Play3d(0, s, 1, 1.0f, &at, 1.0f, 10.0f), nullptr);
  EXPECT_EQ(Ds2PlayFile(0, dir.File("a.wav").c_str(), 1.0f, true), nullptr);
  EXPECT_EQ(Ds2FindFreeVoice(), nullptr);
  Ds2StopAll();
  Ds2StopSample(s);
  Ds2ReleaseOneShot();
  Ds2Update();
  Ds2MuteGroups();
  Ds2RestoreGroups();
  Ds2SetGroupVolume(3, 0.5f);
  EXPECT_EQ(Ds2GetGroupVolume(3), 0.5f);
  Ds2SetListenerGain(0.5f);
  Ds2SetListenerPos(&at);
  Ds2SetListenerVel(&at);
  Ds2SetListenerOrient(&at, &at);
  // Starts at 7, with held non-null, so the zero and null expected below prove that both outputs
  // were written.
  int state = 7;
  DS2SAMPLE *held = s;
  Ds2GetVoiceInfo(0, &state, nullptr, nullptr, &held);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(held, nullptr);

  DS2EMITTER emitter;
  emitter.SetSample(s);
  emitter.Update();
  Ds2UpdateEmitters();
  EXPECT_EQ(emitter.state, DS2_EDISTANT);
  EXPECT_EQ(emitter.voice, nullptr);

  DS2STREAM stream(dir.File("m.ogg").c_str());
  EXPECT_FALSE(stream.IsOpen());
  EXPECT_EQ(Ds2GetStreams(), nullptr);
  stream.Play();
  stream.Update();
  stream.SetVolume(0.3f);
  stream.Mute();
  stream.Unmute();
  Ds2MuteStreams();
  Ds2UnmuteStreams();
  Ds2UpdateStreams();
  Ds2Shutdown();
  s->Release();
}

}  // namespace
