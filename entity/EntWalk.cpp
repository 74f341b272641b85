// The walks over a subtree. Children are reached at node level so that a
// dead node (an entity destroyed directly) is stepped over with its subtree
// instead of ending the sibling chain.
#include "Src/SlLog.h"
#include "entity/EntBase.h"
#include "entity/EntLive.h"

namespace {

// Visits entity, holding next (its next sibling, or null) through the
// visit; false when next was destroyed meanwhile (its node is gone then).
template <class Visit>
bool EntVisitHoldingNext(ENTBASE *entity, EntNode *next, Visit visit) {
  if (!next) {
    visit(entity);
    return true;
  }
  EntNodeHold(next);
  visit(entity);
  return !EntNodeRelease(next);
}

// Runs visit(child entity) on every live child. With nextFirst the next
// sibling is read before the visit and held through it, so the visit may
// destroy the child and anything else (a script it runs may take any
// entity away); when the next sibling went, the walk of this level ends.
// Without nextFirst it is read after the visit, so the visit may not.
template <bool nextFirst, class Visit>
void EntEachChild(const EntNode *node, Visit visit) {
  if (!node)
    return;
  for (EntNode *child = node->firstChild; child;) {
    EntNode *next = child->nextSibling;
    ENTBASE *entity = EntNodeEntity(child);
    if (!nextFirst) {
      if (entity)
        visit(entity);
      child = child->nextSibling;
    } else if (!entity || EntVisitHoldingNext(entity, next, visit)) {
      child = next;
    } else {
      return;
    }
  }
}

}  // namespace

void ENTBASE::UpdateTree(float dt) {
  if (Update(dt))
    EntEachChild<true>(node, [dt](ENTBASE *e) { e->UpdateTree(dt); });
}

void ENTBASE::Update2Tree(float dt) {
  if (Update2(dt))
    EntEachChild<true>(node, [dt](ENTBASE *e) { e->Update2Tree(dt); });
}

void ENTBASE::Update3Tree(float dt) {
  if (Update3(dt))
    EntEachChild<true>(node, [dt](ENTBASE *e) { e->Update3Tree(dt); });
}

void ENTBASE::StartPre() {
  // A start may run a script that takes this entity, or others, away.
  const ENTWATCH self = EntLiveWatch(this);
  Start();
  if (EntLiveWatched(self))
    EntEachChild<true>(node, [](ENTBASE *e) { e->StartPre(); });
}

void ENTBASE::DrawTree() {
  if (Draw())
    EntEachChild<false>(node, [](ENTBASE *e) { e->DrawTree(); });
}

void ENTBASE::DrawPostTree() {
  if (DrawPost())
    EntEachChild<false>(node, [](ENTBASE *e) { e->DrawPostTree(); });
}

void ENTBASE::DrawDevTree() {
  DrawDev();
  EntEachChild<false>(node, [](ENTBASE *e) { e->DrawDevTree(); });
}

void ENTBASE::DrawDevTreeUnflagged() {
  if (!(GetClassFlags() & ECF_DRAWDEV))
    DrawDev();
  EntEachChild<false>(node, [](ENTBASE *e) { e->DrawDevTreeUnflagged(); });
}

void ENTBASE::DrawSelectedTree() {
  if (flags & EF_HIGHLIGHT)
    DrawSelected();
  EntEachChild<false>(node, [](ENTBASE *e) { e->DrawSelectedTree(); });
}

void ENTBASE::EditDrawTree() {
  EditDraw();
  EntEachChild<false>(node, [](ENTBASE *e) { e->EditDrawTree(); });
}

void ENTBASE::DrawAltTree() {
  if (DrawAlt())
    EntEachChild<false>(node, [](ENTBASE *e) { e->DrawAltTree(); });
}

void ENTBASE::TestCollisionTree(EntCollisionQuery *q) {
  if (TestCollision(q) != 1)
    EntEachChild<false>(node, [q](ENTBASE *e) { e->TestCollisionTree(q); });
}

void ENTBASE::PickRayTree(EntRayQuery *q) {
  PickRay(q);
  EntEachChild<false>(node, [q](ENTBASE *e) { e->PickRayTree(q); });
}

void ENTBASE::BroadcastEntityRemoved(ENTBASE *gone) {
  if (OnEntityRemoved(gone))
    EntEachChild<false>(node, [gone](ENTBASE *e) { e->BroadcastEntityRemoved(gone); });
}

void ENTBASE::ShutdownTree() {
  EntEachChild<true>(node, [](ENTBASE *e) { e->ShutdownTree(); });
  SlLog(SLLOG_INFO, "Shutting down %s\n", name);
  Shutdown();
}

void ENTBASE::GameEventPre(int id, GAMEEVENT *e) {
  if (GameEvent(id, e))
    EntEachChild<true>(node, [id, e](ENTBASE *child) { child->GameEventPre(id, e); });
}

int ENTBASE::OnInputTree(SLEVENT *e) {
  int result = OnInput(e);
  if (result != 1)
    return result;
  if (!node)
    return 1;
  for (EntNode *child = node->firstChild; child;) {
    EntNode *next = child->nextSibling;
    ENTBASE *entity = EntNodeEntity(child);
    int childResult = 1;
    if (entity && !EntVisitHoldingNext(entity, next, [e, &childResult](ENTBASE *c) { childResult = c->OnInputTree(e); }))
      return childResult == 0 ? 0 : 1;  // the next sibling went: this level is done
    if (childResult == 0)
      return 0;
    child = next;
  }
  return 1;
}
