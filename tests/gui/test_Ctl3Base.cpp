// The control base on the recording device: notifications posted for
// focus, press and release; navigation and hot keys through the tree's input
// walk of posted events; capture; check groups; anchoring; state colours;
// the shared font list and the script hook that sets a control's font.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Graphics/AbcFixture.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/ImmediateFixture.h"
#include "Src/D3dTexFormat.h"
#include "Src/SlEvent.h"
#include "entity/EntClass.h"
#include "entity/EntClassModule.h"
#include "entity/EntNull.h"
#include "entity/EntTree.h"
#include "entity/ScriptHooks.h"
#include "gui/Ctl3Base.h"
#include "gui/GuiClasses.h"
#include "gui/TexFont2.h"
#include "platform/sys/PlatHeap.h"
#include "support/TestSupport.h"

namespace {

// One log for all controls, in call order, so a test can check the order between two controls,
// such as "a:lose" before "b:gain".
std::vector<std::string> gCalls;

// A control that logs its focus and capture calls under its own name. The focus overrides go on to
// CTL3BASE, so state and notifications still come from the code under test.
class TESTCTL : public CTL3BASE {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)

  bool TakesKeyFocus() const override { return true; }
  void GainFocus() override {
    gCalls.push_back(std::string(name) + ":gain");
    CTL3BASE::GainFocus();
  }
  void LoseFocus() override {
    gCalls.push_back(std::string(name) + ":lose");
    CTL3BASE::LoseFocus();
  }
  // Does not call the base. The 7 is an arbitrary mark that lets a test see this result come back
  // through Ctl3ReleaseCapture.
  int LoseCapture() override {
    gCalls.push_back(std::string(name) + ":uncapture");
    return 7;
  }
};

const EntClassInfo TESTCTL::classInfo("TESTCTL", &CTL3BASE::classInfo);
ENTCLASSSTATICS TESTCTL::statics("TestCtl");

// The class procedure given to EntCreateClass. The declare message carries the data folder in p
// and is answered here; the other messages go to the common handler, with EntMake to build a
// TESTCTL.
intptr_t EcTestCtl(EntNode *node, int kind, int a, void *p, int b) {
  if (kind == ECM_DECLARE) {
    CTL3BASE::SetDataPath(static_cast<const char *>(p));
    return 0;
  }
  return EntClassProcCommon(&TESTCTL::statics, EntMake<TESTCTL>, node, kind, a, p, b);
}

struct Note {
  int id, notification;
  bool operator==(const Note &o) const { return id == o.id && notification == o.notification; }
};
// Lets a failed comparison print as "5/2" instead of raw bytes.
std::ostream &operator<<(std::ostream &os, const Note &n) { return os << n.id << "/" << n.notification; }

class Ctl3Test : public ImmediateTest {
protected:
  void SetUp() override {
    ImmediateTest::SetUp();
    gCalls.clear();
    gScriptHooks = SCRIPTHOOKS{};
    SlFlushEvents();
    Ctl3EnableNavigation(true);
    // The order matters: the registry first, then the classes, then the menu, which is made from
    // the EntNull class by name.
    ASSERT_EQ(EntClassRegistryStart(), 0);
    ASSERT_EQ(EntCreateClass(EcNull, nullptr, 0), 0);
    const std::string data = dir.File("") ;
    ASSERT_EQ(EntCreateClass(EcTestCtl, data.c_str(), 0), 0);
    menu = EntCreate("EntNull", nullptr);
    ASSERT_NE(menu, nullptr);
  }
  void TearDown() override {
    // Destroying the tree has to clear focus and capture by itself. The two checks below run after
    // every test, so a control that leaves either pointer behind fails here.
    if (menu)
      menu->DestroyTree();
    EntClassRegistryStop();
    EXPECT_EQ(Ctl3GetFocus(), nullptr);
    EXPECT_EQ(Ctl3GetCapture(), nullptr);
    gScriptHooks = SCRIPTHOOKS{};
    SlFlushEvents();
    ImmediateTest::TearDown();
  }
  TESTCTL *Make(const char *name, int id = -1) {
    auto *c = static_cast<TESTCTL *>(EntCreate("TestCtl", menu));
    EXPECT_NE(c, nullptr);
    c->SetName(name);
    c->SetId(id);
    return c;
  }
  // The notifications waiting in the queue, which is left empty.
  std::vector<Note> Notes() {
    std::vector<Note> out;
    SLEVENT ev;
    // Events of other types are taken off the queue and dropped.
    while (SlGetEvent(&ev) == 0)
      if (ev.type == SL_CONTROL)
        out.push_back({ev.data0, ev.data1});
    return out;
  }
  // Posts one event and hands the queue to the menu's input walk, as the
  // menu root does; the walk's result of the last event.
  int Post(int type, int data0 = 0, int data1 = 0) {
    SlAddEvent(type, data0, data1);
    SLEVENT ev;
    int result = 1;
    // Unlike the GUI kit's Post, this one drops the notifications it meets, both those already
    // queued and those the walk raises. A test that wants them must call the control directly and
    // then read Notes(). A result of 0 means the event was used, 1 that it was passed on.
    while (SlGetEvent(&ev) == 0)
      if (ev.type != SL_CONTROL)
        result = menu->OnInputTree(&ev);
    return result;
  }
  TmbTempDir dir;
  ENTBASE *menu = nullptr;
};

TEST_F(Ctl3Test, PressAndReleaseNotifyInOrder) {
  TESTCTL *c = Make("ok", 5);
  c->Press();
  EXPECT_EQ(c->state, CTL3S_PRESSED);
  c->Release();
  EXPECT_EQ(c->state, CTL3S_HIGHLIGHTED);
  c->Release();
  // Press on an unfocused control focuses it first. The second Release finds it no longer pressed,
  // so two RELEASED come with a single ACTIVATED.
  const std::vector<Note> expected = {{5, CTL3N_FOCUSED}, {5, CTL3N_PRESSED}, {5, CTL3N_RELEASED},
                                      {5, CTL3N_ACTIVATED}, {5, CTL3N_RELEASED}};
  EXPECT_EQ(Notes(), expected);
  EXPECT_TRUE(c->HasFocus());
}

// The list of linked controls is the controls', kept for all of them:
// more links than ever before, made in a caller's charging scope, leave
// nothing charged to that caller once their controls are gone.
TEST_F(Ctl3Test, LinksMadeInAChargingScopeLeaveNothingChargedOnceGone) {
  // A payer that agrees to every charge, so no allocation in the scope is refused.
  static const PLATHEAPPAYER counted = {[](size_t) { return true; }, [] {}};
  std::vector<TESTCTL *> chain;
  for (int i = 0; i < 5000; ++i)
    chain.push_back(Make("link", i));
  // Read once the controls exist but before any link is made, and compared after they are
  // destroyed. A list block still charged to the scope would show up as a difference.
  const size_t charged = PlatHeapCharged();
  const PLATHEAPSCOPE scope = PlatHeapEnter(&counted, true);
  for (size_t i = 1; i < chain.size(); ++i)
    chain[i]->SetNeighbours(chain[i - 1], nullptr, nullptr, nullptr);
  PlatHeapLeave(scope);
  menu->DestroyChildren();
  EXPECT_EQ(PlatHeapCharged(), charged);
}

TEST_F(Ctl3Test, FocusMovesOnceAndClears) {
  TESTCTL *a = Make("a", 1), *b = Make("b", 2);
  EXPECT_TRUE(Ctl3SetFocus(a));
  // Focusing the holder again reports false, and the log below shows that it makes no second gain
  // call.
  EXPECT_FALSE(Ctl3SetFocus(a));
  EXPECT_TRUE(Ctl3SetFocus(b));
  EXPECT_EQ(a->state, CTL3S_NORMAL);
  EXPECT_TRUE(Ctl3SetFocus(nullptr));
  EXPECT_EQ(Ctl3GetFocus(), nullptr);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:gain", "a:lose", "b:gain", "b:lose"}));
  // Only gaining focus notifies; neither the loss by a nor the final clearing adds an entry.
  const std::vector<Note> expected = {{1, CTL3N_FOCUSED}, {2, CTL3N_FOCUSED}};
  EXPECT_EQ(Notes(), expected);
}

TEST_F(Ctl3Test, DisableAndDestroyLeaveNoFocus) {
  TESTCTL *a = Make("a"), *b = Make("b");
  Ctl3SetFocus(a);
  a->Disable();
  EXPECT_EQ(Ctl3GetFocus(), nullptr);
  EXPECT_EQ(a->state, CTL3S_DISABLED);
  Ctl3SetFocus(b);
  // Drops the calls made by the steps above, so the log shows that destroying b makes exactly one
  // lose call.
  gCalls.clear();
  b->Destroy();
  EXPECT_EQ(gCalls, std::vector<std::string>{"b:lose"});
  EXPECT_EQ(Ctl3GetFocus(), nullptr);
}

// An arrow that disables itself at the end of its list must not leave a
// keyboard or pad player without a focused control: the focus goes along
// its links, forward first, over the links that cannot take it.
TEST_F(Ctl3Test, DisablingTheFocusedControlHandsTheFocusAlongItsLinks) {
  const struct {
    const char *what;
    char down, right, up;          // the arrow's own links: 'b', 'c', 'd' or 0
    const char *disabled, *hidden;  // b -> c -> d -> arrow is the chain downwards
    char heir;                      // 0: no control keeps the focus
  } cases[] = {
      {"the control below", 'b', 0, 0, "", "", 'b'},
      {"right when nothing is below", 0, 'c', 0, "", "", 'c'},
      {"back up at the end of a chain", 0, 0, 'b', "", "", 'b'},
      {"past a disabled and a hidden link", 'b', 0, 0, "b", "c", 'd'},
      {"a chain that comes back to the arrow", 'b', 0, 'd', "bcd", "", 0},
      {"no links", 0, 0, 0, "", "", 0},
  };
  for (const auto &c : cases) {
    TESTCTL *arrow = Make("arrow", 1);
    TESTCTL *chain[3] = {Make("b", 2), Make("c", 3), Make("d", 4)};
    // Turns a case's letter into a control: 'b' gives chain[0], 'd' gives chain[2], and 0 gives no
    // control.
    const auto named = [&](char n) -> CTL3BASE * { return n ? chain[n - 'b'] : nullptr; };
    arrow->SetNeighbours(named(c.up), named(c.down), nullptr, named(c.right));
    for (int k = 0; k < 3; ++k) {
      // Closes a ring: b's upper link and d's lower link are both the arrow. With b, c and d all
      // disabled the search comes back to where it began, and it must end there with no heir
      // instead of going round for ever.
      chain[k]->SetNeighbours(k > 0 ? chain[k - 1] : arrow, k < 2 ? chain[k + 1] : arrow, nullptr, nullptr);
      if (strchr(c.disabled, 'b' + k))
        chain[k]->Disable();
      if (strchr(c.hidden, 'b' + k))
        chain[k]->SetVisible(false);
    }
    // Focus is given only now, so disabling the chain's controls above cannot move it.
    Ctl3SetFocus(arrow);
    arrow->Disable();
    EXPECT_EQ(arrow->state, CTL3S_DISABLED) << c.what;
    EXPECT_EQ(Ctl3GetFocus(), named(c.heir)) << c.what;
    if (c.heir) {
      EXPECT_EQ(named(c.heir)->state, CTL3S_HIGHLIGHTED) << c.what;
    }
    // Each case starts without focus and with an empty menu, whatever the one before left.
    Ctl3SetFocus(nullptr);
    menu->DestroyChildren();
  }
}

// A menu may destroy one of its linked controls (a list that shrinks, a
// button that goes): no move or hand-over may follow a link to it after.
TEST_F(Ctl3Test, ADestroyedControlLeavesNoLinkToItBehind) {
  TESTCTL *a = Make("a"), *b = Make("b"), *c = Make("c");
  a->SetNeighbours(nullptr, b, nullptr, c);
  b->SetNeighbours(a, c, nullptr, nullptr);
  // c points at b twice, up and left, so the checks show that every slot holding the destroyed
  // control is cleared, not just the first one found. The link from a to c has to survive.
  c->SetNeighbours(b, nullptr, b, nullptr);
  b->DestroyTree();
  EXPECT_EQ(a->neighbourDown, nullptr);
  EXPECT_EQ(a->neighbourRight, c);
  EXPECT_EQ(c->neighbourUp, nullptr);
  EXPECT_EQ(c->neighbourLeft, nullptr);
  Ctl3SetFocus(a);
  EXPECT_EQ(Post(SL_MENUDOWN), 1) << "no neighbour below any more: passes on";
  EXPECT_EQ(Ctl3GetFocus(), a);
  a->Disable();
  EXPECT_EQ(Ctl3GetFocus(), c) << "the hand-over goes on along the links left";
}

TEST_F(Ctl3Test, NavigationMovesOneStepPerEvent) {
  TESTCTL *a = Make("a"), *b = Make("b"), *c = Make("c");
  a->SetNeighbours(nullptr, b, nullptr, nullptr);
  b->SetNeighbours(a, c, nullptr, nullptr);
  c->SetNeighbours(b, nullptr, nullptr, nullptr);
  Ctl3SetFocus(a);
  // One walk offers the same event to the whole tree. If b also acted on it after gaining focus, a
  // single key press would carry the focus on to c.
  EXPECT_EQ(Post(SL_MENUDOWN), 0);
  EXPECT_EQ(Ctl3GetFocus(), b);
  EXPECT_EQ(Post(SL_MENUDOWN), 0);
  EXPECT_EQ(Ctl3GetFocus(), c);
  EXPECT_EQ(Post(SL_MENUDOWN), 1) << "no neighbour below: passes on";
  EXPECT_EQ(Post(SL_MENULEFT), 1);
  EXPECT_EQ(Ctl3GetFocus(), c);

  Ctl3EnableNavigation(false);
  EXPECT_EQ(Post(SL_MENUUP), 1);
  EXPECT_EQ(Ctl3GetFocus(), c);
  Ctl3EnableNavigation(true);

  // c keeps the focus while a holds capture, so the refusal below is due to capture alone; once it
  // is released the same event moves the focus.
  a->SetCapture();
  EXPECT_EQ(Post(SL_MENUUP), 1) << "another control holds capture";
  EXPECT_EQ(Ctl3GetFocus(), c);
  EXPECT_EQ(Ctl3ReleaseCapture(), 7);
  EXPECT_EQ(Post(SL_MENUUP), 0);
  EXPECT_EQ(Ctl3GetFocus(), b);
}

// Two arrows in a row over two buttons, the focused arrow drawn grown about
// its centre as the focus pulse draws it (its centre a rounding above the
// other's): Tab and Shift+Tab go round all four.
TEST_F(Ctl3Test, TabGoesRoundARowWhoseFocusedControlIsDrawnGrown) {
  TESTCTL *prev = Make("prev", 0), *next = Make("next", 1), *back = Make("back", 3), *accept = Make("accept", 2);
  const CTL3RECT plain[] = {{87, 170, 154, 299}, {487, 170, 554, 299}};
  // The same arrows grown about their centres. Across, both forms centre on 120.5 for the first
  // arrow; down, the plain one centres on (170 + 299) / 2 = 234.5 and the grown one on 234.4995.
  // Comparing centres exactly would put the focused arrow in a row of its own.
  const CTL3RECT grown[] = {{84.649f, 167.649f, 156.351f, 301.35f}, {484.649f, 167.649f, 556.351f, 301.35f}};
  back->screenRect = {141, 368, 224, 448};
  accept->screenRect = {414, 368, 503, 448};
  TESTCTL *arrows[] = {prev, next};
  const struct {
    TESTCTL *from;
    int key;
    TESTCTL *to;
  } cases[] = {{prev, SL_MENUNEXT, next}, {next, SL_MENUNEXT, back},   {back, SL_MENUNEXT, accept},
               {accept, SL_MENUNEXT, prev}, {next, SL_MENUPREV, prev}, {prev, SL_MENUPREV, accept}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.from->name);
    // Only the arrow being left is grown, as on screen; the two buttons keep one rectangle
    // throughout.
    for (int i = 0; i < 2; ++i)
      arrows[i]->screenRect = arrows[i] == c.from ? grown[i] : plain[i];
    Ctl3SetFocus(c.from);
    EXPECT_EQ(Post(c.key), 0);
    EXPECT_EQ(Ctl3GetFocus(), c.to);
  }
  Ctl3SetFocus(nullptr);
}

TEST_F(Ctl3Test, HotKeyPressesOnlyEnabledControls) {
  TESTCTL *a = Make("a", 3);
  a->SetHotKey(28);
  // A key other than the hot key passes through with 1, and the matching one below is used up with
  // 0.
  EXPECT_EQ(Post(SL_KEYDOWN, 29), 1);
  EXPECT_EQ(Post(SL_KEYDOWN, 28), 0);
  EXPECT_EQ(a->state, CTL3S_PRESSED);
  a->Disable();
  EXPECT_EQ(Post(SL_KEYDOWN, 28), 1);
  EXPECT_EQ(a->state, CTL3S_DISABLED);
  Ctl3SetFocus(nullptr);
}

TEST_F(Ctl3Test, PointerPositionIsRememberedAndPassedOn) {
  Make("a");
  // The event's data fields are ints, so the floats travel as their bit patterns. The result 1
  // shows that remembering the position does not use up the event.
  EXPECT_EQ(Post(SL_MOUSEPOS, SlFloatBits(12.5f), SlFloatBits(40.0f)), 1);
  float x, y;
  Ctl3GetLastPointer(&x, &y);
  EXPECT_EQ(x, 12.5f);
  EXPECT_EQ(y, 40.0f);
}

TEST_F(Ctl3Test, CaptureMovesAndEndsWithPressOrDestroy) {
  TESTCTL *a = Make("a"), *b = Make("b"), *c = Make("c");
  a->SetCapture();
  a->SetCapture();
  b->SetCapture();
  // The first entry comes from a taking capture again while it holds it, the second from b taking
  // it over. Either way the old holder is told.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:uncapture", "a:uncapture"}));
  EXPECT_TRUE(b->HasCapture());
  EXPECT_FALSE(a->CaptureAllows());
  // Pressing a control that is not the holder ends b's capture, after which a release finds no
  // holder and returns 0.
  c->Press();
  EXPECT_EQ(Ctl3GetCapture(), nullptr);
  EXPECT_EQ(Ctl3ReleaseCapture(), 0);
  a->SetCapture();
  a->Destroy();  // a freed holder must not stay behind
  EXPECT_EQ(Ctl3GetCapture(), nullptr);
  Ctl3SetFocus(nullptr);
}

TEST_F(Ctl3Test, CheckGroupsClearOnlyTheirOwnSiblings) {
  TESTCTL *a = Make("a"), *b = Make("b"), *c = Make("c"), *none = Make("none");
  a->SetGroup(2);
  b->SetGroup(2);
  c->SetGroup(3);
  // Written straight to the field, because SetChecked would clear the others in the group. This
  // way a and b start out both checked.
  for (TESTCTL *t : {a, b, c, none})
    t->checked = true;
  b->SetChecked(false);
  EXPECT_TRUE(a->IsChecked()) << "unchecking touches no sibling";
  a->SetChecked(true);
  EXPECT_TRUE(a->IsChecked());
  EXPECT_FALSE(b->IsChecked());
  EXPECT_TRUE(c->IsChecked());
  EXPECT_TRUE(none->IsChecked());
  none->SetChecked(true);
  EXPECT_TRUE(a->IsChecked()) << "group -1 never touches siblings";
}

// The name is cut at 31 characters and the text at 255, each on its own: 40 characters overflow
// the name but fit the text.
TEST_F(Ctl3Test, SetTextCutsNameAndText) {
  TESTCTL *a = Make("a");
  const std::string forty(40, 'x');
  a->SetText(forty.c_str());
  EXPECT_EQ(std::string(a->GetName()).size(), 31u);
  EXPECT_EQ(std::u16string(a->text).size(), 40u);
  const std::u16string long300(300, u'y');
  a->SetTextW(long300.c_str());
  EXPECT_EQ(std::string(a->GetName()).size(), 31u);
  EXPECT_EQ(std::u16string(a->text).size(), 255u);
}

TEST_F(Ctl3Test, AnchorsMoveByFractionsOfTheScreen) {
  // The anchors take the screen size from the projection: 2 / 640 stands for a width of 640, so
  // the end anchor moves x by 640 and the 10 per cent one by 64. The last two cases, 5 and -1, are
  // no known anchors and must leave the point where it is.
  gDx9.projection.m[0][0] = 2.0f / 640;
  gDx9.projection.m[1][1] = -2.0f / 480;
  struct Case {
    int anchor;
    float dx, dy;
  } cases[] = {{CTL3A_CENTER, 320, 240}, {CTL3A_START, 0, 0}, {CTL3A_START10, 64, 48},
               {CTL3A_END, 640, 480},    {CTL3A_END90, 576, 432}, {5, 0, 0}, {-1, 0, 0}};
  TESTCTL *a = Make("a");
  for (const Case &k : cases) {
    a->SetAnchor(k.anchor, k.anchor);
    VECTOR3 in{10, 20, 0}, out;
    a->AnchorPoint(&out, &in);
    EXPECT_FLOAT_EQ(out.x, 10 + k.dx) << k.anchor;
    EXPECT_FLOAT_EQ(out.y, 20 + k.dy) << k.anchor;
    CTL3RECT r{0, 0, 5, 5}, o;
    a->AnchorRect(&o, &r);
    EXPECT_FLOAT_EQ(o.right, 5 + k.dx) << k.anchor;
    EXPECT_FLOAT_EQ(o.bottom, 5 + k.dy) << k.anchor;
  }
  // The edges belong to the rectangle: x = 20 on the right edge and y = 10 on the top edge hit,
  // while 20.01 misses.
  a->screenRect = CTL3RECT{10, 10, 20, 20};
  EXPECT_TRUE(a->HitTest(20, 10));
  EXPECT_FALSE(a->HitTest(20.01f, 10));
}

TEST_F(Ctl3Test, PulseAndStateColours) {
  for (float t : {0.0f, 0.1f, float(M_PI / 8), 1.0f, 100.0f}) {
    EXPECT_GE(Ctl3PulseAlpha(t), 128) << t;
    EXPECT_LE(Ctl3PulseAlpha(t), 255) << t;
  }
  EXPECT_EQ(Ctl3PulseAlpha(float(M_PI / 8)), 255);

  TESTCTL *a = Make("a");
  EXPECT_EQ(a->GetStateColor(), CTL3_COLOR_NORMAL);
  a->state = CTL3S_HIGHLIGHTED;
  // The timer has not run yet, so the alpha 0xC0, 192, is the one at the start of the pulse.
  EXPECT_EQ(a->GetStateColor(), 0xC0F0F000u) << "alpha throbs in the upper half of the pulse";
  // The state is still highlighted here, so this shows that a disabled control's colour wins over
  // its state.
  a->enabled = false;
  EXPECT_EQ(a->GetStateColor(), CTL3_COLOR_DISABLED);
  a->Enable();
  // Half of a full alpha of 255 is 127.5, and the expected 0x7F is 127, with the fraction dropped.
  // Turning inheritance off below gives the plain colour back while the parent's fade is still
  // 0.5.
  gCtl3ParentFade = [](ENTBASE *) { return 0.5f; };
  EXPECT_EQ(a->GetStateColor(), 0x7FEFEFEFu);
  a->SetInheritFade(false);
  EXPECT_EQ(a->GetStateColor(), CTL3_COLOR_NORMAL);
  // The fade and clock hooks are globals that this fixture's TearDown does not reset, so the test
  // puts back neutral ones itself; otherwise later tests would run with its values.
  gCtl3ParentFade = [](ENTBASE *) { return 1.0f; };

  // The hook ignores the step it is given, so the 3.0 passed to Update must not reach the timer.
  gCtl3RealDelta = [](float) { return 0.25f; };
  a->Update(3.0f);
  EXPECT_FLOAT_EQ(a->timer, 0.25f) << "the pulse runs on real time";
  gCtl3RealDelta = [](float step) { return step; };
}

TEST_F(Ctl3Test, MissingSoundsLeaveNoSampleAndLongNamesAreCut) {
  TESTCTL *a = Make("a", 4);
  const std::string longName(400, 's');
  EXPECT_EQ(a->SetPressSound(longName.c_str()), a);
  // One place of the buffer is kept for the terminator.
  EXPECT_EQ(std::string(a->pressSoundName).size(), size_t(CTL3_FILE_MAX - 1));
  // A missing file and a null name are both accepted: the calls still chain, Start succeeds, and
  // Press notifies as usual without a sample.
  a->SetHoverSound("Sound/Missing.wav")->SetReleaseSound(nullptr);
  EXPECT_EQ(a->Start(), 0);
  EXPECT_EQ(a->pressSample, nullptr);
  EXPECT_EQ(a->hoverSample, nullptr);
  a->Press();
  EXPECT_EQ(Notes(), (std::vector<Note>{{4, CTL3N_FOCUSED}, {4, CTL3N_PRESSED}}));
  Ctl3SetFocus(nullptr);
}

TEST_F(Ctl3Test, DeveloperOverlayOutlinesTheRectangleAndMarksThePosition) {
  TESTCTL *a = Make("a");
  a->SetPosXYF(20, 30);
  a->screenRect = CTL3RECT{10, 10, 40, 44};
  // Leaves only the overlay's own draws to search.
  record->draws.clear();
  EXPECT_EQ(a->DrawDev(), 1);
  bool outline = false, marker = false;
  for (const Dx9Draw &d : record->draws)
    for (int i = 0; i < 4; ++i) {
      const DrawnVertex v = Vertex(d, i);
      // 40, 44 is the rectangle's bottom right corner. The marker's corner 17, 27 lies 3 before
      // the position 20, 30 on both axes, and its z of 0.1 tells it from the outline at 0.
      outline |= v.x == 40 && v.y == 44 && v.z == 0;
      marker |= v.x == 17 && v.y == 27 && v.z == 0.1f;
    }
  EXPECT_TRUE(outline);
  EXPECT_TRUE(marker);
}

// Adds a listed texture "Test" and font files that share this base name in different folders, so a
// load from any of them can find its texture.
class Ctl3FontTest : public Ctl3Test {
protected:
  void SetUp() override {
    Ctl3Test::SetUp();
    texture = I3DTEXTURE2::Create(4, 2, 1, TEXFMT_A8R8G8B8, "Test", 0);
    ASSERT_NE(texture, nullptr);
    const std::vector<uint8_t> abc = AbcFile();
    for (const char *file : {"Fonts/Test.abc", "Other/Test.abc", "Test.abc"})
      ASSERT_TRUE(TmbWriteFile(dir.File(file), std::string(abc.begin(), abc.end())));
  }
  void TearDown() override {
    // The base goes first: it destroys the controls, which give back their fonts, before the
    // texture goes.
    Ctl3Test::TearDown();
    texture->Release();
  }
  I3DTEXTURE2 *texture = nullptr;
};

TEST_F(Ctl3FontTest, FontsAreSharedByBaseName) {
  TEXFONT2 *f = TexFont2Load(dir.File("Fonts/Test").c_str());
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f->GetName(), "TEST");
  // Another folder and a written-out extension still give the same font, because only the base
  // name counts. Each load adds a reference, so it takes two releases below to remove the font
  // from the list.
  EXPECT_EQ(TexFont2Load(dir.File("Other/Test.abc").c_str()), f);
  EXPECT_EQ(f->GetRefCount(), 2);
  EXPECT_EQ(TEXFONT2::Find("Test"), f);
  // A failed load returns null and leaves no entry in the list behind.
  EXPECT_EQ(TexFont2Load(dir.File("Fonts/Missing").c_str()), nullptr);
  EXPECT_EQ(TEXFONT2::Find("Missing"), nullptr);
  EXPECT_EQ(f->Release(), 1);
  EXPECT_EQ(f->Release(), 0);
  EXPECT_EQ(TEXFONT2::Find("Test"), nullptr);
}

TEST_F(Ctl3FontTest, ScriptsSetAControlsFontThroughTheHook) {
  TESTCTL *a = Make("a"), *b = Make("b");
  ASSERT_NE(gScriptHooks.setFont, nullptr) << "declaring a control class installs it";
  EXPECT_TRUE(gScriptHooks.setFont(a, "Fonts/Test"));
  EXPECT_FALSE(gScriptHooks.setFont(menu, "Fonts/Test")) << "the menu is no control";
  ASSERT_NE(a->font, nullptr);
  // Sharing a loaded font takes a reference of its own, so the count goes to 2.
  b->SetFontRes(a->font);
  EXPECT_EQ(a->font->GetRefCount(), 2);
  // A failed SetFont still gives up the old font: b ends without one, and the count falls back to
  // the single reference a holds.
  EXPECT_EQ(b->SetFont("Fonts/Nothing"), nullptr);
  EXPECT_EQ(b->font, nullptr);
  EXPECT_EQ(a->font->GetRefCount(), 1);
  a->Destroy();
  EXPECT_EQ(TEXFONT2::Find("Test"), nullptr) << "destroying the control gives its font back";
}

TEST(GuiClasses, TableEndsWithItsMarker) {
  // The count leaves out the closing entry, so reading at that index is valid and finds a null
  // proc. Loops that run up to the count never hand that null to EntCreateClass.
  EXPECT_EQ(gGuiClasses[gGuiClassCount].proc, nullptr);
}

}  // namespace
