#include "entity/EntForceField.h"

float EntForceAt(const ENTFORCEFIELD *field, const VECTOR3 *point, VECTOR3 *out) {
  VECTOR3 offset;
  Vec3Sub(point, &field->centre, &offset);
  if (field->horizontal)
    offset.y = 0.0f;
  const float distance = offset.Length();
  out->Set(0.0f, 0.0f, 0.0f);
  if (!(distance <= field->outerRadius))
    return 0.0f;
  // Falls from full strength at the inner radius to none at the outer one
  // (rising towards the outer edge, as first described, would jump from full
  // to nothing at the inner radius).
  float strength = field->strength;
  if (distance > field->innerRadius && field->outerRadius > field->innerRadius)
    strength *= (field->outerRadius - distance) / (field->outerRadius - field->innerRadius);
  VECTOR3 direction = field->radial ? offset : field->direction;
  if (field->horizontal)
    direction.y = 0.0f;
  Vec3Normalize(&direction);
  direction.Scaled(out, strength);
  return strength;
}
