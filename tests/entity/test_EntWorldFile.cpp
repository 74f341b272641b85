// World files: the "Entities" list, each entity's section, parents, reuse on
// a second load, starting after everything exists, and the source paths.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "EntTestKit.h"
#include "Src/SlCfg.h"
#include "Src/SlLog.h"
#include "entity/EntWorldFile.h"
#include "support/TestSupport.h"

namespace {

std::string gOtherFile;  // a file "Reader" entities open when created

// Reads "value" from the section selected for it; "Reader" also opens
// another file when created, as classes that read their own INI do.
class ENTWORLDPROBE : public ENTTEST {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  int LoadProperties(const char *, int) override {
    SlCfgGetInt(&value, "value", -1);
    return 0;
  }
  int Start() override {
    sawLast = GetRoot()->FindName("last") != nullptr;
    return ENTTEST::Start();
  }
  int32_t value = 0;
  bool sawLast = false;
};
const EntClassInfo ENTWORLDPROBE::classInfo("ENTWORLDPROBE", &ENTTEST::classInfo);
ENTCLASSSTATICS ENTWORLDPROBE::statics("WorldProbe");

class ENTWORLDREADER : public ENTWORLDPROBE {
public:
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  int Init(EntNode *n) override {
    SlCfgOpen(gOtherFile.c_str());
    return ENTWORLDPROBE::Init(n);
  }
};
ENTCLASSSTATICS ENTWORLDREADER::statics("Reader");

intptr_t EcWorldProbe(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTWORLDPROBE::statics, EntMake<ENTWORLDPROBE>, node, kind, a, p, b);
}
intptr_t EcWorldReader(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTWORLDREADER::statics, EntMake<ENTWORLDREADER>, node, kind, a, p, b);
}

class EntWorldFileTest : public EntTreeTest {
protected:
  void SetUp() override {
    EntTreeTest::SetUp();
    ASSERT_EQ(EntCreateClass(EcWorldProbe, nullptr, 0), 0);
    ASSERT_EQ(EntCreateClass(EcWorldReader, nullptr, 0), 0);
    world = EntCreate("EntNull", root);
    world->SetName("World");
    EntPathReset();
    gOtherFile = dir.File("other.ini");
    ASSERT_TRUE(TmbWriteFile(gOtherFile, "[a]\nvalue=99\n[b]\nvalue=98\n"));
  }
  void TearDown() override {
    SlCfgClose();
    EntTreeTest::TearDown();
  }
  // Writes the world file and loads it as the game does; the lines handled.
  int LoadWorld(const std::string &text, const char *name = "world.ini") {
    std::string path = dir.File(name);
    EXPECT_TRUE(TmbWriteFile(path, text));
    EntLoader loader(capacity);
    loader.searchRoot = root;
    ENTBASE *first = world->FindName("First");
    loader.defaultParent = first ? first : world;
    loader.SetFile(path.c_str());
    int handled = loader.Load(nullptr);
    loader.StartAll();
    return handled;
  }
  ENTWORLDPROBE *Find(const char *name) { return static_cast<ENTWORLDPROBE *>(root->FindName(name)); }

  TmbTempDir dir;
  ENTBASE *world = nullptr;
  int capacity = 1000;
};

const char kWorld[] =
    "[Entities]\n"
    "// a comment line\n"
    "/also a comment\n"
    "x/ and this one\n"
    "\n"
    "a WorldProbe\n"
    "b worldprobe a\n"
    "c WorldProbe later\n"
    "ghost NoSuchClass\n"
    "later WorldProbe\n"
    "last WorldProbe a\n"
    "[a]\nvalue=1\n"
    "[b]\nvalue=2\nname=renamed\n"
    "[later]\n";

TEST_F(EntWorldFileTest, CreatesLinksLoadsAndThenStartsInFileOrder) {
  EXPECT_EQ(LoadWorld(kWorld), 6);  // every non-comment line, the unknown class too
  ENTWORLDPROBE *a = Find("a"), *b = Find("b"), *c = Find("c"), *later = Find("later");
  ASSERT_TRUE(a && b && c && later);
  EXPECT_EQ(root->FindName("ghost"), nullptr);
  EXPECT_EQ(a->GetParent(), world);
  EXPECT_EQ(b->GetParent(), a);       // class names match in any case
  EXPECT_EQ(c->GetParent(), world);   // its parent comes later in the list
  EXPECT_EQ(Find("last")->GetParent(), a);
  EXPECT_EQ(a->value, 1);
  EXPECT_EQ(b->value, 2);
  EXPECT_STREQ(b->GetName(), "b");    // the list line names it
  EXPECT_EQ(later->value, -1);        // missing key: its default
  EXPECT_EQ(c->value, -1);            // missing section
  EXPECT_TRUE(a->sawLast);            // every entity exists before the first start
  EXPECT_EQ(Log(), "a:start b:start c:start later:start last:start");
}

TEST_F(EntWorldFileTest, ParentlessEntitiesGoUnderFirstWhenItExists) {
  ENTBASE *first = EntCreate("EntNull", world);
  first->SetName("First");
  LoadWorld("[Entities]\nsolo WorldProbe\n");
  EXPECT_EQ(Find("solo")->GetParent(), first);
}

TEST_F(EntWorldFileTest, LoadingTheSameFileAgainReusesEveryEntity) {
  LoadWorld(kWorld);
  ENTWORLDPROBE *a = Find("a");
  int before = root->CountTree();
  a->value = 0;
  gEntTestLog.clear();
  LoadWorld(kWorld);
  EXPECT_EQ(root->CountTree(), before);
  EXPECT_EQ(Find("a"), a);
  EXPECT_EQ(a->value, 1);  // reloaded from its section
  EXPECT_EQ(Log(), "a:start b:start c:start later:start last:start");
}

// Names longer than an entity keeps are stored cut: the reload and the
// parent search must look for the stored name, and the section is still
// the file's full name.
TEST_F(EntWorldFileTest, OverlongNamesAreMatchedAsStoredAndKeepTheirSection) {
  const std::string longName(40, 'n'), stored(ENT_NAME_MAX, 'n');
  const std::string text = "[Entities]\n" + longName + " WorldProbe\nchild WorldProbe " + longName +
                           "\n[" + longName + "]\nvalue=7\n";
  LoadWorld(text);
  int before = root->CountTree();
  LoadWorld(text);
  EXPECT_EQ(root->CountTree(), before) << "no duplicate at the reload";
  ENTWORLDPROBE *parent = Find(stored.c_str());
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->value, 7);
  EXPECT_EQ(Find("child")->GetParent(), parent);
}

TEST_F(EntWorldFileTest, SectionsComeFromTheWorldFileEvenAfterAnEntityReadAnother) {
  LoadWorld("[Entities]\nr1 Reader\nr2 Reader\n[r1]\nvalue=5\n[r2]\nvalue=6\n[a]\nvalue=7\n");
  EXPECT_EQ(Find("r1")->value, 5);
  EXPECT_EQ(Find("r2")->value, 6);
}

TEST_F(EntWorldFileTest, DamagedOrMissingFilesLoadNothingAndNeverOverrun) {
  EntLoader loader(10);
  loader.searchRoot = root;
  loader.defaultParent = world;
  EXPECT_EQ(loader.SetFile(dir.File("missing.ini").c_str()), -1);
  EXPECT_EQ(loader.Load(nullptr), 0);
  EXPECT_EQ(LoadWorld("[Other]\na WorldProbe\n"), 0);
  // A line past 259 characters is cut (here before its class: nothing made).
  std::string longName(600, 'n');
  EXPECT_EQ(LoadWorld("[Entities]\n" + longName + " WorldProbe " + longName + "\nok WorldProbe\n"), 2);
  EXPECT_NE(Find("ok"), nullptr);
  EXPECT_EQ(world->CountChildren(), 1);
}

TEST_F(EntWorldFileTest, EntitiesPastTheCapacityAreLeftOut) {
  capacity = 2;
  EXPECT_EQ(LoadWorld("[Entities]\na WorldProbe\nb WorldProbe\nc WorldProbe\n"), 3);
  EXPECT_NE(Find("b"), nullptr);
  EXPECT_EQ(Find("c"), nullptr);
}

// Once the progress report answers stop (the program closing, the run the
// load is part of stopped), the load makes and starts nothing more, and
// takes back what it made: no half-made world stays. What it reused, an
// entity of an earlier load, stays.
int gProgressAnswers, gStopAfter;
int ProgressStopsAfter(int, const char *) { return ++gProgressAnswers > gStopAfter ? SL_PROGRESS_STOP : 0; }

TEST_F(EntWorldFileTest, AStoppedLoadTakesBackWhatItMadeAndKeepsWhatItReused) {
  LoadWorld("[Entities]\nkept WorldProbe\n", "earlier.ini");
  ENTBASE *kept = Find("kept");
  ASSERT_NE(kept, nullptr);
  gEntTestLog.clear();
  const char kLater[] = "[Entities]\na WorldProbe\nkept WorldProbe\nb WorldProbe a\nc WorldProbe\n";
  for (int stopAfter : {3, 4, 6, 8}) {  // while making, all made, while starting, all started
    SCOPED_TRACE(stopAfter);
    gProgressAnswers = 0;
    gStopAfter = stopAfter;
    SlSetProgressCallback(ProgressStopsAfter);
    LoadWorld(kLater);
    SlSetProgressCallback(nullptr);
    for (const char *name : {"a", "b", "c"})
      EXPECT_EQ(Find(name), nullptr) << name;
    EXPECT_EQ(Find("kept"), kept);
  }
}

// An exception out of an entity's Start (an allocation refused) unwinds
// through the load, which takes back what it made on the way out.
class ENTWORLDTHROWER : public ENTWORLDPROBE {
public:
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  int Start() override { throw std::bad_alloc(); }
};
ENTCLASSSTATICS ENTWORLDTHROWER::statics("Thrower");
intptr_t EcWorldThrower(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTWORLDTHROWER::statics, EntMake<ENTWORLDTHROWER>, node, kind, a, p, b);
}

// A class that cannot make its entity (no memory for it, a bound refused)
// cuts the load there; an unknown class is only left out.
intptr_t EcWorldRefuser(EntNode *, int kind, int, void *p, int) {
  if (kind == ECM_GETNAME) {
    strcpy(static_cast<char *>(p), "Refuser");
    return 0;
  }
  return kind == ECM_CREATE ? -1 : 0;
}

TEST_F(EntWorldFileTest, AnEntityThatCannotBeMadeCutsTheLoad) {
  ASSERT_EQ(EntCreateClass(EcWorldRefuser, nullptr, 0), 0);
  LoadWorld("[Entities]\na WorldProbe\nghost NoSuchClass\nb WorldProbe a\nrefused Refuser\nc WorldProbe\n");
  for (const char *name : {"a", "b", "c"})
    EXPECT_EQ(Find(name), nullptr) << name;
  EXPECT_EQ(Log().find("start"), std::string::npos) << "started: " << Log();
}

TEST_F(EntWorldFileTest, AnExceptionOutOfAStartTakesBackWhatTheLoadMade) {
  ASSERT_EQ(EntCreateClass(EcWorldThrower, nullptr, 0), 0);
  bool thrown = false;
  try {
    LoadWorld("[Entities]\na WorldProbe\nb WorldProbe a\nthrower Thrower\nc WorldProbe\n");
  } catch (const std::bad_alloc &) {
    thrown = true;
  }
  EXPECT_TRUE(thrown);
  for (const char *name : {"a", "b", "thrower", "c"})
    EXPECT_EQ(root->FindName(name), nullptr) << name;
  EXPECT_EQ(world->CountTree(), 1);
}

TEST_F(EntWorldFileTest, TheNinthWorldFileLeavesItsEntitiesWithoutSourceUntilAReset) {
  for (int i = 0; i < ENT_SOURCE_PATHS + 1; i++) {
    std::string name = "e" + std::to_string(i);
    LoadWorld("[Entities]\n" + name + " WorldProbe\n", ("w" + std::to_string(i) + ".ini").c_str());
    ENTBASE *entity = root->FindName(name.c_str());
    ASSERT_NE(entity, nullptr);
    if (i < ENT_SOURCE_PATHS)
      EXPECT_EQ(entity->sourceFile, EntPathFind(dir.File("w" + std::to_string(i) + ".ini").c_str()));
    else
      EXPECT_EQ(entity->sourceFile, nullptr);
  }
  EntPathReset();  // what every class reset does
  EXPECT_EQ(EntPathFind(dir.File("w0.ini").c_str()), nullptr);
  EXPECT_NE(EntPathIntern(dir.File("w8.ini").c_str()), nullptr);
  // Paths compare without regard to case.
  std::string upper = dir.File("W8.INI");
  EXPECT_EQ(EntPathFind(upper.c_str()), EntPathFind(dir.File("w8.ini").c_str()));
}

// The editor saves an entity into the file it came from: the name of that
// file survives every class reset (each ClearWorld, Entity.ResetClasses)
// and the loads of other files that follow it.
TEST_F(EntWorldFileTest, EntitiesKeepNamingTheirFileAcrossClassResets) {
  const std::string first = dir.File("first.ini"), second = dir.File("second.ini");
  LoadWorld("[Entities]\nkept WorldProbe\n", "first.ini");
  ENTBASE *kept = root->FindName("kept");
  ASSERT_NE(kept, nullptr);
  const char *before = kept->sourceFile;
  EntPathReset();  // what every class reset does
  ASSERT_EQ(EntPathFind(first.c_str()), nullptr);
  LoadWorld("[Entities]\nnext WorldProbe\n", "second.ini");
  ENTBASE *next = root->FindName("next");
  ASSERT_TRUE(next && kept->sourceFile && next->sourceFile);
  EXPECT_EQ(std::string(kept->sourceFile), first);
  EXPECT_EQ(std::string(next->sourceFile), second);
  EntPathReset();
  LoadWorld("[Entities]\nkept WorldProbe\n", "first.ini");
  EXPECT_EQ(kept->sourceFile, before) << "a path kept again takes its old copy";
  EXPECT_EQ(std::string(next->sourceFile), second);
}

// The layout of one section per entity: a section without a class is no
// entity, parents are found by name (the default parent otherwise), and the
// Reader entities that open another file do not lose the section list.
TEST_F(EntWorldFileTest, SectionLayoutMakesAnEntityOfEverySectionWithAClass) {
  std::string path = dir.File("sections.ini");
  ASSERT_TRUE(TmbWriteFile(path, "[settings]\nvalue=3\n"
                                 "[a]\nclass=WorldProbe\nvalue=1\n"
                                 "[r]\nclass=Reader\nparent=a\nvalue=2\n"
                                 "[b]\nclass=WorldProbe\nparent=nobody\nvalue=4\n"
                                 "[ghost]\nclass=NoSuchClass\n"));
  for (int pass = 0; pass < 2; pass++) {
    EntLoader loader(capacity);
    loader.searchRoot = root;
    loader.defaultParent = world;
    ASSERT_EQ(loader.SetFile(path.c_str()), 0);
    EXPECT_EQ(loader.LoadSections(nullptr), 4);
    EXPECT_EQ(loader.StartAll(), 3);
  }
  ENTWORLDPROBE *a = Find("a"), *r = Find("r"), *b = Find("b");
  ASSERT_TRUE(a && r && b);
  EXPECT_EQ(root->FindName("settings"), nullptr);
  EXPECT_EQ(root->FindName("ghost"), nullptr);
  EXPECT_EQ(a->GetParent(), world);
  EXPECT_EQ(r->GetParent(), a);
  EXPECT_EQ(b->GetParent(), world);
  EXPECT_EQ(a->value, 1);
  EXPECT_EQ(r->value, 2);
  EXPECT_EQ(b->value, 4);
  EXPECT_EQ(world->CountChildren(), 2) << "the second load reuses every entity";
  EXPECT_EQ(a->sourceFile, EntPathFind(path.c_str()));
}

TEST(EntNextToken, SplitsOnWhitespaceAndCutsLongRuns) {
  char line[] = "  alpha\tbeta  ";
  char *cursor = line;
  char out[ENT_TOKEN_MAX + 1];
  EXPECT_STREQ(EntNextToken(out, &cursor), "alpha");
  EXPECT_STREQ(EntNextToken(out, &cursor), "beta");
  EXPECT_STREQ(EntNextToken(out, &cursor), "");
  std::string longRun(400, 'x');
  cursor = &longRun[0];
  EXPECT_EQ(std::string(EntNextToken(out, &cursor)).size(), (size_t)ENT_TOKEN_MAX);
  EXPECT_EQ(*cursor, '\0');
}

}  // namespace
