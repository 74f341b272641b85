// Checks of Cal3D binary files (skeleton "CSF", mesh "CMF", animation "CAF",
// material "CRF", versions 699 to 1100) before their bytes go to Cal3D's
// buffer loaders, which read without a bound and index with what they read.
// Each check walks the file as the loader will and refuses counts or string
// lengths that run past the end, strings with a 0 before their terminator,
// ids outside the skeleton, face and spring vertices outside their submesh,
// keyframes out of time order, and skeletons whose parent and child lists
// disagree, loop or chain deeper than 256 bones. Trailing bytes are allowed,
// as Cal3D allows them.
//
// Each returns 0, or -1 with *fault set to a short static text.
#pragma once

int CalFileCheckSkeleton(const void *data, int size, const char **fault);
int CalFileCheckMesh(const void *data, int size, int boneCount, const char **fault);
int CalFileCheckAnimation(const void *data, int size, int boneCount, const char **fault);
int CalFileCheckMaterial(const void *data, int size, const char **fault);
