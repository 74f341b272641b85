/*
 * Creates the folders above a path, then writes the bytes in one call; failure of either step
 * gives the same message and -1.
 */
#include "tools/datagen/DgFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/sys/PlatFs.h"

int DgFileWrite(const char *path, const void *data, size_t size) {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare file name has no parent folder to create.
  if (!folder.empty())
    std::filesystem::create_directories(folder, error);
  if (error || PlatFsWriteWhole(path, data, size) != 0) {
    fprintf(stderr, "datagen: cannot write %s\n", path);
    return -1;
  }
  return 0;
}
