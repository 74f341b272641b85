// The music entity: crossfade arithmetic over the real frame time, songs by
// name (case ignored), the two-stream limit, volume and fade-in skipping,
// and the module functions' search for "Music".
#include <gtest/gtest.h>

#include <cmath>

#include "SoundTestKit.h"
#include "Src/Ds2Stream.h"
#include "platform/sys/PlatHeap.h"
#include "world/EntMusic.h"

namespace {

// Most tests step the fade by calling Crossfade themselves. Update instead takes its step from the
// function handed to MusicSetRealDeltaFn, and this is the value that function returns.
float gRealDelta = 0;
float RealDelta() { return gRealDelta; }

// Walks the sound module's whole stream list, so a stream the music entity has dropped but not
// deleted would still be counted.
int StreamCount() {
  int n = 0;
  for (DS2STREAM *s = Ds2GetStreams(); s; s = s->next)
    ++n;
  return n;
}

// The music entity sits below world, not directly under root, so the module functions have to
// search down the tree from the root they are given. The three songs are real files that can be
// opened.
class Music : public SoundEntityTest {
protected:
  void SetUp() override {
    SoundEntityTest::SetUp();
    world = Make("EntNull", "World");
    music = static_cast<ENTMUSIC *>(Make("Music", "Music", world));
    ASSERT_NE(music, nullptr);
    songA = WriteSong("a.ogg");
    songB = WriteSong("b.ogg");
    songC = WriteSong("c.ogg");
  }
  void TearDown() override {
    // The hook belongs to the module and outlives the test, so it is cleared here for the tests
    // that follow.
    MusicSetRealDeltaFn(nullptr);
    SoundEntityTest::TearDown();
  }

  ENTBASE *world = nullptr;
  ENTMUSIC *music = nullptr;
  std::string songA, songB, songC;
};

// The outgoing song fades from the full volume, not from the level its own fade-in had reached: A
// stands at 0.25 when B starts, yet after a step of 0.25 it plays at 1 - 0.25 = 0.75.
TEST_F(Music, SwitchMidFadeInFadesTheOldSongFromVolumeWhileTheNewRises) {
  ASSERT_EQ(MusicPlaySong(root, songA.c_str()), music);
  DS2STREAM *a = music->current;
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->IsOpen());
  EXPECT_FLOAT_EQ(a->volume, 0.0f);
  music->Crossfade(0.25f);
  EXPECT_FLOAT_EQ(a->volume, 0.25f);

  MusicPlaySong(root, songB.c_str());
  DS2STREAM *b = music->current;
  EXPECT_EQ(music->fading, a);
  EXPECT_NE(b, a);
  EXPECT_FLOAT_EQ(music->fadeOutLevel, 1.0f);
  EXPECT_FLOAT_EQ(b->volume, 0.0f);

  music->Crossfade(0.25f);
  EXPECT_FLOAT_EQ(a->volume, 0.75f);
  EXPECT_FLOAT_EQ(b->volume, 0.25f);
  // This step brings B to 0.25 + 0.75 = 1 and A to 0. A's stream is then deleted, so the pointer a
  // must not be read after this.
  music->Crossfade(0.75f);
  EXPECT_EQ(music->fading, nullptr);
  EXPECT_FLOAT_EQ(b->volume, 1.0f);
  EXPECT_EQ(StreamCount(), 1);
  music->Crossfade(1.0f);
  EXPECT_FLOAT_EQ(b->volume, 1.0f);
}

TEST_F(Music, UpdateFadesOnTheRealFrameTimeWhileTheGameStepIsZero) {
  MusicSetRealDeltaFn(RealDelta);
  gRealDelta = 0.5f;
  MusicPlaySong(root, songA.c_str());
  // The game step is 0, as in a paused game; the 0.5 comes from the real frame time alone.
  EXPECT_EQ(music->Update(0.0f), 1);
  EXPECT_FLOAT_EQ(music->current->volume, 0.5f);
}

TEST_F(Music, TheSameSongInAnotherCaseChangesNothing) {
  MusicPlaySong(root, songA.c_str());
  DS2STREAM *a = music->current;
  music->Crossfade(0.25f);
  std::string upper = dir.Path() + "A.OGG";
  MusicPlaySong(root, upper.c_str());
  EXPECT_EQ(music->current, a);
  EXPECT_EQ(music->fading, nullptr);
  // The fade goes on from 0.25 to 0.5; a restart would have left it at 0.25.
  music->Crossfade(0.25f);
  EXPECT_FLOAT_EQ(a->volume, 0.5f);
}

// A menu asks the game's music for its song: the stream is the music's,
// kept for everyone, and charges nothing to whoever asked.
TEST_F(Music, ASongAskedInAChargingScopeChargesTheAskerNothing) {
  // This payer agrees to any size, so a wrongly placed charge would show up in the total instead
  // of being refused.
  static const PLATHEAPPAYER counted = {[](size_t) { return true; }, [] {}};
  const size_t charged = PlatHeapCharged();
  const PLATHEAPSCOPE scope = PlatHeapEnter(&counted, true);
  MusicPlaySong(root, songA.c_str());
  // Left before the assertions, because a failing ASSERT returns at once and would leave the scope
  // entered.
  PlatHeapLeave(scope);
  ASSERT_NE(music->current, nullptr);
  EXPECT_EQ(PlatHeapCharged(), charged);
}

TEST_F(Music, AThirdSongDeletesTheFirstAndOnlyTwoStreamsExist) {
  MusicPlaySong(root, songA.c_str());
  MusicPlaySong(root, songB.c_str());
  DS2STREAM *b = music->current;
  // No Crossfade ran in between, so A is still fading when C arrives. A is deleted, B moves to
  // fading and C becomes current.
  MusicPlaySong(root, songC.c_str());
  EXPECT_EQ(music->fading, b);
  EXPECT_EQ(StreamCount(), 2);
}

TEST_F(Music, SkipFadeInAndSetVolume) {
  music->SetFloat("volume", 0.8f);
  MusicPlaySong(root, songA.c_str());
  MusicSkipFadeIn(root);
  // The skip stops 0.01 short of the volume, and the next Crossfade step finishes the fade, held
  // at 0.8.
  EXPECT_FLOAT_EQ(music->current->volume, 0.79f);
  music->Crossfade(0.1f);
  EXPECT_FLOAT_EQ(music->current->volume, 0.8f);

  // A fade-in standing at 0.3 goes on from there after a volume change.
  MusicPlaySong(root, songB.c_str());
  music->Crossfade(0.3f);
  MusicSetVolume(root, 0.5f);
  // The new volume is heard at once, but the fade level stays at 0.3. The next step of 0.1
  // therefore gives 0.4, and the one after is capped at 0.5.
  EXPECT_FLOAT_EQ(music->current->volume, 0.5f);
  EXPECT_FLOAT_EQ(music->volume, 0.5f);
  music->Crossfade(0.1f);
  EXPECT_FLOAT_EQ(music->current->volume, 0.4f);
  music->Crossfade(0.5f);
  EXPECT_FLOAT_EQ(music->current->volume, 0.5f);
}

// Volumes from world files and callers: the gain that reaches the stream
// is always a number from 0 to 1.
TEST_F(Music, VolumesOutsideTheRangeNeverReachTheStream) {
  // NaN and anything above 1 are heard as full volume, negatives as silence.
  struct Case {
    float volume, heard;
  } cases[] = {{NAN, 1}, {-2, 0}, {5, 1}, {INFINITY, 1}, {0.25f, 0.25f}};
  MusicPlaySong(root, songA.c_str());
  int switches = 0;
  for (const Case &c : cases) {
    music->volume = c.volume;  // as a world file's property load leaves it
    MusicSkipFadeIn(root);
    music->Crossfade(1);
    EXPECT_FLOAT_EQ(music->current->volume, c.heard) << c.volume;
    MusicSetVolume(root, c.volume);
    EXPECT_FLOAT_EQ(music->current->volume, c.heard) << c.volume;
    music->volume = c.volume;
    // Odd switches pick B and even ones A, so each call names a song other than the current one;
    // the same name would start no crossfade.
    MusicPlaySong(root, (++switches % 2 ? songB : songA).c_str());  // a crossfade from it
    EXPECT_TRUE(std::isfinite(music->fadeOutLevel) && music->fadeOutLevel >= 0) << c.volume;
  }
}

TEST_F(Music, AMissingSongIsSilentButCountsAsCurrent) {
  std::string missing = dir.File("missing.ogg");
  MusicPlaySong(root, missing.c_str());
  ASSERT_NE(music->current, nullptr);
  EXPECT_FALSE(music->current->IsOpen());
  music->Crossfade(0.5f);
  EXPECT_FLOAT_EQ(music->fadeInLevel, 0.5f);
  DS2STREAM *dead = music->current;
  // Asking again for the missing song does not retry the file, since its name already counts as
  // current.
  MusicPlaySong(root, missing.c_str());
  EXPECT_EQ(music->current, dead);
  MusicPlaySong(root, songA.c_str());
  EXPECT_EQ(music->fading, dead);
  EXPECT_TRUE(music->current->IsOpen());
}

TEST_F(Music, ModuleFunctionsNeedAMusicEntityNamedMusic) {
  // The search needs both the name and the class: first the name is wrong, then an EntNull bears
  // the right one.
  music->SetName("Tunes");
  EXPECT_EQ(MusicPlaySong(root, songA.c_str()), nullptr);
  // Another class under the name is not taken for the music entity.
  Make("EntNull", "Music");
  EXPECT_EQ(MusicPlaySong(root, songA.c_str()), nullptr);
  MusicSetVolume(root, 0.5f);
  MusicSkipFadeIn(root);
  // A null root is accepted and finds nothing.
  EXPECT_EQ(MusicPlaySong(nullptr, songA.c_str()), nullptr);
  EXPECT_EQ(music->current, nullptr);
  EXPECT_EQ(StreamCount(), 0);
}

TEST_F(Music, DestroyingTheTreeDeletesBothStreams) {
  MusicPlaySong(root, songA.c_str());
  MusicPlaySong(root, songB.c_str());
  ASSERT_EQ(StreamCount(), 2);
  // Music is a child of world, so it goes too, taking both the current and the fading stream with
  // it.
  world->DestroyTree();
  EXPECT_EQ(StreamCount(), 0);
}

}  // namespace
