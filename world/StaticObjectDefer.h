// The deferred static object "StaticObjectDefer": a static object whose model
// is requested from the background model-load queue at Start instead of
// loaded there. It shows nothing until the worker has loaded the model, then
// takes it, sizes its box from it and fades it in over half a second (the
// fade writes the alphas of the shared model's first material).
//
// The queue belongs to the game rules; its owner installs its services here
// with StaticObjectDeferSetQueue. Without them every request fails and the
// object stays without a model. A second Start or the object's destruction
// gives its outstanding request back to the queue. Window thread only.
#pragma once

#include "world/StaticObject.h"

struct GAMEMODELREQUEST;

// The queue's services as the deferred objects use them.
struct STATICOBJDEFERQUEUE {
  // A request slot for the model name (relative to the data folder), or null.
  GAMEMODELREQUEST *(*request)(const char *path);
  // The slot's state (2 loaded, 3 failed hand the model over and free it).
  int (*take)(GAMEMODELREQUEST *slot, MDL3EX **model);
  void (*cancel)(GAMEMODELREQUEST *slot);
};
void StaticObjectDeferSetQueue(const STATICOBJDEFERQUEUE *queue);  // null: none

class STATICOBJECTDEFER : public STATICOBJECT {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Start() override;    // drops the model and any request, asks anew; 1
  int Destroy() override;  // gives the request back, then the StaticObject one
  int Update(float dt) override;
  int Draw() override;  // first material's alphas = fade, then the StaticObject draw

  static const float kFadePeriod;

  float fadePeriod = kFadePeriod;  // always kFadePeriod after Start
  float fadeTimer = 0;             // seconds of fade-in left; 0 = fully shown
  GAMEMODELREQUEST *request = nullptr;

private:
  void DropRequest();
  void TakeModel(MDL3EX *arrived);
};

intptr_t EcStaticObjectDefer(EntNode *node, int kind, int a, void *p, int b);
