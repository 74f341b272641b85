/*
 * Feeds generated Ogg files to DS2STREAM and checks how it decodes them into OpenAL buffers and
 * keeps its source supplied. FillBuffer is first tried alone, wrapping at the end of the file as
 * often as a chunk needs; then Play queues two filled buffers and repeated updates replace those
 * already played. Streams that open join a shared list, which muting and shutdown act on. The
 * remaining tests cover files that cannot play and streams that outlive the sound device.
 */
#include <gtest/gtest.h>

#include <string>

#include "Ds2TestAudio.h"
#include "Src/Ds2Device.h"
#include "Src/Ds2Stream.h"

namespace {

class Ds2StreamTest : public Ds2Fixture {
protected:
  // Encodes a 441 Hz tone and returns the path of the written file. A failed encode or write is
  // recorded as a test failure but does not stop the caller.
  std::string WriteOgg(const std::string &name, int channels, int rate, int frames) {
    std::string bytes = Ds2TestOgg(channels, rate, frames, 441.0f);
    EXPECT_FALSE(bytes.empty());
    std::string path = dir.File(name);
    EXPECT_TRUE(TmbWriteFile(path, bytes));
    return path;
  }
};

// Reads the value from OpenAL itself; if the query fails, the 0 set here is what comes back.
ALint BufferInt(ALuint buffer, ALenum what) {
  ALint value = 0;
  alGetBufferi(buffer, what, &value);
  return value;
}

ALint SourceInt(ALuint source, ALenum what) {
  ALint value = 0;
  alGetSourcei(source, what, &value);
  return value;
}

TEST_F(Ds2StreamTest, FileShorterThanOneChunkWrapsWithinAFill) {
  struct Case {
    int channels, rate;
  } cases[] = {{2, 44100}, {1, 22050}};
  for (const Case &c : cases) {
    // A twentieth of a second: 2205 frames at 44100 Hz, 1102 at 22050 Hz. One chunk therefore
    // needs several passes over the file.
    DS2STREAM stream(WriteOgg("short.ogg", c.channels, c.rate, c.rate / 20).c_str());
    ASSERT_TRUE(stream.IsOpen());
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    ASSERT_TRUE(stream.FillBuffer(buffer));
    EXPECT_EQ(BufferInt(buffer, AL_SIZE), DS2_STREAM_CHUNK);
    EXPECT_EQ(BufferInt(buffer, AL_CHANNELS), c.channels);
    EXPECT_EQ(BufferInt(buffer, AL_FREQUENCY), c.rate);
    // This fill starts wherever the first one stopped inside the file and must still come out
    // full. The buffer can be filled again because it is not queued on a source.
    ASSERT_TRUE(stream.FillBuffer(buffer));
    EXPECT_EQ(BufferInt(buffer, AL_SIZE), DS2_STREAM_CHUNK);
    alDeleteBuffers(1, &buffer);
  }
}

// A stream of a few samples is decoded once and repeated from memory; a
// long one goes back to its start once per pass.
TEST_F(Ds2StreamTest, ShortStreamLoopsWithoutSeeking) {
  // The rewinds column is the expected count after that many fills: the three short files stay at
  // 0 however often they repeat, while two fills run past the end of 12000 frames once.
  struct Case {
    int frames, channels, fills, rewinds;
  } cases[] = {{1, 2, 3, 0}, {7, 1, 3, 0}, {4000, 2, 3, 0}, {12000, 2, 2, 1}};
  for (const Case &c : cases) {
    DS2STREAM stream(WriteOgg("tiny.ogg", c.channels, 44100, c.frames).c_str());
    ASSERT_TRUE(stream.IsOpen()) << c.frames;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    for (int i = 0; i < c.fills; i++) {
      ASSERT_TRUE(stream.FillBuffer(buffer)) << c.frames;
      EXPECT_EQ(BufferInt(buffer, AL_SIZE), DS2_STREAM_CHUNK) << c.frames;
    }
    EXPECT_EQ(stream.rewinds, c.rewinds) << c.frames;
    alDeleteBuffers(1, &buffer);
  }
}

TEST_F(Ds2StreamTest, PlayQueuesTwoBuffersAndUpdateKeepsItGoing) {
  DS2STREAM stream(WriteOgg("music.ogg", 2, 44100, 44100).c_str());
  ASSERT_TRUE(stream.IsOpen());
  // A position relative to the listener keeps the music in place when the listener moves.
  EXPECT_EQ(SourceInt(stream.source, AL_SOURCE_RELATIVE), AL_TRUE);
  stream.Play();
  EXPECT_EQ(SourceInt(stream.source, AL_BUFFERS_QUEUED), 2);
  EXPECT_EQ(SourceInt(stream.source, AL_SOURCE_STATE), AL_PLAYING);
  // Past the end of the file and the two first buffers: refills and wraps.
  Ds2TestPump([] { return false; }, 600);
  EXPECT_EQ(SourceInt(stream.source, AL_SOURCE_STATE), AL_PLAYING);
  EXPECT_GE(SourceInt(stream.source, AL_BUFFERS_QUEUED), 1);
}

// A source that ran dry is restarted on new data, not on what it played.
TEST_F(Ds2StreamTest, UnderrunRefillsBeforeRestarting) {
  // Two seconds of sound, enough for the decoder to move on from its place after the first two
  // buffers.
  DS2STREAM stream(WriteOgg("music.ogg", 1, 44100, 88200).c_str());
  ASSERT_TRUE(stream.IsOpen());
  stream.Play();
  // Play has already decoded both buffers, so this is the position just after them; a different
  // position at the end shows that Update decoded more.
  ogg_int64_t decoded = ov_pcm_tell(&stream.decoder);
  // Sleeps without calling Update, so nothing refills the queue and the source runs dry. The count
  // bounds the wait.
  for (int i = 0; i < 3000 && SourceInt(stream.source, AL_SOURCE_STATE) == AL_PLAYING; i++)
    Ds2TestSleep(1);
  ASSERT_EQ(SourceInt(stream.source, AL_SOURCE_STATE), AL_STOPPED);
  stream.Update();
  EXPECT_EQ(SourceInt(stream.source, AL_SOURCE_STATE), AL_PLAYING);
  EXPECT_EQ(SourceInt(stream.source, AL_BUFFERS_QUEUED), 2);
  // Zero processed buffers means both played ones were taken off and queued again with new data
  // before the restart.
  EXPECT_EQ(SourceInt(stream.source, AL_BUFFERS_PROCESSED), 0);
  EXPECT_NE(ov_pcm_tell(&stream.decoder), decoded);
}

TEST_F(Ds2StreamTest, BadFilesStayInertOrStop) {
  std::string good = Ds2TestOgg(2, 44100, 4410, 441.0f);
  // Opening and playing are judged apart: a file with valid headers but no audio opens, yet must
  // not end up playing.
  struct Case {
    const char *what;
    std::string bytes;
    bool opens, plays;
  } cases[] = {
      {"empty", "", false, false},
      {"not Ogg", std::string(5000, 'x'), false, false},
      {"cut in the headers", good.substr(0, 60), false, false},
      {"cut in the audio", good.substr(0, good.size() * 2 / 3), false, false},
      {"three channels", Ds2TestOgg(3, 44100, 4410, 441.0f), false, false},
      {"chained links of one and two channels", Ds2TestOgg(1, 44100, 4410, 441.0f) + good, false, false},
      {"no audio at all", Ds2TestOgg(2, 44100, 0, 441.0f), true, false},
  };
  for (const Case &c : cases) {
    std::string path = dir.File("bad.ogg");
    ASSERT_TRUE(TmbWriteFile(path, c.bytes));
    // Declared before the stream, so it is destroyed after it and covers opening, filling and
    // closing.
    Ds2TestWatchdog watchdog(10000);
    DS2STREAM stream(path.c_str());
    EXPECT_EQ(stream.IsOpen(), c.opens) << c.what;
    // A stream that failed to open must not be on the list, where code walking it would meet a
    // stream with no source.
    EXPECT_EQ(Ds2GetStreams() != nullptr, c.opens) << c.what;
    // Every fill returns: a file that gives nothing even from its start ends.
    stream.Play();
    for (int i = 0; i < 20; i++)
      stream.Update();
    // A stream that did not open may have source 0, which cannot be queried; AL_INITIAL then
    // counts as not playing.
    ALint state = stream.source ? SourceInt(stream.source, AL_SOURCE_STATE) : AL_INITIAL;
    EXPECT_EQ(state == AL_PLAYING, c.plays) << c.what;
  }
  DS2STREAM missing(dir.File("missing.ogg").c_str());
  EXPECT_FALSE(missing.IsOpen());
  // Calls on a stream that never opened must do nothing, so callers need not test IsOpen first.
  missing.Play();
  missing.Update();
}

TEST_F(Ds2StreamTest, MuteTwiceUnmuteOnceRestoresTheVolume) {
  DS2STREAM a(WriteOgg("a.ogg", 2, 44100, 4410).c_str());
  DS2STREAM b(WriteOgg("b.ogg", 1, 44100, 4410).c_str());
  a.SetVolume(0.7f);
  b.SetVolume(0.4f);
  Ds2MuteStreams();
  // The second mute finds volumes of 0 and must not save them over 0.7 and 0.4, or the single
  // unmute would bring back silence.
  Ds2MuteStreams();
  EXPECT_EQ(a.volume, 0.0f);
  ALfloat gain = 1.0f;
  alGetSourcef(a.source, AL_GAIN, &gain);
  EXPECT_EQ(gain, 0.0f);
  Ds2UnmuteStreams();
  EXPECT_FLOAT_EQ(a.volume, 0.7f);
  EXPECT_FLOAT_EQ(b.volume, 0.4f);
  alGetSourcef(b.source, AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.4f);
}

TEST_F(Ds2StreamTest, ListNewestFirstAndShutdownLeavesStreamsSafe) {
  DS2STREAM *a = new DS2STREAM(WriteOgg("a.ogg", 2, 44100, 4410).c_str());
  DS2STREAM *b = new DS2STREAM(WriteOgg("b.ogg", 2, 44100, 4410).c_str());
  // New streams go in at the head, so b comes before a, and deleting b makes a the head again.
  EXPECT_EQ(Ds2GetStreams(), b);
  EXPECT_EQ(b->next, a);
  EXPECT_EQ(a->info->channels, 2);
  delete b;
  EXPECT_EQ(Ds2GetStreams(), a);
  a->Play();
  Ds2Shutdown();
  // Shutdown takes the source away but leaves the object to its owner, so updates, volume changes
  // and the delete must all cope with source 0.
  EXPECT_EQ(a->source, 0u);
  a->Update();
  a->SetVolume(0.5f);
  delete a;
  EXPECT_EQ(Ds2GetStreams(), nullptr);
}

}  // namespace
