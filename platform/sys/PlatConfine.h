// The data folder as a closed place. Whatever is opened, created, renamed or
// deleted inside it is reached from the folder's own descriptor, so no link
// leads out of it: neither one that is there nor one swapped in while the
// path is followed. Links that stay inside work. A path that, as spelled,
// lies outside the folder is opened as the system opens it.
#pragma once

#include "platform/sys/PlatPath.h"

// The folder (an engine path); null or empty: the program folder's "Data/",
// as before any call. Safe beside other threads.
void PlatConfineSetFolder(const char *path);

// open(2) of a host path, confined when the path lies inside the folder: a
// descriptor, or -1 with errno set (EXDEV when the path leads out).
int PlatConfineOpen(const char *hostPath, int flags, int mode);

// An entry named by a host path, for the *at calls that act on the entry
// itself without following it (create, rename, delete): its folder, opened
// as PlatConfineOpen opens (O_PATH), and its name there. An entry inside the
// data folder that is a link leading out of it is refused all the same.
struct PLATCONFINEENTRY {
  int folder;
  char name[PLATPATH_MAX];
};
int PlatConfineFind(const char *hostPath, PLATCONFINEENTRY *entry);  // 0, or -1 with errno set
void PlatConfineRelease(PLATCONFINEENTRY *entry);
