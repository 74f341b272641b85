// The walks: which entities each pass reaches, in which order, and how a
// result or a destruction during the walk cuts it.
#include <gtest/gtest.h>

#include <string>

#include "EntTestKit.h"
#include "Src/SlEvent.h"
#include "entity/EntHitTests.h"
#include "entity/EntNodeWalk.h"
#include "entity/EntNull.h"
#include "entity/EntTreeWalk.h"
#include "platform/sys/PlatHeap.h"
#include "platform/sys/PlatWorkMeter.h"

namespace {

// root: a (a1 (a11), a2), b, c
struct Sample {
  ENTTEST *a, *a1, *a11, *a2, *b, *c;
};

class EntWalkTree : public EntTreeTest {
protected:
  void SetUp() override {
    EntTreeTest::SetUp();
    MakeSample();
  }
  void MakeSample() {
    t.a = Make("a", root);
    t.a1 = Make("a1", t.a);
    t.a11 = Make("a11", t.a1);
    t.a2 = Make("a2", t.a);
    t.b = Make("b", root);
    t.c = Make("c", root);
    gEntTestLog.clear();
  }
  Sample t;
};

TEST_F(EntWalkTree, UpdateVisitsParentsFirstAndZeroSkipsDescendants) {
  root->UpdateTree(0.02f);
  EXPECT_EQ(Log(), "a:update a1:update a11:update a2:update b:update c:update");
  gEntTestLog.clear();
  t.a->updateResult = 0;
  root->UpdateTree(0.02f);
  EXPECT_EQ(Log(), "a:update b:update c:update");
}

TEST_F(EntWalkTree, ChildDestroyingItselfDoesNotStopLaterSiblings) {
  for (ENTTEST::SelfDestroy mode : {ENTTEST::DESTROY_TREE, ENTTEST::DESTROY_DIRECT}) {
    ENTTEST *doomed = Make("doomed", root);
    Make("doomed1", doomed);
    Make("after", root);
    doomed->selfDestroy = mode;
    gEntTestLog.clear();
    root->UpdateTree(0.02f);
    std::string expected = "a:update a1:update a11:update a2:update b:update c:update doomed:update ";
    expected += mode == ENTTEST::DESTROY_TREE ? "doomed1:destroy doomed:destroy" : "doomed:destroy";
    EXPECT_EQ(Log(), expected + " after:update") << "mode " << mode;
    root->GetLastChild()->DestroyTree();
    EntNodeReleaseDead(root->GetNode());
  }
}

// An update or an input may run a script that takes away more than its own
// entity: the next sibling, or the parent with the entity itself (which
// then answers 0). The walk reads nothing they left behind: the level whose
// next entity went ends there; the levels above go on.
TEST_F(EntWalkTree, AnEntityThatDestroysOthersEndsOnlyTheirLevelOfTheWalk) {
  const struct {
    const char *what;
    bool input;
    ENTTEST *Sample::*doomed;
    const char *visits;
  } cases[] = {
      {"update, next sibling", false, &Sample::a2, "a:update a1:update a2:destroy a11:update b:update c:update"},
      {"update, parent", false, &Sample::a,
       "a:update a1:update a11:destroy a1:destroy a2:destroy a:destroy b:update c:update"},
      {"input, next sibling", true, &Sample::a2, "a:input a1:input a2:destroy a11:input b:input c:input"},
      {"input, parent", true, &Sample::a, "a:input a1:input a11:destroy a1:destroy a2:destroy a:destroy b:input c:input"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    root->DestroyChildren();
    MakeSample();
    t.a1->takeAway = t.*c.doomed;
    if (c.doomed == &Sample::a) {
      t.a1->updateResult = 0;  // gone with its parent
      t.a1->inputResult = 2;
    }
    if (c.input)
      EXPECT_EQ(root->OnInputTree(nullptr), 1);
    else
      root->UpdateTree(0.02f);
    EXPECT_EQ(Log(), c.visits);
  }
}

TEST_F(EntWalkTree, DrawPassesCutAtZeroOrFollowTheirFlags) {
  t.a1->drawResult = 0;
  root->DrawTree();
  EXPECT_EQ(Log(), "a:draw a1:draw a2:draw b:draw c:draw");

  gEntTestLog.clear();
  t.a11->SetFlag(EF_HIGHLIGHT);
  t.c->SetFlag(EF_HIGHLIGHT);
  root->DrawSelectedTree();
  EXPECT_EQ(Log(), "a11:selected c:selected");

  gEntTestLog.clear();
  ENTTEST::statics.classFlags = ECF_DEFAULT & ~ECF_DRAWDEV;
  root->DrawDevTreeUnflagged();
  ENTTEST::statics.classFlags = ECF_DEFAULT;
  EXPECT_EQ(Log(), "a:dev a1:dev a11:dev a2:dev b:dev c:dev");
  gEntTestLog.clear();
  root->DrawDevTreeUnflagged();
  EXPECT_EQ(Log(), "");
}

// The frame's passes (update, draw, input) end once the program is
// closing, asked after each ENTWALK_QUIT_WORK_US of the game thread's own
// time, and from then on at once; the other walks (starts, searches) still
// reach every entity. Entities that take milliseconds each are asked
// between within a few of them.
int gQuitAsked;

TEST_F(EntWalkTree, TheFramesPassesEndOnceTheProgramIsClosing) {
  const int crowd = 4 * ENTWALK_CLOCK_EVERY;
  for (int i = 0; i < crowd; ++i)
    Make("crowd", root)->updateWorkMs = 2;
  gQuitAsked = 0;
  EntWalkSetQuitCheck([] { return ++gQuitAsked >= 2; });
  gEntTestLog.clear();
  root->UpdateTree(0.02f);
  EXPECT_EQ(gQuitAsked, 2);
  EXPECT_GE(gEntTestLog.size(), size_t(ENTWALK_CLOCK_EVERY));
  EXPECT_LT(gEntTestLog.size(), size_t(3 * ENTWALK_CLOCK_EVERY)) << "the walk ended at the second look";
  SLEVENT event = {};
  for (auto pass : {+[](ENTBASE *top, SLEVENT *) { top->DrawTree(); },
                    +[](ENTBASE *top, SLEVENT *) { top->DrawDevTree(); },
                    +[](ENTBASE *top, SLEVENT *e) { top->OnInputTree(e); }}) {
    gEntTestLog.clear();
    pass(root, &event);
    EXPECT_TRUE(gEntTestLog.empty()) << Log();
  }
  gEntTestLog.clear();
  root->StartPre();
  EXPECT_EQ(gEntTestLog.size(), size_t(crowd + 6));
  EXPECT_EQ(root->FindName("c"), t.c);
  EntWalkSetQuitCheck(nullptr);
  gEntTestLog.clear();
  root->UpdateTree(0.02f);
  EXPECT_EQ(gEntTestLog.size(), size_t(crowd + 6)) << "no check: every entity";
}

TEST_F(EntWalkTree, StartPreReachesEveryEntity) {
  root->StartPre();
  EXPECT_EQ(Log(), "a:start a1:start a11:start a2:start b:start c:start");
}

// A start may run a script that takes its own entity away, or the parent
// with it: the walk reads nothing of them after.
TEST_F(EntWalkTree, StartPreGoesOnPastAStartThatDestroysItsEntity) {
  const struct {
    ENTTEST *Sample::*doomed;
    const char *visits;
  } cases[] = {
      {&Sample::a1, "a:start a1:start a11:destroy a1:destroy a2:start b:start c:start"},
      {&Sample::a, "a:start a1:start a11:destroy a1:destroy a2:destroy a:destroy b:start c:start"},
  };
  for (const auto &c : cases) {
    root->DestroyChildren();
    MakeSample();
    t.a1->takeAway = t.*c.doomed;
    root->StartPre();
    EXPECT_EQ(Log(), c.visits);
  }
}

TEST_F(EntWalkTree, ShutdownFinishesChildrenFirst) {
  gEntTestDebug.clear();
  t.a->ShutdownTree();
  EXPECT_EQ(Log(), "a11:shutdown a1:shutdown a2:shutdown a:shutdown");
  EXPECT_EQ(gEntTestDebug, "Shutting down a11\nShutting down a1\nShutting down a2\nShutting down a\n");
}

// Input: 1 passes on, 0 consumes (later siblings unvisited), anything else
// ends only the answering entity's subtree.
TEST_F(EntWalkTree, InputCodes) {
  struct Case {
    int a1Result;
    int rootResult;
    const char *visits;
  } cases[] = {
      {1, 1, "a:input a1:input a11:input a2:input b:input c:input"},
      {0, 0, "a:input a1:input"},
      {2, 1, "a:input a1:input a2:input b:input c:input"},
  };
  for (const Case &c : cases) {
    t.a1->inputResult = c.a1Result;
    gEntTestLog.clear();
    EXPECT_EQ(root->OnInputTree(nullptr), c.rootResult) << c.a1Result;
    EXPECT_EQ(Log(), c.visits) << c.a1Result;
  }
  t.a->inputResult = 5;
  gEntTestLog.clear();
  EXPECT_EQ(t.a->OnInputTree(nullptr), 5);
  EXPECT_EQ(Log(), "a:input");
}

TEST_F(EntWalkTree, GameEventStopsBelowAReceiverThatReturnsZero) {
  t.a->eventResult = 0;
  GAMEEVENT e = {};
  root->GameEventPre(42, &e);
  EXPECT_EQ(Log(), "a:event b:event c:event");
  // One record travels: each receiver sees what the one before wrote.
  EXPECT_EQ(t.a->eventValue, 0.0f);
  EXPECT_EQ(t.b->eventValue, 1.0f);
  EXPECT_EQ(t.c->eventValue, 2.0f);
  EXPECT_EQ(e.distance, 3.0f);
}

TEST_F(EntWalkTree, RemovalBroadcastStopsWhereAReceiverReturnsZero) {
  t.a1->removedResult = 0;
  root->BroadcastEntityRemoved(t.b);
  EXPECT_EQ(Log(), "a:removed a1:removed a2:removed b:removed c:removed");
}

TEST_F(EntWalkTree, NullEntityPassesEveryWalkToItsChildren) {
  ENTBASE *group = EntCreate("EntNull", root);
  ENTTEST *inside = Make("inside", group);
  gEntTestLog.clear();
  root->UpdateTree(0.02f);
  root->DrawTree();
  root->DrawPostTree();
  GAMEEVENT e = {};
  root->GameEventPre(1, &e);
  EXPECT_EQ(root->OnInputTree(nullptr), 1);
  std::string log = Log();
  for (const char *call : {"inside:update", "inside:draw", "inside:event", "inside:input"})
    EXPECT_NE(log.find(call), std::string::npos) << call;
  EXPECT_EQ(inside->GetParent(), group);
}

// A script may chain entities one below the other as deep as its budget
// allows. Every walk, search and destruction goes down such a chain to its
// bottom; none may grow the stack with the depth (the sanitizer build's
// stack holds a few ten thousand levels of a recursive walk at most).
TEST_F(EntWalkTree, EveryWalkReachesTheBottomOfAVeryDeepChain) {
  const int kDepth = 100000;
  ENTBASE *top = EntCreate("EntNull", root);
  ENTBASE *above = top;
  for (int i = 1; i < kDepth; ++i)
    above = EntCreate("EntNull", above);
  ENTTEST *bottom = Make("bottom", above);
  bottom->SetFlag(EF_HIGHLIGHT);
  const struct {
    const char *what;
    void (*walk)(ENTBASE *root);
  } walks[] = {
      {"bottom:update", [](ENTBASE *r) { r->UpdateTree(0.1f); }},
      {"bottom:start", [](ENTBASE *r) { r->StartPre(); }},
      {"bottom:shutdown", [](ENTBASE *r) { r->ShutdownTree(); }},
      {"bottom:input", [](ENTBASE *r) { r->OnInputTree(nullptr); }},
      {"bottom:event",
       [](ENTBASE *r) {
         GAMEEVENT e = {};
         r->GameEventPre(1, &e);
       }},
      {"bottom:draw", [](ENTBASE *r) { r->DrawTree(); }},
      {"bottom:dev", [](ENTBASE *r) { r->DrawDevTree(); }},
      {"bottom:selected", [](ENTBASE *r) { r->DrawSelectedTree(); }},
      {"bottom:removed", [](ENTBASE *r) { r->BroadcastEntityRemoved(nullptr); }},
      {"", [](ENTBASE *r) {
         r->Update2Tree(0.1f);
         r->Update3Tree(0.1f);
         r->DrawPostTree();
         r->DrawAltTree();
         r->DrawDevTreeUnflagged();
         r->EditDrawTree();
         EntCollisionQuery collision = {};
         r->TestCollisionTree(&collision);
         EntRayQuery ray = {};
         r->PickRayTree(&ray);
         const float inside[6] = {0, 0, 0, 1, 1, 1};
         EntFindBoxContainer(r->GetNode(), inside);
       }},
  };
  for (const auto &w : walks) {
    gEntTestLog.clear();
    w.walk(root);
    EXPECT_NE(Log().find(w.what), std::string::npos) << w.what;
  }
  EXPECT_EQ(root->CountTree(), 1 + 6 + kDepth + 1);
  EXPECT_EQ(root->FindName("bottom"), bottom);
  ENTBASE *found[8];
  EXPECT_EQ(root->CollectClass("TestEnt", found, 8), 7);
  EXPECT_EQ(found[6], bottom);
  EXPECT_EQ(root->FindNumClass("ENTNULL", kDepth + 10), kDepth + 1);
  EXPECT_EQ(EntNodeWalk(root->GetNode(), [](EntNode *) { return 1; }), 1);
  EXPECT_EQ(EntNodeWalk2(root->GetNode(), [](EntNode *) { return 0; }), 0);
  float box[6];
  EntNodeWalkMessage(root->GetNode(), ECM_GETBOX, 0, box, 0);

  // Taken away directly, as Entity.Destroy does: the frame's sweep frees the chain.
  top->Destroy();
  gEntTestLog.clear();
  EXPECT_EQ(EntNodeReleaseDead(root->GetNode()), 1);
  EXPECT_EQ(Log(), "bottom:destroy");
  // And with its tree.
  above = root;
  for (int i = 0; i < kDepth; ++i)
    above = EntCreate("EntNull", above);
  Make("bottom", above);
  gEntTestLog.clear();
  root->DestroyChildren();
  EXPECT_EQ(Log(), "a11:destroy a1:destroy a2:destroy a:destroy b:destroy c:destroy bottom:destroy");
  EXPECT_EQ(root->GetChild(), nullptr);
}

// Entities that take next to nothing are many between two looks: the
// check is asked by the work done, at most once a millisecond of it.
TEST_F(EntWalkTree, TheQuitIsAskedByTheWorkDoneNotByTheCount) {
  for (int i = 0; i < 4000; ++i)
    Make("crowd", root);
  gQuitAsked = 0;
  EntWalkSetQuitCheck([] { return ++gQuitAsked < 0; });
  gEntTestLog.clear();
  const long long before = PlatWorkThreadCpuUs();
  root->UpdateTree(0.02f);
  const long long spentUs = PlatWorkThreadCpuUs() - before;
  EntWalkSetQuitCheck(nullptr);
  EXPECT_EQ(gEntTestLog.size(), size_t(4000 + 6));
  EXPECT_LE(gQuitAsked, 1 + spentUs / ENTWALK_QUIT_WORK_US);
}

// The walks' stack of open levels is theirs, kept for every walk after:
// one deeper than any before, in a caller's charging scope, leaves nothing
// charged to that caller once it is done.
TEST_F(EntWalkTree, AWalkDeeperThanAnyBeforeLeavesNothingCharged) {
  static const PLATHEAPPAYER counted = {[](size_t) { return true; }, [] {}};
  ENTBASE *const top = EntCreate("EntNull", root);
  ENTBASE *above = top;
  for (size_t i = 0; i <= EntWalkLevels().capacity() + 64; ++i)
    above = EntCreate("EntNull", above);
  const size_t charged = PlatHeapCharged();
  const PLATHEAPSCOPE scope = PlatHeapEnter(&counted, true);
  top->UpdateTree(0.02f);
  PlatHeapLeave(scope);
  EXPECT_EQ(PlatHeapCharged(), charged);
}

}  // namespace
