// A random generator object with pluggable seed and draw functions: integer
// ranges, unit floats, a bell-shaped draw and a bias around a value. The
// default object draws from the engine's generator (SlSys.h).
#pragma once

#include <cstdint>

typedef int (*RANDDRAWFN)();         // one draw in 0..maximum
typedef void (*RANDSEEDFN)(uint32_t); // reseeds the draw function

class RANDGEN {
public:
  RANDDRAWFN draw;
  RANDSEEDFN seedFunction;
  uint32_t seed;
  uint32_t maximum; // the largest draw; 0x7FFF by default

  RANDGEN(uint32_t seed, uint32_t maximum, RANDSEEDFN seedFunction, RANDDRAWFN draw);
  RANDGEN(RANDSEEDFN seedFunction, RANDDRAWFN draw); // time seed, maximum 0x7FFF
  RANDGEN();                                          // the engine's generator

  static uint32_t TimeSeed(); // calendar time in seconds
  void SetSeed(uint32_t s) { seed = s; } // no reseeding
  uint32_t SeedFromTime();               // stores the time seed; no reseeding
  void Seed(uint32_t s) { seedFunction(s); }

  int Next() { return draw(); }
  float NextUnit();                       // 0..1 inclusive
  int NextIntRange(int a, int b);         // a..b inclusive
  float NextFloatRange(float a, float b); // a..b
  float NextBell();                       // 0..1, clustered around 0.5
  // 0 for x <= 0, 1 for x >= 1, else spread around x by the bell.
  float Bias(float x);
};
