// The two sounds every pickup class (coin, treasure) loads for all its
// entities when it is declared: the landing and the collect sound. Each
// class keeps its own set; the samples themselves are shared by name.
#pragma once

class DS2SAMPLE;

enum { PICKUP_LANDED, PICKUP_COLLECT, PICKUP_SOUNDS };

struct PICKUPSOUNDS {
  DS2SAMPLE *samples[PICKUP_SOUNDS];

  void Load();     // relative to the data folder; a missing file plays nothing
  void Release();  // both given back
  // Once, on the effects group at full volume; nothing without the sample.
  void Play(int which, float pitch) const;
  // Counts delay down while it is above 0; the collect sound plays in the
  // step that takes it to 0 or below (exactly 0 included, so it never
  // goes unheard).
  void StepCollect(float *delay, float dt) const;
};
