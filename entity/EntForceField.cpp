/*
 * Computes the force at a point in two separate ways. EntForceAt blends a field's strength by
 * distance between two radii, while EntForceVector picks a rule by the record's kind and leaves
 * the whirl to a helper. Both only read their field or record and write the result through out.
 */
#include "entity/EntForceField.h"

float EntForceAt(const ENTFORCEFIELD *field, const VECTOR3 *point, VECTOR3 *out) {
  VECTOR3 offset;
  Vec3Sub(point, &field->centre, &offset);
  if (field->horizontal)
    offset.y = 0.0f;
  const float distance = offset.Length();
  out->Set(0.0f, 0.0f, 0.0f);
  // Written as a negated <= so that a NaN distance also ends here with the zero vector.
  if (!(distance <= field->outerRadius))
    return 0.0f;
  // Falls from full strength at the inner radius to none at the outer one
  // (rising towards the outer edge, as first described, would jump from full
  // to nothing at the inner radius).
  float strength = field->strength;
  // With strength 10, inner 2 and outer 6, distance 3 gives 10 * (6 - 3) / (6 - 2) = 7.5. The
  // second test keeps equal radii from dividing by zero.
  if (distance > field->innerRadius && field->outerRadius > field->innerRadius)
    strength *= (field->outerRadius - distance) / (field->outerRadius - field->innerRadius);
  VECTOR3 direction = field->radial ? offset : field->direction;
  if (field->horizontal)
    direction.y = 0.0f;
  Vec3Normalize(&direction);
  direction.Scaled(out, strength);
  return strength;
}

static void EntForceWhirl(VECTOR3 *out, const ENTFORCE *record, const VECTOR3 *point) {
  const float kStill = 4.0f;
  VECTOR3 offset(point->x - record->centre.x, 0.0f, point->z - record->centre.z);
  float distance = Vec3Length(&offset);
  if (distance > record->radius || distance < kStill)
    return;
  VECTOR3 up(0.0f, 1.0f, 0.0f), push;
  Vec3Normalize(&offset);
  // An offset along +x crossed with up gives a push along +z, at a right angle to the line from
  // the centre.
  Vec3Cross(&offset, &up, &push);
  Vec3Normalize(&push);
  push.Scaled(out, record->strength);
}

int EntForceVector(VECTOR3 *out, const ENTFORCE *record, const VECTOR3 *point) {
  VECTOR3 constant;
  record->direction.Scaled(&constant, record->strength);
  bool inRect = point->x >= record->rectMin[0] && point->x <= record->rectMax[0] &&
                point->z >= record->rectMin[1] && point->z <= record->rectMax[1];
  switch (record->kind) {
  case ENT_FORCE_CONSTANT:
    *out = constant;
    return 1;
  case ENT_FORCE_SPHERE:
    *out = Vec3Distance(point, &record->centre) <= record->radius ? constant : VECTOR3(0.0f, 0.0f, 0.0f);
    return 1;
  case ENT_FORCE_RECT:
    *out = inRect ? constant : VECTOR3(0.0f, 0.0f, 0.0f);
    return 1;
  case ENT_FORCE_WHIRL:
    // Cleared first because EntForceWhirl returns without writing when the point is too near or
    // too far.
    out->Set(0.0f, 0.0f, 0.0f);
    EntForceWhirl(out, record, point);
    return 1;
  case ENT_FORCE_NONE6:
  case ENT_FORCE_NONE11:
    out->Set(0.0f, 0.0f, 0.0f);
    return 1;
  }
  return 0;
}
