// The entity tree: defaults, creation, navigation, destruction and the dead
// nodes left by refused creations and direct destruction.
#include <gtest/gtest.h>

#include <string>

#include "EntTestKit.h"
#include "entity/EntLive.h"
#include "support/HeapBytes.h"

namespace {

// The names of the live children of parent, in sibling order.
std::string Children(const ENTBASE *parent) {
  std::string names;
  // GetChild and GetNext step over dead nodes, so a destroyed entity drops out of the string even
  // while its node is still linked.
  for (ENTBASE *c = parent->GetChild(); c; c = c->GetNext())
    names += (names.empty() ? "" : " ") + std::string(c->GetName());
  return names;
}

using EntTree = EntTreeTest;

TEST_F(EntTree, NewEntityDefaults) {
  ENTTEST *e = Make("", root);
  EXPECT_EQ(e->flags, 0xF1u);
  EXPECT_STREQ(e->GetName(), "");
  EXPECT_FALSE(e->IsModified());
  EXPECT_EQ(e->GetPos(), nullptr);
  float box[6];
  EXPECT_EQ(e->GetWorldBox(box), 0);
  EntNode *node = e->GetNode();
  EXPECT_EQ(node->proc(node, ECM_GETBOX, 0, box, 0), 0) << "the class passes it to ClassMessage";
  EXPECT_EQ(node->proc(nullptr, 99, 0, nullptr, 0), 0) << "no entity to ask";
  EXPECT_EQ(e->GetClassFlags(), 31);
  EXPECT_EQ(e->GetVarDb(), &ENTTEST::statics.varDb);
  // ClearFlag returns the flags that remain: 0xF1 without its lowest bit is 0xF0.
  EXPECT_EQ(e->ClearFlag(0x1), 0xF0u);
  EXPECT_FALSE(e->TestFlag(0x1));
  e->SetModified();
  EXPECT_TRUE(e->IsModified());
}

TEST_F(EntTree, RootEntityStandsAlone) {
  EXPECT_EQ(root->GetParent(), nullptr);
  EXPECT_EQ(root->GetRoot(), root);
  // Without a parent an entity does not count even itself, while a child does: one of four
  // children reports 4 siblings in the next test.
  EXPECT_EQ(root->CountSiblings(), 0);
  EXPECT_EQ(root->GetFirstSibling(), nullptr);
  EXPECT_EQ(root->GetRandomSibling(), nullptr);
}

TEST_F(EntTree, ChildrenComeBackInCreationOrderAndNavigationWraps) {
  ENTTEST *a = Make("a", root);
  Make("b", root);
  ENTTEST *c = Make("c", root);
  EXPECT_EQ(Children(root), "a b c");
  // Made without a parent, it is in no sibling list until InsertFirstIn puts it ahead of a.
  ENTTEST *first = Make("first", nullptr);
  first->InsertFirstIn(root);
  EXPECT_EQ(Children(root), "first a b c");
  EXPECT_EQ(c->GetNextWrap(), first);
  EXPECT_EQ(first->GetPrevWrap(), c);
  EXPECT_EQ(a->GetPrev(), first);
  EXPECT_EQ(root->GetLastChild(), c);
  EXPECT_EQ(a->GetLastSibling(), c);
  EXPECT_EQ(c->GetParent(), root);
  EXPECT_EQ(c->GetRoot(), root);
  EXPECT_EQ(root->CountChildren(), 4);
  EXPECT_EQ(a->CountSiblings(), 4);
  // Four children plus the root itself, since CountTree includes the entity it is called on.
  EXPECT_EQ(root->CountTree(), 5);
  // The pick may be any of the four children, so only the parent they share can be checked.
  EXPECT_EQ(a->GetRandomSibling()->GetParent(), root);
}

TEST_F(EntTree, EntityWithoutChildrenHasNoLastChild) {
  ENTTEST *leaf = Make("leaf", root);
  EXPECT_EQ(leaf->GetLastChild(), nullptr);
  EXPECT_EQ(leaf->GetChild(), nullptr);
  EXPECT_EQ(leaf->CountTree(), 1);
}

TEST_F(EntTree, AppendMovesAnEntityCreatedWithoutParent) {
  ENTTEST *a = Make("a", root);
  ENTTEST *loose = Make("loose", nullptr);
  EXPECT_EQ(loose->GetRoot(), loose);
  loose->AppendTo(a);
  EXPECT_EQ(a->GetChild(), loose);
  EXPECT_EQ(loose->GetRoot(), root);
}

TEST_F(EntTree, DestroyTreeGoesDeepestFirstAndKeepsTheOtherChildren) {
  ENTTEST *a = Make("a", root);
  ENTTEST *b = Make("b", root);
  Make("c", root);
  ENTTEST *b1 = Make("b1", b);
  Make("b11", b1);
  Make("b12", b1);
  Make("b2", b);
  // Clearing the log here leaves only the destructions to compare.
  gEntTestLog.clear();
  EXPECT_EQ(b->DestroyTree(), 0);
  EXPECT_EQ(Log(), "b11:destroy b12:destroy b1:destroy b2:destroy b:destroy");
  EXPECT_EQ(Children(root), "a c");
  // Both links around the gap must be mended: a's next is c, and c's previous is a again.
  EXPECT_EQ(a->GetNext()->GetPrev(), a);
}

TEST_F(EntTree, DestroyChildrenKeepsTheEntity) {
  ENTTEST *a = Make("a", root);
  Make("a1", a);
  Make("a2", a);
  a->DestroyChildren();
  EXPECT_EQ(a->GetChild(), nullptr);
  EXPECT_EQ(Children(root), "a");
}

// A class whose creation is refused leaves no node behind: later siblings
// stay reachable by every walk and getter.
intptr_t EcRefuse(EntNode *, int kind, int, void *p, int) {
  // The class gives its name by copying it into the caller's buffer, which arrives as p.
  if (kind == ECM_GETNAME)
    strcpy(static_cast<char *>(p), "Refuse");
  // A result of -1 for the create message refuses the entity; the other messages get a neutral 0.
  return kind == ECM_CREATE ? -1 : 0;
}

TEST_F(EntTree, RefusedCreationLeavesNoNode) {
  ASSERT_EQ(EntCreateClass(EcRefuse, nullptr, 0), 0);
  ENTTEST *a = Make("a", root);
  EXPECT_EQ(EntCreate("Refuse", root), nullptr);
  Make("b", root);
  EXPECT_EQ(Children(root), "a b");
  // This reads the raw sibling link, which does not skip dead nodes as GetNext does. A dead node
  // between a and b would show here as a null entity, although the list of children would look
  // right.
  EXPECT_EQ(a->GetNode()->nextSibling->entity, a->GetNext()) << "no dead node between a and b";
  gEntTestLog.clear();
  root->UpdateTree(0.1f);
  EXPECT_EQ(Log(), "a:update b:update");
}

// An entity whose Init ends it again (a script its Init runs may destroy
// it, or its parent with it): what the test sets it to do.
void (*gInitEnd)(ENTBASE *self);

class ENTENDINIT : public ENTBASE {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  int Init(EntNode *node) override {
    ENTBASE::Init(node);
    // The entity may already be destroyed when this call returns, so nothing after it may touch a
    // member. Init still reports 1, which leaves it to the creating code to notice that the entity
    // has gone.
    gInitEnd(this);
    return 1;
  }
};

const EntClassInfo ENTENDINIT::classInfo("ENTENDINIT", &ENTBASE::classInfo);
ENTCLASSSTATICS ENTENDINIT::statics("EndInInit");

intptr_t EcEndInInit(EntNode *node, int kind, int a, void *p, int b) {
  // The shared procedure does the work; the statics and the maker passed to it are what set this
  // class apart.
  return EntClassProcCommon(&ENTENDINIT::statics, EntMake<ENTENDINIT>, node, kind, a, p, b);
}

TEST_F(EntTree, AnEntityItsOwnInitDestroysIsNotMadeAndLeavesNoNode) {
  const struct {
    const char *what;
    void (*end)(ENTBASE *self);
    const char *left, *updated;
  } cases[] = {
      {"its tree", [](ENTBASE *self) { self->DestroyTree(); }, "a p c", "a:update p:update c:update"},
      {"itself only", [](ENTBASE *self) { self->Destroy(); }, "a p c", "a:update p:update c:update"},
      {"its parent's tree", [](ENTBASE *self) { self->GetParent()->DestroyTree(); }, "a c", "a:update c:update"},
  };
  // The class is registered once, ahead of the loop, because each case creates its entity by this
  // name.
  ASSERT_EQ(EntCreateClass(EcEndInInit, nullptr, 0), 0);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty root, so survivors of the case before do not show up among
    // the children or in the update log.
    root->DestroyChildren();
    Make("a", root);
    ENTTEST *parent = Make("p", root);
    Make("c", root);
    // The hook must be set before EntCreate, because Init calls through it during the creation.
    gInitEnd = c.end;
    EXPECT_EQ(EntCreate("EndInInit", parent), nullptr);
    EXPECT_EQ(Children(root), c.left);
    // In the last case p goes together with its tree, so the search finds nothing and the check
    // below is left out.
    if (ENTBASE *p = root->FindName("p")) {
      // The raw link is checked because GetChild would skip a dead node and hide it.
      EXPECT_EQ(p->GetNode()->firstChild, nullptr) << "no dead node left under it";
    }
    gEntTestLog.clear();
    root->UpdateTree(0.1f);
    EXPECT_EQ(Log(), c.updated);
    // A result of 0 means the sweep found no dead node to free, so the creation itself had already
    // tidied up.
    EXPECT_EQ(EntNodeReleaseDead(root->GetNode()), 0);
  }
}

// A watch finds only the entity it was taken on, not one made later at the
// same address (where a freed entity's memory soon goes).
TEST_F(EntTree, AWatchFindsOnlyTheEntityItWasTakenOn) {
  ENTTEST *e = Make("e", root);
  const ENTWATCH watch = EntLiveWatch(e);
  EXPECT_EQ(EntLiveWatched(watch), e);
  EntLiveRemove(e);  // as if e went and another entity were made in its place
  EntLiveAdd(e);
  EXPECT_EQ(EntLiveFind(e), e);
  // The lookup by address finds e again, but the watch belongs to the first registration, so it
  // stays empty although the pointer is the same.
  EXPECT_EQ(EntLiveWatched(watch), nullptr);
  // A watch taken after the second registration is valid, until Destroy ends that one too.
  const ENTWATCH again = EntLiveWatch(e);
  e->Destroy();
  EXPECT_EQ(EntLiveWatched(again), nullptr);
  EXPECT_EQ(EntLiveWatched(EntLiveWatch(nullptr)), nullptr);
}

TEST_F(EntTree, DirectlyDestroyedEntityIsSkippedUntilReleased) {
  ENTTEST *a = Make("a", root);
  ENTTEST *b = Make("b", root);
  Make("b1", b);
  Make("c", root);
  // The node is fetched first because the entity cannot be asked for it once it is destroyed; the
  // node itself stays until the sweep.
  EntNode *deadNode = b->GetNode();
  b->Destroy();
  EXPECT_NE(deadNode->deadMark, 0);
  EXPECT_EQ(deadNode->entity, nullptr);
  EXPECT_EQ(Children(root), "a c");
  EXPECT_EQ(a->GetNext()->GetPrev(), a);
  // The root, a and c. The child b1 has not been destroyed yet, but it hangs below a dead node and
  // is neither counted nor found by name.
  EXPECT_EQ(root->CountTree(), 3);
  EXPECT_EQ(root->FindName("b1"), nullptr);
  gEntTestLog.clear();
  root->UpdateTree(0.1f);
  EXPECT_EQ(Log(), "a:update c:update");

  gEntTestLog.clear();
  // The sweep frees b's dead node and destroys b1, which was still hanging below it. The result is
  // 1 although b1 goes as well, and a second sweep finds nothing.
  EXPECT_EQ(EntNodeReleaseDead(root->GetNode()), 1);
  EXPECT_EQ(Log(), "b1:destroy");
  EXPECT_EQ(EntNodeReleaseDead(root->GetNode()), 0);
}

// No sweep reaches a node in no tree: an entity made without a parent and
// destroyed takes its node with it, whichever way it goes. A script made
// and destroyed such entities in a loop, each leaving its node behind.
TEST_F(EntTree, AnEntityInNoTreeTakesItsNodeWithIt) {
  const size_t before = TmbHeapBytes();
  // Each round makes two entities, 40000 in all. Even two bytes left behind by each would come to
  // 80000, past the 65536 allowed below.
  for (int i = 0; i < 20000; ++i) {
    Make("loose", nullptr)->Destroy();
    Make("loose", nullptr)->DestroyTree();
    // The log is emptied every round so that its own growth does not count as lost memory.
    gEntTestLog.clear();
  }
  EXPECT_LT(TmbHeapBytes(), before + 64 * 1024);
  ENTTEST *loose = Make("loose", nullptr);
  Make("child", loose);
  gEntTestLog.clear();
  loose->DestroyTree();
  EXPECT_EQ(Log(), "child:destroy loose:destroy");
}

TEST_F(EntTree, DeadNodeBelowADestroyedTreeIsFreedWithIt) {
  ENTTEST *a = Make("a", root);
  ENTTEST *a1 = Make("a1", a);
  Make("a11", a1);
  // Destroying a1 directly leaves its dead node in place with a11 still below it. Destroying a's
  // tree must pass through that node to reach a11, and a1 adds nothing to the log because it has
  // no entity any more.
  a1->Destroy();
  gEntTestLog.clear();
  a->DestroyTree();
  EXPECT_EQ(Log(), "a11:destroy a:destroy");
}

TEST_F(EntTree, NameIsBoundedToItsField) {
  ENTTEST *e = Make("", root);
  std::string longName(100, 'x');
  e->SetName(longName.c_str());
  // The field holds 32 characters, so the rest of the 100 is cut off.
  EXPECT_EQ(std::string(e->GetName()), longName.substr(0, 32));
  e->SetName(nullptr);
  EXPECT_STREQ(e->GetName(), "");
}

TEST_F(EntTree, InstanceListKeepsLiveEntitiesNewestFirst) {
  ENTTEST *a = Make("a", root);
  ENTTEST *b = Make("b", root);
  ENTTEST *c = Make("c", root);
  EXPECT_EQ(ENTTEST::statics.instances, c);
  // New entities go to the head, so the list runs c, b, a. Taking b out tests the middle: c must
  // now point straight to a.
  b->DestroyTree();
  EXPECT_EQ(c->nextInstance, a);
  // Now the head itself goes, and the list must start at a.
  c->DestroyTree();
  EXPECT_EQ(ENTTEST::statics.instances, a);
  EXPECT_EQ(a->nextInstance, nullptr);
}

// Property setters through the instance table, refused on read-only entities.
class ENTLOCKED : public ENTTEST {
public:
  int IsReadOnly() const override { return locked; }
  int locked = 0;
  int count = 0;
};

TEST(EntProperties, SettersRefuseReadOnlyEntities) {
  VARDB2 db;
  // The table stores the member's offset rather than its address, so one table can serve any
  // instance bound to it.
  db.AddInt("count", VAR2_OFFSET(ENTLOCKED, count), 0, VF_DEFAULT);
  ENTLOCKED e;
  // The entity is in no tree here, as the setters need only the table.
  e.BindNode(nullptr, &db);
  EXPECT_TRUE(e.SetInt("count", 5));
  EXPECT_FALSE(e.SetFloat("count", 1.0f)) << "another type";
  EXPECT_FALSE(e.SetInt("missing", 1));
  e.locked = 1;
  EXPECT_FALSE(e.SetInt("count", 9));
  // The 5 from the one accepted call is still there, so the refused setters wrote nothing.
  EXPECT_EQ(e.count, 5);
  e.varDb = nullptr;
  EXPECT_FALSE(e.SetInt("count", 9)) << "no table";
}

TEST_F(EntTree, NullEntityNamesItselfThroughItsTable) {
  ENTBASE *group = EntCreate("EntNull", root);
  EXPECT_EQ(VarDbFind("EntNull"), group->GetVarDb());
  // The value passed in is 35 characters long: 32 that fit the field and three that must be cut.
  std::string name(32, 'n');
  EXPECT_TRUE(group->SetString("name", (name + "cut").c_str()));
  EXPECT_EQ(std::string(group->GetName()), name) << "all 32 characters of the field";
  EXPECT_FALSE(group->SetInt("name", 1));
}

// Start through a property command, float and bool reads by key, and the
// box message every class procedure passes on.
class ENTKNOBS : public ENTTEST {
public:
  float gain = 0.5f;
  bool loud = true;
};

TEST(EntProperties, CommandsAndReadsGoThroughTheTable) {
  VARDB2 db;
  // A command entry has a function instead of an offset; running it by name ends in the entity's
  // own Start, which leaves k:start in the log.
  db.AddCommand("Start", EntCmdStart, VF_DEFAULT);
  db.AddFloat("gain", VAR2_OFFSET(ENTKNOBS, gain), 0, VF_DEFAULT);
  db.AddBool("loud", VAR2_OFFSET(ENTKNOBS, loud), false, VF_DEFAULT);
  ENTKNOBS e;
  e.SetName("k");
  e.BindNode(nullptr, &db);
  gEntTestLog.clear();
  EXPECT_EQ(e.Command("Start"), 0);
  EXPECT_EQ(gEntTestLog, std::vector<std::string>{"k:start"});
  float gain = 0;
  bool loud = false;
  EXPECT_TRUE(e.GetFloatParam("gain", &gain));
  EXPECT_TRUE(e.GetBoolParam("loud", &loud));
  EXPECT_EQ(gain, 0.5f);
  EXPECT_TRUE(loud);
  // The getters check the type as the setters do, so a bool is not read as a float.
  EXPECT_FALSE(e.GetFloatParam("loud", &gain));
  float box[6];
  EXPECT_EQ(e.ClassMessage(ECM_GETBOX, 0, box, 0), 0) << "no box";
}

}  // namespace
