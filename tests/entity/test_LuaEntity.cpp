// The table "Entity" driven by real scripts over a small tree of probes.
#include <gtest/gtest.h>

#include "ScriptTestKit.h"
#include "entity/ScriptHooks.h"

namespace {

// Drives the Lua table by running short scripts and checking what they leave behind: Lua globals,
// fields of the probes, the shared call log and the captured message boxes. Each test starts from
// a root with the probes a and b under it, and scripts see all three as globals of the same names.
// A script that stops on an error leaves its text in the boxes, and a global assigned after the
// call, such as reached, stays nil. Boxes pile up over the runs of one test, so loops clear them
// before each script whose message they look for.
class LuaEntityTest : public ScriptTest {
protected:
  // The base set-up comes first: the probes hang under the inherited root, and the globals go into
  // the inherited script state.
  void SetUp() override {
    ScriptTest::SetUp();
    a = Probe("a", root);
    b = Probe("b", root);
    SetPointer("root", root);
    SetPointer("a", a);
    SetPointer("b", b);
  }
  // The hooks are global, so a hook set in one test would still answer in the next without this
  // reset.
  void TearDown() override {
    gScriptHooks = SCRIPTHOOKS{};
    ScriptTest::TearDown();
  }
  // A stale address: an entity made and destroyed again.
  void *Stale() {
    ENTBASE *gone = Probe("gone", nullptr);
    gone->DestroyTree();
    // Only the address is still good for something here: callers may hand it to a script or
    // compare it, but must not read through it.
    return gone;
  }

  ENTLUAPROBE *a = nullptr;
  ENTLUAPROBE *b = nullptr;
};

TEST_F(LuaEntityTest, CreateFindAndName) {
  // Searches begin with the start entity itself, so 'a' is found from a. From root the class
  // search answers a, although c has the same class, because c lies below a. An unknown class and
  // an empty name both give nil without a box.
  Run("c = Entity.Create('LuaProbe', a) Entity.SetName(c, 'child') "
      "byName = Entity.FindName(root, 'child') self = Entity.FindName(a, 'a') "
      "empty = Entity.FindName(root, '') none = Entity.FindName(root, 'nobody') "
      "byClass = Entity.FindClass(root, 'LuaProbe') wrongCase = Entity.FindClass(root, 'luaprobe') "
      "name = Entity.GetName(byName) unknown = Entity.Create('NoSuchClass', root) "
      "orphan = Entity.Create('LuaProbe', NULLENT)");
  EXPECT_EQ(Boxes(), "");
  ENTBASE *child = static_cast<ENTBASE *>(Pointer("c"));
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->GetParent(), a);
  EXPECT_EQ(Pointer("byName"), child);
  EXPECT_EQ(Pointer("self"), a);
  EXPECT_TRUE(IsNil("empty"));
  EXPECT_TRUE(IsNil("none"));
  EXPECT_EQ(Pointer("byClass"), a);
  EXPECT_TRUE(IsNil("wrongCase"));
  EXPECT_EQ(Text("name"), "child");
  EXPECT_TRUE(IsNil("unknown"));
  ENTBASE *orphan = static_cast<ENTBASE *>(Pointer("orphan"));
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(orphan->GetParent(), nullptr);
  // The orphan has no parent whose destruction would take it along, so the test destroys it
  // itself.
  orphan->DestroyTree();
}

TEST_F(LuaEntityTest, FindNumClassStopsAtOneHundred) {
  // From root there are 150 entities of the class: a, its 148 new children and b. The count stops
  // at 100. From b the start entity counts too, which gives 1, and a null start gives 0.
  Run("for i = 1, 148 do Entity.Create('LuaProbe', a) end "
      "n = Entity.FindNumClass(root, 'LuaProbe') few = Entity.FindNumClass(b, 'LuaProbe') "
      "nothing = Entity.FindNumClass(NULLENT, 'LuaProbe')");
  EXPECT_EQ(Number("n"), 100);
  EXPECT_EQ(Number("few"), 1);
  EXPECT_EQ(Number("nothing"), 0);
}

// Calls whose work grows with the tree (searches, walks) pay for the nodes
// they step over: over a large tree a loop of them ends in a script error,
// where the loop's own instructions are far within the run's budget.
TEST_F(LuaEntityTest, CallsThatWalkTheTreePayForItsSize) {
  // The limit is far below the work of the loops: 1000 calls over some 20000 nodes make about 20
  // million steps against 2000000.
  manager->SetWorkLimit(2000000);
  for (int i = 0; i < 20000; ++i)
    EntCreate("EntNull", b);
  for (const char *call : {"Entity.FindName(root, 'nobody')", "Entity.FindClass(root, 'Nothing')",
                           "Entity.FindNumClass(root, 'Nothing')", "Entity.GameEventPre(b, 1)",
                           "Entity.StartPre(b)"}) {
    SCOPED_TRACE(call);
    // Without this, the message of the previous call would satisfy the search below.
    gScriptBoxes.clear();
    Run(std::string("for i = 1, 1000 do ") + call + " end done = true");
    EXPECT_NE(Boxes().find("entity tree too large for what remains of this run"), std::string::npos) << Boxes();
    EXPECT_FALSE(Bool("done"));
  }
  // A small tree costs its few steps.
  gScriptBoxes.clear();
  // The same limit still holds, but a has no children, so each search ends after one entity. It
  // also shows that each run gets a budget of its own, since the runs before had used theirs up.
  Run("for i = 1, 1000 do Entity.FindName(a, 'nobody') end done = true");
  EXPECT_TRUE(Bool("done"));
  EXPECT_EQ(Boxes(), "");
}

// The chain of the script that first crashed the sweep: each entity the
// child of the last, far deeper than a recursive walk could go.
TEST_F(LuaEntityTest, AChainAsDeepAsAScriptMakesIsWalkedAndSwept) {
  // Builds 100001 entities in one line of descent, then destroys the topmost within the same
  // script.
  Run("chain = Entity.Create('EntNull', root) local e = chain "
      "for i = 1, 100000 do e = Entity.Create('EntNull', e) end "
      "Entity.SetName(e, 'bottom') Entity.Destroy(chain)");
  EXPECT_EQ(Boxes(), "");
  // Update and draw run while the destroyed chain still hangs in the tree. It leaves only with the
  // release below.
  root->UpdateTree(0.1f);
  root->DrawTree();
  // The release counts the chain as 1, by its top, though 100001 entities go with it. Root, a and
  // b remain, hence 3.
  EXPECT_EQ(EntNodeReleaseDead(root->GetNode()), 1);
  EXPECT_EQ(root->CountTree(), 3);
}

TEST_F(LuaEntityTest, PropertiesBySetterAndGetter) {
  // SetInt drops the fraction towards zero, so -7.9 becomes -7 and not -8. Access by the wrong
  // type is quiet: getters answer nil, and SetInt on the float 'speed' leaves 2.5 in place, with
  // no box in either case.
  Run("Entity.SetInt(a, 'count', -7.9) Entity.SetFloat(a, 'speed', 2.5) "
      "Entity.SetBool(a, 'alive', true) Entity.SetString(a, 'label', 'Kudu') "
      "Entity.SetColor3(a, 'tint', 0.25, 0.5, 1) Entity.SetVoid(a, 'user', b) "
      "Entity.SetVector3(a, 'target', 1, 2, 3) Entity.Command(a, 'poke') "
      "alive = Entity.GetBool(a, 'alive') speed = Entity.GetFloat(a, 'speed') "
      "noKey = Entity.GetFloat(a, 'nothing') wrongType = Entity.GetBool(a, 'speed') "
      "v = Entity.GetVector3(a, 'target') noVector = Entity.GetVector3(a, 'speed') "
      "Entity.SetInt(a, 'speed', 9)");
  EXPECT_EQ(Boxes(), "");
  EXPECT_EQ(a->count, -7);
  EXPECT_EQ(a->speed, 2.5f) << "a setter of another type changed the field";
  EXPECT_TRUE(a->alive);
  EXPECT_STREQ(a->label, "Kudu");
  EXPECT_EQ(a->tint[1], 0.5f);
  EXPECT_EQ(a->user, b);
  EXPECT_EQ(a->target.z, 3.0f);
  EXPECT_EQ(a->pokes, 1);
  EXPECT_TRUE(Bool("alive"));
  EXPECT_EQ(Number("speed"), 2.5);
  EXPECT_TRUE(IsNil("noKey"));
  EXPECT_TRUE(IsNil("wrongType"));
  // The script gets the address of the entity's own field and not of a copy, so writing through it
  // changes the entity.
  EXPECT_EQ(Pointer("v"), &a->target);
  EXPECT_TRUE(IsNil("noVector"));
}

// Pointer properties name entities: anything but a live entity (a vector's
// address, an entity already destroyed) stops the script and writes nothing.
TEST_F(LuaEntityTest, APointerPropertyTakesOnlyALiveEntityOrNil) {
  Run("Entity.SetVoid(a, 'user', b)");
  ASSERT_EQ(a->user, b);
  // The second value is destroyed and used within one script, so the refusal does not wait for a
  // later run.
  for (const char *value : {"Entity.GetVector3(a, 'target')", "gone"}) {
    gScriptBoxes.clear();
    Run(std::string("gone = Entity.Create('LuaProbe', root) Entity.Destroy(gone) Entity.SetVoid(a, 'user', ") + value +
        ") reached = 1");
    EXPECT_NE(Boxes().find("Bad entity pointer."), std::string::npos) << value << ": " << Boxes();
    EXPECT_TRUE(IsNil("reached")) << value;
    EXPECT_EQ(a->user, b) << value;
  }
  // Nil is the way to clear the property; it is accepted where a dead entity is refused.
  Run("Entity.SetVoid(a, 'user', nil)");
  EXPECT_EQ(a->user, nullptr);
}

TEST_F(LuaEntityTest, SetVector3AndCommandReportInTheScriptErrorBox) {
  // All three calls fail, yet each only shows a box and the script runs on. The float 'speed' is
  // reported as not found, because a property of another type does not count as a match.
  Run("Entity.SetVector3(a, 'speed', 1, 2, 3) Entity.SetVector3(NULLENT, 'target', 1, 2, 3) "
      "Entity.Command(nil, 'poke') after = 1");
  ASSERT_EQ(gScriptBoxes.size(), 3u);
  EXPECT_EQ(gScriptBoxes[0].caption, "Script Error");
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves open what Lua reports after it.
  EXPECT_EQ(gScriptBoxes[0].text.rfind("C Reports:\nVariable [speed] not found!\n\nLua reports:\n", 0), 0u);
  EXPECT_EQ(gScriptBoxes[1].text.rfind("C Reports:\nEntity Does Not Exist\n", 0), 0u);
  EXPECT_EQ(gScriptBoxes[2].text.rfind("C Reports:\nEntity Does Not Exist\n", 0), 0u);
  EXPECT_EQ(Number("after"), 1) << "the script goes on after the box";
}

TEST_F(LuaEntityTest, NullEntitiesChangeNothingAndGettersAnswerNil) {
  // NULLENT is a null userdata and not nil, so each function in the loop is called with both.
  Run("for _, f in ipairs({'Start', 'StartPre', 'Shutdown', 'Destroy', 'SetLocalPlayer', "
      "'BindGamepad', 'SetFont', 'SetName', 'GameEvent', 'GameEventPre', 'SetFlag', 'ClearFlag'}) do "
      "Entity[f](NULLENT, 1) Entity[f](nil, 1) end "
      "Entity.SetInt(nil, 'count', 1) Entity.SetPos(nil, 1, 2, 3) Entity.SetHeading(nil, 1) "
      "Entity.AttachToPlatform(a, nil) Entity.AttachToPlatform(nil, a) Entity.GiveEntity(a, nil) "
      "bool = Entity.GetBool(nil, 'alive') float = Entity.GetFloat(nil, 'speed') "
      "vec = Entity.GetVector3(nil, 'target') x, y, z = Entity.GetPos(nil) "
      "byName = Entity.FindName(nil, 'a') byClass = Entity.FindClass(nil, 'LuaProbe') after = 1");
  EXPECT_EQ(Boxes(), "");
  EXPECT_EQ(Number("after"), 1);
  for (const char *global : {"bool", "float", "vec", "byName", "byClass"})
    EXPECT_TRUE(IsNil(global)) << global;
  // For a null entity GetPos answers three zeros instead of nil. Joining them as text also rules
  // out values that merely add up to zero.
  EXPECT_EQ(Text("x") + Text("y") + Text("z"), "000");
  // Also covers the calls that pass the live a with a nil partner: a is not told of them either.
  EXPECT_TRUE(gEntTestLog.empty());
}

struct BadCallCase {
  const char *call;  // uses 'bad' where an entity belongs
  const char *message;
};

// GoogleTest finds this by argument-dependent lookup and shows the call in its reports instead of
// the raw bytes of the struct.
void PrintTo(const BadCallCase &c, std::ostream *os) { *os << c.call; }

// The fixture is set up anew for each case, but the three kinds of bad address within a case share
// one tree.
class LuaEntityBadTest : public LuaEntityTest, public ::testing::WithParamInterface<BadCallCase> {};

// Stale entities, vectors and class procedures in an entity's place: a Lua
// error, never a call through them.
TEST_P(LuaEntityBadTest, ForeignAddressesRaiseLuaErrors) {
  // Each word is also the name of the Lua global set below, so it can be pasted into the script as
  // a variable.
  const char *kinds[] = {"stale", "vector", "proc"};
  SetPointer("stale", Stale());
  SetPointer("vector", &a->target);
  // A genuine address that Entity.CreateClass accepts, but no entity.
  SetPointer("proc", reinterpret_cast<void *>(EcLuaProbe));
  for (const char *kind : kinds) {
    gScriptBoxes.clear();
    // For "stale" and the first case this gives: bad = stale Entity.Start(bad) reached = 1.
    std::string source = std::string("bad = ") + kind + " " + GetParam().call + " reached = 1";
    Run(source);
    EXPECT_NE(Boxes().find("LuaScript Runtime Error"), std::string::npos) << source;
    EXPECT_NE(Boxes().find(GetParam().message), std::string::npos) << source;
    EXPECT_TRUE(IsNil("reached")) << source;
  }
  // No probe was called, not even the valid a in calls such as GiveEntity(a, bad).
  EXPECT_TRUE(gEntTestLog.empty());
}

// Each of the 15 calls runs with three kinds of address. GameEventPre has its own message because
// bad stands in the place of the event record there. SetFont refuses the address with no hook set,
// so the pointer check does not depend on the hook.
INSTANTIATE_TEST_SUITE_P(
    Calls, LuaEntityBadTest,
    ::testing::Values(BadCallCase{"Entity.Start(bad)", "Bad entity pointer."},
                      BadCallCase{"Entity.Shutdown(bad)", "Bad entity pointer."},
                      BadCallCase{"Entity.Destroy(bad)", "Bad entity pointer."},
                      BadCallCase{"Entity.DistanceBtwEnts(a, bad)", "Bad entity pointer."},
                      BadCallCase{"Entity.GetPos(bad)", "Bad entity pointer."},
                      BadCallCase{"Entity.SetFont(bad, 'f')", "Bad entity pointer."},
                      BadCallCase{"Entity.BindGamepad(bad, 0)", "Bad entity pointer."},
                      BadCallCase{"Entity.GetName(bad)", "Bad entity pointer."},
                      BadCallCase{"Entity.SetInt(bad, 'count', 1)", "Bad entity pointer."},
                      BadCallCase{"Entity.Create('LuaProbe', bad)", "Bad entity pointer."},
                      BadCallCase{"Entity.GiveEntity(a, bad)", "Bad entity pointer."},
                      BadCallCase{"Entity.GameEvent(bad, 1, 0)", "Bad entity pointer."},
                      BadCallCase{"Entity.GameEventPre(a, 1, bad)", "Bad event record."},
                      BadCallCase{"CameraFollower.SetYawOffset(bad, 1, 1)", "Bad entity pointer."},
                      BadCallCase{"Game.SetKeyboardEnt(bad)", "Bad entity pointer."}));

// Unlike the functions that pass over a null entity, these stop the script, for NULLENT as well as
// for nil.
TEST_F(LuaEntityTest, NilInFunctionsThatNeedAnEntityIsALuaError) {
  for (const char *call : {"Entity.GetName(NULLENT)", "Entity.DistanceBtwEnts(a, nil)",
                           "CameraFollower.SetPitchOffset(nil, 1, 1)"}) {
    gScriptBoxes.clear();
    Run(std::string(call) + " reached = 1");
    EXPECT_NE(Boxes().find("Bad entity pointer."), std::string::npos) << call;
    EXPECT_TRUE(IsNil("reached")) << call;
  }
}

TEST_F(LuaEntityTest, LifeCycleAndEvents) {
  // The child shows which calls go down the tree: StartPre and GameEventPre on a reach c as well,
  // the parent first.
  ENTLUAPROBE *child = Probe("c", a);
  Run("Entity.Start(b) Entity.StartPre(a) Entity.SetLocalPlayer(b, 2.7) "
      "Entity.AttachToPlatform(a, b) Entity.GiveEntity(b, a) "
      "Entity.GameEvent(b, 28, 12345) Entity.GameEventPre(a, 45, NULLENT) "
      "Entity.Shutdown(b) Entity.Destroy(b) gone = Entity.FindName(root, 'b')");
  EXPECT_EQ(Boxes(), "");
  // The player number 2.7 arrives as 2. Destroy adds nothing to the log after the shutdown, but
  // from then on the search no longer finds b.
  EXPECT_EQ(Log(), "b:start a:start c:start b:player2 a:attach:b b:give:a b:event28 a:event45 "
                   "c:event45 b:shutdown");
  EXPECT_EQ(a->lastEvent, nullptr);
  EXPECT_EQ(child->lastEvent, nullptr);
  EXPECT_TRUE(IsNil("gone"));
  // The script destroyed this entity, so the fixture must not keep its address.
  b = nullptr;
}

TEST_F(LuaEntityTest, GameEventPassesNoRecordWhateverTheValue) {
  // Starts from a non-null address so that the null below proves the event wrote the field. The
  // address is only compared, never read through.
  a->lastEvent = reinterpret_cast<GAMEEVENT *>(&a->count);
  Run("Entity.GameEvent(a, 3, 64)");
  EXPECT_EQ(a->lastEvent, nullptr);
}

TEST_F(LuaEntityTest, PositionsFlagsAndDistance) {
  // From (3, 4, 0) to the origin the distance is 5. The flags are separate bits, so adding them
  // gives the same as joining them with OR, an operator Lua 5.1 lacks.
  Run("Entity.SetPos(a, 3, 4, 0) Entity.SetPos(b, 0, 0, 0) x, y, z = Entity.GetPos(a) "
      "d = Entity.DistanceBtwEnts(a, b) toRoot = Entity.DistanceBtwEnts(a, root) "
      "rx, ry, rz = Entity.GetPos(root) Entity.SetHeading(a, 90) "
      "Entity.ClearFlag(a, EF_PASSABLE) Entity.SetFlag(a, EF_HASINFO + EF_PICKUPABLE)");
  // Packs the coordinates into one number: 3 * 100 + 4 * 10 + 0 = 340.
  EXPECT_EQ(Number("x") * 100 + Number("y") * 10 + Number("z"), 340);
  EXPECT_EQ(Number("d"), 5);
  EXPECT_EQ(Number("toRoot"), 5) << "an entity without a position stands at the origin";
  EXPECT_EQ(Number("rx") + Number("ry") + Number("rz"), 0);
  EXPECT_EQ(a->flags & (EF_HASINFO | EF_PICKUPABLE), uint32_t(EF_HASINFO | EF_PICKUPABLE));
  EXPECT_EQ(a->flags & EF_PASSABLE, 0u);
}

TEST_F(LuaEntityTest, ClassFlagsThroughTheClassTable) {
  Run("Entity.ClearClassFlag('LuaProbe', ECF_ALL) cleared = 1");
  EXPECT_EQ(ENTLUAPROBE::statics.classFlags, 0);
  // The class name is matched without regard to case here, whereas Entity.FindClass needs the
  // exact spelling.
  Run("Entity.SetClassFlag('luaprobe', ECF_SELECTABLE)");
  EXPECT_EQ(ENTLUAPROBE::statics.classFlags, ECF_SELECTABLE);
  // Setting adds to the flags and clearing takes only the named bits: 1 becomes 1 + 2 = 3, and
  // without ECF_SELECTABLE 2 is left, which is ECF_DRAW.
  Run("Entity.SetClassFlag('LuaProbe', ECF_DRAW) Entity.ClearClassFlag('LuaProbe', ECF_SELECTABLE)");
  EXPECT_EQ(ENTLUAPROBE::statics.classFlags, ECF_DRAW);
  int testFlags = ENTTEST::statics.classFlags;
  Run("Entity.ClearClassFlag('TestEnt', ECF_ALL)");  // declares no "flags"
  EXPECT_EQ(ENTTEST::statics.classFlags, testFlags);
  EXPECT_EQ(Boxes(), "");
  Run("Entity.SetClassFlag('NoSuchClass', 1) reached = 1");
  EXPECT_NE(Boxes().find("Could not find class name."), std::string::npos);
  EXPECT_TRUE(IsNil("reached"));
}

TEST_F(LuaEntityTest, CreateClassTakesOnlyPublishedProcedures) {
  // The class must be gone first, or the first CreateClass below would itself be a skipped repeat
  // and prove nothing.
  ASSERT_EQ(EntUnregisterClass("LuaProbe"), 0);
  Run("Entity.CreateClass(EcLuaProbe, 'Data/', 0) Entity.CreateClass(EcLuaProbe, 'Data/', 0) "
      "Entity.CreateClass(NULLENT, 'x', 0) made = Entity.Create('LuaProbe', root)");
  EXPECT_EQ(Boxes(), "") << "a second registration is skipped silently";
  EXPECT_NE(EntFindClass("LuaProbe"), nullptr);
  EXPECT_NE(Pointer("made"), nullptr);
  // Even a live entity is refused as a procedure, while NULLENT above was passed over without an
  // error.
  Run("Entity.CreateClass(a, 'x', 0) reached = 1");
  EXPECT_NE(Boxes().find("Bad class procedure."), std::string::npos);
  EXPECT_TRUE(IsNil("reached"));
  Run("Entity.ResetClasses()");
}

TEST_F(LuaEntityTest, FontsAndPadsGoOnlyToTheirKinds) {
  // The hook below captures nothing, so it can reach only a variable of static storage. Being
  // static, it is emptied at the start of the test.
  static std::string seen;
  seen.clear();
  Run("Entity.SetFont(a, 'Fonts/Arial') Entity.BindGamepad(NULLENT, 1)");  // no hook: nothing
  EXPECT_EQ(Boxes(), "");
  gScriptHooks.setFont = [](ENTBASE *e, const char *file) {
    seen += std::string(e->GetName()) + ":" + file + " ";
    // Stands for the question whether the entity is a GUI control: a is one and b is not, so the
    // second SetFont stops the script.
    return e->GetName()[0] == 'a';
  };
  Run("Entity.SetFont(a, 'Fonts/Arial') Entity.SetFont(b, 'x') reached = 1");
  EXPECT_EQ(seen, "a:Fonts/Arial b:x ");
  EXPECT_NE(Boxes().find("Entity is not a GUI control."), std::string::npos);
  EXPECT_TRUE(IsNil("reached"));
  gScriptBoxes.clear();
  Run("Entity.BindGamepad(a, 1) reached2 = 1");
  EXPECT_NE(Boxes().find("Entity is not a shooter player."), std::string::npos);
  EXPECT_TRUE(IsNil("reached2"));
}

}  // namespace
