// A Cal3D core model whose skeleton, meshes, animations and materials are
// read whole from files into memory and parsed there. Every file is checked
// before Cal3D sees it (CalFileCheck.h): a damaged one is refused with a log
// line and Cal3D's last error set, never parsed.
#pragma once

#include <cal3d/coremodel.h>
#include <string>

class CalCoreModelEx : public CalCoreModel {
public:
  explicit CalCoreModelEx(const std::string &name);
  // Frees the tracks of the animations only this model holds.
  ~CalCoreModelEx();

  // true, or false when the file cannot be read or is refused. A skeleton
  // already set is replaced (and deleted when this model held its last use).
  bool loadCoreSkeleton(const std::string &fileName);
  // The new id, or -1. Each needs the skeleton first: meshes and animations
  // are checked against its bones.
  int loadCoreMesh(const std::string &fileName);
  int loadCoreAnimation(const std::string &fileName);
  int loadCoreMaterial(const std::string &fileName);

  // The same from a file image of size bytes; name is for the log.
  bool parseCoreSkeleton(const void *data, int size, const std::string &name);
  int parseCoreMesh(const void *data, int size, const std::string &name);
  int parseCoreAnimation(const void *data, int size, const std::string &name);
  int parseCoreMaterial(const void *data, int size, const std::string &name);

  // Bones of the skeleton, 0 without one.
  int getCoreBoneCount();

private:
  // Sets Cal3D's last error when there is none.
  bool HasSkeleton();
};

// Cal3D 0.11 leaves an animation's tracks and keyframes behind when the
// animation goes: free them just before its last reference is dropped.
void CalFreeCoreTracks(CalCoreAnimation *animation);
