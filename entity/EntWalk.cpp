// The walks over a subtree, none of them recursive (EntTreeWalk.h). The
// passes that may run scripts (update, start, shutdown, game events, input)
// hold what they go on with; the draw passes and the broadcast take nothing
// away and read the tree as they go.
#include <new>

#include "Src/SlLog.h"
#include "entity/EntTreeWalk.h"
#include "platform/sys/PlatHeap.h"
#include "platform/sys/PlatWorkMeter.h"

// Never freed, like the registry of live entities; sized by the deepest
// walk there ever was, it is the walks', so no script's account keeps it
// once its entities are gone.
std::vector<ENTWALKLEVEL> &EntWalkLevels() {
  alignas(std::vector<ENTWALKLEVEL>) static unsigned char storage[sizeof(std::vector<ENTWALKLEVEL>)];
  static auto *levels = new (storage) std::vector<ENTWALKLEVEL>;
  return *levels;
}

void EntWalkPushLevel(const ENTWALKLEVEL &level) {
  const PLATHEAPNOBODY nobody;
  EntWalkLevels().push_back(level);
}

ENTBASE *EntWalkBegin(ENTWALK *walk, ENTBASE *top) {
  walk->top = top ? top->node : nullptr;
  walk->node = top ? top->node : nullptr;
  walk->depth = 0;
  gEntTreeSteps++;
  return top;
}

// The first live entity of the sibling chain from node on, made the walk's
// current one at depth; null when the chain has none.
static ENTBASE *EntWalkFirstLive(ENTWALK *walk, EntNode *node, int depth) {
  for (; node; node = node->nextSibling) {
    gEntTreeSteps++;
    if (ENTBASE *entity = EntNodeEntity(node)) {
      walk->node = node;
      walk->depth = depth;
      return entity;
    }
  }
  return nullptr;
}

ENTBASE *EntWalkNext(ENTWALK *walk, bool intoChildren) {
  EntNode *node = walk->node;
  if (!node)
    return nullptr;
  int depth = walk->depth;
  if (intoChildren)
    if (ENTBASE *child = EntWalkFirstLive(walk, node->firstChild, depth + 1))
      return child;
  // The next sibling of this node, else of the nearest ancestor below the top that has one.
  for (; node != walk->top; node = node->parent, --depth)
    if (ENTBASE *next = EntWalkFirstLive(walk, node->nextSibling, depth))
      return next;
  walk->node = nullptr;
  return nullptr;
}

static ENTWALKQUITFN gQuitCheck = nullptr;
static bool gQuitSeen = false;
static unsigned gFrameVisits = 0;
static long long gQuitLookedUs = 0;  // the game thread's CPU time at the last look

void EntWalkSetQuitCheck(ENTWALKQUITFN check) {
  gQuitCheck = check;
  gQuitSeen = false;
  gQuitLookedUs = PlatWorkThreadCpuUs();
}

// Reading the clock costs a system call: a few entities' worth of visits
// pass between reads.
bool EntWalkQuitting() {
  if (gQuitSeen || !gQuitCheck || ++gFrameVisits % ENTWALK_CLOCK_EVERY != 0)
    return gQuitSeen;
  const long long now = PlatWorkThreadCpuUs();
  if (now >= 0 && now - gQuitLookedUs < ENTWALK_QUIT_WORK_US)
    return false;
  gQuitLookedUs = now;
  gQuitSeen = gQuitCheck();
  return gQuitSeen;
}

namespace {

ENTWALKSTEP IntoChildrenIf(int result) { return result ? ENTWALK_CHILDREN : ENTWALK_SKIP; }

// A frame's holding walk: the visit, unless the program is closing.
template <class Visit>
void EntWalkFrameHolding(ENTBASE *top, Visit visit) {
  EntWalkHolding(top, [&visit](ENTBASE *e) { return EntWalkQuitting() ? ENTWALK_STOP : visit(e); });
}

}  // namespace

void ENTBASE::UpdateTree(float dt) {
  EntWalkFrameHolding(this, [dt](ENTBASE *e) { return IntoChildrenIf(e->Update(dt)); });
}

void ENTBASE::Update2Tree(float dt) {
  EntWalkFrameHolding(this, [dt](ENTBASE *e) { return IntoChildrenIf(e->Update2(dt)); });
}

void ENTBASE::Update3Tree(float dt) {
  EntWalkFrameHolding(this, [dt](ENTBASE *e) { return IntoChildrenIf(e->Update3(dt)); });
}

// A start may run a script that takes its entity, or others, away.
void ENTBASE::StartPre() {
  EntWalkHolding(this, [](ENTBASE *e) {
    e->Start();
    return ENTWALK_CHILDREN;
  });
}

void ENTBASE::DrawTree() {
  EntWalkFrame(this, [](ENTBASE *e) { return e->Draw() != 0; });
}

void ENTBASE::DrawPostTree() {
  EntWalkFrame(this, [](ENTBASE *e) { return e->DrawPost() != 0; });
}

void ENTBASE::DrawDevTree() {
  EntWalkFrame(this, [](ENTBASE *e) {
    e->DrawDev();
    return true;
  });
}

void ENTBASE::DrawDevTreeUnflagged() {
  EntWalkFrame(this, [](ENTBASE *e) {
    if (!(e->GetClassFlags() & ECF_DRAWDEV))
      e->DrawDev();
    return true;
  });
}

void ENTBASE::DrawSelectedTree() {
  EntWalkFrame(this, [](ENTBASE *e) {
    if (e->flags & EF_HIGHLIGHT)
      e->DrawSelected();
    return true;
  });
}

void ENTBASE::EditDrawTree() {
  EntWalkFrame(this, [](ENTBASE *e) {
    e->EditDraw();
    return true;
  });
}

void ENTBASE::DrawAltTree() {
  EntWalkFrame(this, [](ENTBASE *e) { return e->DrawAlt() != 0; });
}

void ENTBASE::TestCollisionTree(EntCollisionQuery *q) {
  EntWalkPlain(this, [q](ENTBASE *e) { return e->TestCollision(q) != 1; });
}

void ENTBASE::PickRayTree(EntRayQuery *q) {
  EntWalkPlain(this, [q](ENTBASE *e) {
    e->PickRay(q);
    return true;
  });
}

void ENTBASE::BroadcastEntityRemoved(ENTBASE *gone) {
  EntWalkPlain(this, [gone](ENTBASE *e) { return e->OnEntityRemoved(gone) != 0; });
}

void ENTBASE::ShutdownTree() {
  EntWalkHolding(
      this, [](ENTBASE *) { return ENTWALK_CHILDREN; },
      [](ENTBASE *e) {
        SlLog(SLLOG_INFO, "Shutting down %s\n", e->name);
        e->Shutdown();
      });
}

void ENTBASE::GameEventPre(int id, GAMEEVENT *e) {
  EntWalkHolding(this, [id, e](ENTBASE *receiver) { return IntoChildrenIf(receiver->GameEvent(id, e)); });
}

// What the top's OnInput answered when not 1; else 0 as soon as an entity
// below answers 0 (the walk ends there), else 1. Any other answer below
// keeps only that entity's subtree from the event.
int ENTBASE::OnInputTree(SLEVENT *e) {
  int result = 1;
  bool top = true;
  EntWalkFrameHolding(this, [e, &result, &top](ENTBASE *receiver) {
    const int answer = receiver->OnInput(e);
    const bool atTop = top;
    top = false;
    if (answer == 1)
      return ENTWALK_CHILDREN;
    if (atTop || answer == 0) {
      result = answer;
      return ENTWALK_STOP;
    }
    return ENTWALK_SKIP;
  });
  return result;
}
