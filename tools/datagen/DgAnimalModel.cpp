/*
 * Turns one kind into the files of a skinned Cal3D model: skeleton, mesh, one animation per clip,
 * two materials and the hide texture, plus the ini text that names the model's parts.
 * DgAnimalRigMake supplies the bone positions, box parts and zones. Bones rest unrotated, each
 * part is a box fixed to one bone, and motion comes from sampling DgClipPose into keyframes.
 * Skeleton, mesh and tracks share the bone indices, and the ini numbers the animations in clip
 * order, so neither order can change in one place alone.
 */
#include "tools/datagen/DgAnimalModel.h"

#include <cal3d/cal3d.h>
#include <cal3d/corekeyframe.h>
#include <cal3d/coretrack.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "Graphics/CalCoreModelEx.h"
#include "Src/Image.h"
#include "tools/datagen/DgAnimalClips.h"
#include "tools/datagen/DgAnimalHide.h"
#include "tools/datagen/DgAnimalRig.h"
#include "tools/datagen/DgDds.h"
#include "tools/datagen/DgVec.h"

namespace {

// Quaternions that turn vectors the usual way (q v q*). Cal3D turns a
// vector by the conjugate, so it is given the conjugate.
struct DGQUAT {
  float x, y, z, w;
};

// The axis must have length 1, or the result is not a pure rotation. Half the angle goes in
// because q v q* applies the quaternion twice.
DGQUAT DgTurn(float ax, float ay, float az, float angle) {
  float s = std::sin(angle / 2);
  return {ax * s, ay * s, az * s, std::cos(angle / 2)};
}

// The turn b, then a.
DGQUAT DgThen(const DGQUAT &a, const DGQUAT &b) {
  // This is the product a b. In q v q* the right-hand factor meets the vector first, so swapping
  // the arguments changes the pose.
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

CalQuaternion DgCal(const DGQUAT &q) { return CalQuaternion(-q.x, -q.y, -q.z, q.w); }
CalVector DgCal(const VECTOR3 &v) { return CalVector(v.x, v.y, v.z); }

// The rig holds bone positions in model space, but Cal3D wants them relative to the parent. A bone
// without a parent keeps its own position.
VECTOR3 DgRestLocal(const DGANIMALRIG &rig, int bone) {
  int parent = gDgBoneParents[bone];
  return parent < 0 ? rig.bone[bone] : DgSub(rig.bone[bone], rig.bone[parent]);
}

bool DgWriteSkeleton(const DGANIMALRIG &rig, const std::string &path) {
  CalCoreSkeletonPtr skeleton = new CalCoreSkeleton();
  for (int b = 0; b < DGBONE_COUNT; ++b) {
    CalCoreBone *bone = new CalCoreBone(gDgBoneNames[b]);
    bone->setParentId(gDgBoneParents[b]);
    bone->setTranslation(DgCal(DgRestLocal(rig, b)));
    bone->setRotation(CalQuaternion(0, 0, 0, 1));
    // The bone-space transform carries a model-space vertex into the bone's frame. With no rest
    // rotation it is just minus the bone's position: a vertex at y 0.9 on a bone at y 0.7 lands at
    // 0.2.
    bone->setTranslationBoneSpace(DgCal(DgScale(rig.bone[b], -1)));
    bone->setRotationBoneSpace(CalQuaternion(0, 0, 0, 1));
    bone->setCoreSkeleton(skeleton.get());
    // Ids are handed out in the order of adding, which keeps them equal to the indices used for
    // parents, vertex influences and tracks.
    skeleton->mapCoreBoneName(skeleton->addCoreBone(bone), gDgBoneNames[b]);
  }
  // Children are linked in a second pass, when every bone can be looked up. Starting at 1 takes
  // bone 0 to be the only one without a parent.
  for (int b = 1; b < DGBONE_COUNT; ++b)
    skeleton->getCoreBone(gDgBoneParents[b])->addChildId(b);
  return CalSaver::saveCoreSkeleton(path, skeleton.get());
}

// The box's corner (i, j, k): k picks the end, i and j the sides.
struct DGBOX {
  VECTOR3 axis[3];  // side, up, along
  VECTOR3 corner[8];
  VECTOR3 centre;
};

// Builds a right-angled frame around the line from a to b, which must be distinct points. The
// helper axis switches from x to y when the part runs nearly along x, where the cross product
// would shrink towards zero. A part along +y gets side (1, 0, 0) and up (0, 0, -1), so up need not
// point upwards in the model.
DGBOX DgBox(const DGPART &p) {
  DGBOX box;
  VECTOR3 along = DgUnit(DgSub(p.b, p.a));
  VECTOR3 across = std::fabs(along.x) > 0.9f ? VECTOR3(0, 1, 0) : VECTOR3(1, 0, 0);
  VECTOR3 up = DgUnit(DgCross(along, across));
  VECTOR3 side = DgUnit(DgCross(up, along));
  box.axis[0] = side;
  box.axis[1] = up;
  box.axis[2] = along;
  for (int c = 0; c < 8; ++c) {
    // The bits of c choose the corner: c = 5 gives i = 1, j = 0, k = 1, which is the plus side,
    // the minus up side and end b.
    int i = c & 1, j = (c >> 1) & 1, k = c >> 2;
    VECTOR3 end = k ? p.b : p.a;
    box.corner[c] = DgAdd(end, DgAdd(DgScale(side, (2 * i - 1) * p.halfSide), DgScale(up, (2 * j - 1) * p.halfUp)));
  }
  box.centre = DgScale(DgAdd(p.a, p.b), 0.5f);
  return box;
}

// Each face: its four corners in turn, and the axes its texture follows.
struct DGFACE {
  int corner[4];
  int u, v;
};
// Neighbouring corners in each list differ in one bit, so the four trace the face's outline
// without crossing. The winding is not uniform here; DgOutwardOrder settles it for each face.
const DGFACE kFaces[6] = {
    {{0, 2, 6, 4}, 2, 1}, {{1, 3, 7, 5}, 2, 1}, {{0, 1, 5, 4}, 2, 0},
    {{2, 3, 7, 6}, 2, 0}, {{0, 1, 3, 2}, 0, 1}, {{4, 5, 7, 6}, 0, 1},
};

// Corners in an order whose triangles face outward once drawn: the engine
// draws the model with y and z exchanged and keeps clockwise faces.
void DgOutwardOrder(const VECTOR3 *v, const VECTOR3 &normal, int *order) {
  // The test is made in engine space because exchanging two axes mirrors the model and reverses
  // every winding. The backward order keeps corner 0 and runs the other way round.
  VECTOR3 e1 = DgSub(DgToEngine(v[1]), DgToEngine(v[0])), e2 = DgSub(DgToEngine(v[2]), DgToEngine(v[0]));
  bool outward = DgDot(DgCross(e1, e2), DgToEngine(normal)) > 0;
  const int forward[4] = {0, 1, 2, 3}, backward[4] = {0, 3, 2, 1};
  for (int i = 0; i < 4; ++i)
    order[i] = outward ? forward[i] : backward[i];
}

// Each face gets four vertices of its own, since a corner shared by three faces would need three
// normals and texture positions. The vertex and face counters run on from box to box, so each part
// fills the slots after the last.
void DgAddBox(const DGPART &part, float tile, CalCoreSubmesh *submesh, int *vertex, int *face) {
  const DGBOX box = DgBox(part);
  for (const DGFACE &f : kFaces) {
    VECTOR3 v[4];
    for (int i = 0; i < 4; ++i)
      v[i] = box.corner[f.corner[i]];
    VECTOR3 mid = DgScale(DgAdd(DgAdd(v[0], v[1]), DgAdd(v[2], v[3])), 0.25f);
    VECTOR3 normal = DgUnit(DgSub(mid, box.centre));
    int order[4];
    DgOutwardOrder(v, normal, order);
    const int first = *vertex;
    for (int i = 0; i < 4; ++i) {
      const VECTOR3 &p = v[order[i]];
      CalCoreSubmesh::Vertex out;
      out.position = DgCal(p);
      out.normal = DgCal(normal);
      out.collapseId = -1;
      out.faceCollapseCount = 0;
      // A single influence of full weight moves the whole box rigidly with its bone.
      out.vectorInfluence.push_back({part.bone, 1.0f});
      submesh->setVertex(*vertex, out);
      // Positions are measured along the box's axes in world units, so the hide keeps one scale on
      // large and small parts: 1.6 units at a tile of 0.8 show two repeats.
      CalCoreSubmesh::TextureCoordinate uv = {DgDot(p, box.axis[f.u]) / tile, DgDot(p, box.axis[f.v]) / tile};
      submesh->setTextureCoordinate(*vertex, 0, uv);
      ++*vertex;
    }
    for (int t = 0; t < 2; ++t) {
      CalCoreSubmesh::Face tri;
      tri.vertexId[0] = first;
      // The two triangles are corners 0, 1, 2 and 0, 2, 3, which share a diagonal and keep the
      // face's winding.
      tri.vertexId[1] = first + 1 + t;
      tri.vertexId[2] = first + 2 + t;
      submesh->setFace((*face)++, tri);
    }
  }
}

bool DgWriteMesh(const DGANIMALKIND &kind, const DGANIMALRIG &rig, const std::string &path) {
  CalCoreMeshPtr mesh = new CalCoreMesh();
  CalCoreSubmesh *submesh = new CalCoreSubmesh();
  submesh->setCoreMaterialThreadId(0);
  submesh->setLodCount(0);
  const int parts = static_cast<int>(rig.parts.size());
  // Vertices and faces are stored by index, so their slots must exist first: six faces give 24
  // vertices and 12 triangles a box, with one set of texture coordinates.
  submesh->reserve(parts * 24, 1, parts * 12, 0);
  int vertex = 0, face = 0;
  for (const DGPART &part : rig.parts)
    DgAddBox(part, kind.hideTile, submesh, &vertex, &face);
  mesh->addCoreSubmesh(submesh);
  return CalSaver::saveCoreMesh(path, mesh.get());
}

// A wing folds back along the flank with its chord stood up against it,
// then beats about the body's length.
DGQUAT DgWingTurn(const DGPOSE &pose, int bone) {
  // Mirrors the turns for the two wings. On the left, a tip towards -x swings to -y under a
  // positive yaw and rises under a positive turn about y; the right wing needs both signs
  // reversed.
  const float side = bone == DGBONE_LEG_LF ? 1.0f : -1.0f;
  const DGQUAT fold = DgThen(DgTurn(0, 0, 1, side * 1.4f * pose.wingFold), DgTurn(1, 0, 0, 1.0f * pose.wingFold));
  return DgThen(DgTurn(0, 1, 0, side * pose.wingBeat), fold);
}

// Combines a bone's pose angles in a fixed order: the root rolls before it pitches, the neck
// pitches before it yaws. On a winged kind the front pair takes its turn from the wing fields, so
// leg[0] and leg[1] have no effect there.
DGQUAT DgBoneTurn(const DGANIMALKIND &kind, const DGPOSE &pose, int bone) {
  if (kind.plan == DGPLAN_WINGS && (bone == DGBONE_LEG_LF || bone == DGBONE_LEG_RF))
    return DgWingTurn(pose, bone);
  switch (bone) {
  case DGBONE_ROOT:
    return DgThen(DgTurn(1, 0, 0, pose.rootPitch), DgTurn(0, 1, 0, pose.rootRoll));
  case DGBONE_NECK:
    return DgThen(DgTurn(0, 0, 1, pose.neckYaw), DgTurn(1, 0, 0, pose.neckPitch));
  case DGBONE_HEAD:
    return DgTurn(1, 0, 0, pose.headPitch);
  case DGBONE_TAIL:
    return DgTurn(0, 0, 1, pose.tailYaw);
  case DGBONE_HEART:
    return DgTurn(1, 0, 0, 0);
  default:
    // The four leg bones must be consecutive and in the order of DGPOSE's leg array, as the
    // difference is used directly as its index.
    return DgTurn(1, 0, 0, pose.leg[bone - DGBONE_LEG_LF]);
  }
}

// Keyframes every twentieth of a second, the last at the clip's end.
bool DgWriteClip(const DGANIMALKIND &kind, const DGANIMALRIG &rig, int clip, const std::string &path) {
  const float duration = gDgClips[clip].duration;
  // Rounding up keeps the spacing at a twentieth of a second or less. The 0.5 s charge has 10
  // steps and therefore 11 keyframes, both ends included.
  const int steps = static_cast<int>(std::ceil(duration * 20));
  CalCoreAnimationPtr animation = new CalCoreAnimation();
  animation->setDuration(duration);
  for (int bone = 0; bone < DGBONE_COUNT; ++bone) {
    if (bone == DGBONE_HEART)
      continue;  // follows the root
    CalCoreTrack *track = new CalCoreTrack();
    track->create();
    track->setCoreBoneId(bone);
    for (int step = 0; step <= steps; ++step) {
      const float t = duration * step / steps;
      const DGPOSE pose = DgClipPose(kind, clip, t);
      // A keyframe's translation replaces the bone's rest offset, so the offset is repeated in
      // each one; only the root adds a shift to it.
      VECTOR3 translation = DgRestLocal(rig, bone);
      if (bone == DGBONE_ROOT)
        translation = DgAdd(translation, pose.rootShift);
      CalCoreKeyframe *keyframe = new CalCoreKeyframe();
      keyframe->create();
      keyframe->setTime(t);
      keyframe->setTranslation(DgCal(translation));
      keyframe->setRotation(DgCal(DgBoneTurn(kind, pose, bone)));
      track->addCoreKeyframe(keyframe);
    }
    animation->addCoreTrack(track);
  }
  bool saved = CalSaver::saveCoreAnimation(path, animation.get());
  // The tracks are released only after the save has read them.
  CalFreeCoreTracks(animation.get());
  return saved;
}

bool DgWriteMaterial(const DGANIMALKIND &kind, bool female, const std::string &path) {
  CalCoreMaterialPtr material = new CalCoreMaterial();
  material->reserve(1);
  CalCoreMaterial::Map map;
  // Both sexes name the same texture; only the diffuse colour differs.
  map.strFilename = std::string(kind.stem) + ".dds";
  map.userData = nullptr;
  material->setMap(0, map);
  material->setAmbientColor({230, 230, 230, 255});
  // Females a shade paler, so that a careful eye can tell them apart.
  material->setDiffuseColor(female ? CalCoreMaterial::Color{255, 240, 228, 255} : CalCoreMaterial::Color{235, 235, 235, 255});
  material->setSpecularColor({24, 24, 24, 255});
  material->setShininess(5);
  return CalSaver::saveCoreMaterial(path, material.get());
}

int DgFail(const std::string &path) {
  fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
  return -1;
}

}  // namespace

int DgAnimalWriteModel(const DGANIMALKIND &kind, const char *folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The stem is appended directly, so folder must end with a separator. An error in creating the
  // folder is not reported here but shows up when the first file cannot be written.
  const std::string base = std::string(folder) + kind.stem;
  DGANIMALRIG rig;
  DgAnimalRigMake(kind, &rig);
  if (!DgWriteSkeleton(rig, base + ".csf"))
    return DgFail(base + ".csf");
  if (!DgWriteMesh(kind, rig, base + ".cmf"))
    return DgFail(base + ".cmf");
  for (int clip = 0; clip < DGCLIP_COUNT; ++clip)
    if (!DgWriteClip(kind, rig, clip, base + gDgClips[clip].name + ".caf"))
      return DgFail(base + gDgClips[clip].name + ".caf");
  if (!DgWriteMaterial(kind, false, base + ".crf"))
    return DgFail(base + ".crf");
  if (!DgWriteMaterial(kind, true, base + "F.crf"))
    return DgFail(base + "F.crf");
  IMAGE *hide = DgAnimalMakeHide(kind);
  // A hide that could not be made counts as a failed write, so both cases end in the same message
  // and -1.
  int written = hide ? DgDdsWrite((base + ".dds").c_str(), hide, 0) : -1;
  ImgFree(hide);
  return written == 0 ? 0 : DgFail(base + ".dds");
}

// Builds the text only; the caller stores it. File names are put together as in DgAnimalWriteModel
// and must stay in step with it, including the F that marks the female material.
std::string DgAnimalIni(const DGANIMALKIND &kind, bool female, int zoneLimit) {
  DGANIMALRIG rig;
  DgAnimalRigMake(kind, &rig);
  const std::string stem = kind.stem;
  std::string text = "; The " + stem + (female ? " female" : " male") +
                     ": skinned model built by the content generator (files beside this one).\n"
                     "[General]\nscale=1.0\nfarCull=300.0\nfarCullAnim=150.0\n";
  text += "skeleton=" + stem + ".csf\nnumMeshes=1\nmesh00=" + stem + ".cmf\n";
  char line[320];
  snprintf(line, sizeof line, "numAnimations=%d\n", (int)DGCLIP_COUNT);
  text += line;
  for (int clip = 0; clip < DGCLIP_COUNT; ++clip) {
    snprintf(line, sizeof line, "animation%02d=%s%s.caf\n", clip, kind.stem, gDgClips[clip].name);
    text += line;
  }
  text += "numMaterials=1\nmaterial00=" + stem + (female ? "F" : "") + ".crf\n";
  // The limit keeps the first zones of the rig: with 8 zones and a limit of 5, zone00 to zone04
  // are written and numZones is 5.
  const int zones = std::min(zoneLimit, static_cast<int>(rig.zones.size()));
  snprintf(line, sizeof line, "numZones=%d\n", zones);
  text += line;
  for (int i = 0; i < zones; ++i) {
    const DGZONE &z = rig.zones[i];
    snprintf(line, sizeof line,
             "zone%02d.bone=%s\nzone%02d.offset.x=%.3f\nzone%02d.offset.y=%.3f\nzone%02d.offset.z=%.3f\n"
             "zone%02d.radius=%.3f\n",
             i, gDgBoneNames[z.bone], i, z.offset.x, i, z.offset.y, i, z.offset.z, i, z.radius);
    text += line;
  }
  return text;
}
