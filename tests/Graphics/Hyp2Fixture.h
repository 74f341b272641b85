// Skinned-model fixtures written with Cal3D's own saver: a two-bone skeleton
// ("root" at the origin, "tip" one unit along +x), a mesh of one or more
// square submeshes, two animations ("bend": the tip turned a quarter about z,
// duration 1, keyframes at 0 and 0.5; "still": duration 3, keyframes at 0
// and 3), a material with one map, and the ".ini" that lists them.
#pragma once

#include <cal3d/cal3d.h>
#include <cal3d/corekeyframe.h>
#include <cal3d/coretrack.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Graphics/CalCoreModelEx.h"

struct HYP2FIXVERTEX {
  float x, y, z;
  int bone0;
  float weight0;
  int bone1;  // -1: one influence
  float weight1;
};

// The square of every submesh: v2 follows both bones half and half.
inline std::vector<HYP2FIXVERTEX> Hyp2FixSquare() {
  return {{0, 0, 0, 0, 1, -1, 0}, {2, 0, 0, 1, 1, -1, 0}, {2, 1, 0, 0, 0.5f, 1, 0.5f}, {0, 1, 0, 0, 1, -1, 0}};
}

// Cal3D turns a vector by the conjugate of a bone's quaternion: this one
// turns the tip's +x to -y.
inline CalQuaternion Hyp2FixQuarterZ() { return CalQuaternion(0, 0, std::sqrt(0.5f), std::sqrt(0.5f)); }

// parentOfTip and the root's child list let a test write a broken tree.
inline bool Hyp2FixWriteSkeleton(const std::string &path, int parentOfTip = 0, int rootChild = 1) {
  CalCoreSkeletonPtr skeleton = new CalCoreSkeleton();
  CalCoreBone *root = new CalCoreBone("root");
  root->setParentId(-1);
  root->setTranslation(CalVector(0, 0, 0));
  root->setRotation(CalQuaternion(0, 0, 0, 1));
  root->setTranslationBoneSpace(CalVector(0, 0, 0));
  root->setRotationBoneSpace(CalQuaternion(0, 0, 0, 1));
  CalCoreBone *tip = new CalCoreBone("tip");
  tip->setParentId(parentOfTip);
  tip->setTranslation(CalVector(1, 0, 0));
  tip->setRotation(CalQuaternion(0, 0, 0, 1));
  tip->setTranslationBoneSpace(CalVector(-1, 0, 0));
  tip->setRotationBoneSpace(CalQuaternion(0, 0, 0, 1));
  root->setCoreSkeleton(skeleton.get());
  tip->setCoreSkeleton(skeleton.get());
  skeleton->mapCoreBoneName(skeleton->addCoreBone(root), "root");
  skeleton->mapCoreBoneName(skeleton->addCoreBone(tip), "tip");
  root->addChildId(rootChild);
  return CalSaver::saveCoreSkeleton(path, skeleton.get());
}

// submeshes squares of Hyp2FixSquare; badIndex replaces the last face index.
inline bool Hyp2FixWriteMesh(const std::string &path, int submeshes = 1, int badIndex = -1,
                             int badBone = -1, const std::vector<HYP2FIXVERTEX> &square = Hyp2FixSquare()) {
  CalCoreMeshPtr mesh = new CalCoreMesh();
  const int n = (int)square.size();
  for (int s = 0; s < submeshes; ++s) {
    CalCoreSubmesh *submesh = new CalCoreSubmesh();
    submesh->setCoreMaterialThreadId(0);
    submesh->setLodCount(0);
    std::vector<int> faces;
    for (int first = 0; first + 2 < n; first += 4) {  // each run of 4 vertices is a quad
      int quad[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
      faces.insert(faces.end(), quad, quad + (first + 3 < n ? 6 : 3));
    }
    submesh->reserve(n, 1, (int)faces.size() / 3, 0);
    for (int v = 0; v < n; ++v) {
      CalCoreSubmesh::Vertex vertex;
      vertex.position = CalVector(square[v].x, square[v].y, square[v].z);
      vertex.normal = CalVector(0, 1, 0);
      vertex.collapseId = -1;
      vertex.faceCollapseCount = 0;
      vertex.vectorInfluence.push_back({badBone >= 0 ? badBone : square[v].bone0, square[v].weight0});
      if (square[v].bone1 >= 0)
        vertex.vectorInfluence.push_back({square[v].bone1, square[v].weight1});
      submesh->setVertex(v, vertex);
      CalCoreSubmesh::TextureCoordinate uv = {square[v].x * 0.5f, square[v].y + s};
      submesh->setTextureCoordinate(v, 0, uv);
    }
    if (badIndex >= 0)
      faces.back() = badIndex;
    for (size_t f = 0; f < faces.size() / 3; ++f) {
      CalCoreSubmesh::Face face;
      for (int k = 0; k < 3; ++k)
        face.vertexId[k] = faces[3 * f + k];
      submesh->setFace((int)f, face);
    }
    mesh->addCoreSubmesh(submesh);
  }
  return CalSaver::saveCoreMesh(path, mesh.get());
}

// One track on trackBone with keyframes at times, each turned by rotation.
inline bool Hyp2FixWriteAnimation(const std::string &path, float duration, const std::vector<float> &times,
                                  const CalQuaternion &rotation, int trackBone = 1) {
  CalCoreAnimationPtr animation = new CalCoreAnimation();
  animation->setDuration(duration);
  CalCoreTrack *track = new CalCoreTrack();
  track->create();
  track->setCoreBoneId(trackBone);
  for (float time : times) {
    CalCoreKeyframe *keyframe = new CalCoreKeyframe();
    keyframe->create();
    keyframe->setTime(time);
    keyframe->setTranslation(CalVector(1, 0, 0));
    keyframe->setRotation(rotation);
    track->addCoreKeyframe(keyframe);
  }
  animation->addCoreTrack(track);
  bool saved = CalSaver::saveCoreAnimation(path, animation.get());
  CalFreeCoreTracks(animation.get());
  return saved;
}

inline bool Hyp2FixWriteMaterial(const std::string &path) {
  CalCoreMaterialPtr material = new CalCoreMaterial();
  material->reserve(1);
  CalCoreMaterial::Map map;
  map.strFilename = "skin.tga";
  map.userData = nullptr;
  material->setMap(0, map);
  material->setAmbientColor({51, 102, 153, 255});
  material->setDiffuseColor({255, 255, 255, 255});
  material->setSpecularColor({0, 0, 0, 255});
  material->setShininess(10);
  return CalSaver::saveCoreMaterial(path, material.get());
}

// The four kinds of file in folder (ending with a separator), named
// "skel.csf", "mesh.cmf", "bend.caf", "still.caf" and "skin.crf".
inline bool Hyp2FixWriteAll(const std::string &folder, int submeshes = 1,
                            const std::vector<HYP2FIXVERTEX> &square = Hyp2FixSquare()) {
  return Hyp2FixWriteSkeleton(folder + "skel.csf") &&
         Hyp2FixWriteMesh(folder + "mesh.cmf", submeshes, -1, -1, square) &&
         Hyp2FixWriteAnimation(folder + "bend.caf", 1.0f, {0.0f, 0.5f}, Hyp2FixQuarterZ()) &&
         Hyp2FixWriteAnimation(folder + "still.caf", 3.0f, {0.0f, 3.0f}, CalQuaternion(0, 0, 0, 1)) &&
         Hyp2FixWriteMaterial(folder + "skin.crf");
}

// The ".ini" text listing those files; meshLines replaces the mesh list and
// extra adds lines to "General".
inline std::string Hyp2FixIni(const std::string &meshLines = "numMeshes=1\nmesh00=mesh.cmf\n",
                              const std::string &extra = "") {
  return "[General]\n"
         "scale=2.5\n"
         "farCull=150\n"
         "skeleton=skel.csf\n" +
         meshLines +
         "numAnimations=2\n"
         "animation00=bend.caf\n"
         "animation01=still.caf\n"
         "numMaterials=1\n"
         "material00=skin.crf\n" +
         extra;
}
