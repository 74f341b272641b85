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

typedef int (*CALFILECHECKFN)(const void *data, int size, int boneCount, const char **fault);

// The whole file checked and in memory, or null with the reason logged and
// left in Cal3D's last error. The caller frees the block with SlFree.
void *CalLoadCheckedFile(const std::string &fileName, CALFILECHECKFN check, int boneCount) {
  void *data = nullptr;
  int size = SlLoadFile(&data, fileName.c_str(), 0);
  if (size < 0) {
    SlLog(SLLOG_ERROR | SLLOG_LOAD, "CalCoreModelEx: cannot read %s\n", fileName.c_str());
    CalError::setLastError(CalError::FILE_NOT_FOUND, "CalCoreModelEx.cpp", __LINE__, fileName);
    return nullptr;
  }
  const char *fault = nullptr;
  if (check(data, size, boneCount, &fault) != 0) {
    SlLog(SLLOG_ERROR | SLLOG_LOAD, "CalCoreModelEx: %s refused: %s\n", fileName.c_str(), fault);
    CalError::setLastError(CalError::INVALID_FILE_FORMAT, "CalCoreModelEx.cpp", __LINE__, fileName);
    SlFree(data);
    return nullptr;
  }
  return data;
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
  animation->getListCoreTrack().clear();
}

CalCoreModelEx::CalCoreModelEx(const std::string &name) : CalCoreModel(name) {}

CalCoreModelEx::~CalCoreModelEx() {
  for (int i = 0; i < getCoreAnimationCount(); ++i) {
    CalCoreAnimation *animation = getCoreAnimation(i);
    if (animation->getRefCount() == 1)
      CalFreeCoreTracks(animation);
  }
}

int CalCoreModelEx::getCoreBoneCount() {
  CalCoreSkeleton *skeleton = getCoreSkeleton();
  return skeleton ? (int)skeleton->getVectorCoreBone().size() : 0;
}

namespace {

// Reads, checks and parses one file: Cal3D's object, or null.
template <typename PTR, typename PARSEFN>
PTR CalParseFile(const std::string &fileName, CALFILECHECKFN check, int boneCount, PARSEFN parse) {
  void *data = CalLoadCheckedFile(fileName, check, boneCount);
  if (!data)
    return PTR();
  PTR object = parse(data);
  SlFree(data);
  return object;
}

}  // namespace

bool CalCoreModelEx::loadCoreSkeleton(const std::string &fileName) {
  CalCoreSkeletonPtr skeleton = CalParseFile<CalCoreSkeletonPtr>(
      fileName, CalCheckSkeleton, 0, [](void *data) { return CalLoader::loadCoreSkeleton(data); });
  if (!skeleton)
    return false;
  setCoreSkeleton(skeleton.get());
  return true;
}

bool CalCoreModelEx::HasSkeleton() {
  if (getCoreSkeleton())
    return true;
  CalError::setLastError(CalError::INVALID_HANDLE, "CalCoreModelEx.cpp", __LINE__);
  return false;
}

int CalCoreModelEx::loadCoreMesh(const std::string &fileName) {
  if (!HasSkeleton())
    return -1;
  CalCoreMeshPtr mesh = CalParseFile<CalCoreMeshPtr>(fileName, CalFileCheckMesh, getCoreBoneCount(),
                                                     [](void *data) { return CalLoader::loadCoreMesh(data); });
  return !mesh ? -1 : addCoreMesh(mesh.get());
}

int CalCoreModelEx::loadCoreAnimation(const std::string &fileName) {
  if (!HasSkeleton())
    return -1;
  CalCoreAnimationPtr animation = CalParseFile<CalCoreAnimationPtr>(
      fileName, CalFileCheckAnimation, getCoreBoneCount(),
      [](void *data) { return CalLoader::loadCoreAnimation(data); });
  if (!animation)
    return -1;
  int id = addCoreAnimation(animation.get());
  if (id < 0)
    CalFreeCoreTracks(animation.get());
  return id;
}

int CalCoreModelEx::loadCoreMaterial(const std::string &fileName) {
  if (!HasSkeleton())
    return -1;
  CalCoreMaterialPtr material = CalParseFile<CalCoreMaterialPtr>(
      fileName, CalCheckMaterial, 0, [](void *data) { return CalLoader::loadCoreMaterial(data); });
  return !material ? -1 : addCoreMaterial(material.get());
}
