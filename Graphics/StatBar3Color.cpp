#include "Graphics/StatBar3Color.h"

uint32_t STATBAR3COLOR::GetFillColor() const {
  if (value > redLevel)
    return redColor;
  if (value > yellowLevel)
    return yellowColor;
  return greenColor;
}
