/*
 * Plays samples through the fixed pool of voices and compares each DS2VOICE with the state of its
 * OpenAL source. A play takes a free voice, which holds a reference to the sample until it is
 * released, stopped or found finished while the layer is pumped. Group volumes multiply the
 * volumes of the voices, and the listener is set apart from both. Tests that need to know which
 * voice a play will get use a pool of one. Timing rests on two sample lengths, one long enough to
 * be still sounding and one that ends quickly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Ds2TestAudio.h"
#include "Src/Ds2Device.h"
#include "Src/Ds2Sample.h"
#include "Src/Ds2Voice.h"

namespace {

const int kLong = 44100;  // one second: still playing when the test looks
const int kShort = 441;   // ten milliseconds

// Asks the source rather than the voice's own fields, so a setting stored but not passed on to
// OpenAL is noticed. v must not be null.
ALint SourceInt(const DS2VOICE *v, ALenum what) {
  ALint value = 0;
  alGetSourcei(v->source, what, &value);
  return value;
}

float SourceFloat(const DS2VOICE *v, ALenum what) {
  ALfloat value = 0.0f;
  alGetSourcef(v->source, what, &value);
  return value;
}

using Ds2VoiceTest = Ds2Fixture;

class Ds2OneVoiceTest : public Ds2Fixture {
protected:
  // GoogleTest runs the constructor before SetUp, so the smaller pool size is in place by then.
  Ds2OneVoiceTest() { voices = 1; }
};

TEST_F(Ds2VoiceTest, FullPoolRefusesTheNextPlayAndCutsNothing) {
  DS2SAMPLE *s = LoadWav("hum.wav", kLong);
  ASSERT_NE(s, nullptr);
  std::set<DS2VOICE *> taken;
  // Loop count 0 keeps the voices busy for the whole test. Collecting them in a set shows that no
  // voice was given out twice: 32 plays must leave 32 different pointers, none of them null.
  for (int i = 0; i < 32; i++)
    taken.insert(Ds2Play2d(0, s, 0, 1.0f, 0, 1.0f));
  EXPECT_EQ(taken.size(), 32u);
  EXPECT_EQ(taken.count(nullptr), 0u);
  EXPECT_EQ(Ds2Play2d(0, s, 0, 1.0f, 0, 1.0f), nullptr);
  const VECTOR3 at(1.0f, 2.0f, 3.0f);
  // Positioned plays draw on the same pool, so they are refused as well.
  EXPECT_EQ(Ds2Play3d(0, s, 0, 1.0f, &at, 1.0f, 10.0f), nullptr);
  for (DS2VOICE *v : taken) {
    EXPECT_EQ(v->GetState(), DS2_PLAYING);
    EXPECT_EQ(v->sample, s);
  }
  EXPECT_EQ(s->voiceCount, 32);
  Ds2StopAll();
  EXPECT_EQ(s->voiceCount, 0);
  // Each voice gave back its reference when stopped, which leaves the one from the load.
  EXPECT_EQ(s->GetRefCount(), 1);
  s->Release();
}

TEST_F(Ds2OneVoiceTest, PausedVoiceIsNotTakenByTheNextPlay) {
  DS2SAMPLE *s = LoadWav("hum.wav", kLong);
  DS2VOICE *v = Ds2Play2d(0, s, 1, 1.0f, 0, 1.0f);
  ASSERT_NE(v, nullptr);
  v->Pause();
  // The pool has one voice, so this play could succeed only by taking the paused one. A paused
  // source is not playing, and a search that looked only for silent sources would wrongly pick it.
  EXPECT_EQ(Ds2Play2d(0, s, 1, 1.0f, 0, 1.0f), nullptr);
  EXPECT_EQ(v->sample, s);
  v->Resume();
  EXPECT_EQ(v->GetState(), DS2_PLAYING);
  s->Release();
}

TEST_F(Ds2OneVoiceTest, CountedLoopPlaysEachTimeThenFreesTheVoice) {
  DS2SAMPLE *s = LoadWav("tick.wav", kShort);
  DS2VOICE *v = Ds2Play2d(0, s, 3, 1.0f, 0, 1.0f);
  ASSERT_NE(v, nullptr);
  // Counted repeats are restarted by the layer; with OpenAL's own looping on, the source would
  // never stop to be counted.
  EXPECT_EQ(SourceInt(v, AL_LOOPING), AL_FALSE);
  // Between two plays the voice is not free, though its source has stopped.
  auto stopped = [&] { return v->GetState() == DS2_DONE; };
  // Sleeps instead of pumping, so nothing restarts the source and the gap between two plays stays
  // open to look at.
  for (int i = 0; i < 3000 && !stopped(); i++)
    Ds2TestSleep(1);
  ASSERT_TRUE(stopped());
  EXPECT_EQ(Ds2FindFreeVoice(), nullptr);
  std::vector<int> seen{v->loopsLeft};
  // Notes loopsLeft whenever it changes, before testing whether the voice has let go. The expected
  // 3, 2, 1 thus also says that the count still reads 1 in the pass that finds the sample gone.
  ASSERT_TRUE(Ds2TestPump([&] {
    if (v->loopsLeft != seen.back())
      seen.push_back(v->loopsLeft);
    return v->sample == nullptr;
  }));
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(v->GetState(), DS2_DONE);
  EXPECT_EQ(s->voiceCount, 0);
  EXPECT_EQ(s->GetRefCount(), 1);
  EXPECT_EQ(Ds2FindFreeVoice(), v);
  s->Release();
}

TEST_F(Ds2VoiceTest, LoopsZeroRepeatsUntilStopped) {
  DS2SAMPLE *s = LoadWav("tick.wav", kShort);
  DS2VOICE *v = Ds2Play2d(0, s, 0, 1.0f, 0, 1.0f);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(SourceInt(v, AL_LOOPING), AL_TRUE);
  Ds2TestPump([] { return false; }, 60);  // several lengths of the sample
  EXPECT_EQ(v->GetState(), DS2_PLAYING);
  EXPECT_EQ(v->sample, s);
  // An endless loop has no end of its own; releasing the voice stops it and gives back the sample.
  v->Release();
  EXPECT_EQ(v->GetState(), DS2_DONE);
  EXPECT_EQ(s->voiceCount, 0);
  s->Release();
}

TEST_F(Ds2OneVoiceTest, EveryStartSetsPitchAndPlacement) {
  DS2SAMPLE *s = LoadWav("hum.wav", kLong);
  const VECTOR3 at(5.0f, 0.0f, -2.0f);
  // With a single voice, each start below reuses this one, so whatever a start fails to set shows
  // up as a leftover from the one before.
  DS2VOICE *v = Ds2Play2d(0, s, 1, 1.0f, 0, 1.5f);
  ASSERT_NE(v, nullptr);
  EXPECT_FLOAT_EQ(v->GetPitch(), 1.5f);
  v->Release();
  // The voice last played at 1.5: a 3D start must not inherit it.
  ASSERT_EQ(Ds2Play3d(0, s, 1, 1.0f, &at, 3.0f, 40.0f), v);
  EXPECT_FLOAT_EQ(v->GetPitch(), 1.0f);
  EXPECT_EQ(SourceInt(v, AL_SOURCE_RELATIVE), AL_FALSE);
  EXPECT_FLOAT_EQ(SourceFloat(v, AL_ROLLOFF_FACTOR), 1.0f);
  EXPECT_FLOAT_EQ(SourceFloat(v, AL_REFERENCE_DISTANCE), 3.0f);
  EXPECT_FLOAT_EQ(SourceFloat(v, AL_MAX_DISTANCE), 40.0f);
  ALfloat pos[3] = {0, 0, 0};
  alGetSourcefv(v->source, AL_POSITION, pos);
  EXPECT_FLOAT_EQ(pos[0], 5.0f);
  EXPECT_FLOAT_EQ(pos[2], -2.0f);
  v->Release();
  // The last argument is an optional pitch; the 3D play above left it out and got 1.0.
  ASSERT_EQ(Ds2Play3d(0, s, 1, 1.0f, &at, 3.0f, 40.0f, 0.8f), v);
  EXPECT_FLOAT_EQ(v->GetPitch(), 0.8f);
  v->Release();
  ASSERT_EQ(Ds2Play2dEx(7, 0, s, 1, 7, 1.0f, 7, 1.25f), v);
  EXPECT_FLOAT_EQ(v->GetPitch(), 1.25f);
  EXPECT_EQ(SourceInt(v, AL_SOURCE_RELATIVE), AL_TRUE);
  // A 2D start must undo the 3D placement: without the relative flag, zero rolloff and zero
  // position, the sound would stay at x = 5 and fade with distance.
  EXPECT_FLOAT_EQ(SourceFloat(v, AL_ROLLOFF_FACTOR), 0.0f);
  alGetSourcefv(v->source, AL_POSITION, pos);
  EXPECT_FLOAT_EQ(pos[0], 0.0f);
  s->Release();
}

TEST_F(Ds2VoiceTest, GroupVolumeScalesPlayingVoicesOfThatGroup) {
  DS2SAMPLE *s = LoadWav("hum.wav", kLong);
  DS2VOICE *inGroup = Ds2Play2d(2, s, 0, 0.8f, 0, 1.0f);
  DS2VOICE *other = Ds2Play2d(3, s, 0, 0.5f, 0, 1.0f);
  DS2VOICE *badGroup = Ds2Play2d(99, s, 0, 1.0f, 0, 1.0f);
  ASSERT_TRUE(inGroup && other && badGroup);
  // A group number out of range is not refused; the voice plays in group 0.
  EXPECT_EQ(badGroup->group, 0);
  Ds2SetGroupVolume(2, 0.5f);
  // The gain is the voice's volume times the group's, 0.8 * 0.5 = 0.4, and it reaches a source
  // already playing. The voice in group 3 keeps its 0.5.
  EXPECT_FLOAT_EQ(SourceFloat(inGroup, AL_GAIN), 0.4f);
  EXPECT_FLOAT_EQ(SourceFloat(other, AL_GAIN), 0.5f);
  // Replaces only the voice's own factor; the group's 0.5 still applies, so the gain is 1.0 * 0.5.
  inGroup->SetVolume(1.0f);
  EXPECT_FLOAT_EQ(SourceFloat(inGroup, AL_GAIN), 0.5f);
  Ds2StopAll();
  s->Release();
}

TEST_F(Ds2VoiceTest, MuteTwiceRestoreOnceBringsBackTheFirstVolumes) {
  DS2SAMPLE *s = LoadWav("hum.wav", kLong);
  // Gives each group a different volume, 0.05 for group 0 and 0.25 for group 4, so a restore that
  // mixed up groups would be caught.
  for (int g = 0; g < DS2_GROUPS; g++)
    Ds2SetGroupVolume(g, 0.05f * float(g + 1));
  DS2VOICE *v = Ds2Play2d(4, s, 0, 1.0f, 0, 1.0f);
  ASSERT_NE(v, nullptr);
  Ds2RestoreGroups();  // nothing muted: nothing changes
  EXPECT_FLOAT_EQ(Ds2GetGroupVolume(4), 0.25f);
  Ds2MuteGroups();
  // Muting again must keep the volumes saved the first time, not save the zeros now in force.
  Ds2MuteGroups();
  for (int g = 0; g < DS2_GROUPS; g++)
    EXPECT_EQ(Ds2GetGroupVolume(g), 0.0f);
  EXPECT_EQ(SourceFloat(v, AL_GAIN), 0.0f);
  Ds2RestoreGroups();
  for (int g = 0; g < DS2_GROUPS; g++)
    EXPECT_FLOAT_EQ(Ds2GetGroupVolume(g), 0.05f * float(g + 1));
  EXPECT_FLOAT_EQ(SourceFloat(v, AL_GAIN), 0.25f);
  Ds2StopAll();
  s->Release();
}

TEST_F(Ds2VoiceTest, ReleasedSampleLivesUntilItsVoiceLetsGo) {
  DS2SAMPLE *s = LoadWav("hum.wav", kShort);
  DS2VOICE *v = Ds2Play2d(0, s, 1, 1.0f, 0, 1.0f);
  ASSERT_NE(v, nullptr);
  ALuint buffer = s->buffer;
  EXPECT_EQ(s->Release(), 1);  // the caller's reference; the voice keeps one
  // With the voice as sole owner the sample stays listed, so it can still be found by name while
  // it sounds.
  EXPECT_EQ(MANAGEDRES::Find("hum", &g_sampleList), s);
  EXPECT_TRUE(alIsBuffer(buffer));
  ASSERT_TRUE(Ds2TestPump([&] { return v->sample == nullptr; }));
  EXPECT_EQ(g_sampleList, nullptr);
  EXPECT_FALSE(alIsBuffer(buffer));
  // The source has to drop the buffer before the sample deletes it, because OpenAL refuses to
  // delete a buffer still attached to a source.
  EXPECT_EQ(SourceInt(v, AL_BUFFER), 0);
}

TEST_F(Ds2VoiceTest, PlayFileRefusesWhileTheLastOnePlaysUnlessForced) {
  std::string first = WriteWav("Line1.wav", kLong);
  std::string second = WriteWav("Line2.wav", kShort);
  DS2VOICE *v1 = Ds2PlayFile(1, first.c_str(), 1.0f, false);
  ASSERT_NE(v1, nullptr);
  // The caller gets only a voice and never releases a sample: the voice holds the sole reference,
  // which is why the list is empty after Ds2StopAll at the end.
  DS2SAMPLE *s1 = v1->sample;
  EXPECT_EQ(Ds2PlayFile(1, second.c_str(), 1.0f, false), nullptr);
  EXPECT_EQ(v1->GetState(), DS2_PLAYING);
  // The refused file is not on the list, so a refusal leaves no sample behind.
  EXPECT_EQ(MANAGEDRES::Find("line2", &g_sampleList), nullptr);
  DS2VOICE *v2 = Ds2PlayFile(1, second.c_str(), 1.0f, true);
  ASSERT_NE(v2, nullptr);
  // Force lifts the refusal but does not cut the earlier line; the new one gets a voice of its
  // own.
  EXPECT_NE(v2, v1);
  // The first line plays on from a buffer that still exists.
  EXPECT_EQ(v1->GetState(), DS2_PLAYING);
  EXPECT_EQ(v1->sample, s1);
  EXPECT_TRUE(alIsBuffer(s1->buffer));
  EXPECT_EQ(SourceInt(v1, AL_BUFFER), ALint(s1->buffer));
  // Once the second line is done, the next one is accepted without force.
  ASSERT_TRUE(Ds2TestPump([&] { return v2->sample == nullptr; }));
  // The refusal follows the latest file play, v2, and not the longer first line.
  EXPECT_NE(Ds2PlayFile(1, second.c_str(), 1.0f, false), nullptr);
  EXPECT_EQ(Ds2PlayFile(1, dir.File("missing.wav").c_str(), 1.0f, true), nullptr);
  Ds2StopAll();
  EXPECT_EQ(g_sampleList, nullptr);
}

TEST_F(Ds2VoiceTest, StopSampleStopsOnlyItsVoices) {
  DS2SAMPLE *a = LoadWav("a.wav", kLong);
  DS2SAMPLE *b = LoadWav("b.wav", kLong);
  DS2VOICE *va = Ds2Play2d(0, a, 0, 1.0f, 0, 1.0f);
  DS2VOICE *vb = Ds2Play2d(0, b, 0, 1.0f, 0, 1.0f);
  ASSERT_TRUE(va && vb);
  // Both samples loop in the same group, so only a match on the sample itself can tell the two
  // voices apart.
  Ds2StopSample(a);
  EXPECT_EQ(va->GetState(), DS2_DONE);
  EXPECT_EQ(a->voiceCount, 0);
  EXPECT_EQ(vb->GetState(), DS2_PLAYING);
  EXPECT_EQ(b->voiceCount, 1);
  Ds2StopAll();
  a->Release();
  b->Release();
}

TEST_F(Ds2VoiceTest, ListenerMatrixGivesForwardFromRow2AndUpFromRow1) {
  // A tilt about the x axis, with 0.6 and 0.8 keeping the rows at unit length. Rows and columns
  // differ in sign here, so reading columns would give 0.8 where forward needs -0.8. OpenAL
  // returns forward in the first three values and up in the last three.
  const MATRIX4 m = {{{1, 0, 0, 0}, {0, 0.6f, 0.8f, 0}, {0, -0.8f, 0.6f, 0}, {7, 8, 9, 1}}};
  Ds2SetListenerMatrix(&m);
  ALfloat o[6] = {0};
  alGetListenerfv(AL_ORIENTATION, o);
  EXPECT_FLOAT_EQ(o[1], -0.8f);
  EXPECT_FLOAT_EQ(o[2], 0.6f);
  EXPECT_FLOAT_EQ(o[4], 0.6f);
  EXPECT_FLOAT_EQ(o[5], 0.8f);
  Ds2SetListenerPos(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(Ds2GetListenerPos()->z, 3.0f);
}

TEST_F(Ds2VoiceTest, VoiceInfoForTheOverlay) {
  DS2SAMPLE *s = LoadWav("hum.wav", kLong);
  // The first play in a fresh pool lands in voice 0, the index asked for below.
  Ds2Play2d(0, s, 0, 0.7f, 0, 1.1f);
  int state = 0;
  float pitch = 0, volume = 0;
  DS2SAMPLE *held = nullptr;
  Ds2GetVoiceInfo(0, &state, &pitch, &volume, &held);
  EXPECT_EQ(state, DS2_PLAYING);
  EXPECT_FLOAT_EQ(pitch, 1.1f);
  EXPECT_FLOAT_EQ(volume, 0.7f);
  EXPECT_EQ(held, s);
  // Each output pointer may be null, for callers that want only some of the values.
  Ds2GetVoiceInfo(0, nullptr, nullptr, nullptr, nullptr);
  // Index 32 is one past the last voice. The outputs still hold voice 0's values, so the checks
  // show that state and sample are cleared rather than left alone.
  Ds2GetVoiceInfo(32, &state, &pitch, &volume, &held);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(held, nullptr);
  EXPECT_EQ(Ds2GetNumVoices(), 32);
  Ds2StopAll();
  s->Release();
}

TEST(Ds2VoiceState, Names) {
  // The value 3 matches none of the named states and must give the error text instead of a null
  // pointer.
  struct Case {
    int state;
    const char *name;
  } cases[] = {{DS2_FREE, "DS2_FREE"},       {DS2_DONE, "DS2_DONE"},         {DS2_PLAYING, "DS2_PLAYING"},
               {DS2_STOPPED, "DS2_STOPPED"}, {DS2_RELEASED, "DS2_RELEASED"}, {3, "ERROR! BAD STATE"}};
  for (const Case &c : cases)
    EXPECT_STREQ(Ds2VoiceStateName(c.state), c.name);
}

}  // namespace
