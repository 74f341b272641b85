/*
 * Puts off a static object's model load: Start asks the installed queue for the model, Update
 * polls for it, and TakeModel adopts the result. A timer then runs down in Update, and Draw turns
 * it into material alpha. The request pointer stands for a slot still held in the queue;
 * DropRequest or a finished take clears it.
 */
#include "world/StaticObjectDefer.h"

#include "Graphics/Mdl3Ex.h"
#include "Src/SlDataPath.h"
#include "Src/SlLog.h"

const EntClassInfo STATICOBJECTDEFER::classInfo("STATICOBJECTDEFER", &STATICOBJECT::classInfo);
ENTCLASSSTATICS STATICOBJECTDEFER::statics("StaticObjectDefer");
const float STATICOBJECTDEFER::kFadePeriod = 0.5f;

enum { DEFER_REQUESTED = 1, DEFER_LOADED = 2, DEFER_FAILED = 3 };

static const STATICOBJDEFERQUEUE *gQueue;

void StaticObjectDeferSetQueue(const STATICOBJDEFERQUEUE *queue) { gQueue = queue; }

static void DeferDeclare(VARDB2 *db) {
  StaticObjectDeclareKeys(*db, STATICOBJECTDEFER::statics.name);
  db->AddFloat("fadePeriod", VAR2_OFFSET(STATICOBJECTDEFER, fadePeriod), 0.5f, VF_DEFAULT);
  db->AddCommand("Start", EntCmdStart, VF_DEFAULT);
}

intptr_t EcStaticObjectDefer(EntNode *node, int kind, int a, void *p, int b) {
  if (kind == ECM_RESET)
    return STATICOBJECT::ResetClass();
  return EntTypicalClassProc(&STATICOBJECTDEFER::statics, EntMake<STATICOBJECTDEFER>, DeferDeclare,
                             node, kind, a, p, b);
}

void STATICOBJECTDEFER::DropRequest() {
  if (request && gQueue)
    gQueue->cancel(request);
  request = nullptr;
}

int STATICOBJECTDEFER::Start() {
  // Goes straight to ENTTYPICAL, because STATICOBJECT::Start would load the model on the spot.
  ENTTYPICAL::Start();
  if (model)
    model->Release();
  model = nullptr;
  DropRequest();  // a result still on its way is the queue's to release
  FindTimeOfDay();
  request = gQueue ? gQueue->request(modelFile) : nullptr;
  fadePeriod = kFadePeriod;
  fadeTimer = fadePeriod;
  return 1;
}

int STATICOBJECTDEFER::Destroy() {
  DropRequest();
  return STATICOBJECT::Destroy();
}

void STATICOBJECTDEFER::TakeModel(MDL3EX *arrived) {
  model = arrived;
  if (model && model->geometry) {
    const MDL3NODE *root = &model->geometry->nodes[0];
    Box3Set(&localBox, &root->boundMin, &root->boundMax);
  } else {
    char path[SL_MAX_PATH];
    gDp.MakePathTo(modelFile, path);
    SlLog(SLLOG_LOAD, "** WARNING ** could not find %s\n", path);
    VECTOR3 lo(-0.5f, -0.5f, -0.5f), hi(0.5f, 0.5f, 0.5f);
    Box3Set(&localBox, &lo, &hi);
  }
  // Update has been running the timer down while the request was pending, so it restarts here;
  // otherwise a late model would appear at full strength.
  fadeTimer = fadePeriod;
  Refresh();
}

int STATICOBJECTDEFER::Update(float dt) {
  if (request && gQueue) {
    MDL3EX *arrived = nullptr;
    const int state = gQueue->take(request, &arrived);
    // Both results free the slot, so the pointer must go before DropRequest could cancel a slot
    // that is no longer ours.
    if (state == DEFER_LOADED || state == DEFER_FAILED)
      request = nullptr;
    if (state == DEFER_LOADED)
      TakeModel(arrived);
    else if (arrived)  // a failed slot holds none; nothing may leak all the same
      arrived->Release();
  }
  // The fade runs whether or not a request is outstanding, so it completes
  // in the frames after the model has been taken.
  if (fadeTimer > 0) {
    fadeTimer -= dt;
    if (fadeTimer <= 0)
      fadeTimer = 0;
    Refresh();
  }
  return ENTBASE::Update(dt);
}

int STATICOBJECTDEFER::Draw() {
  if (model) {
    if (MDL3MTRL *material = model->GetMaterial(0)) {
      // With 0.125 of 0.5 seconds left, alpha is 1 - 0.25 = 0.75. A zero period counts as fully
      // shown and avoids the division.
      const float alpha = fadePeriod > 0 ? 1 - fadeTimer / fadePeriod : 1;
      material->diffuse[3] = alpha;
      material->ambient[3] = alpha;
    }
  }
  return STATICOBJECT::Draw();
}
