/*
 * Resolves a file name, loads its model and fills the caller's box even when loading fails.
 */
#include "world/WorldModel.h"

#include "Graphics/Mdl3Ex.h"
#include "Src/SlDataPath.h"
#include "Src/SlLog.h"

MDL3EX *WorldLoadModel(const char *file, BOX3 *localBox) {
  char path[SL_MAX_PATH];
  gDp.MakePathTo(file, path);
  MDL3EX *model = MDL3EX::Create(path);
  if (!model)
    SlLog(SLLOG_LOAD, "** WARNING ** could not find %s\n", path);
  if (!localBox)
    return model;
  if (model && model->geometry) {
    // Node 0 is taken as the root, its bounds standing for the whole model.
    const MDL3NODE *root = &model->geometry->nodes[0];
    Box3Set(localBox, &root->boundMin, &root->boundMax);
  } else {
    Box3FromSize(localBox, 1, 1, 1);
  }
  return model;
}
