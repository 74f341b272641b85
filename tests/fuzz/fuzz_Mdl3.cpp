// Static-model files (".md3") from memory: whatever loads is dumped, written
// back, given normals and queried by a ray.
#include "Graphics/Mdl3Bounds.h"
#include "Graphics/Mdl3Collide.h"
#include "Graphics/Mdl3Load.h"
#include "Graphics/Mdl3Write.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(Mdl3) {
  FuzzQuiet();
  MDL3 *model = Mdl3Parse(data, size, "FUZZ", 0);
  if (!model)
    return;
  Mdl3WriteImage(model);
  Mdl3WriteTextImage(model);
  MATRIX4 place;
  VECTOR3 start(0, 0, -5), end(0.3f, 0.2f, 30), hit;
  Mdl3CollideRay(model, &model->nodes[0], &start, &end, &hit, Mat4Identity(&place));
  Mdl3ComputeNormals(model);
  Mdl3Free(model);
}
