/*
 * Turns the proportions of one species into a rest pose in stages: bone positions, boxes hung on
 * those bones, then hit spheres. DgAnimalRigMake first derives the shared thicknesses, and each
 * stage reads what the stages before it left in the rig. The order matters, because boxes are
 * placed from bones and the enclosing sphere is measured from the boxes. Bones and boxes are in
 * model space with z up and the feet at z = 0, while zone offsets pass through DgToEngine.
 */
#include "tools/datagen/DgAnimalRig.h"

#include <algorithm>

#include "tools/datagen/DgVec.h"

// Indexed by DGBONE, so the order must follow that enum.
const char *const gDgBoneNames[DGBONE_COUNT] = {
    "Bip01",          "Bip01 Neck",      "Bip01 Head",     "Bip01 Heart",     "Bip01 L Foreleg",
    "Bip01 R Foreleg", "Bip01 L Hindleg", "Bip01 R Hindleg", "Bip01 Tail",
};
// Each parent has a lower index than its child, so one pass in index order meets parents first.
const int gDgBoneParents[DGBONE_COUNT] = {-1, DGBONE_ROOT, DGBONE_NECK, DGBONE_ROOT, DGBONE_ROOT,
                                          DGBONE_ROOT, DGBONE_ROOT, DGBONE_ROOT, DGBONE_ROOT};

namespace {

struct DGSIZES {
  float legHalf, neckHalf, headSide, headUp;
  VECTOR3 headDir;
};

// Outside the winged plan the leg's half width has three ranges: a body width of 0.2 gives 0.15 *
// 0.2 = 0.03, a width of 0.25 gives the flat 0.035, and a width of 1 gives 0.12.
DGSIZES DgSizes(const DGANIMALKIND &k) {
  DGSIZES s;
  // The floors keep the big animals' limbs stout and leave the small ones slender.
  s.legHalf = k.plan == DGPLAN_WINGS ? k.bodyWidth * 0.05f
                                     : std::max(std::min(0.035f, k.bodyWidth * 0.15f), k.bodyWidth * 0.12f);
  s.neckHalf = std::max(0.015f, std::min(k.bodyWidth, k.bodyHeight) * 0.2f);
  // Equals the smaller of 0.3 head lengths and 0.36 body widths, so a long head on a narrow body
  // stays narrower than the body.
  s.headSide = k.headLength * 0.3f * std::min(1.0f, 1.2f * k.bodyWidth / k.headLength);
  s.headUp = k.headLength * 0.28f * std::min(1.0f, k.bodyHeight / k.headLength);
  s.headDir = DgForwardUp(-k.headDroop);
  return s;
}

void DgSkeleton(const DGANIMALKIND &k, const DGSIZES &s, VECTOR3 *bone) {
  const float L = k.bodyLength, T = k.bodyHeight, W = k.bodyWidth;
  // The root is the middle of the body box, which puts the belly at legLength. Legs of 1 and a
  // body height of 0.5 give a root height of 1.25.
  const VECTOR3 root(0, 0, k.legLength + T / 2);
  bone[DGBONE_ROOT] = root;
  // Pulled in by the neck's half size, so the neck box starts inside the body's upper front edge.
  bone[DGBONE_NECK] = DgAdd(root, VECTOR3(0, L / 2 - s.neckHalf, T / 2 - s.neckHalf));
  bone[DGBONE_HEAD] = DgAdd(bone[DGBONE_NECK], DgScale(DgForwardUp(k.neckAngle), k.neckLength));
  bone[DGBONE_HEART] = DgAdd(root, VECTOR3(0, L * 0.22f, -T * 0.12f));
  // The hips lie a fifth of the body height above the belly, so the leg boxes start inside the
  // body and leave no gap.
  const float x = W / 2 - s.legHalf, y = L / 2 - s.legHalf * 1.4f, z = root.z - T * 0.3f;
  bone[DGBONE_LEG_LF] = VECTOR3(-x, y, z);
  bone[DGBONE_LEG_RF] = VECTOR3(x, y, z);
  bone[DGBONE_LEG_LR] = VECTOR3(-x, -y, z);
  bone[DGBONE_LEG_RR] = VECTOR3(x, -y, z);
  if (k.plan == DGPLAN_WINGS) {
    // The front pair are the wings' shoulders high on the flanks; the legs
    // stand under the middle.
    const float shoulder = W * 0.45f, forward = L * 0.12f, high = root.z + T * 0.3f;
    // Replaces the four-legged positions set above, so this block must come after them.
    bone[DGBONE_LEG_LF] = VECTOR3(-shoulder, forward, high);
    bone[DGBONE_LEG_RF] = VECTOR3(shoulder, forward, high);
    bone[DGBONE_LEG_LR] = VECTOR3(-W * 0.25f, -L * 0.05f, z);
    bone[DGBONE_LEG_RR] = VECTOR3(W * 0.25f, -L * 0.05f, z);
  }
  bone[DGBONE_TAIL] = DgAdd(root, VECTOR3(0, -L / 2, T * 0.3f));
}

void DgHorns(const DGANIMALKIND &k, const DGSIZES &s, const VECTOR3 &head, std::vector<DGPART> *parts) {
  const float len = k.hornLength;
  // Just short of the head box's front end at 1.0 head length, so a beak or trunk starts inside
  // the head.
  const VECTOR3 nose = DgAdd(head, DgScale(s.headDir, k.headLength * 0.9f));
  switch (k.horn) {
  case DGHORN_PAIR:
    for (float side : {-1.0f, 1.0f}) {
      VECTOR3 a = DgAdd(head, VECTOR3(side * s.headSide * 0.6f, k.headLength * 0.15f, s.headUp * 0.8f));
      VECTOR3 b = DgAdd(a, DgScale(DgUnit(VECTOR3(side * 0.2f, -0.5f, 0.85f)), len));
      parts->push_back({DGBONE_HEAD, a, b, 0.02f + len * 0.04f, 0.02f + len * 0.04f});
    }
    break;
  case DGHORN_NOSE: {
    VECTOR3 a = DgAdd(nose, VECTOR3(0, 0, s.headUp * 0.8f));
    parts->push_back({DGBONE_HEAD, a, DgAdd(a, DgScale(DgUnit(VECTOR3(0, 0.25f, 1)), len)), len * 0.2f, len * 0.2f});
    break;
  }
  case DGHORN_TRUNK:
    parts->push_back({DGBONE_HEAD, nose, DgAdd(nose, DgScale(DgUnit(VECTOR3(0, 0.15f, -1)), len)),
                      k.headLength * 0.12f, k.headLength * 0.12f});
    break;
  case DGHORN_BEAK:
    parts->push_back({DGBONE_HEAD, nose, DgAdd(nose, DgScale(s.headDir, len)), s.headSide * 0.45f, s.headUp * 0.35f});
    break;
  default:
    break;
  }
}

void DgParts(const DGANIMALKIND &k, const DGSIZES &s, const VECTOR3 *bone, std::vector<DGPART> *parts) {
  const float L = k.bodyLength;
  const VECTOR3 &root = bone[DGBONE_ROOT], &head = bone[DGBONE_HEAD];
  parts->push_back({DGBONE_ROOT, DgAdd(root, VECTOR3(0, -L / 2, 0)), DgAdd(root, VECTOR3(0, L / 2, 0)),
                    k.bodyWidth / 2, k.bodyHeight / 2});
  parts->push_back({DGBONE_NECK, bone[DGBONE_NECK], head, s.neckHalf, s.neckHalf});
  // Starts a tenth of a head length behind the bone to overlap the end of the neck.
  parts->push_back({DGBONE_HEAD, DgSub(head, DgScale(s.headDir, k.headLength * 0.1f)),
                    DgAdd(head, DgScale(s.headDir, k.headLength)), s.headSide, s.headUp});
  const bool wings = k.plan == DGPLAN_WINGS;
  for (int leg = DGBONE_LEG_LF; leg <= DGBONE_LEG_RR; ++leg) {
    const VECTOR3 &hip = bone[leg];
    // In the winged plan the front leg bones carry wings; the hind pair goes on to the ordinary
    // leg boxes below.
    if (wings && leg <= DGBONE_LEG_RF) {
      // Spread flat, swept a little back: the chord across, thin upward.
      const float side = leg == DGBONE_LEG_LF ? -1.0f : 1.0f;
      const VECTOR3 tip = DgAdd(hip, VECTOR3(side * k.wingLength, -k.wingLength * 0.25f, 0));
      parts->push_back({leg, hip, tip, L * 0.22f, 0.015f});
      continue;
    }
    parts->push_back({leg, hip, VECTOR3(hip.x, hip.y, 0), s.legHalf, s.legHalf});
  }
  if (wings) {
    parts->push_back({DGBONE_TAIL, bone[DGBONE_TAIL],
                      DgAdd(bone[DGBONE_TAIL], DgScale(DgForwardUp(-165), L * 0.35f)), k.bodyWidth * 0.35f, 0.015f});
  } else {
    const float tailHalf = std::max(std::min(0.02f, k.bodyWidth * 0.1f), s.legHalf * 0.4f);
    parts->push_back({DGBONE_TAIL, bone[DGBONE_TAIL],
                      DgAdd(bone[DGBONE_TAIL], DgScale(DgForwardUp(-120), L * 0.35f)), tailHalf, tailHalf});
  }
  DgHorns(k, s, head, parts);
}

// The farthest box corner from the root, as the enclosing zone's reach.
float DgReach(const DGANIMALRIG &rig) {
  // Needs the parts filled in first. Each box end counts with its distance from the root plus the
  // larger of its half sizes.
  float reach = 0;
  for (const DGPART &p : rig.parts)
    for (const VECTOR3 &end : {p.a, p.b})
      reach = std::max(reach, DgLen(DgSub(end, rig.bone[DGBONE_ROOT])) + std::max(p.halfSide, p.halfUp));
  return reach;
}

void DgZones(const DGANIMALKIND &k, const DGSIZES &s, DGANIMALRIG *rig) {
  const VECTOR3 *bone = rig->bone;
  // The order of the pushes is the zone numbering, and a zone limit keeps the front of the list.
  // With at most five body spheres there are at most nine zones.
  std::vector<DGZONE> &zones = rig->zones;
  // A fifth more than the rest pose reaches, for rearing and running poses.
  zones.push_back({DGBONE_ROOT, VECTOR3(0, 0, 0), DgReach(*rig) * 1.2f});
  // Centre 0.45 and radius 0.55 reach from -0.1 to 1.0 head lengths, the same span as the head
  // box.
  zones.push_back({DGBONE_HEAD, DgToEngine(DgScale(s.headDir, k.headLength * 0.45f)), k.headLength * 0.55f});
  zones.push_back({DGBONE_HEART, VECTOR3(0, 0, 0), std::min(k.bodyHeight, k.bodyWidth) * 0.3f});
  const float thick = std::max(k.bodyWidth, k.bodyHeight);
  // A body 2 long and 0.8 thick gives 2.5 + 0.5, so 3 spheres. Their radius is 0.8 * 0.55 = 0.44
  // and their centres are at -0.67, 0 and 0.67, so neighbours overlap.
  const int spheres = std::clamp(static_cast<int>(k.bodyLength / thick + 0.5f), 2, 5);
  // At least 15 cm, so that the small species stay a fair target.
  const float radius = std::max(0.15f, std::max(thick, k.bodyLength / spheres) * 0.55f);
  for (int i = 0; i < spheres; ++i) {
    const float y = -k.bodyLength / 2 + k.bodyLength * (i + 0.5f) / spheres;
    zones.push_back({DGBONE_ROOT, DgToEngine(VECTOR3(0, y, 0)), radius});
  }
  const VECTOR3 halfNeck = DgScale(DgSub(bone[DGBONE_HEAD], bone[DGBONE_NECK]), 0.5f);
  zones.push_back({DGBONE_NECK, DgToEngine(halfNeck), std::max(s.neckHalf * 1.5f, k.neckLength * 0.3f)});
}

}  // namespace

void DgAnimalRigMake(const DGANIMALKIND &kind, DGANIMALRIG *out) {
  const DGSIZES sizes = DgSizes(kind);
  DgSkeleton(kind, sizes, out->bone);
  // Cleared so that a rig used again keeps nothing of the species before.
  out->parts.clear();
  DgParts(kind, sizes, out->bone, &out->parts);
  out->zones.clear();
  DgZones(kind, sizes, out);
}
