/*
 * Gives one fence point its collision shape: the box of a post, or an oriented box reaching to the
 * next point. Start runs Refresh, which settles the height and the post's world box and then has
 * the parent group refresh. SetSegment fills matrix, inverse and both boxes, and hasSegment tells
 * the collision test which shape holds.
 */
#include "world/FenceLine.h"

#include <cmath>

#include "Src/MathBox3Hit.h"
#include "Src/MathMat4Inverse.h"
#include "world/FenceGroup.h"

const EntClassInfo FENCELINE::classInfo("FENCELINE", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS FENCELINE::statics("FenceLine");

namespace {

void FenceLineDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Coordinates:");
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
  db.AddInt("clsnCats", VAR2_OFFSET(ENTTYPICAL, collisionCats), 0, VF_DEFAULT);
  db.AddCommand("Start", EntCmdStart, VF_DEFAULT);
}

}  // namespace

intptr_t EcFenceLine(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&FENCELINE::statics, EntMake<FENCELINE>, FenceLineDeclare, node, kind, a, p, b);
}

int FENCELINE::Init(EntNode *node) {
  ENTBASE::Init(node);
  if (varDb)
    varDb->ResetDefaults(this);
  position.Set(0, 0, 0);
  Mat4Identity(&matrix);
  localBox.min.Set(-1, -1, -1);
  localBox.max.Set(1, 1, 1);
  hasSegment = false;
  flags &= ~(EF_PICKUPABLE | EF_PASSABLE);
  return 0;
}

int FENCELINE::Start() {
  ENTTYPICAL::Start();
  Refresh();
  return 0;
}

// The height comes first, since the post's box and the group's segments start from position.y.
// Without terrain, y stays as it was.
int FENCELINE::Refresh() {
  ENTTYPICAL::Start();
  if (ENTBASE *ground = GetTerrain())
    EntTerrainGetHeight(ground, &position, &position.y);
  worldBox.min.Set(position.x - 0.5f, position.y, position.z - 0.5f);
  worldBox.max.Set(position.x + 0.5f, position.y + 4, position.z + 0.5f);
  ENTBASE *group = GetParent();
  if (group && group->IsKindOf(&FENCEGROUP::classInfo))
    group->Refresh();
  return 1;
}

void FENCELINE::SetSegment(const VECTOR3 *end, float height) {
  VECTOR3 forward, side, up;
  Vec3Sub(end, &position, &forward);
  const float length = Vec3Length(&forward);
  const VECTOR3 vertical(0, 1, 0);
  Vec3Cross(&forward, &vertical, &side);
  // Negated comparisons send NaN here too. The side's length is measured against the segment's, so
  // the second test is of steepness, not size.
  if (!(length > 1e-6f) || !(Vec3Length(&side) > 1e-6f * length)) {
    hasSegment = false;  // no length, or straight up: no plane to meet
    return;
  }
  Vec3Scale(&forward, 1 / length);
  Vec3Normalize(&side);
  // For an end 5 units along +z, side is (-1, 0, 0), up (0, 1, 0) and forward (0, 0, 1).
  Vec3Cross(&side, &forward, &up);
  Mat4Identity(&matrix);
  const VECTOR3 *axes[3] = {&side, &up, &forward};
  for (int row = 0; row < 3; ++row) {
    matrix.m[row][0] = axes[row]->x;
    matrix.m[row][1] = axes[row]->y;
    matrix.m[row][2] = axes[row]->z;
  }
  matrix.m[3][0] = position.x;
  matrix.m[3][1] = position.y;
  matrix.m[3][2] = position.z;
  Mat4InvertRigid(&matrix, &inverse);
  localBox.min.Set(-1.5f, -1 - height, 0);
  localBox.max.Set(1.5f, height + 1, length);
  // This replaces the post's box, which Refresh sets again.
  Box3Transform(&localBox, &matrix, &worldBox);
  hasSegment = true;
}

int FENCELINE::TestCollisionExact(EntCollisionQuery *q) {
  if (q->kind != ENT_QUERY_SEGMENT || !hasSegment)
    return ENTTYPICAL::TestCollision(q);  // the world box
  if (q->querier == this)
    return 0;
  SEG3 seg;
  Seg3Set(&seg, &q->start, &q->end);
  if (!Box3HitSegmentTransformed(&seg, &worldBox, &localBox, &matrix, &inverse))
    return 0;
  q->hit = this;
  return 1;
}

int FENCELINE::GetContact(EntCollisionQuery *q) {
  VECTOR3 at(position), offset;
  if (q->querier)
    q->querier->CopyPos(&at);
  Vec3Sub(&at, &position, &offset);
  const VECTOR3 side(matrix.m[0][0], matrix.m[0][1], matrix.m[0][2]);
  const float d = Vec3Dot(&offset, &side);
  q->normal = side;
  // A querier 2 units towards +x of a segment along +z gives d = -2, so the normal turns to (1, 0,
  // 0) and the distance is 2. Without a querier d is 0.
  if (!(d > 0))
    Vec3Scale(&q->normal, -1);
  q->distance = std::fabs(d);
  return 1;
}
