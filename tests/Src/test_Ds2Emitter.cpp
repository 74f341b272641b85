/*
 * Drives positional emitters through the device and checks how each gains, keeps and gives up a
 * voice. Setters change the emitter, and Ds2Update then compares it with the listener and starts
 * or stops its sound, so most tests set something, update, and read the state. The sample's
 * voiceCount serves as the measure of leaked voices: it must fall to zero whenever an emitter lets
 * go. The last tests need no device and cover the global emitter list and the state names.
 */
#include <gtest/gtest.h>

#include "Ds2TestAudio.h"
#include "Src/Ds2Device.h"
#include "Src/Ds2Emitter.h"
#include "Src/Ds2Sample.h"
#include "Src/Ds2Voice.h"

namespace {

const int kLong = 44100;
const int kShort = 441;

class Ds2EmitterTest : public Ds2Fixture {
protected:
  void SetUp() override {
    Ds2Fixture::SetUp();
    hum = LoadWav("hum.wav", kLong);
    ASSERT_NE(hum, nullptr);
  }
  // The shutdown comes first so that no voice is still playing hum when the test gives up its
  // reference.
  void TearDown() override {
    Ds2Shutdown();
    hum->Release();
  }
  DS2SAMPLE *hum = nullptr;
};

class Ds2EmitterOneVoiceTest : public Ds2EmitterTest {
protected:
  // Set in the constructor because SetUp, which starts the device, runs only after construction.
  Ds2EmitterOneVoiceTest() { voices = 1; }
};

// The distance limit is exclusive and the box limit inclusive: with the default maximum of 100, a
// listener at 100 is out and one at 99.99 is in, while x = 10 still counts as inside a box that
// ends at 10. At x = 20 the distance passes, so only the box test decides.
TEST_F(Ds2EmitterTest, RangeRules) {
  struct Case {
    const char *what;
    float listenerX, listenerY;
    bool boxTest;
    int expected;
  } cases[] = {
      {"exactly at the maximum distance", 100.0f, 0.0f, false, DS2_EDISTANT},
      {"just inside the maximum distance", 99.99f, 0.0f, false, DS2_EPLAYING},
      {"beyond the maximum distance", 0.0f, 150.0f, false, DS2_EDISTANT},
      {"inside distance, outside the box", 20.0f, 0.0f, true, DS2_EDISTANT},
      {"on the box boundary", 10.0f, 0.0f, true, DS2_EPLAYING},
      {"outside the box with the test off", 20.0f, 0.0f, false, DS2_EPLAYING},
  };
  const VECTOR3 boxMin(-10.0f, -10.0f, -10.0f), boxMax(10.0f, 10.0f, 10.0f);
  for (const Case &c : cases) {
    // Lives for one pass of the loop, so its voice is given back before the next case starts.
    DS2EMITTER e;
    e.SetSample(hum);
    e.SetBox(&boxMin, &boxMax);
    e.SetBoxTest(c.boxTest);
    Ds2SetListenerPos(c.listenerX, c.listenerY, 0.0f);
    Ds2Update();
    EXPECT_EQ(e.state, c.expected) << c.what;
    EXPECT_EQ(e.voice != nullptr, c.expected == DS2_EPLAYING) << c.what;
  }
  EXPECT_EQ(hum->voiceCount, 0);  // every emitter stopped its voice when it went
  EXPECT_EQ(Ds2GetEmitters(), nullptr);
}

TEST_F(Ds2EmitterTest, LeavingRangeStopsAndComingBackRestarts) {
  DS2EMITTER e;
  e.SetSample(hum);
  e.SetPosition(50.0f, 0.0f, 0.0f);
  e.SetPitch(0.9f);
  Ds2Update();
  ASSERT_EQ(e.state, DS2_EPLAYING);
  DS2VOICE *v = e.voice;
  EXPECT_EQ(v->sample, hum);
  EXPECT_EQ(hum->voiceCount, 1);
  EXPECT_FLOAT_EQ(v->GetPitch(), 0.9f);
  // Lets the sound play on, so that a resumed voice would show. At 44100 Hz, 0.2 s is about 8820
  // samples, well past the limit of kLong / 10 = 4410 checked below.
  Ds2TestSleep(200);
  // The emitter stands at x = 50, so 200 is 150 away and out of range, while the later 60 is only
  // 10 away.
  Ds2SetListenerPos(200.0f, 0.0f, 0.0f);
  Ds2Update();
  EXPECT_EQ(e.state, DS2_EDISTANT);
  EXPECT_EQ(e.voice, nullptr);
  EXPECT_EQ(v->GetState(), DS2_DONE);
  EXPECT_EQ(hum->voiceCount, 0);
  Ds2SetListenerPos(60.0f, 0.0f, 0.0f);
  Ds2Update();
  ASSERT_EQ(e.state, DS2_EPLAYING);
  ALint offset = -1;
  alGetSourcei(e.voice->source, AL_SAMPLE_OFFSET, &offset);
  EXPECT_LT(offset, kLong / 10);  // from the beginning, not from 0.2 s on
  EXPECT_EQ(hum->voiceCount, 1);
}

TEST_F(Ds2EmitterTest, SampleSetWhilePlayingMovesBufferAndCounts) {
  DS2SAMPLE *other = LoadWav("wind.wav", kLong);
  DS2EMITTER e;
  e.SetSample(hum);
  Ds2Update();
  ASSERT_EQ(e.state, DS2_EPLAYING);
  e.SetSample(other);
  EXPECT_EQ(e.voice->sample, other);
  EXPECT_EQ(hum->voiceCount, 0);
  EXPECT_EQ(other->voiceCount, 1);
  ALint buffer = 0;
  alGetSourcei(e.voice->source, AL_BUFFER, &buffer);
  EXPECT_EQ(ALuint(buffer), other->buffer);
  EXPECT_EQ(e.voice->GetState(), DS2_PLAYING);
  // Clearing the sample stops the voice at once, without an update, so other is no longer in use
  // when it is released below.
  e.SetSample(nullptr);
  EXPECT_EQ(e.state, DS2_EDISTANT);
  EXPECT_EQ(other->voiceCount, 0);
  other->Release();
}

TEST_F(Ds2EmitterTest, SettersReachTheVoice) {
  DS2EMITTER e;
  e.SetSample(hum);
  Ds2Update();
  ASSERT_NE(e.voice, nullptr);
  e.SetVolume(0.3f);
  e.SetDistances(2.0f, 80.0f);
  e.SetPosition(1.0f, 2.0f, 3.0f);
  e.SetLoops(0);
  ALfloat gain = 0, ref = 0, max = 0, pos[3] = {0, 0, 0};
  alGetSourcef(e.voice->source, AL_GAIN, &gain);
  alGetSourcef(e.voice->source, AL_REFERENCE_DISTANCE, &ref);
  alGetSourcef(e.voice->source, AL_MAX_DISTANCE, &max);
  alGetSourcefv(e.voice->source, AL_POSITION, pos);
  EXPECT_FLOAT_EQ(gain, 0.3f);
  EXPECT_FLOAT_EQ(ref, 2.0f);
  EXPECT_FLOAT_EQ(max, 80.0f);
  EXPECT_FLOAT_EQ(pos[1], 2.0f);
}

TEST_F(Ds2EmitterTest, DisableStopsAndEnableRestartsNextUpdate) {
  DS2EMITTER e;
  e.SetSample(hum);
  Ds2Update();
  ASSERT_EQ(e.state, DS2_EPLAYING);
  e.Disable();
  EXPECT_EQ(e.state, DS2_EDISABLED);
  EXPECT_EQ(e.voice, nullptr);
  EXPECT_EQ(hum->voiceCount, 0);
  Ds2Update();
  EXPECT_EQ(e.state, DS2_EDISABLED);
  // Enabling only makes the emitter eligible again; the voice is not claimed until the next
  // update.
  e.Enable();
  EXPECT_EQ(e.state, DS2_EDISTANT);
  Ds2Update();
  EXPECT_EQ(e.state, DS2_EPLAYING);
}

TEST_F(Ds2EmitterOneVoiceTest, WaitsForAFreeVoice) {
  DS2VOICE *busy = Ds2Play2d(0, hum, 0, 1.0f, 0, 1.0f);
  ASSERT_NE(busy, nullptr);
  DS2EMITTER e;
  e.SetSample(hum);
  Ds2Update();
  // The listener is in range here, so DS2_EDISTANT also covers an emitter that found no free
  // voice. It tries again at the next update.
  EXPECT_EQ(e.state, DS2_EDISTANT);
  busy->Release();
  Ds2Update();
  EXPECT_EQ(e.state, DS2_EPLAYING);
  EXPECT_EQ(e.voice, busy);
}

// A counted emitter whose plays are over must let go of the voice: the pool
// may already give it to another sound.
TEST_F(Ds2EmitterOneVoiceTest, FinishedCountedSoundLeavesTheVoiceAlone) {
  DS2SAMPLE *tick = LoadWav("tick.wav", kShort);
  DS2EMITTER e;
  e.SetSample(tick);
  e.SetLoops(1);
  Ds2Update();
  ASSERT_EQ(e.state, DS2_EPLAYING);
  ASSERT_TRUE(Ds2TestPump([&] { return e.state != DS2_EPLAYING; }));
  // DS2_EFREE, not DS2_EDISTANT: a finished counted sound must not look like one waiting to start,
  // or the next update would play it again.
  EXPECT_EQ(e.state, DS2_EFREE);
  // With a pool of one, this sound gets the very voice the emitter had. Its volume staying at 0.6
  // after the emitter is set to 0.1 shows that the emitter kept no hold on it.
  DS2VOICE *other = Ds2Play2d(0, hum, 0, 0.6f, 0, 1.0f);
  ASSERT_NE(other, nullptr);
  e.SetVolume(0.1f);
  Ds2Update();
  EXPECT_FLOAT_EQ(other->volume, 0.6f);
  EXPECT_EQ(other->sample, hum);
  e.Disable();
  EXPECT_EQ(other->GetState(), DS2_PLAYING);
  Ds2StopAll();
  tick->Release();
}

TEST_F(Ds2EmitterTest, ShutdownLeavesEmittersSafeToDestroy) {
  DS2EMITTER *e = new DS2EMITTER;
  e->SetSample(hum);
  Ds2Update();
  ASSERT_EQ(e->state, DS2_EPLAYING);
  // TearDown shuts down a second time, so shutdown has to bear repeating.
  Ds2Shutdown();
  EXPECT_EQ(e->voice, nullptr);
  EXPECT_EQ(e->state, DS2_EDISTANT);
  e->Update();
  delete e;
  EXPECT_EQ(Ds2GetEmitters(), nullptr);
}

// Runs without the device fixture: emitters link and unlink themselves on construction and
// destruction, whether or not sound has started.
TEST(Ds2EmitterList, NewestFirstAndUnlinkedWhenDestroyed) {
  DS2EMITTER *a = new DS2EMITTER;
  DS2EMITTER *b = new DS2EMITTER;
  EXPECT_EQ(Ds2GetEmitters(), b);
  EXPECT_EQ(b->GetNext(), a);
  EXPECT_EQ(a->state, DS2_EDISTANT);
  EXPECT_EQ(a->maxDistance, 100.0f);
  EXPECT_EQ(a->box.max.y, 500000.0f);
  EXPECT_EQ(a->box.min.z, -500000.0f);
  delete b;
  EXPECT_EQ(Ds2GetEmitters(), a);
  delete a;
  EXPECT_EQ(Ds2GetEmitters(), nullptr);
}

TEST(Ds2EmitterList, StateNames) {
  struct Case {
    int state;
    const char *name;
  } cases[] = {{DS2_EFREE, "DS2_EFREE"},       {DS2_EPLAYING, "DS2_EPLAYING"}, {DS2_EDISTANT, "DS2_EDISTANT"},
               {DS2_EDISABLED, "DS2_EDISABLED"}, {4, "ERROR! BAD STATE"},         {-1, "ERROR! BAD STATE"}};
  for (const Case &c : cases)
    EXPECT_STREQ(Ds2EmitterStateName(c.state), c.name);
}

}  // namespace
