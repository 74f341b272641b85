/*
 * Turns named nodes of a model by angles kept in each object's slots. Names are set after a reset
 * and then bound to nodes; the angles advance with time, and each draw is bracketed by attach and
 * detach.
 */
#include "world/ModelSpin.h"

#include <cstring>

#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3Node.h"

void SpinNodesReset(SPINNODE *slots, int count) {
  for (int i = 0; i < count; ++i) {
    slots[i].node = nullptr;
    slots[i].name[0] = 0;
    slots[i].axis = 0;
    slots[i].rate = 0;
    slots[i].angle = 0;
    Mat4Identity(&slots[i].turn);
  }
}

void SpinNodesBind(SPINNODE *slots, int count, MDL3EX *model) {
  // The search starts at the geometry's first node.
  MDL3NODE *root = model && model->geometry ? &model->geometry->nodes[0] : nullptr;
  for (int i = 0; i < count; ++i)
    slots[i].node = root && slots[i].name[0] ? Mdl3FindNode(root, slots[i].name) : nullptr;
}

void SpinNodesAdvance(SPINNODE *slots, int count, float dt) {
  // Unbound slots advance too, so a node bound later takes up the angle reached by then.
  for (int i = 0; i < count; ++i)
    slots[i].angle += slots[i].rate * dt;
}

void SpinNodesAttach(SPINNODE *slots, int count) {
  for (int i = 0; i < count; ++i) {
    SPINNODE &s = slots[i];
    if (!s.node)
      continue;
    // Rebuilt from the whole angle each time, so rounding errors do not pile up in the matrix.
    Mat4Identity(&s.turn);
    if (s.axis == 0)
      Mat4RotateX(&s.turn, s.angle);
    else if (s.axis == 1)
      Mat4RotateY(&s.turn, s.angle);
    else
      Mat4RotateZ(&s.turn, s.angle);
    Mdl3NodeSetExtraMatrix(s.node, &s.turn);
  }
}

void SpinNodesDetach(SPINNODE *slots, int count) {
  for (int i = 0; i < count; ++i)
    if (slots[i].node)
      Mdl3NodeClearExtraMatrix(slots[i].node);
}
