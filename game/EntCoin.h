// The coin "Coin": a small spinning gold, silver or bronze model (chosen by
// its value) that hops out of the ground or a fountain, lies for a while,
// blinks and removes itself. A shot reports it (GE_COINHIT); the rules
// entity credits it and calls Collect: a coin still in the air the first
// time is knocked up again with a tumble (a juggle) and can be hit once
// more; otherwise it rises, spins, fades and goes. A coin being collected
// or removed cannot be hit. Time is the game step given to Update.
// Window thread only.
#pragma once

#include <cstdint>

#include "world/StaticObject.h"

enum {
  COIN_NONE = 0,
  COIN_LAUNCH = 1,
  COIN_REST = 2,
  COIN_BLINK = 3,
  COIN_COLLECT = 4,
  COIN_REMOVE = 5,
};

// Ground modes: the terrain under the coin, the coin's own height, or 0.
enum { COIN_GROUND_TERRAIN, COIN_GROUND_POSITION, COIN_GROUND_ZERO };

class ENTCOIN : public STATICOBJECT {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // Reset, collision categories 0x2000, visFactor 10; 0
  // Model by value, launch, ground height, up by rest height + 0.25; 0.
  int Start() override;
  int Destroy() override;
  int Update(float dt) override;  // 0 once it has removed itself
  int Draw() override;
  // Not while collected or removed; against the world box, the distance
  // from the origin to the coin's position.
  bool RayTest(const VECTOR3 *origin, const VECTOR3 *direction, float *distance) override;

  void SetGroundMode(int mode) { groundMode = mode; }
  void SetValue(int v) { value = v; }
  void SetRestHeight(float h) { restHeight = h; }
  void SetVelocity(const VECTOR3 *v) override { velocity = *v; }
  void SetRestTime(float seconds) { restTime = seconds; }
  int GetValue() const { return value; }
  int GetJuggles() const { return juggles; }
  int GetState() const { return state; }
  void Collect();  // the hit
  void SetState(int newState);
  // The motion and timing fields back to their start values; the value,
  // the position and the ground height stay.
  void Reset();

  // The model file a value shows: gold from 400, bronze below 200, else silver.
  static const char *ModelFor(int value);

  int32_t value;
  int32_t groundMode;
  float groundHeight;
  float restHeight;
  VECTOR3 velocity;
  float spinY, spinX, spinRateX;
  int32_t state;
  float restTime;
  float blinkTime;
  float blinkTimer;
  bool shown;
  float fade;
  bool airborne;
  int32_t juggles;
  float collectTimer;
  float collectSoundDelay;
  bool remove;

private:
  void EnterState(int s);
  void UpdateState(float dt);
  void BuildMatrix();
};

intptr_t EcCoin(EntNode *node, int kind, int a, void *p, int b);
