/*
 * Plays Ogg Vorbis music in an endless loop from a file held whole in memory. The constructor
 * loads the file, opens the decoder over memory callbacks and makes one source with two buffers;
 * Play fills and queues both, and Update refills those already heard. FillBuffer takes its PCM
 * from Decode, or from Repeat once a song that fits in one chunk has been kept in loopPcm. Streams
 * sit in the list headed by g_streams, through which they are updated, muted and cut off from a
 * closing device.
 */
#include "Src/Ds2Stream.h"

#include <algorithm>
#include <cstring>

#include "Src/Ds2Device.h"
#include "Src/SlFile.h"
#include "Src/SlSys.h"

namespace {

DS2STREAM *g_streams;

size_t Ds2StreamRead(void *dst, size_t size, size_t count, void *source) {
  DS2STREAM *s = static_cast<DS2STREAM *>(source);
  if (size == 0)
    return 0;
  size_t items = (s->fileSize - s->filePos) / size;
  if (items > count)
    items = count;
  memcpy(dst, s->file + s->filePos, items * size);
  s->filePos += items * size;
  return items;
}

int Ds2StreamSeek(void *source, ogg_int64_t offset, int whence) {
  DS2STREAM *s = static_cast<DS2STREAM *>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(s->filePos) : ogg_int64_t(s->fileSize);
  ogg_int64_t at = base + offset;
  // The exact end is allowed, since the Vorbis library seeks there to learn the length; a refused
  // seek leaves the position unchanged.
  if (at < 0 || at > ogg_int64_t(s->fileSize))
    return -1;
  s->filePos = size_t(at);
  return 0;
}

long Ds2StreamTell(void *source) { return long(static_cast<DS2STREAM *>(source)->filePos); }

}  // namespace

DS2STREAM::DS2STREAM(const char *path)
    : next(nullptr), volume(1.0f), savedVolume(1.0f), muted(0), file(nullptr), fileSize(0), filePos(0),
      info(nullptr), comment(nullptr), buffers{0, 0}, source(0), format(AL_FORMAT_STEREO16),
      decodedSinceSeek(false), ended(false), rewinds(0), keeping(true), looped(false), loopAt(0) {
  if (!Ds2IsEnabled() || !path)
    return;
  void *image = nullptr;
  int size = SlLoadFile(&image, path, 0);
  if (size <= 0 || !image) {
    if (image)
      SlFree(image);
    return;
  }
  // Set before OpenDecoder, whose callbacks read from these fields.
  file = static_cast<unsigned char *>(image);
  fileSize = size_t(size);
  if (!OpenDecoder()) {
    SlFree(file);
    file = nullptr;
    return;
  }
  format = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  alGenBuffers(2, buffers);
  alGenSources(1, &source);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
  alSource3f(source, AL_DIRECTION, 0.0f, 0.0f, 0.0f);
  // With no rolloff and a position relative to the listener, music sounds the same wherever the
  // listener stands.
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  Link();
}

// Refuses what would play as garbage: more than two channels, or links of a
// chained file that differ from the first in channels or rate.
bool DS2STREAM::OpenDecoder() {
  ov_callbacks io = {Ds2StreamRead, Ds2StreamSeek, nullptr, Ds2StreamTell};
  if (ov_open_callbacks(this, &decoder, nullptr, 0, io) != 0)
    return false;
  info = ov_info(&decoder, -1);
  comment = ov_comment(&decoder, -1);
  bool ok = info && (info->channels == 1 || info->channels == 2) && info->rate > 0;
  for (long link = 0; ok && link < ov_streams(&decoder); link++) {
    vorbis_info *li = ov_info(&decoder, int(link));
    ok = li && li->channels == info->channels && li->rate == info->rate;
  }
  if (!ok)
    ov_clear(&decoder);
  return ok;
}

DS2STREAM::~DS2STREAM() { Close(); }

void DS2STREAM::Close() {
  if (!file)
    return;
  Unlink();
  DropSource();
  ov_clear(&decoder);
  SlFree(file);
  file = nullptr;
}

void DS2STREAM::DropSource() {
  if (!source)
    return;
  // A source must let go of its buffers before they can be deleted. With the device already closed
  // the names are just forgotten.
  if (Ds2IsEnabled()) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    alDeleteBuffers(2, buffers);
  }
  source = 0;
  buffers[0] = buffers[1] = 0;
}

void DS2STREAM::Play() {
  if (!source)
    return;
  alSourceStop(source);
  // Detaching with buffer 0 empties the whole queue, so both buffers may be refilled. Decoding
  // goes on from where it stood; nothing is rewound here.
  alSourcei(source, AL_BUFFER, 0);
  int queued = 0;
  for (ALuint buffer : buffers) {
    if (!FillBuffer(buffer))
      break;
    alSourceQueueBuffers(source, 1, &buffer);
    queued++;
  }
  if (queued > 0)
    alSourcePlay(source);
}

void DS2STREAM::Update() {
  if (!source)
    return;
  ALint processed = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
    // A buffer that gets no data stays out of the queue, so an ended stream plays out what is left
    // and then stops.
    if (FillBuffer(buffer))
      alSourceQueueBuffers(source, 1, &buffer);
  }
  // A refill that came too late leaves the source stopped: restart it on the
  // fresh data rather than replaying what was heard.
  ALint state = AL_INITIAL, queued = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  if (state == AL_STOPPED && queued > 0)
    alSourcePlay(source);
}

bool DS2STREAM::FillBuffer(ALuint buffer) {
  if (!file || ended)
    return false;
  char chunk[DS2_STREAM_CHUNK];
  int n = looped ? Repeat(chunk, DS2_STREAM_CHUNK) : Decode(chunk, DS2_STREAM_CHUNK);
  if (n <= 0)
    return false;
  alBufferData(buffer, format, chunk, n, ALsizei(info->rate));
  return true;
}

int DS2STREAM::Decode(char *out, int room) {
  int n = 0;
  while (n < room) {
    int bitstream = 0;
    long got = ov_read(&decoder, out + n, room - n, 0, 2, 1, &bitstream);
    if (got > 0) {
      Keep(out + n, int(got));
      n += int(got);
      decodedSinceSeek = true;
    } else if (got == 0) {
      // Wrapping is only worth it when the last pass gave audio.
      if (!decodedSinceSeek) {
        ended = true;
        break;
      }
      // Still keeping at the end means loopPcm holds everything decoded, so the decoder is no
      // longer needed: the rest of this chunk and all later ones are copied from there.
      if (keeping) {
        looped = true;
        loopAt = 0;
        return n + Repeat(out + n, room - n);
      }
      if (ov_time_seek(&decoder, 0.0) != 0) {
        ended = true;
        break;
      }
      rewinds++;
      // If the next pass reaches the end with nothing decoded, the stream ends instead of
      // rewinding forever.
      decodedSinceSeek = false;
    } else if (got != OV_HOLE) {
      break;  // a hole is skipped data; anything else is a dead stream
    }
  }
  return n;
}

// Whole frames only: ov_read gives whole frames, and a chunk holds whole frames.
int DS2STREAM::Repeat(char *out, int room) {
  int n = 0;
  while (n < room) {
    // With 1000 bytes kept, loopAt 900 and room for 300, this copies 100, wraps to 0, copies 200
    // and leaves loopAt at 200. loopPcm is not empty here, as Decode sets looped only after audio
    // was kept.
    size_t take = std::min(loopPcm.size() - loopAt, size_t(room - n));
    memcpy(out + n, loopPcm.data() + loopAt, take);
    n += int(take);
    loopAt = (loopAt + take) % loopPcm.size();
  }
  return n;
}

void DS2STREAM::Keep(const char *pcm, int bytes) {
  if (!keeping)
    return;
  if (loopPcm.size() + size_t(bytes) > DS2_STREAM_CHUNK) {
    keeping = false;
    // Too long for one chunk: swapping frees the memory, which clear would hold on to.
    std::vector<char>().swap(loopPcm);
    return;
  }
  loopPcm.insert(loopPcm.end(), pcm, pcm + bytes);
}

void DS2STREAM::SetVolume(float v) {
  if (!Ds2IsEnabled() || !source)
    return;
  alSourcef(source, AL_GAIN, v);
  volume = v;
}

void DS2STREAM::Mute() {
  // SetVolume(0) overwrites volume, so it is saved first, and only once: a second Mute would save
  // the zero.
  if (!muted) {
    savedVolume = volume;
    muted = 1;
  }
  SetVolume(0.0f);
}

void DS2STREAM::Unmute() {
  muted = 0;
  SetVolume(savedVolume);
}

void DS2STREAM::Link() {
  next = g_streams;
  g_streams = this;
}

void DS2STREAM::Unlink() {
  DS2STREAM **link = &g_streams;
  while (*link && *link != this)
    link = &(*link)->next;
  if (*link)
    *link = next;
}

void Ds2MuteStreams() {
  for (DS2STREAM *s = g_streams; s; s = s->next)
    s->Mute();
}

void Ds2UnmuteStreams() {
  for (DS2STREAM *s = g_streams; s; s = s->next)
    s->Unmute();
}

void Ds2UpdateStreams() {
  for (DS2STREAM *s = g_streams; s; s = s->next)
    s->Update();
}

DS2STREAM *Ds2GetStreams() { return g_streams; }

// Meant to run while the context still lives. The streams stay listed and keep their decoders, but
// with source 0 their Play and Update do nothing.
void Ds2DetachStreams() {
  for (DS2STREAM *s = g_streams; s; s = s->next)
    s->DropSource();
}
