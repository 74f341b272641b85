// Static-model files: write -> load round trips, exporter completion, root
// distances, the shared model list, and refusal of damaged files.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "Graphics/Mdl3Bounds.h"
#include "Graphics/Mdl3Collide.h"
#include "Graphics/Mdl3Dump.h"
#include "Graphics/Mdl3List.h"
#include "Graphics/Mdl3Load.h"
#include "Graphics/Mdl3Mtrl.h"
#include "Graphics/Mdl3Node.h"
#include "Graphics/Mdl3Write.h"
#include "Mdl3TestModel.h"
#include "support/TestSupport.h"

namespace {

// Root without triangles; "Body" with two triangles and a material; "Arm"
// moved by 5 on x with one triangle; "Empty" with none.
void BuildThreeNodes(Mdl3TestModel *b) {
  int root = b->AddNode("Root", -1, MDL3_INFINITEVIS);
  int body = b->AddNode("Body", root);
  b->AddSquareFacingMinusZ(body, 1, 0);
  b->Node(body).materialId = b->AddMaterial("Skin", "skin.dds");
  int arm = b->AddNode("Arm", body, MDL3_VISIBLE | MDL3_NODETRANSFORM);
  b->AddTriangle(arm, VECTOR3(0, 0, 0), VECTOR3(0, 1, 0), VECTOR3(1, 0, 0));
  b->Node(arm).matrix.m[3][0] = 5;
  b->Node(arm).reserved144[3] = 0x5A;
  b->AddNode("Empty", root, MDL3_VISIBLE);
}

MDL3FILEHEADER HeaderOf(const std::vector<uint8_t> &image) {
  MDL3FILEHEADER header;
  memcpy(&header, image.data(), sizeof header);
  return header;
}

void SetFormat(std::vector<uint8_t> *image, int32_t format) {
  memcpy(image->data() + offsetof(MDL3FILEHEADER, format), &format, 4);
}

MDL3 *ParseImage(const std::vector<uint8_t> &image, int managed = 0) {
  return Mdl3Parse(image.data(), image.size(), "TEST", managed);
}

TEST(Mdl3File, WriterLaysOutHeaderNodesMaterialsVerticesIndices) {
  Mdl3TestModel b;
  BuildThreeNodes(&b);
  std::vector<uint8_t> image = b.Image();
  MDL3FILEHEADER h = HeaderOf(image);
  EXPECT_EQ(h.format, 2);
  EXPECT_EQ(h.numNodes, 4);
  EXPECT_EQ(h.nodes, 96u);
  EXPECT_EQ(h.materials, 96u + 420u * 4);
  EXPECT_EQ(h.verts, h.materials + 276u * 1);
  EXPECT_EQ(h.indices, h.verts + 40u * 9);
  EXPECT_EQ(image.size(), size_t(h.indices) + 2 * 9);
  MDL3FILENODE root;
  memcpy(&root, image.data() + 96, sizeof root);
  EXPECT_EQ(root.numChildren, 2);
}

TEST(Mdl3File, RoundTripKeepsNodesMaterialsVerticesAndIndices) {
  Mdl3TestModel b;
  BuildThreeNodes(&b);
  MDL3 *original = b.Finish();
  TmbTempDir dir;
  std::string path = dir.File("Models/thing.md3");
  ASSERT_TRUE(TmbWriteFile(path, std::string("old")));
  ASSERT_EQ(Mdl3Write(original, path.c_str()), 0);
  MDL3 *loaded = Mdl3Load(path.c_str(), 0);
  ASSERT_NE(loaded, nullptr);
  EXPECT_STREQ(loaded->name, "THING");
  ASSERT_EQ(loaded->numNodes, 4);
  const char *names[] = {"Root", "Body", "Arm", "Empty"};
  for (int i = 0; i < 4; i++) {
    const MDL3NODE &a = original->nodes[i], &n = loaded->nodes[i];
    EXPECT_STREQ(n.name, names[i]);
    EXPECT_EQ(n.numChildren, a.numChildren) << i;
    EXPECT_EQ(n.firstIdx, a.firstIdx) << i;
    EXPECT_EQ(n.numTris, a.numTris) << i;
    EXPECT_EQ(n.flags, a.flags) << i;
    EXPECT_EQ(memcmp(&n.matrix, &a.matrix, sizeof n.matrix), 0) << i;
    EXPECT_EQ(memcmp(n.reserved144, a.reserved144, sizeof n.reserved144), 0) << i;
  }
  // Links rebuilt from the child counts.
  EXPECT_EQ(loaded->nodes[0].firstChild, &loaded->nodes[1]);
  EXPECT_EQ(loaded->nodes[1].nextSibling, &loaded->nodes[3]);
  EXPECT_EQ(loaded->nodes[3].prevSibling, &loaded->nodes[1]);
  EXPECT_EQ(loaded->nodes[2].parent, &loaded->nodes[1]);
  EXPECT_EQ(loaded->nodes[1].material, &loaded->materials[0]);
  EXPECT_EQ(loaded->nodes[3].material, nullptr);
  ASSERT_EQ(loaded->numMaterials, 1);
  EXPECT_STREQ(loaded->materials[0].diffuseMap, "skin.dds");
  EXPECT_EQ(memcmp(loaded->materials[0].diffuse, original->materials[0].diffuse, 16), 0);
  ASSERT_EQ(loaded->numVerts, original->numVerts);
  EXPECT_EQ(memcmp(loaded->verts, original->verts, 40 * size_t(loaded->numVerts)), 0);
  ASSERT_EQ(loaded->numIndices, original->numIndices);
  EXPECT_EQ(memcmp(loaded->indices, original->indices, 2 * size_t(loaded->numIndices)), 0);
  // Once loaded (name and root distances set), write and load are stable.
  std::vector<uint8_t> image = Mdl3WriteImage(loaded);
  MDL3 *again = Mdl3Parse(image.data(), image.size(), "THING", 0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Mdl3WriteImage(again), image);
  Mdl3Free(again);
  EXPECT_EQ(Mdl3Release(loaded), 0);
}

// The copy loader gives the same nodes, boxes and distances without the
// CPU arrays; the tools that need them refuse such a model.
TEST(Mdl3File, CopyLoaderKeepsNoVertexOrIndexArrays) {
  Mdl3TestModel b;
  BuildThreeNodes(&b);
  TmbTempDir dir;
  std::string path = dir.File("thing.md3");
  ASSERT_EQ(Mdl3Write(b.Finish(), path.c_str()), 0);
  MDL3 *inPlace = Mdl3LoadInPlace(path.c_str(), 0);
  MDL3 *copy = Mdl3LoadCopy(path.c_str(), 0);
  ASSERT_NE(inPlace, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(inPlace->format, MDL3_STORAGE_INPLACE);
  EXPECT_EQ(copy->format, MDL3_STORAGE_COPY);
  EXPECT_EQ(copy->verts, nullptr);
  EXPECT_EQ(copy->indices, nullptr);
  EXPECT_EQ(copy->numVerts, inPlace->numVerts);
  EXPECT_EQ(copy->numIndices, inPlace->numIndices);
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(copy->nodes[i].flags, inPlace->nodes[i].flags) << i;
    EXPECT_EQ(memcmp(&copy->nodes[i].boundMin, &inPlace->nodes[i].boundMin, sizeof(VECTOR3)), 0) << i;
    EXPECT_EQ(copy->nodes[i].maxDist, inPlace->nodes[i].maxDist) << i;
  }
  EXPECT_FALSE(Mdl3HasArrays(copy));
  EXPECT_EQ(Mdl3Write(copy, dir.File("out.md3").c_str()), -1);
  EXPECT_EQ(Mdl3ComputeNormals(copy), -1);
  const VECTOR3 from(0.5f, 0.5f, -5), to(0.5f, 0.5f, 5);
  VECTOR3 hit;
  MATRIX4 identity;
  Mat4Identity(&identity);
  EXPECT_GT(Mdl3CollideRay(inPlace, &inPlace->nodes[0], &from, &to, &hit, &identity), 0);
  EXPECT_EQ(Mdl3CollideRay(copy, &copy->nodes[0], &from, &to, &hit, &identity), 0);
  EXPECT_EQ(Mdl3Release(copy), 0);
  EXPECT_EQ(Mdl3Release(inPlace), 0);

  Mdl3SetCopyLoader(1);
  MDL3 *selected = Mdl3Load(path.c_str(), 0);
  Mdl3SetCopyLoader(0);
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->format, MDL3_STORAGE_COPY);
  EXPECT_EQ(Mdl3Release(selected), 0);
  MDL3 *again = Mdl3Load(path.c_str(), 0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->format, MDL3_STORAGE_INPLACE);
  EXPECT_EQ(Mdl3Release(again), 0);
}

TEST(Mdl3File, RunTimeWordsOfTheFileAreCleared) {
  Mdl3TestModel b;
  BuildThreeNodes(&b);
  std::vector<uint8_t> image = b.Image();
  MDL3FILENODE node;
  memcpy(&node, image.data() + 96 + 420, sizeof node);
  node.flags |= MDL3_EXTRAMATRIX | MDL3_HIDDEN;
  node.extraMatrix = node.parent = node.firstChild = 0xDEADBEEF;
  memcpy(image.data() + 96 + 420, &node, sizeof node);
  MDL3 *model = ParseImage(image);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->nodes[1].flags & MDL3_RUNTIMEFLAGS, 0u);
  EXPECT_EQ(model->nodes[1].extraMatrix, nullptr);
  EXPECT_EQ(model->nodes[1].parent, &model->nodes[0]);
  Mdl3Free(model);
}

TEST(Mdl3File, ExporterFilesGetFlagsCompletedWrittenFilesKeepTheirs) {
  Mdl3TestModel b;
  BuildThreeNodes(&b);
  std::vector<uint8_t> image = b.Image();
  struct Case {
    int32_t format;
    uint32_t expect[4];
  } cases[] = {
      {2, {MDL3_INFINITEVIS, MDL3_VISIBLE | MDL3_COLLISION, MDL3_VISIBLE | MDL3_NODETRANSFORM, MDL3_VISIBLE}},
      {1,
       {MDL3_INFINITEVIS | MDL3_COLLISION, MDL3_VISIBLE | MDL3_COLLISION,
        MDL3_VISIBLE | MDL3_COLLISION | MDL3_NODETRANSFORM, MDL3_COLLISION}},
  };
  for (const Case &c : cases) {
    SetFormat(&image, c.format);
    MDL3 *model = ParseImage(image);
    ASSERT_NE(model, nullptr);
    for (int i = 0; i < 4; i++)
      EXPECT_EQ(model->nodes[i].flags, c.expect[i]) << "format " << c.format << " node " << i;
    Mdl3Free(model);
  }
}

TEST(Mdl3File, ExporterFilesGetBoxesAndSpheres) {
  Mdl3TestModel b;
  BuildThreeNodes(&b);
  std::vector<uint8_t> image = b.Image();
  SetFormat(&image, 0);
  MDL3 *model = ParseImage(image);
  ASSERT_NE(model, nullptr);
  const MDL3NODE &body = model->nodes[1], &arm = model->nodes[2], &root = model->nodes[0];
  ExpectVecEq(body.boundMin, -1, -1, 0);
  ExpectVecEq(body.boundMax, 1, 1, 0);
  EXPECT_FLOAT_EQ(body.sphereRadius, std::sqrt(2.0f));  // longer box corner
  // Arm's own box is in its space; the model box sees it moved by 5.
  ExpectVecEq(arm.boundMax, 1, 1, 0);
  ExpectVecEq(root.boundMin, -1, -1, 0);
  ExpectVecEq(root.boundMax, 6, 1, 0);
  // The empty node names no vertex: a point box at the origin, radius 0.
  ExpectVecEq(model->nodes[3].boundMin, 0, 0, 0);
  EXPECT_EQ(model->nodes[3].sphereRadius, 0);
  Mdl3Free(model);
}

TEST(Mdl3File, RootDistancesFollowTheModelBoxWhateverTheFileStored) {
  Mdl3TestModel b;
  int root = b.AddNode("Root", -1);
  b.AddTriangle(root, VECTOR3(0, 0, 0), VECTOR3(0, 1, 0), VECTOR3(1, 0, 0));
  Vec3Set(&b.Node(root).boundMin, 0, 0, 0);
  Vec3Set(&b.Node(root).boundMax, 6, 8, 0);  // 10 units corner to corner
  b.Node(root).maxDist = 1234;
  b.Node(root).fadeRange = 55;
  MDL3 *model = ParseImage(b.Image());
  ASSERT_NE(model, nullptr);
  EXPECT_FLOAT_EQ(model->nodes[0].maxDist, 200);
  EXPECT_FLOAT_EQ(model->nodes[0].fadeRange, 20);
  Mdl3SetRootDistances(model, 50, 5);
  EXPECT_EQ(model->nodes[0].maxDist, 50);
  EXPECT_EQ(model->nodes[0].fadeRange, 5);
  Mdl3Free(model);
}

TEST(Mdl3File, SpheresGrowToHoldEveryVertex) {
  Mdl3TestModel b;
  int root = b.AddNode("Root", -1);
  b.AddTriangle(root, VECTOR3(-1, 0, 0), VECTOR3(0, 0.5f, 0), VECTOR3(1, 0, 0));
  b.AddTriangle(root, VECTOR3(0, 0, 3), VECTOR3(0, 0.1f, 0), VECTOR3(0.2f, 0, 0));
  MDL3 *model = b.Finish();
  Mdl3ComputeSpheres(model);
  for (int i = 0; i < model->numVerts; i++)
    EXPECT_LE(Vec3Distance(&model->verts[i].position, &model->nodes[0].sphereCentre),
              model->nodes[0].sphereRadius + 1e-4f)
        << i;
}

TEST(Mdl3File, NormalsAverageTheFacesOfEachVertex) {
  Mdl3TestModel b;
  int root = b.AddNode("Root", -1);
  b.AddSquareFacingMinusZ(root, 1, 0);
  MDL3 *model = b.Finish();
  ASSERT_EQ(Mdl3ComputeNormals(model), 0);
  for (int i = 0; i < model->numVerts; i++)
    ExpectVecEq(model->verts[i].normal, 0, 0, -1, 5e-3f);
}

TEST(Mdl3List, SameManagedNameIsOneModelWithTwoUses) {
  Mdl3TestModel b;
  BuildThreeNodes(&b);
  TmbTempDir dir;
  ASSERT_EQ(Mdl3Write(b.Finish(), dir.File("tree.md3").c_str()), 0);
  ASSERT_TRUE(TmbWriteFile(dir.File("sub/TREE.md3"), TmbReadFile(dir.File("tree.md3"))));
  int before = Mdl3CountLoaded();
  MDL3 *first = Mdl3Load(dir.File("tree.md3").c_str(), 1);
  MDL3 *second = Mdl3Load(dir.File("sub/TREE.md3").c_str(), 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->useCount, 2);
  EXPECT_EQ(Mdl3Find("Tree"), first);
  MDL3 *unmanaged = Mdl3Load(dir.File("tree.md3").c_str(), 0);
  ASSERT_NE(unmanaged, nullptr);
  EXPECT_NE(unmanaged, first);
  EXPECT_EQ(Mdl3CountLoaded(), before + 2);
  EXPECT_EQ(Mdl3Release(unmanaged), 0);
  EXPECT_EQ(Mdl3Find("TREE"), first);  // unmanaged models are never found
  EXPECT_EQ(Mdl3Release(first), 1);
  EXPECT_EQ(Mdl3Release(first), 0);
  EXPECT_EQ(Mdl3Find("TREE"), nullptr);
  EXPECT_EQ(Mdl3CountLoaded(), before);
}

TEST(Mdl3List, NamesThatLoadNothing) {
  for (const char *path : {"", "Models\\!hidden.md3", "Models\\.md3", "no/such/file.md3"})
    EXPECT_EQ(Mdl3Load(path, 1), nullptr) << path;
}

TEST(Mdl3List, LoadsAndReleasesFromTwoThreadsKeepOneModel) {
  Mdl3TestModel b;
  BuildThreeNodes(&b);
  TmbTempDir dir;
  std::string path = dir.File("shared.md3");
  ASSERT_EQ(Mdl3Write(b.Finish(), path.c_str()), 0);
  MDL3 *held = Mdl3Load(path.c_str(), 1);
  ASSERT_NE(held, nullptr);
  std::atomic<int> wrong{0};
  auto work = [&] {
    for (int i = 0; i < 200; i++) {
      MDL3 *m = Mdl3Load(path.c_str(), 1);
      if (m != held)
        wrong++;
      if (m)
        Mdl3Release(m);
    }
  };
  std::thread worker(work);
  work();
  worker.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(held->useCount, 1);
  Mdl3Release(held);
}

// Damaged files: each is refused with a log line and never read outside its
// bytes (the sanitizer build checks the latter).
struct Damage {
  const char *what;
  void (*apply)(std::vector<uint8_t> *image);
};

template <class T>
void Poke(std::vector<uint8_t> *image, size_t at, T value) {
  memcpy(image->data() + at, &value, sizeof value);
}
size_t NodeAt(int i, size_t field) { return 96 + 420 * size_t(i) + field; }

const Damage kDamages[] = {
    {"nodes past the end", [](auto *im) { Poke<uint32_t>(im, offsetof(MDL3FILEHEADER, nodes), uint32_t(im->size())); }},
    {"materials past the end",
     [](auto *im) { Poke<uint32_t>(im, offsetof(MDL3FILEHEADER, materials), uint32_t(im->size() - 100)); }},
    {"vertices past the end", [](auto *im) { Poke<uint32_t>(im, offsetof(MDL3FILEHEADER, verts), 0xFFFFFFF0u); }},
    {"indices past the end", [](auto *im) { Poke<int32_t>(im, offsetof(MDL3FILEHEADER, numIndices), 0x7FFFFFFF); }},
    {"negative vertex count", [](auto *im) { Poke<int32_t>(im, offsetof(MDL3FILEHEADER, numVerts), -1); }},
    {"no nodes", [](auto *im) { Poke<int32_t>(im, offsetof(MDL3FILEHEADER, numNodes), 0); }},
    {"tree needs more nodes",
     [](auto *im) { Poke<int32_t>(im, NodeAt(3, offsetof(MDL3FILENODE, numChildren)), 1); }},
    {"tree uses fewer nodes", [](auto *im) { Poke<int32_t>(im, NodeAt(0, offsetof(MDL3FILENODE, numChildren)), 1); }},
    {"negative child count",
     [](auto *im) { Poke<int32_t>(im, NodeAt(0, offsetof(MDL3FILENODE, numChildren)), -2); }},
    {"triangles past the index array",
     [](auto *im) { Poke<int32_t>(im, NodeAt(2, offsetof(MDL3FILENODE, numTris)), 2); }},
    {"negative first index", [](auto *im) { Poke<int32_t>(im, NodeAt(1, offsetof(MDL3FILENODE, firstIdx)), -3); }},
    {"material id past the table",
     [](auto *im) { Poke<int32_t>(im, NodeAt(1, offsetof(MDL3FILENODE, materialId)), 1); }},
    {"index past the vertex count",
     [](auto *im) {
       MDL3FILEHEADER h;
       memcpy(&h, im->data(), sizeof h);
       Poke<uint16_t>(im, h.indices + 2, uint16_t(h.numVerts));
     }},
    {"triangle-less node names an index past the vertex count",
     [](auto *im) {
       MDL3FILEHEADER h;
       memcpy(&h, im->data(), sizeof h);
       Poke<int32_t>(im, NodeAt(2, offsetof(MDL3FILENODE, numTris)), 0);  // "Arm" keeps firstIdx 6
       Poke<uint16_t>(im, h.indices + 2 * 6, uint16_t(h.numVerts + 7));
       SetFormat(im, 1);  // exporter files seed the node's box from that index
     }},
};

TEST(Mdl3Damaged, EachDamageIsRefusedWithALogLine) {
  Mdl3TestModel b;
  BuildThreeNodes(&b);
  const std::vector<uint8_t> good = b.Image();
  MDL3 *control = ParseImage(good);
  ASSERT_NE(control, nullptr);
  Mdl3Free(control);
  for (const Damage &d : kDamages) {
    std::vector<uint8_t> image = good;
    d.apply(&image);
    Mdl3LogCapture log;
    EXPECT_EQ(ParseImage(image), nullptr) << d.what;
    EXPECT_NE(log.Text().find("Model TEST refused"), std::string::npos) << d.what;
  }
}

// One root without triangles, no vertices and one index 0, from the
// exporter: the node box would be seeded from a vertex that is not there.
TEST(Mdl3Damaged, IndexWithoutAVertexIsRefusedEvenOutsideEveryNode) {
  std::vector<uint8_t> image(sizeof(MDL3FILEHEADER) + sizeof(MDL3FILENODE) + 2, 0);
  MDL3FILEHEADER h = {};
  h.format = 0;
  h.numNodes = 1;
  h.nodes = sizeof h;
  h.numIndices = 1;
  h.indices = uint32_t(sizeof h + sizeof(MDL3FILENODE));
  h.verts = h.indices;
  h.materials = h.indices;
  memcpy(image.data(), &h, sizeof h);
  Mdl3LogCapture log;
  EXPECT_EQ(ParseImage(image), nullptr);
  EXPECT_NE(log.Text().find("index past the vertex count"), std::string::npos);
}

// The stored vertex range of a node is a hint the loader does not need:
// whatever it says, the node loads with the range its indices use.
TEST(Mdl3File, NodeVertexRangeComesFromItsIndices) {
  struct Case {
    const char *what;
    int32_t minVertIdx, maxVertIdx;
  } cases[] = {
      {"past the vertex count", 6, 9},
      {"narrower than the indices", 7, 7},
      {"inverted", 8, 6},
      {"far outside", INT32_MIN, INT32_MAX},
  };
  Mdl3TestModel b;
  BuildThreeNodes(&b);
  const std::vector<uint8_t> good = b.Image();
  for (const Case &c : cases) {
    std::vector<uint8_t> image = good;
    Poke<int32_t>(&image, NodeAt(2, offsetof(MDL3FILENODE, minVertIdx)), c.minVertIdx);
    Poke<int32_t>(&image, NodeAt(2, offsetof(MDL3FILENODE, maxVertIdx)), c.maxVertIdx);
    MDL3 *model = ParseImage(image);
    ASSERT_NE(model, nullptr) << c.what;
    EXPECT_EQ(model->nodes[2].minVertIdx, 6) << c.what;  // "Arm": vertices 6-8
    EXPECT_EQ(model->nodes[2].maxVertIdx, 8) << c.what;
    Mdl3Free(model);
  }
}

TEST(Mdl3Damaged, EveryTruncationIsRefused) {
  Mdl3TestModel b;
  BuildThreeNodes(&b);
  const std::vector<uint8_t> good = b.Image();
  for (size_t size = 0; size < good.size(); size++) {
    // An exact-size copy, so reading one byte past it is caught.
    std::vector<uint8_t> cut(good.begin(), good.begin() + long(size));
    EXPECT_EQ(Mdl3Parse(cut.data(), cut.size(), "CUT", 0), nullptr) << size;
  }
}

// Random byte changes: whatever loads must be usable without leaving its
// arrays (the sanitizer build checks every access).
TEST(Mdl3Damaged, RandomByteChangesNeverReadOutsideTheModel) {
  Mdl3TestModel b;
  BuildThreeNodes(&b);
  const std::vector<uint8_t> good = b.Image();
  uint32_t state = 12345;
  auto next = [&state] { return (state = state * 214013u + 2531011u) >> 16; };
  int loaded = 0;
  for (int round = 0; round < 3000; round++) {
    std::vector<uint8_t> image = good;
    int changes = 1 + int(next() % 4);
    for (int k = 0; k < changes; k++)
      image[next() % image.size()] = uint8_t(next());
    MDL3 *model = Mdl3Parse(image.data(), image.size(), "FUZZ", 0);
    if (!model)
      continue;
    loaded++;
    Mdl3ComputeNormals(model);
    Mdl3WriteImage(model);
    Mdl3WriteTextImage(model);
    MATRIX4 place;
    VECTOR3 start(0, 0, -5), end(0.3f, 0.2f, 30), out;
    Mdl3CollideRay(model, &model->nodes[0], &start, &end, &out, Mat4Identity(&place));
    Mdl3Free(model);
  }
  EXPECT_GT(loaded, 0);
}

TEST(Mdl3Damaged, TooDeepATreeIsRefused) {
  Mdl3TestModel b;
  int parent = b.AddNode("N0", -1);
  for (int i = 1; i <= MDL3_MAX_DEPTH + 1; i++)
    parent = b.AddNode(("N" + std::to_string(i)).c_str(), parent);
  EXPECT_EQ(ParseImage(b.Image()), nullptr);
}

TEST(Mdl3WriteText, DumpIsCompleteBeyondAnyFixedBuffer) {
  Mdl3TestModel b;
  int root = b.AddNode("Root", -1);
  for (int i = 0; i < 200; i++)
    b.AddNode(("Child" + std::to_string(i)).c_str(), root);
  b.AddMaterial("Bark");
  std::string text = Mdl3WriteTextImage(b.Finish());
  EXPECT_GT(text.size(), 64000u);
  EXPECT_EQ(text.rfind("BANZAI!Model TEST\r\nnumNodes    :201\r\n", 0), 0u);
  EXPECT_NE(text.find("Node: Child199\r\n  numChildren:0\r\n"), std::string::npos);
  EXPECT_NE(text.find("  flags     : VISIBLE COLLISION\r\n  Matrix:    1.0000    0.0000"), std::string::npos);
  EXPECT_NE(text.find("Material # 0 [Bark].\r\n  Ambient    : 1.000 0.250 0.500, 0.750\r\n"), std::string::npos);
  TmbTempDir dir;
  ASSERT_EQ(Mdl3WriteText(b.Finish(), dir.File("dump.txt").c_str()), 0);
  EXPECT_EQ(TmbReadFile(dir.File("dump.txt")), text);
}

// Nodes made in memory join the tree as last children and are stored by the
// writer with the child counts recounted.
TEST(Mdl3Tools, CreatedNodesAreWrittenInPreOrder) {
  Mdl3TestModel b;
  BuildThreeNodes(&b);
  MDL3 *model = b.Finish();
  MDL3NODE *body = &model->nodes[1];
  MDL3NODE *leg = Mdl3NodeCreate(body);
  MDL3NODE *loose = Mdl3NodeCreate(nullptr);
  ASSERT_TRUE(leg && loose);
  EXPECT_EQ(leg->flags, uint32_t(MDL3_VISIBLE | MDL3_COLLISION | MDL3_INFINITEVIS));
  EXPECT_TRUE(Mat4IsIdentity(&leg->matrix));
  EXPECT_EQ(leg->parent, body);
  EXPECT_EQ(leg->prevSibling, &model->nodes[2]);
  EXPECT_EQ(model->nodes[2].nextSibling, leg);
  EXPECT_EQ(body->numChildren, 1);  // left to the writer
  Mdl3NodeSetName(leg, "LegWithANameLongerThanItsFieldCanHold");
  EXPECT_STREQ(leg->name, "LegWithANameLongerThanItsFieldC");

  MDL3 *loaded = ParseImage(Mdl3WriteImage(model));
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->numNodes, 5);
  EXPECT_EQ(loaded->nodes[1].numChildren, 2);
  EXPECT_STREQ(loaded->nodes[3].name, "LegWithANameLongerThanItsFieldC");
  EXPECT_STREQ(loaded->nodes[4].name, "Empty");
  Mdl3Free(loaded);

  Mdl3NodeFree(leg);
  EXPECT_EQ(model->nodes[2].nextSibling, nullptr);
  Mdl3NodeFree(loose);
  MDL3NODE *only = Mdl3NodeCreate(&model->nodes[2]);
  EXPECT_EQ(model->nodes[2].firstChild, only);
  Mdl3NodeFree(only);
  EXPECT_EQ(model->nodes[2].firstChild, nullptr);
}

TEST(Mdl3Tools, NewMaterialsStartWhite) {
  MDL3MTRL *m = Mdl3MtrlCreate();
  ASSERT_NE(m, nullptr);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m->ambient[i], 1.0f);
    EXPECT_EQ(m->diffuse[i], 1.0f);
    EXPECT_EQ(m->specular[i], 1.0f);
    EXPECT_EQ(m->emissive[i], 1.0f);
  }
  EXPECT_EQ(m->shininess, 1.0f);
  EXPECT_EQ(m->doubleSided, 0);
  EXPECT_EQ(m->diffuseMap[0], 0);
  EXPECT_EQ(m->overrideShader, nullptr);
  Mdl3MtrlFree(m);
}

TEST(Mdl3Tools, DumpsToTheLog) {
  Mdl3TestModel b;
  BuildThreeNodes(&b);
  MDL3 *model = b.Finish();
  Mdl3LogCapture log;
  Mdl3DumpInfo(model);
  Mdl3DumpTree(model);
  Mdl3DumpVertices(model);
  Mdl3DumpIndices(model);
  const std::string &text = log.Text();
  const char *expected[] = {
      "sizeof(MDL3)      :96\nsizeof(MDL3NODE)  :420\nsizeof(MDL3MTRL)  :276\nsizeof(MDL3VERTEX):40\n"
      "sizeof(UWORD)     :2\nModel TEST\nnumNodes    :4\nnumVerts    :9\nnumIndices  :9\nnumMaterials:1\n",
      "Node tree for model TEST\n  Node: Root\n  numChildren:2\n",
      "    Node: Body\n",
      "      Node: Arm\n      numChildren:0\n      firstIdx:   6\n",
      "      flags: VISIBLE NODETRANSFORM\n      Matrix:    1.0000    0.0000    0.0000    0.0000\n",
      "              5.0000    0.0000    0.0000    1.0000\n",
      "9 Vertices\n  v0000: ( -1.0000  -1.0000   0.0000) (0.000 0.000)\n",
      "9 Indices\n  0000 0001 0002\n  0003 0004 0005\n  0006 0007 0008\n",
  };
  for (const char *line : expected)
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

}  // namespace
