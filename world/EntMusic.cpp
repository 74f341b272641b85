/*
 * Runs a two-stream crossfade. PlaySong moves the current stream into the fading slot and opens a
 * silent new one; Crossfade, called from each Update, then lowers one and raises the other until
 * the old stream is deleted. The entity owns both streams, and the two fade levels record how far
 * each has come.
 */
#include "world/EntMusic.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <new>

#include "Src/Ds2Stream.h"
#include "platform/sys/PlatHeap.h"

const EntClassInfo ENTMUSIC::classInfo("ENTMUSIC", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTMUSIC::statics("Music");

static MUSICREALDELTAFN gMusicRealDelta = nullptr;

void MusicSetRealDeltaFn(MUSICREALDELTAFN fn) { gMusicRealDelta = fn; }

static bool MusicSameSong(const char *a, const char *b) {
  for (; *a && *b; ++a, ++b)
    if (tolower(static_cast<unsigned char>(*a)) != tolower(static_cast<unsigned char>(*b)))
      return false;
  // True only if both strings ended together, so a name that is a prefix of the other does not
  // match.
  return *a == *b;
}

static void MusicDeclare(const char *dataPath) {
  ENTTYPICAL::SetDataPath(dataPath);
  VARDB2 &db = ENTMUSIC::statics.varDb;
  db.SetName(ENTMUSIC::statics.name);
  db.AddSeparator("General:");
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddString("songFile", VAR2_OFFSET(ENTMUSIC, songFile), sizeof(ENTMUSIC::songFile), VF_DEFAULT);
  db.AddFloat("volume", VAR2_OFFSET(ENTMUSIC, volume), 1, VF_DEFAULT);
}

intptr_t EcMusic(EntNode *node, int kind, int a, void *p, int b) {
  switch (kind) {
  case ECM_DECLARE:
    MusicDeclare(static_cast<const char *>(p));
    return 0;
  case ECM_RESET:
    return ENTTYPICAL::ResetClass();
  default:
    return EntClassProcCommon(&ENTMUSIC::statics, EntMake<ENTMUSIC>, node, kind, a, p, b);
  }
}

ENTMUSIC::~ENTMUSIC() {
  delete current;
  delete fading;
}

int ENTMUSIC::Init(EntNode *) {
  if (varDb)
    varDb->ResetDefaults(this);
  songFile[0] = 0;
  song[0] = 0;
  volume = 1;
  // Both pointers must be null before PlaySong or the destructor runs, as each deletes or reuses
  // what they hold.
  current = nullptr;
  fading = nullptr;
  fadeRate = 1;
  fadeOutLevel = 0;
  fadeInLevel = 0;
  return 0;
}

int ENTMUSIC::Start() {
  ENTTYPICAL::Start();
  Refresh();
  return 1;
}

int ENTMUSIC::Update(float dt) {
  Crossfade(gMusicRealDelta ? gMusicRealDelta() : dt);
  return 1;
}

// The target gain, 0 to 1; a damaged world file or caller may give NaN.
static float MusicVolumeInRange(float v) {
  // Tested first because every comparison with NaN is false, so the range check below would let it
  // through.
  if (std::isnan(v))
    return 1;
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

void ENTMUSIC::Crossfade(float seconds) {
  // The property table can write volume directly, so it is brought into range here too.
  volume = MusicVolumeInRange(volume);
  float step = seconds * fadeRate;
  if (fading) {
    // At rate 1 and steps of 0.25 s, a level of 0.6 goes to 0.35, then 0.1, and the next step
    // deletes the stream.
    fadeOutLevel -= step;
    if (fadeOutLevel > 0) {
      fading->SetVolume(fadeOutLevel);
    } else {
      delete fading;
      fading = nullptr;
    }
  }
  // Only ever raises the level, and stops touching the stream once volume is reached.
  if (current && volume > fadeInLevel) {
    fadeInLevel += step;
    if (fadeInLevel > volume)
      fadeInLevel = volume;
    current->SetVolume(fadeInLevel);
  }
}

int ENTMUSIC::Destroy() {
  // The node is marked while the member can still be read; nothing may use the object after the
  // delete.
  EntNodeMarkDead(node);
  delete this;
  return 0;
}

void ENTMUSIC::PlaySong(const char *path) {
  if (!path)
    return;
  if (current) {
    // Compared only while a stream exists, so a song whose stream could not be allocated can be
    // asked for again.
    if (MusicSameSong(path, song))
      return;
    // Frees the fading slot before it is reused; otherwise the older stream would leak.
    delete fading;
    fading = current;
    fadeOutLevel = volume = MusicVolumeInRange(volume);
    current = nullptr;
  }
  // The game's music, kept for everyone, holds the stream (at most two, the
  // fading one and this): charged to nobody, so no script's account keeps it
  // once the menu that asked for the song is gone.
  const PLATHEAPNOBODY nobody;
  current = new (std::nothrow) DS2STREAM(path);
  if (current) {
    current->Play();
    // Starts silent; Crossfade brings it up from level 0.
    current->SetVolume(0);
  }
  fadeInLevel = 0;
  strncpy(song, path, sizeof(song) - 1);
  // strncpy leaves no terminator when the path fills the buffer.
  song[sizeof(song) - 1] = 0;
}

void ENTMUSIC::SetVolume(float v) {
  v = MusicVolumeInRange(v);
  if (current)
    current->SetVolume(v);
  volume = v;
}

void ENTMUSIC::SkipFadeIn() {
  volume = MusicVolumeInRange(volume);
  // Staying just below volume keeps the fade-in test in Crossfade true, so it sets the final gain:
  // 0.8 gives 0.79, and a step of 0.016 then stops at 0.8.
  fadeInLevel = volume - 0.01f;
  if (current)
    current->SetVolume(fadeInLevel);
}

static ENTMUSIC *MusicFind(ENTBASE *entity) {
  return EntFindNamed<ENTMUSIC>(entity, "Music");
}

ENTMUSIC *MusicPlaySong(ENTBASE *entity, const char *path) {
  ENTMUSIC *music = MusicFind(entity);
  if (music)
    music->PlaySong(path);
  return music;
}

void MusicSetVolume(ENTBASE *entity, float volume) {
  if (ENTMUSIC *music = MusicFind(entity))
    music->SetVolume(volume);
}

void MusicSkipFadeIn(ENTBASE *entity) {
  if (ENTMUSIC *music = MusicFind(entity))
    music->SkipFadeIn();
}
