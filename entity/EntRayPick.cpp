/*
 * Keeps the nearest hit across repeated calls on one query, whose distance shrinks with each
 * nearer entity.
 */
#include "entity/EntRayPick.h"

#include "entity/EntBase.h"

bool EntRayPickTest(ENTBASE *entity, EntRayQuery *query) {
  float distance = 0;
  if (!entity->RayTest(&query->origin, &query->direction, &distance))
    return false;
  if (distance < query->distance) {
    query->hit = entity;
    query->distance = distance;
  }
  return true;
}
