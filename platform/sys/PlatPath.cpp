#include "platform/sys/PlatPath.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstring>

static bool PlatPathExists(const char *path) {
  struct stat st;
  return lstat(path, &st) == 0;
}

// Entry of folder equal to name without regard to case; the smallest such
// name when several differ only in case, so the choice does not depend on
// the order the folder lists them in. False when there is none.
static bool PlatPathFindEntry(const char *folder, const char *name, char *found) {
  DIR *dir = opendir(folder[0] ? folder : ".");
  if (!dir)
    return false;
  bool any = false;
  while (struct dirent *entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, name) != 0 || strlen(entry->d_name) != strlen(name))
      continue;
    if (!any || strcmp(entry->d_name, found) < 0) {
      strcpy(found, entry->d_name);
      any = true;
    }
  }
  closedir(dir);
  return any;
}

int PlatPathResolve(const char *path, char *out, size_t outSize) {
  if (!path || !out || outSize == 0)
    return -1;
  size_t length = strnlen(path, outSize);
  if (length >= outSize || length >= PLATPATH_MAX) {
    out[0] = 0;
    return -1;
  }
  for (size_t i = 0; i <= length; ++i)
    out[i] = path[i] == '\\' ? '/' : path[i];
  if (length == 0 || PlatPathExists(out))
    return 0;

  char folder[PLATPATH_MAX];
  char name[PLATPATH_MAX];
  char found[PLATPATH_MAX];
  size_t start = 0;
  while (start < length) {
    size_t end = start;
    while (end < length && out[end] != '/')
      ++end;
    size_t nameLength = end - start;
    bool special = nameLength == 0 || (nameLength == 1 && out[start] == '.') ||
                   (nameLength == 2 && out[start] == '.' && out[start + 1] == '.');
    if (!special) {
      memcpy(folder, out, start);
      folder[start] = 0;
      memcpy(name, out + start, nameLength);
      name[nameLength] = 0;
      char saved = out[end];
      out[end] = 0;
      bool exists = PlatPathExists(out);
      out[end] = saved;
      if (!exists) {
        if (!PlatPathFindEntry(folder, name, found))
          return 0;  // the rest does not exist: keep it as spelled
        memcpy(out + start, found, nameLength);
      }
    }
    start = end + 1;
  }
  return 0;
}
