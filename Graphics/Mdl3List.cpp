#include "Graphics/Mdl3List.h"

#include <mutex>

#include "Graphics/Mdl3Load.h"
#include "Graphics/Mdl3Node.h"
#include "Src/SlLog.h"

namespace {

MDL3 *g_mdl3Head;

std::mutex &Mdl3ListLock() {
  static std::mutex lock;
  return lock;
}

void Mdl3UnlinkLocked(MDL3 *model) {
  MDL3 **link = &g_mdl3Head;
  while (*link && *link != model)
    link = &(*link)->next;
  if (*link)
    *link = model->next;
  model->next = nullptr;
}

MDL3 *Mdl3FindLocked(const char *name) {
  for (MDL3 *model = g_mdl3Head; model; model = model->next)
    if (model->managed && Mdl3NamesEqualNoCase(model->name, name, 32))
      return model;
  return nullptr;
}

}  // namespace

void Mdl3Link(MDL3 *model) {
  std::lock_guard<std::mutex> hold(Mdl3ListLock());
  model->next = g_mdl3Head;
  g_mdl3Head = model;
}

void Mdl3Unlink(MDL3 *model) {
  std::lock_guard<std::mutex> hold(Mdl3ListLock());
  Mdl3UnlinkLocked(model);
}

MDL3 *Mdl3Find(const char *name) {
  std::lock_guard<std::mutex> hold(Mdl3ListLock());
  return Mdl3FindLocked(name);
}

MDL3 *Mdl3FindAddUse(const char *name) {
  std::lock_guard<std::mutex> hold(Mdl3ListLock());
  MDL3 *model = Mdl3FindLocked(name);
  if (model)
    model->useCount++;
  return model;
}

MDL3 *Mdl3LinkShared(MDL3 *model) {
  std::lock_guard<std::mutex> hold(Mdl3ListLock());
  MDL3 *first = Mdl3FindLocked(model->name);
  if (first) {
    first->useCount++;
    return first;
  }
  model->next = g_mdl3Head;
  g_mdl3Head = model;
  return model;
}

int Mdl3GetUseCount(const MDL3 *model) {
  std::lock_guard<std::mutex> hold(Mdl3ListLock());
  return model->useCount;
}

int Mdl3DropUse(MDL3 *model) {
  std::lock_guard<std::mutex> hold(Mdl3ListLock());
  int count = --model->useCount;
  if (count <= 0)
    Mdl3UnlinkLocked(model);
  return count;
}

int Mdl3CountLoaded() {
  std::lock_guard<std::mutex> hold(Mdl3ListLock());
  int count = 0;
  for (MDL3 *model = g_mdl3Head; model; model = model->next)
    count++;
  return count;
}

void Mdl3FreeAll() {
  for (;;) {
    MDL3 *model;
    {
      std::lock_guard<std::mutex> hold(Mdl3ListLock());
      model = g_mdl3Head;
      if (!model)
        return;
      // Off the list first, so a model still in use is not met again.
      g_mdl3Head = model->next;
      model->next = nullptr;
    }
    SlLog(SLLOG_ERROR, "Model not released: %s!  Freeing now.\n", model->name);
    Mdl3Release(model);
  }
}

void Mdl3ListLoaded() {
  std::lock_guard<std::mutex> hold(Mdl3ListLock());
  SlLog(SLLOG_LOAD, "Loaded models:\n");
  for (MDL3 *model = g_mdl3Head; model; model = model->next)
    SlLog(SLLOG_LOAD, "  \"%s\": managed:%i\n", model->name, model->managed);
}
