/*
 * Checks that the core model loads well-formed skeleton, mesh, animation and material files and
 * refuses damaged ones with -1 and a logged reason. The fixture writes a good set of files into a
 * temporary folder and routes the log into a string. The damage tests then alter a copy or write a
 * bad file, load it through one dispatcher and look for the expected fault in that string. A
 * skeleton has to be loaded before the other kinds, so these tests load one first; otherwise its
 * absence alone would cause the refusal. The last two tests hand skeleton bytes straight to the
 * file checker.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Graphics/CalCoreModelEx.h"
#include "Graphics/CalFileCheck.h"
#include "Hyp2Fixture.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "support/TestSupport.h"

namespace {

std::string gDebugText;
// Appends, so the text of several log calls adds up; a test that ties a message to one case has to
// clear the string before that case.
void CaptureDebug(const char *text) { gDebugText += text; }

class CalCoreModelExTest : public ::testing::Test {
protected:
  // The hook is in place before the log is pointed at the debugger, so no line goes there
  // uncaptured. A failed fixture write ends the test here, before its body runs.
  void SetUp() override {
    ASSERT_TRUE(Hyp2FixWriteAll(dir.Path()));
    gDebugText.clear();
    SlSetDebugOutputHook(CaptureDebug);
    SlLogSetOutputs(SLLOG_TODEBUGGER);
  }
  // Undone in reverse: the log leaves the debugger output first, then the hook is removed.
  void TearDown() override {
    SlLogSetOutputs(SLLOG_TOFILE);
    SlSetDebugOutputHook(nullptr);
  }
  std::string File(const char *name) const { return dir.File(name); }
  // A core model with the fixture skeleton already loaded.
  bool LoadSkeleton() { return core.loadCoreSkeleton(File("skel.csf")); }

  TmbTempDir dir;
  CalCoreModelEx core{"Generic"};
};

// Loads name (a copy of a fixture file written with bytes) as its kind.
int LoadAs(CalCoreModelEx &core, const std::string &kind, const std::string &path) {
  // The skeleton loader returns a bool, folded here into 0 or -1 so that callers can test every
  // kind for -1. The other loaders return the new id or -1.
  if (kind == "skel.csf")
    return core.loadCoreSkeleton(path) ? 0 : -1;
  if (kind == "mesh.cmf")
    return core.loadCoreMesh(path);
  if (kind == "bend.caf")
    return core.loadCoreAnimation(path);
  // Any kind not matched above is loaded as a material, so a misspelt kind in a table ends up here
  // instead of failing by itself.
  return core.loadCoreMaterial(path);
}

// Overwrites four bytes in place, so the file keeps its length and the later offsets hold. The
// copy avoids an unaligned write; offset + 4 must not pass the end of the string.
void PatchInt(std::string *bytes, size_t offset, int32_t value) { memcpy(&(*bytes)[offset], &value, 4); }

}  // namespace

// Ids count up from 0 separately for each kind: the first mesh, animation and material all get 0,
// and the second animation gets 1.
TEST_F(CalCoreModelExTest, LoadsEveryKindInOrderOfIds) {
  ASSERT_TRUE(LoadSkeleton());
  EXPECT_EQ(core.getCoreBoneCount(), 2);
  EXPECT_EQ(core.loadCoreMesh(File("mesh.cmf")), 0);
  EXPECT_EQ(core.loadCoreAnimation(File("bend.caf")), 0);
  EXPECT_EQ(core.loadCoreAnimation(File("still.caf")), 1);
  EXPECT_EQ(core.loadCoreMaterial(File("skin.crf")), 0);
  EXPECT_EQ(core.getCoreMaterial(0)->getMapFilename(0), "skin.tga");
  EXPECT_FLOAT_EQ(core.getCoreAnimation(1)->getDuration(), 3.0f);
  // A second skeleton replaces the first.
  EXPECT_TRUE(LoadSkeleton());
  EXPECT_EQ(core.getCoreBoneCount(), 2);
}

TEST_F(CalCoreModelExTest, RefusesFilesBeforeTheSkeletonAndMissingFiles) {
  // Cleared first, so that the code read two lines below must come from the mesh load.
  CalError::setLastError(CalError::OK, "", 0);
  EXPECT_EQ(core.loadCoreMesh(File("mesh.cmf")), -1);
  EXPECT_EQ(CalError::getLastErrorCode(), CalError::INVALID_HANDLE);
  EXPECT_EQ(core.loadCoreAnimation(File("bend.caf")), -1);
  EXPECT_EQ(core.loadCoreMaterial(File("skin.crf")), -1);
  EXPECT_FALSE(core.loadCoreSkeleton(File("none.csf")));
  // With the skeleton present, the refusal that follows can only be due to the missing file.
  ASSERT_TRUE(LoadSkeleton());
  EXPECT_EQ(core.loadCoreMesh(File("none.cmf")), -1);
  EXPECT_EQ(core.getCoreMeshCount(), 0);
}

// Every file cut short anywhere is refused before Cal3D parses it.
TEST_F(CalCoreModelExTest, RefusesEveryTruncation) {
  ASSERT_TRUE(LoadSkeleton());
  for (const char *kind : {"skel.csf", "mesh.cmf", "bend.caf", "skin.crf"}) {
    std::string whole = TmbReadFile(File(kind));
    ASSERT_FALSE(whole.empty());
    // Runs from the empty file to one byte short of the whole; the full length is left out because
    // it would load.
    for (size_t length = 0; length < whole.size(); ++length) {
      std::string cut = File((std::string("cut.") + kind).c_str());
      ASSERT_TRUE(TmbWriteFile(cut, whole.substr(0, length)));
      EXPECT_EQ(LoadAs(core, kind, cut), -1) << kind << " cut to " << length;
    }
  }
  // The text is not cleared between cuts, so this shows only that at least one of them was
  // reported as truncated. The return value is what is checked for each cut.
  EXPECT_NE(gDebugText.find("refused: truncated"), std::string::npos);
  // Zero counts show that no refused file left a partly loaded object behind.
  EXPECT_EQ(core.getCoreMeshCount(), 0);
  EXPECT_EQ(core.getCoreAnimationCount(), 0);
  EXPECT_EQ(core.getCoreMaterialCount(), 0);
}

// Header and count fields made hostile, at their offsets in the fixtures.
TEST_F(CalCoreModelExTest, RefusesHostileCountsAndHeaders) {
  struct Case {
    const char *kind;
    size_t offset;
    // Raw 32 bits, also used to patch float fields: -0x40800000 is stored as 0xBF800000, which is
    // -1.0f.
    int32_t value;
    const char *fault;
  } cases[] = {
      {"skel.csf", 0, 0x00465358, "not a Cal3D binary file of this kind"},  // "XSF": the XML form
      {"skel.csf", 4, 1200, "unsupported file version"},
      {"skel.csf", 8, 0x7fffffff, "count runs past the end"},
      {"skel.csf", 8, 0, "bad count"},
      {"skel.csf", 12, 0x7fffffff, "bad string"},
      {"skel.csf", 12, 0, "bad string"},
      {"mesh.cmf", 8, 0x7fffffff, "count runs past the end"},
      {"mesh.cmf", 16, 0x10000000, "count runs past the end"},  // vertices
      {"mesh.cmf", 16, -1, "bad count"},
      {"mesh.cmf", 24, 100, "bad level-of-detail count"},
      {"mesh.cmf", 32, 1000000, "bad texture coordinate set count"},
      {"bend.caf", 8, 0, "bad duration"},
      {"bend.caf", 8, 0x7fc00000, "bad duration"},  // NaN
      {"bend.caf", 12, 0x7fffffff, "count runs past the end"},
      {"bend.caf", 20, 0x7fffffff, "count runs past the end"},  // keyframes
      {"skin.crf", 24, 0x7fffffff, "count runs past the end"},
      {"skin.crf", 28, 0x7fffffff, "bad string"},
      {"bend.caf", 24, 0x7fc00000, "keyframe times out of order"},  // NaN
      {"bend.caf", 56, -0x40800000, "keyframe times out of order"},  // -1.0 after 0
  };
  ASSERT_TRUE(LoadSkeleton());
  for (const Case &c : cases) {
    std::string bytes = TmbReadFile(File(c.kind));
    PatchInt(&bytes, c.offset, c.value);
    std::string path = File("hostile.bin");
    ASSERT_TRUE(TmbWriteFile(path, bytes));
    // Cleared for each case, so a message from the case before cannot satisfy the search below.
    gDebugText.clear();
    EXPECT_EQ(LoadAs(core, c.kind, path), -1) << c.kind << " at " << c.offset;
    EXPECT_NE(gDebugText.find(c.fault), std::string::npos) << c.kind << " at " << c.offset << ": " << gDebugText;
    EXPECT_EQ(CalError::getLastErrorCode(), CalError::INVALID_FILE_FORMAT);
  }
}

// Files whose every count fits but whose ids point outside what they index.
TEST_F(CalCoreModelExTest, RefusesIdsOutsideTheirRange) {
  struct Case {
    const char *kind;
    // Writes the whole file with one bad id through the fixture's writers, so sizes and counts
    // stay consistent and only the range checks can object. The lambdas capture nothing, which
    // lets them convert to this plain function pointer.
    bool (*write)(const std::string &path);
    const char *fault;
  } cases[] = {
      {"mesh.cmf", [](const std::string &p) { return Hyp2FixWriteMesh(p, 1, 4); }, "face vertex out of range"},
      {"mesh.cmf", [](const std::string &p) { return Hyp2FixWriteMesh(p, 1, -1, 2); }, "influence bone out of range"},
      {"bend.caf", [](const std::string &p) { return Hyp2FixWriteAnimation(p, 1, {0}, CalQuaternion(), 2); },
       "track bone out of range"},
      {"skel.csf", [](const std::string &p) { return Hyp2FixWriteSkeleton(p, 0, 2); }, "child bone out of range"},
      {"skel.csf", [](const std::string &p) { return Hyp2FixWriteSkeleton(p, 3, 1); }, "parent bone out of range"},
      {"skel.csf", [](const std::string &p) { return Hyp2FixWriteSkeleton(p, 1, 1); },
       "child list disagrees with parents"},  // the tip its own parent
      {"skel.csf", [](const std::string &p) { return Hyp2FixWriteSkeleton(p, -1, 1); },
       "child list disagrees with parents"},
  };
  ASSERT_TRUE(LoadSkeleton());
  for (const Case &c : cases) {
    std::string path = File("bad.bin");
    ASSERT_TRUE(c.write(path));
    gDebugText.clear();
    EXPECT_EQ(LoadAs(core, c.kind, path), -1) << c.fault;
    EXPECT_NE(gDebugText.find(c.fault), std::string::npos) << c.fault << ": " << gDebugText;
  }
}

// Cal3D moves on by the C-string length: an early 0 would make it read
// every later field from the wrong place.
TEST_F(CalCoreModelExTest, RefusesStringsWithAZeroBeforeTheirEnd) {
  struct Case {
    const char *kind;
    size_t offset;  // of the string's bytes
    // Built with an explicit length where the text comes from a literal, because construction from
    // a bare literal would stop at the first 0.
    std::string bytes;
  } cases[] = {
      {"skel.csf", 16, std::string("ro\0\0", 4)},  // "root"
      {"skel.csf", 16, std::string("\0\0", 2)},
      {"skin.crf", 32, std::string(4, '\0')},  // "skin.tga"
  };
  ASSERT_TRUE(LoadSkeleton());
  for (const Case &c : cases) {
    std::string bytes = TmbReadFile(File(c.kind));
    // Replaces as many bytes as it inserts, so the stored length and all later fields stay put.
    // "root" turns into "ro" followed by zeros: still four bytes in the file, but a C-string
    // length of 2.
    bytes.replace(c.offset, c.bytes.size(), c.bytes);
    std::string path = File("zero.bin");
    ASSERT_TRUE(TmbWriteFile(path, bytes));
    gDebugText.clear();
    EXPECT_EQ(LoadAs(core, c.kind, path), -1) << c.kind;
    EXPECT_NE(gDebugText.find("string with a 0 inside"), std::string::npos) << c.kind << ": " << gDebugText;
  }
}

// Cal3D computes bone states by recursion down the tree.
TEST(CalFileCheck, RefusesABoneChainDeeperThanTheLimit) {
  TmbTempDir dir;
  // One chain exactly at the limit, which must pass, and one beyond it, which must be refused.
  for (int bones : {256, 300}) {
    CalCoreSkeletonPtr skeleton = new CalCoreSkeleton();
    for (int i = 0; i < bones; ++i) {
      CalCoreBone *bone = new CalCoreBone("b" + std::to_string(i));
      // Bone 0 gets parent -1 and becomes the root. Each later bone hangs on the one before, so
      // the depth equals the number of bones.
      bone->setParentId(i - 1);
      bone->setCoreSkeleton(skeleton.get());
      // The last bone has no child; an id equal to the bone count would be refused as out of range
      // instead of for depth.
      if (i + 1 < bones)
        bone->addChildId(i + 1);
      skeleton->addCoreBone(bone);
    }
    ASSERT_TRUE(CalSaver::saveCoreSkeleton(dir.File("chain.csf"), skeleton.get()));
    std::string bytes = TmbReadFile(dir.File("chain.csf"));
    const char *fault = nullptr;
    EXPECT_EQ(CalFileCheckSkeleton(bytes.data(), (int)bytes.size(), &fault), bones > 256 ? -1 : 0) << bones;
  }
}

// A bone that names its child as parent: each lists the other, no root holds them.
TEST(CalFileCheck, RefusesAParentLoop) {
  TmbTempDir dir;
  CalCoreSkeletonPtr skeleton = new CalCoreSkeleton();
  CalCoreBone *a = new CalCoreBone("a");
  CalCoreBone *b = new CalCoreBone("b");
  a->setParentId(1);
  b->setParentId(0);
  a->setCoreSkeleton(skeleton.get());
  b->setCoreSkeleton(skeleton.get());
  // Bones take their ids in the order they are added, so a is 0 and b is 1, as the parent and
  // child ids here assume.
  skeleton->addCoreBone(a);
  skeleton->addCoreBone(b);
  a->addChildId(1);
  b->addChildId(0);
  ASSERT_TRUE(CalSaver::saveCoreSkeleton(dir.File("loop.csf"), skeleton.get()));
  std::string bytes = TmbReadFile(dir.File("loop.csf"));
  const char *fault = nullptr;
  EXPECT_EQ(CalFileCheckSkeleton(bytes.data(), (int)bytes.size(), &fault), -1);
  // The child lists agree with the parents, so the list check has nothing to report and the fault
  // has to come from the walk up the parents.
  EXPECT_STREQ(fault, "bone parents loop or chain too deep");
}
