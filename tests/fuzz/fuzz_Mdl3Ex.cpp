// The static model resource: a ".md3" and its ".ini" (point lights,
// geometries, attachment yaws) as two parts of one input, made into the
// shared resource, asked for its nodes and released.
#include "Graphics/Mdl3Ex.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(Mdl3Ex) {
  FuzzQuiet();
  std::vector<std::string> parts = FuzzSplit(data, size, 2);
  FuzzWriteFile("m.md3", parts[0]);
  std::string stem = FuzzWriteFile("m.ini", parts[1]);
  stem.resize(stem.size() - 4);
  MDL3EX *model = MDL3EX::Create(stem.c_str());
  if (model) {
    VECTOR3 at;
    model->GetNodePosition("Attach00", &at);
    MATRIX4 world, out;
    Mat4Identity(&world);
    if (MDL3NODE *node = model->FindNode("Attach00"))
      model->GetNodeWorldMatrix(node, &world, &out);
    model->GetMaterial(0);
    model->Release();
  }
  FuzzClearFolder();
}
