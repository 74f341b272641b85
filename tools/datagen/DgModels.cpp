/*
 * Generates the bird and fly models from a handful of fixed points and writes them out. A DGMESH
 * collects flat triangles, scaling points as they arrive, and its Image wraps them in a one-node
 * model for the MDL3 writer. A bird is one shared body plus two wings whose lift, sweep and reach
 * come from tables indexed by pose, so the poses differ only in their wings and node name.
 * DgModelsWriteAll builds each image in turn and stops at the first failed write.
 */
#include "tools/datagen/DgModels.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Graphics/Mdl3Write.h"
#include "Src/MathBox3.h"
#include "tools/datagen/DgFile.h"

namespace {

const int kPoses = 7;
const float kBirdSize = 2;  // a large savanna bird: some 2.6 units from tip to tip
// The order must match the kLift, kSweep and kReach tables in DgBirdModel, as one pose number
// indexes all four.
const char *const kPoseNames[kPoses] = {"Flap00", "Flap01", "Flap02", "Flap03", "Flap04", "Dive", "Perched"};

// One visible root node of flat-shaded triangles in one material.
class DGMESH {
public:
  // Points are given in units of size.
  DGMESH(const char *material, float r, float g, float b, float size) : size_(size) {
    memset(&material_, 0, sizeof material_);
    snprintf(material_.name, sizeof material_.name, "%s", material);
    const float colour[4] = {r, g, b, 1};
    memcpy(material_.diffuse, colour, sizeof colour);
    memcpy(material_.ambient, colour, sizeof colour);
    material_.shininess = 1;
    material_.doubleSided = 1;  // wings are single sheets
  }

  void Triangle(const VECTOR3 &a, const VECTOR3 &b, const VECTOR3 &c) {
    VECTOR3 ab, ac, normal;
    Vec3Sub(&b, &a, &ab);
    Vec3Sub(&c, &a, &ac);
    // Taken from the unscaled points, which is enough because a uniform positive scale leaves the
    // direction unchanged.
    Vec3Normalize(Vec3Cross(&ab, &ac, &normal));
    for (const VECTOR3 *p : {&a, &b, &c}) {
      MDL3VERTEX v;
      memset(&v, 0, sizeof v);
      v.position = *p;
      Vec3Scale(&v.position, size_);
      v.normal = normal;
      // Corners are not shared, so indices simply count up: 0, 1, 2 for the first triangle, 3, 4,
      // 5 for the next. With 16 bits a mesh can hold 65536 vertices; a bird has 18 triangles and
      // uses 54.
      indices_.push_back(static_cast<uint16_t>(verts_.size()));
      verts_.push_back(v);
    }
  }
  void Quad(const VECTOR3 &a, const VECTOR3 &b, const VECTOR3 &c, const VECTOR3 &d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // Needs at least one triangle, since the bounds start from vertex 0. The model only borrows
  // root, material_ and the two vectors, which outlive the writer call.
  std::vector<uint8_t> Image(const char *name) {
    MDL3NODE root;
    // The zeros also serve as values: the node's vertex range starts at 0 and its material is
    // number 0, the only one.
    memset(&root, 0, sizeof root);
    snprintf(root.name, sizeof root.name, "%s", name);
    Mat4Identity(&root.matrix);
    root.flags = MDL3_VISIBLE;
    root.numTris = static_cast<int32_t>(indices_.size() / 3);
    root.maxVertIdx = static_cast<int32_t>(verts_.size()) - 1;
    BOX3 bounds;
    Box3FromPoint(&bounds, &verts_[0].position);
    for (const MDL3VERTEX &v : verts_)
      Box3AddPoint(&bounds, &v.position);
    root.boundMin = bounds.min;
    root.boundMax = bounds.max;
    Vec3Lerp(&root.boundMin, &root.boundMax, 0.5f, &root.sphereCentre);
    // The sphere encloses the box, with half its diagonal as radius. The fly's box, 0.14 x 0.045 x
    // 0.1, gives about 0.089 round (0, 0.0075, 0).
    root.sphereRadius = Vec3Distance(&root.boundMin, &root.boundMax) / 2;
    MDL3 model;
    memset(&model, 0, sizeof model);
    snprintf(model.name, sizeof model.name, "%s", name);
    model.numNodes = 1;
    model.nodes = &root;
    model.numMaterials = 1;
    model.materials = &material_;
    model.numVerts = static_cast<int32_t>(verts_.size());
    model.verts = verts_.data();
    model.numIndices = static_cast<int32_t>(indices_.size());
    model.indices = indices_.data();
    return Mdl3WriteImage(&model);
  }

private:
  float size_;
  MDL3MTRL material_;
  std::vector<MDL3VERTEX> verts_;
  std::vector<uint16_t> indices_;
};

// A point (x, y, z) of the right half mirrored to the left when side is -1.
VECTOR3 DgSide(float side, float x, float y, float z) { return VECTOR3(side * x, y, z); }

// The body (facing +z) and its tail fan.
void DgBirdBody(DGMESH *m) {
  VECTOR3 nose(0, 0.01f, 0.36f), tail(0, 0.03f, -0.26f), top(0, 0.09f, 0.06f), belly(0, -0.07f, 0.02f);
  for (float s : {1.0f, -1.0f}) {
    VECTOR3 flank = DgSide(s, 0.075f, 0.01f, 0.05f);
    m->Triangle(nose, top, flank);
    m->Triangle(nose, flank, belly);
    m->Triangle(tail, flank, top);
    m->Triangle(tail, belly, flank);
    m->Triangle(tail, DgSide(s, 0.11f, 0.03f, -0.44f), DgSide(s, 0.02f, 0.03f, -0.46f));
  }
}

// One wing in two panels hinged at the shoulder and the elbow; lift in
// radians raises (positive) or lowers the wing, sweep pulls the tip back.
void DgBirdWing(DGMESH *m, float side, float lift, float sweep, float reach) {
  // Distances from the centre line. Reach shortens the two panels but not the shoulder offset: at
  // reach 1 the elbow is at 0.36 and the tip at 0.68, at 0.45 they are at 0.195 and 0.339.
  const float shoulder = 0.06f, elbow = shoulder + 0.3f * reach, tip = elbow + 0.32f * reach;
  auto at = [&](float span, float z, float bend) {
    // Elbow and tip both turn about the shoulder by 1.35 times the lift; the small tolerance makes
    // sure the elbow itself counts as outer. In Flap00 the angle is 1.2825, so the elbow's 0.3
    // outward becomes x 0.145 and y 0.288 after the 0.02 drop.
    float angle = span > elbow - 1e-4f ? lift * 1.35f : lift;
    // At the shoulder outward is 0, so lift and sweep have no effect there and the wing root stays
    // put in every pose.
    float outward = span - shoulder, down = span > elbow - 1e-4f ? bend : 0;
    // The sweep shift uses the distance before rotation, so it does not shrink as the wing rises.
    // Perched moves the tip back by 1.6 * 0.279, about 0.45.
    return DgSide(side, shoulder + outward * std::cos(angle), 0.02f + outward * std::sin(angle) - down,
                  z - sweep * outward);
  };
  VECTOR3 a = at(shoulder, 0.13f, 0), b = at(elbow, 0.12f, 0.02f), c = at(elbow, -0.1f, 0.02f),
          d = at(shoulder, -0.08f, 0);
  VECTOR3 e = at(tip, 0.03f, 0.04f), f = at(tip, -0.13f, 0.04f);
  m->Quad(a, b, c, d);
  // Shares the edge b-c with the inner panel, so no gap opens at the elbow.
  m->Quad(b, e, f, c);
}

}  // namespace

std::vector<uint8_t> DgBirdModel(int pose) {
  if (pose < 0 || pose >= kPoses)
    return {};
  // Flap00 .. Flap04: raised to lowered; Dive: swept back; Perched: folded.
  static const float kLift[kPoses] = {0.95f, 0.45f, 0.04f, -0.4f, -0.8f, 0.15f, -0.1f};
  static const float kSweep[kPoses] = {0.1f, 0.05f, 0, 0.05f, 0.1f, 0.9f, 1.6f};
  static const float kReach[kPoses] = {1, 1, 1, 1, 1, 0.75f, 0.45f};
  DGMESH m("Bird", 0.32f, 0.26f, 0.2f, kBirdSize);
  DgBirdBody(&m);
  for (float side : {1.0f, -1.0f})
    DgBirdWing(&m, side, kLift[pose], kSweep[pose], kReach[pose]);
  // Pose 2 carries the plain name, so Bird.md3 and BirdFlap02.md3 get the same contents. The
  // temporary string lives until Image has returned, which keeps the c_str pointer valid.
  return m.Image(pose == 2 ? "Bird" : (std::string("Bird") + kPoseNames[pose]).c_str());
}

std::vector<uint8_t> DgFlyModel() {
  DGMESH m("Fly", 0.08f, 0.08f, 0.1f, 1);
  VECTOR3 head(0, 0, 0.05f), tail(0, 0.005f, -0.05f), top(0, 0.018f, 0), belly(0, -0.015f, 0);
  for (float s : {1.0f, -1.0f}) {
    VECTOR3 side = DgSide(s, 0.015f, 0, 0);
    m.Triangle(head, top, side);
    m.Triangle(head, side, belly);
    m.Triangle(tail, side, top);
    m.Triangle(tail, belly, side);
    m.Triangle(DgSide(s, 0.01f, 0.015f, 0.01f), DgSide(s, 0.07f, 0.03f, -0.01f), DgSide(s, 0.05f, 0.025f, -0.04f));
  }
  return m.Image("Fly");
}

int DgModelsWriteAll(const char *outFolder) {
  const std::string birds = std::string(outFolder) + "/Models/Birds/Bird";
  // One pass more than there are poses, eight files in all. On a failure the files already written
  // stay in place.
  for (int pose = 0; pose <= kPoses; ++pose) {
    // Pose 7 stands for the plain model, the glide.
    std::vector<uint8_t> image = DgBirdModel(pose == kPoses ? 2 : pose);
    std::string path = birds + (pose == kPoses ? "" : kPoseNames[pose]) + ".md3";
    if (DgFileWrite(path.c_str(), image.data(), image.size()) != 0)
      return -1;
  }
  std::vector<uint8_t> fly = DgFlyModel();
  return DgFileWrite((std::string(outFolder) + "/Models/Insects/Fly.md3").c_str(), fly.data(), fly.size());
}
