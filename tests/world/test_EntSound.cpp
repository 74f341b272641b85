// The ambient sound entity: the emitter's range and box states as the
// listener moves, property edits through Refresh, restarting, and a sample
// that will not load; the developer drawing of the ranges.
#include <gtest/gtest.h>

#include <AL/al.h>

#include "Graphics/D3dPrimitives.h"
#include "Graphics/GfxDeviceFixture.h"
#include "SoundTestKit.h"
#include "Src/Ds2Device.h"
#include "Src/Ds2Emitter.h"
#include "Src/Ds2Sample.h"
#include "Src/Ds2Voice.h"
#include "world/EntSound.h"

namespace {

// The entity stands at x 10 and is audible up to 20 units away, so a listener on the x axis hears
// it between -10 and 30. SetUp does not start it; each test calls Start once its properties are
// set.
class Sound : public SoundEntityTest {
protected:
  void SetUp() override {
    SoundEntityTest::SetUp();
    WriteWav("loop.wav", 4410);
    sound = static_cast<ENTSOUND *>(Make("Sound", "Brook"));
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->SetString("sampleIo", "loop.wav"));
    sound->SetVector3("pos", 10, 0, 0);
    sound->SetFloat("maxDist", 20);
    sound->SetFloat("minDist", 2);
  }
  // The state changes in Ds2Update, not when the listener moves, so both calls are needed before
  // the read. Returns -1 when there is no emitter.
  int StateAt(float x, float y, float z) {
    Ds2SetListenerPos(x, y, z);
    Ds2Update();
    return sound->emitter ? sound->emitter->state : -1;
  }

  ENTSOUND *sound = nullptr;
};

TEST_F(Sound, PlaysOnlyStrictlyWithinMaxDist) {
  ASSERT_EQ(sound->Start(), 0);
  ASSERT_NE(sound->emitter, nullptr);
  EXPECT_EQ(sound->emitter->group, 1);
  struct {
    float x;
    int state;
  } walk[] = {
      {40, DS2_EDISTANT}, {30, DS2_EDISTANT},  // exactly maxDist away
      {29.9f, DS2_EPLAYING}, {10, DS2_EPLAYING}, {-9.9f, DS2_EPLAYING},
      {-10.5f, DS2_EDISTANT}, {5, DS2_EPLAYING},
  };
  // One emitter goes through the whole walk, so it must also fall silent and start again. At x
  // 29.9 it is 19.9 away and plays; at -10.5 it is 20.5 away and does not.
  for (const auto &step : walk)
    EXPECT_EQ(StateAt(step.x, 0, 0), step.state) << "listener at x " << step.x;
}

TEST_F(Sound, BoxTestNeedsTheListenerInsideTheBox) {
  sound->SetBool("testBox", true);
  sound->Start();
  // The default box has no size: never audible.
  EXPECT_EQ(StateAt(10, 0, 0), DS2_EDISTANT);
  // The box is in world coordinates. Measured from the entity at x 10 it would span 10 to 22 and
  // wrongly take in the listener at 15.
  sound->SetVector3("soundBoxMin", 0, -5, -5);
  sound->SetVector3("soundBoxMax", 12, 5, 5);
  sound->Refresh();
  EXPECT_EQ(StateAt(10, 0, 0), DS2_EPLAYING);
  EXPECT_EQ(StateAt(15, 0, 0), DS2_EDISTANT);  // in range, out of the box
  EXPECT_EQ(StateAt(11, 0, 0), DS2_EPLAYING);
}

TEST_F(Sound, RefreshHandsEditsToThePlayingVoice) {
  sound->Start();
  ASSERT_EQ(StateAt(10, 0, 0), DS2_EPLAYING);
  // The same voice is checked after Refresh, so the edit must reach the running sound and not a
  // restarted one. The source's gain is the entity's volume times that of group 1.
  DS2VOICE *voice = sound->emitter->voice;
  ASSERT_NE(voice, nullptr);
  sound->SetFloat("volume", 0.25f);
  sound->Refresh();
  EXPECT_FLOAT_EQ(voice->GetVolume(), 0.25f);
  ALfloat gain = 0;
  alGetSourcef(voice->source, AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.25f * Ds2GetGroupVolume(1));

  // Moving the entity reaches the sound only through Refresh.
  sound->SetVector3("pos", 100, 0, 0);
  // The emitter still has the old position here. After Refresh the distance is 90, far beyond
  // maxDist.
  EXPECT_EQ(StateAt(10, 0, 0), DS2_EPLAYING);
  sound->Refresh();
  EXPECT_EQ(StateAt(10, 0, 0), DS2_EDISTANT);
}

TEST_F(Sound, StartAgainReplacesTheEmitterAndReloadsTheSample) {
  sound->Start();
  ASSERT_EQ(StateAt(10, 0, 0), DS2_EPLAYING);
  sound->Start();
  ASSERT_NE(sound->emitter, nullptr);
  // No Ds2Update has run since the second Start, so the new emitter is still in its first state.
  EXPECT_EQ(sound->emitter->state, DS2_EDISTANT);
  // The old emitter's voice and the old reference are gone.
  ASSERT_NE(sound->sample, nullptr);
  // A count of 2 would mean that the first Start's reference was never released.
  EXPECT_EQ(sound->sample->GetRefCount(), 1);
  EXPECT_EQ(Ds2GetEmitters(), sound->emitter);
  EXPECT_EQ(Ds2GetEmitters()->GetNext(), nullptr);
  EXPECT_EQ(StateAt(10, 0, 0), DS2_EPLAYING);
}

TEST_F(Sound, AnUnloadableSampleLeavesItSilent) {
  // The length is given because the text holds zero bytes, which would otherwise end the string
  // after five characters. The file stops right after the "fmt " tag.
  TmbWriteFile(dir.File("bad.wav"), std::string("RIFF\x40\0\0\0WAVEfmt ", 16));
  for (const char *file : {"missing.wav", "bad.wav", ""}) {
    sound->SetString("sampleIo", file);
    // A sample that fails to load is not an error for Start, which still returns 0; the missing
    // emitter shows the failure, and Refresh then returns 1.
    EXPECT_EQ(sound->Start(), 0);
    EXPECT_EQ(sound->emitter, nullptr) << file;
    EXPECT_EQ(sound->sample, nullptr) << file;
    EXPECT_EQ(sound->Refresh(), 1);
  }
  EXPECT_EQ(Ds2GetEmitters(), nullptr);
}

TEST_F(Sound, DestroyStopsTheVoice) {
  sound->Start();
  ASSERT_EQ(StateAt(10, 0, 0), DS2_EPLAYING);
  // Fetched now because the emitter goes with the entity, while the voice object can still be read
  // afterwards.
  DS2VOICE *voice = sound->emitter->voice;
  sound->DestroyTree();
  EXPECT_EQ(Ds2GetEmitters(), nullptr);
  EXPECT_EQ(voice->GetSample(), nullptr);
}

}  // namespace

namespace {

class SoundDrawDev : public GfxDeviceTest {};

TEST_F(SoundDrawDev, DrawsTheTwoRangesAsTranslucentSpheresWithoutZWrites) {
  ASSERT_EQ(D3dPrimitivesInit(), 0);
  ENTSOUND sound;
  sound.Init(nullptr);
  // Forgets the calls made by the setup, so the counts below belong to DrawDev alone.
  record->Forget();
  record->draws.clear();
  EXPECT_EQ(sound.DrawDev(), 1);
  ASSERT_EQ(record->draws.size(), 2u);
  for (const Dx9Draw &draw : record->draws)
    EXPECT_EQ(draw.primCount, 224u);
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_TEXTUREFACTOR, 0x50FF0000u), 1);
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_TEXTUREFACTOR, 0x5000FFFFu), 1);
  // Exactly one call each: depth writes go off and blending goes on once for both spheres, and
  // depth writes are on again at the end.
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_ZWRITEENABLE, 0u), 1);
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_ALPHABLENDENABLE, 1u), 1);
  EXPECT_EQ(DeviceRenderState(D3DRS_ZWRITEENABLE), 1u);
  D3dPrimitivesShutdown();
}

}  // namespace
