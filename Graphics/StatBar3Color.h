// A bar that fills from x0 by value x (x1 - x0) over a background and turns
// from green to yellow to red as its value passes the two levels. Callers
// set the fields directly. All bars share the built-in "Color" shader, found
// by the first bar made and given back by the last one gone (a bar made
// before the built-in shaders exist draws nothing). Window thread only.
#pragma once

#include <cstdint>

class STATBAR3COLOR {
public:
  STATBAR3COLOR();
  ~STATBAR3COLOR();
  STATBAR3COLOR(const STATBAR3COLOR &) = delete;
  STATBAR3COLOR &operator=(const STATBAR3COLOR &) = delete;

  // Red above redLevel, else yellow above yellowLevel, else green.
  uint32_t GetFillColor() const;
  float GetFillX1() const { return x0 + (x1 - x0) * value; }
  // The background quad, then the filled part in its colour, at z = 1.
  void Draw() const;

  float x0 = -1, y0 = 1, x1 = 1, y1 = -1;
  float yellowLevel = 0.75f;
  float redLevel = 0.9f;
  uint32_t backgroundColor = 0xFF707070u;
  uint32_t greenColor = 0xFF00FF00u;
  uint32_t yellowColor = 0xFFFFFF00u;
  uint32_t redColor = 0xFFFF0000u;
  float value = 0.5f;
};
