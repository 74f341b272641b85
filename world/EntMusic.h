// The music entity "Music": plays one streamed Ogg Vorbis song at a time and
// crossfades to the next, the old song falling and the new one rising at one
// unit of gain per second of real time (so fades run while the game is
// paused). Menus and the rules never hold it: the Music* functions find the
// entity named "Music" under the entity they are given.
//
// At most two streams exist: the current one and the one fading out.
// Switching again mid-fade drops the fading stream at whatever gain it has.
#pragma once

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class DS2STREAM;

enum { MUSIC_SONG_MAX = 260 };

class ENTMUSIC : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  ~ENTMUSIC() override;  // deletes both streams
  int Init(EntNode *node) override;  // defaults, volume 1; not in the instance list; 0
  int Start() override;              // 1
  int Update(float dt) override;     // the crossfade over the real frame time; 1
  int Destroy() override;            // 0

  // Same song (case ignored): nothing. Otherwise the current stream starts
  // fading out from volume and a new one rises from gain 0.
  void PlaySong(const char *path);
  void SetVolume(float v);  // at once on the current stream; the fade level is kept
  void SkipFadeIn();        // fade-in level volume - 0.01; the next update completes it
  void Crossfade(float seconds);

  char songFile[32];
  float volume;
  char song[MUSIC_SONG_MAX];
  DS2STREAM *current;
  DS2STREAM *fading;
  float fadeRate;
  float fadeOutLevel;
  float fadeInLevel;
};

intptr_t EcMusic(EntNode *node, int kind, int a, void *p, int b);

// Where the music fades read the real frame time; until set (or set null)
// they use the step given to Update.
typedef float (*MUSICREALDELTAFN)();
void MusicSetRealDeltaFn(MUSICREALDELTAFN fn);

// Each searches from entity (callers pass the root) for "Music"; without one
// nothing happens. MusicPlaySong returns the music entity or null.
ENTMUSIC *MusicPlaySong(ENTBASE *entity, const char *path);
void MusicSetVolume(ENTBASE *entity, float volume);
void MusicSkipFadeIn(ENTBASE *entity);
