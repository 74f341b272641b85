// Spinning parts of a placed model: named nodes that turn about one of
// their own axes (0 x, 1 y, any other z) at a rate in radians per second,
// the angle growing without wrap. The turn is attached to the shared model
// only around one object's draw, so objects sharing a model each turn its
// nodes by their own angles.
#pragma once

#include <cstdint>

#include "Src/MathMat4.h"
#include "entity/EntBase.h"

class MDL3EX;
struct MDL3NODE;

struct SPINNODE {
  MDL3NODE *node;  // bound by name, null when unbound
  char name[ENT_NAME_MAX + 1];
  int32_t axis;
  float rate;
  float angle;
  MATRIX4 turn;  // attached while drawing
};

void SpinNodesReset(SPINNODE *slots, int count);  // unbound, no names, rate and angle 0
// Each slot to the model's node of its exact name (from the root); an
// empty or unknown name, or no model, leaves the slot unbound.
void SpinNodesBind(SPINNODE *slots, int count, MDL3EX *model);
void SpinNodesAdvance(SPINNODE *slots, int count, float dt);
void SpinNodesAttach(SPINNODE *slots, int count);
void SpinNodesDetach(SPINNODE *slots, int count);
