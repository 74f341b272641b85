/*
 * Reads Cal3D binary files whole into memory and turns them into parts of this core model. A load
 * call fills a CalFileImage and passes its bytes to the matching parse call, which runs the file
 * check and then Cal3D's buffer loader through CalParseChecked, and hands the result to the model.
 * The skeleton has to be set before the rest, since its bone count is the limit that mesh and
 * animation files are checked against. Animation tracks are freed by hand, both when the model
 * goes and when it turns an animation down.
 */
#include "Graphics/CalCoreModelEx.h"

#include <cal3d/coreanimation.h>
#include <cal3d/coreskeleton.h>
#include <cal3d/coretrack.h>
#include <cal3d/error.h>
#include <cal3d/loader.h>

#include "Graphics/CalFileCheck.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"

namespace {

// Common shape of the file checks, so that CalParseChecked can take one as an argument. Checks
// that need no bone count are wrapped below to fit it.
typedef int (*CALFILECHECKFN)(const void *data, int size, int boneCount, const char **fault);

// A whole file in memory, freed with the image.
struct CalFileImage {
  void *data = nullptr;
  int size = 0;

  // data is still null here when a load stopped at HasSkeleton and did not get as far as Read.
  ~CalFileImage() { SlFree(data); }
  // False with the reason logged and left in Cal3D's last error.
  bool Read(const std::string &fileName) {
    size = SlLoadFile(&data, fileName.c_str(), 0);
    // A negative size means failure. An empty file passes here and is turned away by the check,
    // whose header test needs 8 bytes.
    if (size >= 0)
      return true;
    SlLog(SLLOG_ERROR | SLLOG_LOAD, "CalCoreModelEx: cannot read %s\n", fileName.c_str());
    CalError::setLastError(CalError::FILE_NOT_FOUND, "CalCoreModelEx.cpp", __LINE__, fileName);
    return false;
  }
};

// Checks the image and only then lets Cal3D parse it (Cal3D reads without a
// bound): Cal3D's object, or null with the reason logged and left in Cal3D's
// last error.
template <typename PTR, typename PARSEFN>
PTR CalParseChecked(const void *data, int size, const std::string &name, CALFILECHECKFN check, int boneCount,
                    PARSEFN parse) {
  const char *fault = nullptr;
  if (check(data, size, boneCount, &fault) != 0) {
    SlLog(SLLOG_ERROR | SLLOG_LOAD, "CalCoreModelEx: %s refused: %s\n", name.c_str(), fault);
    CalError::setLastError(CalError::INVALID_FILE_FORMAT, "CalCoreModelEx.cpp", __LINE__, name);
    return PTR();
  }
  return parse(const_cast<void *>(data));  // Cal3D's buffer loaders only read
}

int CalCheckSkeleton(const void *data, int size, int, const char **fault) {
  return CalFileCheckSkeleton(data, size, fault);
}
int CalCheckMaterial(const void *data, int size, int, const char **fault) {
  return CalFileCheckMaterial(data, size, fault);
}

}  // namespace

void CalFreeCoreTracks(CalCoreAnimation *animation) {
  for (CalCoreTrack *track : animation->getListCoreTrack()) {
    track->destroy();
    delete track;
  }
  // Without this the animation would be left holding pointers to deleted tracks.
  animation->getListCoreTrack().clear();
}

CalCoreModelEx::CalCoreModelEx(const std::string &name) : CalCoreModel(name) {}

CalCoreModelEx::~CalCoreModelEx() {
  for (int i = 0; i < getCoreAnimationCount(); ++i) {
    CalCoreAnimation *animation = getCoreAnimation(i);
    // A count of 1 is this model's own reference, which goes with the base class after this body.
    // An animation still held elsewhere keeps its tracks.
    if (animation->getRefCount() == 1)
      CalFreeCoreTracks(animation);
  }
}

int CalCoreModelEx::getCoreBoneCount() {
  CalCoreSkeleton *skeleton = getCoreSkeleton();
  return skeleton ? (int)skeleton->getVectorCoreBone().size() : 0;
}

bool CalCoreModelEx::HasSkeleton() {
  if (getCoreSkeleton())
    return true;
  CalError::setLastError(CalError::INVALID_HANDLE, "CalCoreModelEx.cpp", __LINE__);
  return false;
}

bool CalCoreModelEx::loadCoreSkeleton(const std::string &fileName) {
  CalFileImage image;
  return image.Read(fileName) && parseCoreSkeleton(image.data, image.size, fileName);
}

int CalCoreModelEx::loadCoreMesh(const std::string &fileName) {
  CalFileImage image;
  // The skeleton test comes first so that no file is read without one. The parse call repeats it
  // because it can also be called directly.
  return HasSkeleton() && image.Read(fileName) ? parseCoreMesh(image.data, image.size, fileName) : -1;
}

int CalCoreModelEx::loadCoreAnimation(const std::string &fileName) {
  CalFileImage image;
  return HasSkeleton() && image.Read(fileName) ? parseCoreAnimation(image.data, image.size, fileName) : -1;
}

int CalCoreModelEx::loadCoreMaterial(const std::string &fileName) {
  CalFileImage image;
  return HasSkeleton() && image.Read(fileName) ? parseCoreMaterial(image.data, image.size, fileName) : -1;
}

bool CalCoreModelEx::parseCoreSkeleton(const void *data, int size, const std::string &name) {
  // CalCheckSkeleton ignores the bone count of 0: the file itself says how many bones there are.
  CalCoreSkeletonPtr skeleton = CalParseChecked<CalCoreSkeletonPtr>(
      data, size, name, CalCheckSkeleton, 0, [](void *image) { return CalLoader::loadCoreSkeleton(image); });
  if (!skeleton)
    return false;
  setCoreSkeleton(skeleton.get());
  return true;
}

int CalCoreModelEx::parseCoreMesh(const void *data, int size, const std::string &name) {
  if (!HasSkeleton())
    return -1;
  CalCoreMeshPtr mesh = CalParseChecked<CalCoreMeshPtr>(data, size, name, CalFileCheckMesh, getCoreBoneCount(),
                                                        [](void *image) { return CalLoader::loadCoreMesh(image); });
  return !mesh ? -1 : addCoreMesh(mesh.get());
}

int CalCoreModelEx::parseCoreAnimation(const void *data, int size, const std::string &name) {
  if (!HasSkeleton())
    return -1;
  CalCoreAnimationPtr animation = CalParseChecked<CalCoreAnimationPtr>(
      data, size, name, CalFileCheckAnimation, getCoreBoneCount(),
      [](void *image) { return CalLoader::loadCoreAnimation(image); });
  if (!animation)
    return -1;
  int id = addCoreAnimation(animation.get());
  // On refusal the local pointer holds the last reference, so the tracks go now. An accepted
  // animation keeps them for the destructor to deal with.
  if (id < 0)
    CalFreeCoreTracks(animation.get());
  return id;
}

int CalCoreModelEx::parseCoreMaterial(const void *data, int size, const std::string &name) {
  if (!HasSkeleton())
    return -1;
  CalCoreMaterialPtr material = CalParseChecked<CalCoreMaterialPtr>(
      data, size, name, CalCheckMaterial, 0, [](void *image) { return CalLoader::loadCoreMaterial(image); });
  return !material ? -1 : addCoreMaterial(material.get());
}
